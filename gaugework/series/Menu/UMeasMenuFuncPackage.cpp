/*
 * Numbers menu entries so that an id alone leads back to its study and entry: the distance from
 * the start of the item range, divided by 1000, gives the slot, and the remainder gives the index.
 * Registration goes through SlotRecord, which picks the record, and Publish, which stamps it and
 * copies it into the function library; the lookups then search these records. The ranges are
 * static and read when the single instance is built, so an accessor installed later has no effect
 * on them until ReadRanges runs again.
 */
#include "UMeasMenuFuncPackage.h"

#include "UException.h"
#include "UFuncLibrary.h"
#include "UMeasIdConvertAccessor.h"

#include <cstring>
#include <set>
#include <utility>

namespace
{
constexpr int32_t kFuncPackManagerId = 2471;
constexpr int32_t kFuncPackMenuManagerId = 2474;
// Both the length of the parameter range and the width of a study's slot. Giving out ids and
// taking them apart again rest on this one value.
constexpr int32_t kFuncPackSlotSize = 1000;
constexpr int32_t kFuncPackMsgPackage = 26129;
constexpr int32_t kFuncPackMsgView = 26130;
constexpr int32_t kFuncPackMsgParam = 5410;
constexpr int32_t kFuncPackFirstCmdMsg = 26146;
constexpr int32_t kFuncPackLastCmdMsg = 26151;
constexpr int32_t kFuncPackCmdType = 9;

bool IsCmdMenuMsg(int32_t n_msg_in) { return n_msg_in >= kFuncPackFirstCmdMsg && n_msg_in <= kFuncPackLastCmdMsg; }

// The installed accessor, or the default one (both range ends 0).
UMeasIdConvertAccessor* FuncPackAccessor()
{
    static UMeasIdConvertAccessor s_default;
    UMeasIdConvertAccessor* p_accessor = UMeasIdConvertAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor : &s_default;
}
} // namespace

int32_t UMeasMenuFuncPackage::m_FUNCID_MEAS_PARAM_BEGIN = 0;
int32_t UMeasMenuFuncPackage::m_FUNCID_MEAS_ITEM_BEGIN = 0;
int32_t UMeasMenuFuncPackage::m_FUNCID_MEAS_MENU_END = 0;
UMeasMenuFuncPackage* UMeasMenuFuncPackage::m_pFuncPackage = nullptr;

UMeasMenuFuncPackage* UMeasMenuFuncPackage::GetInstance()
{
    static UMeasMenuFuncPackage s_package;
    // The public pointer is null until the first call here; later calls set it to the same object
    // again.
    m_pFuncPackage = &s_package;
    return &s_package;
}

UMeasMenuFuncPackage::UMeasMenuFuncPackage() { ReadRanges(); }

// With a menu start of 50000, parameters take 50000 to 50999 and the first study's items begin at
// 51000.
void UMeasMenuFuncPackage::ReadRanges()
{
    UMeasIdConvertAccessor* p_accessor = FuncPackAccessor();
    m_FUNCID_MEAS_PARAM_BEGIN = p_accessor->GetMeasFuncIdMenuStartIndex();
    m_FUNCID_MEAS_ITEM_BEGIN = m_FUNCID_MEAS_PARAM_BEGIN + kFuncPackSlotSize;
    m_FUNCID_MEAS_MENU_END = p_accessor->GetMeasFuncIdMenuEndIndex();
}

void UMeasMenuFuncPackage::ResetForTesting()
{
    // Registered items carry ids of the old ranges, so they are dropped before new ranges are
    // read.
    Reset();
    ReadRanges();
}

bool UMeasMenuFuncPackage::IsCmdMenuItem(const UFuncItem& item)
{
    return IsCmdMenuMsg(item.GetMsgIn());
}

// The measurement id is looked for in the outgoing message, because Publish moves it there and
// puts the function id into lParam.
bool UMeasMenuFuncPackage::IsMeasItem(const UFuncItem& item, int32_t n_meas_id)
{
    return IsCmdMenuItem(item) && item.GetMsgOut() == n_meas_id;
}

