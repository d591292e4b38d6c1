#pragma once

#include "GaugeworkExport.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

class UReportTemplate;

// The ultrasound age of a fetus: composite (0) or the average of the
// gestational ages of the averaging items (1).
enum UOBUATYPE : int32_t
{
    UOB_UA_NONE = -1,
    UOB_UA_CUA = 0,
    UOB_UA_AUA = 1,
};

// The averaging of gestational ages: which items take part, the
// ultrasound-age type (the system preset value of tag 1021, and a choice
// made in the report that is not saved yet), and the undo list of a report
// edit.
//
// Process-wide. The item list and the undo list belong to the main task.
// The preset value is read on the main task only, when the manager is made
// there or first asked there; any other thread gets the value the manager
// holds (1 until the main task has read it) and never reaches the preset
// database.
class GAUGEWORK_EXPORT UAvgGACalcManager
{
public:
    static constexpr int32_t s_nUATypeTag = 1021;
    static constexpr int32_t s_nDefaultUAType = UOB_UA_AUA;
    static constexpr int32_t s_nAvgItemNameNum = 8;
    // The averaging items, in list order.
    static const char* const s_aAvgItemName[s_nAvgItemNameNum];

    // A callback of the undo list, called with the manager and the
    // argument it was added with.
    using UndoCallback = void (*)(UAvgGACalcManager* p_manager, void* p_arg);
    using UndoEntry = std::pair<void*, UndoCallback>;

    static UAvgGACalcManager* GetInstance();
    // Forgets the manager, its lists and its types (process end, tests).
    static void ReleaseInstance();

    // Resolves the averaging items' unique names through the definition
    // manager, once, in list order; names without an item are skipped. Not
    // done while the definitions hold none of the names (no database yet).
    void InitAvgCalcList();
    const std::vector<int32_t>& GetAvgCalcList() const { return m_vecItem; }
    // The averaging items the report template holds, in list order
    // (whatever order the template lists them in); the list is built
    // first when it is not.
    std::vector<int32_t> GetTemplateAvgCalcList(const UReportTemplate& report_template);
    std::vector<int32_t>::const_iterator Begin() const { return m_vecItem.begin(); }
    std::vector<int32_t>::const_iterator End() const { return m_vecItem.end(); }
    bool IsAvgGaCalcItem(int32_t n_item_id) const;
    // Adds an item at the end of the list (once) or takes it out.
    void SetItemJoinToAvgGaCalc(int32_t n_item_id);
    void RemoveItemFromAvgGaCalcItem(int32_t n_item_id);

    // The pending type when one is set, else the saved one.
    UOBUATYPE GetUAType();
    // The choice not saved yet; -1 clears it.
    void SetUAType(int32_t n_type) { m_nPendingType.store(n_type); }
    int32_t GetPendingUAType() const { return m_nPendingType.load(); }
    // The saved type: the preset value once read, else the default.
    int32_t GetSavedUAType();
    // Takes a type the caller saved to the preset as the saved one.
    void SetSavedUAType(int32_t n_type) { m_nSavedType.store(n_type); }

    // The undo list of a report edit.
    void AddUndo(void* p_arg, UndoCallback p_callback);
    const std::vector<UndoEntry>& GetUndoList() const { return m_vecUndo; }
    // Calls the entries from the last to the first and empties the list;
    // entries added by a callback wait for the next run.
    void RunUndoList();
    void ClearUndoList() { m_vecUndo.clear(); }

    UAvgGACalcManager(const UAvgGACalcManager&) = delete;
    UAvgGACalcManager& operator=(const UAvgGACalcManager&) = delete;

private:
    UAvgGACalcManager() = default;
    // Reads tag 1021 once, when called on the main task.
    void ReadPresetOnMainTask();

    std::vector<int32_t> m_vecItem;
    bool m_bListReady = false;
    std::atomic<int32_t> m_nSavedType{s_nDefaultUAType};
    std::atomic<int32_t> m_nPendingType{UOB_UA_NONE};
    std::atomic<bool> m_bPresetRead{false};
    std::vector<UndoEntry> m_vecUndo;
};
