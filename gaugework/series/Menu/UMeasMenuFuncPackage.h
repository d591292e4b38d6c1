#pragma once

#include "GaugeworkExport.h"
#include "UFuncItem.h"

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <vector>

// The registry of the function items behind the measurement soft menu and
// the measurement touch pages. Parameter items (package and view
// navigation, parameters told apart by caption) take the ids from the
// host's menu start on; every study opened in a menu takes a slot of 1000
// ids after them, one id per entry index. Each registered item is also
// copied into the function library, where it stays until an item with the
// same id replaces it, so that the UI centre can send its message.
//
// Main task only; nothing here locks.
class GAUGEWORK_EXPORT UMeasMenuFuncPackage
{
public:
    static UMeasMenuFuncPackage* GetInstance();

    UMeasMenuFuncPackage(const UMeasMenuFuncPackage&) = delete;
    UMeasMenuFuncPackage& operator=(const UMeasMenuFuncPackage&) = delete;

    // A parameter item (message-in 26129, 26130 or 5410): the id of an
    // equal one registered before, else a new id; -1 when the item is of
    // another kind or the parameter range is full.
    int32_t SetParaFuncItem(const UFuncItem& item);
    // A command menu item (message-in 26146 to 26151) at an index (0 to
    // 999) of a study's slot; the caller passes the measurement id as the
    // item's lParam. -1 when the index, the kind or the slot is refused.
    int32_t SetMeasFuncItem(const UFuncItem& item, int32_t n_index, int32_t n_study_id);
    // The same for an item the caller no longer needs: it is stored without
    // a copy of its texts.
    int32_t SetMeasFuncItem(UFuncItem&& item, int32_t n_index, int32_t n_study_id);

    // Forgets every study, slot and parameter item; the function library
    // keeps its copies.
    void Reset();
    void ResetSubItems(int32_t n_study_id);

    int32_t GetFuncIdForMeasId(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice);
    int32_t GetStudyId(int32_t n_func_id) const;
    int32_t GetMeasIdFromFuncId(int32_t n_func_id);
    // The measurement ids from the item up to the outermost reachable study.
    void GetRouteByFuncId(int32_t n_func_id, std::list<int32_t>& lst_route);
    // The same walk, with the function ids of the items.
    void GetFuncIdRoute(int32_t n_func_id, std::list<int32_t>& lst_route);

    // For test programs: forgets everything and takes the id ranges from
    // the id-convert accessor installed now, as a new process would.
    void ResetForTesting();

    static int32_t m_FUNCID_MEAS_PARAM_BEGIN;
    static int32_t m_FUNCID_MEAS_ITEM_BEGIN;
    static int32_t m_FUNCID_MEAS_MENU_END;
    static UMeasMenuFuncPackage* m_pFuncPackage;

private:
    friend class UMeasMenuManager;
    friend class UMeasMenuFuncDel;
    friend class UMeasMenuFuncPackageTestAccess;

    UMeasMenuFuncPackage();
    ~UMeasMenuFuncPackage() = default;

    static void ReadRanges();

    UFuncItem* GetFuncItemForMeasId(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice);
    UFuncItem* GetFuncItem(int32_t n_func_id);
    UFuncItem* GetParentFuncItem(int32_t n_func_id);
    static bool IsCmdMenuItem(const UFuncItem& item);
    static bool IsMeasItem(const UFuncItem& item, int32_t n_meas_id);
    void InitStudyMeasItemMap(int32_t n_study_id);
    // One walk for both routes: every item from the given one outwards,
    // visiting no function id twice.
    void WalkRoute(int32_t n_func_id, std::list<int32_t>& lst_route, bool b_meas_ids);

    int32_t m_nStudyCount = 0;
    // A deque: appending keeps the items where they are (the lookups hand
    // out pointers) and copies none of them.
    std::map<int32_t, std::deque<UFuncItem>> m_mapStudyItems;
    std::map<int32_t, int32_t> m_mapSlotStudies;
    std::map<int32_t, int32_t> m_mapStudyBases;
    std::vector<UFuncItem> m_vecParamItems;
};