int32_t UMeasMenuFuncPackage::SetParaFuncItem(const UFuncItem& item)
{
    const int32_t n_msg_in = item.GetMsgIn();
    if (n_msg_in == kFuncPackMsgPackage || n_msg_in == kFuncPackMsgView)
    {
        // Navigation items are told apart by message and lParam alone, so a second one with
        // another caption gets the first one's id and the stored caption stays.
        for (const UFuncItem& known : m_vecParamItems)
        {
            if (known.GetMsgIn() == n_msg_in && known.GetMsgLp() == item.GetMsgLp())
                return known.GetFuncId();
        }
    }
    else if (n_msg_in == kFuncPackMsgParam)
    {
        for (const UFuncItem& known : m_vecParamItems)
        {
            if (known.GetName() == item.GetName() && known.GetMsgIn() == n_msg_in &&
                known.GetMsgLp() == item.GetMsgLp())
                return known.GetFuncId();
        }
    }
    else
    {
        ZUF_ASSERT(false);
        return -1;
    }
    // The list's length is the next free offset: the first item gets the start of the range, the
    // thousandth the last id before the study slots. After Reset the numbering starts over.
    const int32_t new_funcid = m_FUNCID_MEAS_PARAM_BEGIN + static_cast<int32_t>(m_vecParamItems.size());
    if (!(new_funcid < m_FUNCID_MEAS_ITEM_BEGIN))
    {
        ZUF_ASSERT(new_funcid < m_FUNCID_MEAS_ITEM_BEGIN);
        return -1;
    }
    UFuncItem copy(item);
    copy.SetFuncId(new_funcid);
    copy.SetDestId(kFuncPackManagerId);
    copy.SetState(static_cast<unsigned char>(copy.GetState() | FUNC_STATE_OFF));
    m_vecParamItems.push_back(copy);
    UFuncLibrary::GetInstance()->InsertDynFuncitem(copy);
    return new_funcid;
}

void UMeasMenuFuncPackage::InitStudyMeasItemMap(int32_t n_study_id)
{
    // Computed in 64 bits so that a high slot number cannot overflow before the check. With items
    // from 51000, the third study (count 2) gets 53000.
    const int64_t n_base = static_cast<int64_t>(m_nStudyCount) * kFuncPackSlotSize + m_FUNCID_MEAS_ITEM_BEGIN;
    // A refused study uses up no slot and is not reported here; SlotRecord notices it when its
    // second search finds nothing. With an end of 60000 the last base taken is 58000.
    if (!(n_base < static_cast<int64_t>(m_FUNCID_MEAS_MENU_END) - kFuncPackSlotSize))
        return;
    std::map<int32_t, StudyItems>::iterator it_items;
    if (m_vecSpareStudies.empty())
    {
        it_items = m_mapStudyItems.try_emplace(n_study_id).first;
    }
    else
    {
        // A spare map node goes back in under the new study's key, bringing its records along. Its
        // used count was set to 0 when Reset put it aside.
        auto node = std::move(m_vecSpareStudies.back());
        m_vecSpareStudies.pop_back();
        node.key() = n_study_id;
        it_items = m_mapStudyItems.insert(std::move(node)).position;
    }
    it_items->second.nBase = static_cast<int32_t>(n_base);
    // The way back from slot to study, which GetStudyId needs. It has to be stored under the count
    // before the increment, the same number that nBase was computed from.
    m_mapSlotStudies.try_emplace(m_nStudyCount, n_study_id);
    ++m_nStudyCount;
}

UFuncItem* UMeasMenuFuncPackage::SlotRecord(int32_t n_msg_in, int32_t n_index, int32_t n_study_id,
                                            int32_t& n_func_id)
{
    if (n_index < 0 || n_index >= kFuncPackSlotSize)
        return nullptr;
    if (!IsCmdMenuMsg(n_msg_in))
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    auto it_items = m_mapStudyItems.find(n_study_id);
    if (it_items == m_mapStudyItems.end())
    {
        InitStudyMeasItemMap(n_study_id);
        it_items = m_mapStudyItems.find(n_study_id);
        if (it_items == m_mapStudyItems.end())
            return nullptr;
    }
    StudyItems& items = it_items->second;
    // The id follows the requested index even when the record lands elsewhere: with 3 records in
    // use, index 7 gets base + 7 but sits in record 3. GetFuncItem scans for such entries.
    n_func_id = items.nBase + n_index;
    if (static_cast<size_t>(n_index) < items.nUsed)
        return &items.records[static_cast<size_t>(n_index)];
    // Records are added only when no leftover one is free. A leftover still holds its old
    // contents, so the caller has to write over all of it.
    if (items.nUsed == items.records.size())
        items.records.emplace_back();
    return &items.records[items.nUsed++];
}

