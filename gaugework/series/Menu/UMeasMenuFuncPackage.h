#pragma once

#include "GaugeworkExport.h"
#include "UFuncItem.h"

#include <cstddef>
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
    // The same for the menu's own command items (type 9, style 0, no help
    // text, the caption as text id), written straight into the slot's
    // record: the measurement id is the item's lParam, sz_caption may be
    // null (the empty caption).
    int32_t SetMeasFuncItem(int32_t n_msg_in, int32_t n_meas_id, int32_t n_wparam, const char* sz_caption,
                            unsigned char n_state, int32_t n_index, int32_t n_study_id);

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
    // The study's items: the first nUsed records. The records behind them
    // are left from an earlier menu (a reset or a sub-item reset keeps them)
    // and are written over as the study registers items again, so that
    // rebuilding a menu neither frees nor allocates them anew.
    struct StudyItems
    {
        // A deque: appending keeps the items where they are (the lookups
        // hand out pointers) and copies none of them.
        std::deque<UFuncItem> records;
        size_t nUsed = 0;
        // The function id of index 0 of the study's slot.
        int32_t nBase = 0;

        // The used records, in index order.
        std::deque<UFuncItem>::iterator begin() { return records.begin(); }
        std::deque<UFuncItem>::iterator end() { return records.begin() + static_cast<std::ptrdiff_t>(nUsed); }
    };

    void InitStudyMeasItemMap(int32_t n_study_id);
    // The record for a command item (message-in n_msg_in) at index n_index
    // of the study (an index inside the used ones is written over, any
    // other goes behind them), with its function id; null when the index,
    // the kind (reported) or the slot is refused.
    UFuncItem* SlotRecord(int32_t n_msg_in, int32_t n_index, int32_t n_study_id, int32_t& n_func_id);
    // Stamps a stored record with its id, the menu manager as destination
    // and the off bit, and hands it to the function library.
    static void Publish(UFuncItem& stored, int32_t n_func_id, int32_t n_meas_id);
    // One walk for both routes: every item from the given one outwards,
    // visiting no function id twice.
    void WalkRoute(int32_t n_func_id, std::list<int32_t>& lst_route, bool b_meas_ids);

    int32_t m_nStudyCount = 0;
    std::map<int32_t, StudyItems> m_mapStudyItems;
    // The studies a reset forgot, with their records, for the next studies.
    std::vector<std::map<int32_t, StudyItems>::node_type> m_vecSpareStudies;
    std::map<int32_t, int32_t> m_mapSlotStudies;
    std::vector<UFuncItem> m_vecParamItems;
};
