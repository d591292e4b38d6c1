/*
 * Holds the list of item ids whose gestational ages are averaged, the saved and pending
 * ultrasound-age types, and a list of undo callbacks. GetInstance makes the one manager under a
 * lock and then tries the preset read, which goes ahead on the main task only. The types are
 * atomics because other threads may ask for them, while the two lists have no lock of their own.
 * The item list fills itself the first time a method that needs it finds the definitions loaded.
 */
#include "UAvgGACalcManager.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UReportTemplate.h"
#include "USystemPresetProvider.h"

#include <algorithm>
#include <memory>
#include <mutex>

const char* const UAvgGACalcManager::s_aAvgItemName[s_nAvgItemNameNum] = {
    "OB.BPD", "OB.HC", "OB.AC", "OB.FL", "OB.CRL", "OB.GS", "OB.HCc", "OB.ACc",
};

namespace
{
std::mutex g_InstanceLock;
std::unique_ptr<UAvgGACalcManager> g_pInstance;

bool OnMainTask()
{
    return RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id();
}
} // namespace

UAvgGACalcManager* UAvgGACalcManager::GetInstance()
{
    UAvgGACalcManager* p_manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_InstanceLock);
        if (!g_pInstance)
            g_pInstance.reset(new UAvgGACalcManager());
        p_manager = g_pInstance.get();
    }
    // Runs after the lock is released, so a slow preset read does not hold up other threads that
    // only want the pointer.
    p_manager->ReadPresetOnMainTask();
    return p_manager;
}

// Deletes the manager, so pointers from earlier GetInstance calls must not be used afterwards.
void UAvgGACalcManager::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    g_pInstance.reset();
}

void UAvgGACalcManager::ReadPresetOnMainTask()
{
    // The preset service and its database belong to the main task; the
    // flag is only ever set there, so no two reads race.
    if (m_bPresetRead.load() || !OnMainTask())
        return;
    // Set before the read, so there is one attempt only: when the tag has no value, the default
    // type stays and later calls do not ask again.
    m_bPresetRead.store(true);
    int32_t n_type = s_nDefaultUAType;
    unsigned n_size = sizeof(n_type);
    USystemPresetProvider provider;
    if (provider.GetValueByTag(s_nUATypeTag, &n_type, &n_size))
        m_nSavedType.store(n_type);
}

void UAvgGACalcManager::InitAvgCalcList()
{
    if (m_bListReady)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (p_defs == nullptr)
        return;
    std::vector<int32_t> vec_found;
    for (const char* sz_name : s_aAvgItemName)
    {
        UBaseMeasItemDefEx* p_item = p_defs->GetItemByUniqueName(sz_name);
        if (p_item != nullptr &&
            std::find(vec_found.begin(), vec_found.end(), p_item->GetNodeId()) == vec_found.end())
            vec_found.push_back(p_item->GetNodeId());
    }
    // No averaging item at all means the definitions are not there yet (no
    // database); the next call looks again.
    if (vec_found.empty())
        return;
    // From here on the names are not resolved again, so an item taken out later stays out.
    m_bListReady = true;
    for (int32_t n_id : vec_found)
    {
        // Items joined before the definitions were there are already in the list and keep their
        // place: with 7 joined early and 5 and 7 found now, the list becomes 7, 5.
        if (!IsAvgGaCalcItem(n_id))
            m_vecItem.push_back(n_id);
    }
}

bool UAvgGACalcManager::IsAvgGaCalcItem(int32_t n_item_id) const
{
    return std::find(m_vecItem.begin(), m_vecItem.end(), n_item_id) != m_vecItem.end();
}

std::vector<int32_t> UAvgGACalcManager::GetTemplateAvgCalcList(const UReportTemplate& report_template)
{
    InitAvgCalcList();
    std::vector<int32_t> vec_items;
    for (const int32_t n_item : m_vecItem)
        if (report_template.IsItemExist(n_item))
            vec_items.push_back(n_item);
    return vec_items;
}

void UAvgGACalcManager::SetItemJoinToAvgGaCalc(int32_t n_item_id)
{
    InitAvgCalcList();
    if (!IsAvgGaCalcItem(n_item_id))
        m_vecItem.push_back(n_item_id);
}

void UAvgGACalcManager::RemoveItemFromAvgGaCalcItem(int32_t n_item_id)
{
    InitAvgCalcList();
    m_vecItem.erase(std::remove(m_vecItem.begin(), m_vecItem.end(), n_item_id), m_vecItem.end());
}

UOBUATYPE UAvgGACalcManager::GetUAType()
{
    // Only -1 means no pending choice; 0 is a real one (composite) and wins over the saved type.
    const int32_t n_pending = m_nPendingType.load();
    if (n_pending != UOB_UA_NONE)
        return static_cast<UOBUATYPE>(n_pending);
    return static_cast<UOBUATYPE>(GetSavedUAType());
}

int32_t UAvgGACalcManager::GetSavedUAType()
{
    ReadPresetOnMainTask();
    return m_nSavedType.load();
}

void UAvgGACalcManager::AddUndo(void* p_arg, UndoCallback p_callback)
{
    ZUF_ASSERT_MSG(p_callback != nullptr, "p_callback");
    if (p_callback != nullptr)
        m_vecUndo.emplace_back(p_arg, p_callback);
}

void UAvgGACalcManager::RunUndoList()
{
    std::vector<UndoEntry> vec_entries;
    // The entries move to a local list first, so a callback may call AddUndo or ClearUndoList
    // without disturbing the loop.
    vec_entries.swap(m_vecUndo);
    for (auto it = vec_entries.rbegin(); it != vec_entries.rend(); ++it)
        it->second(this, it->first);
}