// The measurement id comes as a parameter of its own because the lParam that carried it is
// overwritten with the function id. The off bit is added to the state, and the other state bits
// stay.
void UMeasMenuFuncPackage::Publish(UFuncItem& stored, int32_t n_func_id, int32_t n_meas_id)
{
    stored.SetFuncId(n_func_id);
    stored.SetDestId(kFuncPackMenuManagerId);
    stored.SetMsgOut(n_meas_id);
    stored.SetMsgLp(n_func_id);
    stored.SetState(static_cast<unsigned char>(stored.GetState() | FUNC_STATE_OFF));
    UFuncLibrary::GetInstance()->InsertDynFuncitem(stored);
}

int32_t UMeasMenuFuncPackage::SetMeasFuncItem(const UFuncItem& item, int32_t n_index, int32_t n_study_id)
{
    return SetMeasFuncItem(UFuncItem(item), n_index, n_study_id);
}

int32_t UMeasMenuFuncPackage::SetMeasFuncItem(UFuncItem&& item, int32_t n_index, int32_t n_study_id)
{
    int32_t n_func_id = -1;
    UFuncItem* p_stored = SlotRecord(item.GetMsgIn(), n_index, n_study_id, n_func_id);
    if (p_stored == nullptr)
        return -1;
    // Read before the move, after which the item's contents can no longer be relied on.
    const auto n_meas_id = static_cast<int32_t>(item.GetMsgLp());
    *p_stored = std::move(item);
    Publish(*p_stored, n_func_id, n_meas_id);
    return n_func_id;
}

int32_t UMeasMenuFuncPackage::SetMeasFuncItem(int32_t n_msg_in, int32_t n_meas_id, int32_t n_wparam,
                                              const char* sz_caption, unsigned char n_state, int32_t n_index,
                                              int32_t n_study_id)
{
    int32_t n_func_id = -1;
    UFuncItem* p_stored = SlotRecord(n_msg_in, n_index, n_study_id, n_func_id);
    if (p_stored == nullptr)
        return -1;
    static const UString s_empty;
    const char* sz_text = sz_caption != nullptr ? sz_caption : "";
    // A record left with the same caption keeps its text (one text for the
    // caption and the text id, as a copy of such an item has).
    const UString& stored_caption = p_stored->GetName();
    const size_t n_length = std::strlen(sz_text);
    // The lengths are compared first, so memcmp does not read past the shorter text.
    const bool b_same = static_cast<size_t>(stored_caption.Length()) == n_length &&
                        std::memcmp(stored_caption.CStr(), sz_text, n_length) == 0;
    // A string of its own, since SetFuncItem writes over the record that stored_caption was read
    // from.
    const UString caption = b_same ? stored_caption : UString(sz_text);
    p_stored->SetFuncItem(n_func_id, kFuncPackCmdType, 0, kFuncPackMenuManagerId, n_msg_in, n_meas_id, n_func_id,
                          n_wparam, caption, n_state, s_empty, true, caption);
    Publish(*p_stored, n_func_id, n_meas_id);
    return n_func_id;
}

void UMeasMenuFuncPackage::Reset()
{
    while (!m_mapStudyItems.empty())
    {
        // Extracting the node moves it out of the map without freeing its records. The node put
        // aside last is the first one reused.
        auto node = m_mapStudyItems.extract(m_mapStudyItems.begin());
        node.mapped().nUsed = 0;
        m_vecSpareStudies.push_back(std::move(node));
    }
    m_mapSlotStudies.clear();
    m_vecParamItems.clear();
    // Slots are counted from 0 again, so the next studies get the same ids as the forgotten ones,
    // and their items replace the library's copies.
    m_nStudyCount = 0;
}

// Only the used count falls to 0. Slot and base id stay, so the study's entries get the same ids
// when they are registered again; an unknown study is ignored.
void UMeasMenuFuncPackage::ResetSubItems(int32_t n_study_id)
{
    auto it = m_mapStudyItems.find(n_study_id);
    if (it != m_mapStudyItems.end())
        it->second.nUsed = 0;
}

// An entry whose wParam equals n_choice wins; failing that, the first entry with the measurement
// id is taken. The menu manager passes -1 to get that first entry when no wParam is -1.
UFuncItem* UMeasMenuFuncPackage::GetFuncItemForMeasId(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice)
{
    auto it = m_mapStudyItems.find(n_study_id);
    if (it == m_mapStudyItems.end())
        return nullptr;
    UFuncItem* p_first = nullptr;
    for (UFuncItem& item : it->second)
    {
        if (!IsMeasItem(item, n_meas_id))
            continue;
        if (item.GetMsgWp() == n_choice)
            return &item;
        if (p_first == nullptr)
            p_first = &item;
    }
    return p_first;
}

int32_t UMeasMenuFuncPackage::GetFuncIdForMeasId(int32_t n_meas_id, int32_t n_study_id, int32_t n_choice)
{
    const UFuncItem* p_item = GetFuncItemForMeasId(n_meas_id, n_study_id, n_choice);
    return p_item != nullptr ? p_item->GetFuncId() : -1;
}

int32_t UMeasMenuFuncPackage::GetStudyId(int32_t n_func_id) const
{
    // The slot divides with truncation towards zero; the lookups by id check
    // the id itself, so an id just below the range finds no item.
    const int64_t n_offset = static_cast<int64_t>(n_func_id) - m_FUNCID_MEAS_ITEM_BEGIN;
    // With items from 51000, id 53007 lies 2007 in and falls into slot 2. Id 50999 yields slot 0
    // as well, which is the case the check on the id is for.
    const int64_t n_slot = n_offset / kFuncPackSlotSize;
    auto it = m_mapSlotStudies.find(static_cast<int32_t>(n_slot));
    return it != m_mapSlotStudies.end() ? it->second : -1;
}

UFuncItem* UMeasMenuFuncPackage::GetFuncItem(int32_t n_func_id)
{
    const int32_t n_study = GetStudyId(n_func_id);
    auto it = m_mapStudyItems.find(n_study);
    if (n_study == -1 || it == m_mapStudyItems.end())
        return nullptr;
    StudyItems& items = it->second;
    const int64_t n_index = (static_cast<int64_t>(n_func_id) - m_FUNCID_MEAS_ITEM_BEGIN) % kFuncPackSlotSize;
    // The quick way for entries registered in index order. The bound on nUsed keeps leftover
    // records out, and the id is compared because an entry registered out of order may sit at this
    // index.
    if (n_index >= 0 && static_cast<size_t>(n_index) < items.nUsed &&
        items.records[static_cast<size_t>(n_index)].GetFuncId() == n_func_id)
        return &items.records[static_cast<size_t>(n_index)];
    for (UFuncItem& item : items)
    {
        if (item.GetFuncId() == n_func_id)
            return &item;
    }
    return nullptr;
}

// The parent is the entry that opens the item's study. The break leaves the inner loop only, so
// when several studies hold such an entry, the one with the highest study id decides.
UFuncItem* UMeasMenuFuncPackage::GetParentFuncItem(int32_t n_func_id)
{
    const int32_t n_study = GetStudyId(n_func_id);
    if (n_study == -1)
        return nullptr;
    UFuncItem* p_parent = nullptr;
    for (auto& [n_owner, items] : m_mapStudyItems)
    {
        (void)n_owner;
        for (UFuncItem& item : items)
        {
            if (IsMeasItem(item, n_study))
            {
                p_parent = &item;
                break;
            }
        }
    }
    return p_parent;
}

int32_t UMeasMenuFuncPackage::GetMeasIdFromFuncId(int32_t n_func_id)
{
    const UFuncItem* p_item = GetFuncItem(n_func_id);
    return p_item != nullptr && IsCmdMenuItem(*p_item) ? p_item->GetMsgOut() : -1;
}

// Appends to lst_route without clearing it, innermost entry first. For measurement 7 in study 5,
// opened from the menu of study 3, the ids are 7 and 5; study 3 is missing as long as no menu
// holds an entry for it.
void UMeasMenuFuncPackage::WalkRoute(int32_t n_func_id, std::list<int32_t>& lst_route, bool b_meas_ids)
{
    // A menu may hold an entry for its own study, or two studies may hold
    // each other: the parent chain is then a cycle, and the walk ends at
    // the first function id it has seen before.
    std::set<int32_t> set_visited;
    int32_t n_current = n_func_id;
    while (set_visited.insert(n_current).second)
    {
        const UFuncItem* p_item = GetFuncItem(n_current);
        if (p_item != nullptr && IsCmdMenuItem(*p_item))
            lst_route.push_back(b_meas_ids ? p_item->GetMsgOut() : p_item->GetFuncId());
        const UFuncItem* p_parent = GetParentFuncItem(n_current);
        if (p_parent == nullptr)
            break;
        n_current = p_parent->GetFuncId();
    }
}

void UMeasMenuFuncPackage::GetRouteByFuncId(int32_t n_func_id, std::list<int32_t>& lst_route)
{
    WalkRoute(n_func_id, lst_route, true);
}

void UMeasMenuFuncPackage::GetFuncIdRoute(int32_t n_func_id, std::list<int32_t>& lst_route)
{
    WalkRoute(n_func_id, lst_route, false);
}
