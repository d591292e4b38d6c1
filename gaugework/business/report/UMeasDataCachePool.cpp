/*
 * Keeps measurement records, qualifier texts and a few display and find definitions in memory, so
 * that questions about them need no trip to the store. An update first reads the store or asks
 * other services by message, builds the new data on the side, and takes the exclusive lock just to
 * swap it in, while questions run under the shared lock. Whether an item has data is answered from
 * a hash index of qualifier texts, and whole records are found through a run of positions per
 * item. Functions ending in Locked expect the caller to hold the lock already.
 */
#include "UMeasDataCachePool.h"

#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UObject.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace
{
// An item whose records are read again with every sequence.
constexpr int32_t kAllSequencesItem = 112358;
// The patient item answered from the patient record.
constexpr int32_t kPatientItem = 113310;
// Every record of an item, final values included.
constexpr int32_t kEverySequence = -100;

constexpr int kObFormulaService = 2475;
constexpr int kMsgAskItemDisplay = 26427;
constexpr int kMeasDefinitionService = 2478;
constexpr int kMsgTemplateFindGroups = 26437;
constexpr int kMsgGroupItems = 26439;
constexpr int kMsgFindGroup = 26441;
constexpr int kMsgFindItem = 26442;

// Report item type bits of a study's children.
constexpr int32_t kTypeStudy = 4;
constexpr int32_t kTypeResult = 32;

// Operation type bit that makes HasDataOfOp use the report results instead of the full result
// list.
constexpr int32_t kMeasOpFlag = 2;

// Messages carry plain integers, so a pointer travels as its address. What it points at must live
// until the synchronous send returns.
long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

// The reverse of Address, for replies. The type is not checked, so T must be what the answering
// service really points at; a zero reply becomes a null pointer, which callers test for.
template <class T>
T* Answer(long long n_result)
{
    return reinterpret_cast<T*>(static_cast<std::intptr_t>(n_result));
}

// Three closed ranges: 10 to 12, 30 to 33 and 40 to 42. Types 13 and 34, for example, fall
// outside.
bool IsOpNodeType(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

// Whether n bytes at a and b agree. Qualifier texts are a few terms of a
// few letters: up to 16 bytes they are compared as two (overlapping) words
// each, in line, where a library call would cost more than the compare.
bool SameBytes(const char* a, const char* b, std::size_t n)
{
    // The argument only sets the word width. The copies go through memcpy because the texts need
    // not be aligned. n must be at least one word and at most two, or bytes would be read outside
    // the text or left uncompared.
    const auto same_words = [a, b, n](auto word) {
        decltype(word) a_first, b_first, a_last, b_last;
        std::memcpy(&a_first, a, sizeof(word));
        std::memcpy(&b_first, b, sizeof(word));
        std::memcpy(&a_last, a + n - sizeof(word), sizeof(word));
        std::memcpy(&b_last, b + n - sizeof(word), sizeof(word));
        return ((a_first ^ b_first) | (a_last ^ b_last)) == 0;
    };
    // With n = 11 the two words cover bytes 0 to 7 and 3 to 10, so no byte is missed.
    if (n >= 8)
        return n <= 16 ? same_words(uint64_t{}) : std::memcmp(a, b, n) == 0;
    // With n = 6 the words cover bytes 0 to 3 and 2 to 5.
    if (n >= 4)
        return same_words(uint32_t{});
    // Three bytes or fewer; two empty texts count as equal.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

// Slow path of a reader that counted itself while a writer held the lock. It takes its count back,
// sleeps until the writer flag is gone and counts itself again. If another writer got in between,
// the value returned by fetch_add still shows the flag and the round repeats. On return the caller
// is counted as a reader.
void UMeasDataCachePool::QuestionLock::WaitForWriter()
{
    uint32_t n_before = kWriter;
    while ((n_before & kWriter) != 0)
    {
        Leave(std::memory_order_relaxed);
        uint32_t n_state = m_nState.load(std::memory_order_relaxed);
        while ((n_state & kWriter) != 0)
        {
            m_nState.wait(n_state, std::memory_order_relaxed);
            n_state = m_nState.load(std::memory_order_relaxed);
        }
        // Acquire pairs with the release in unlock, so the reader sees everything the writer
        // stored.
        n_before = m_nState.fetch_add(1, std::memory_order_acquire);
    }
}

// Backed-off readers and the waiting writer sleep on the same word, so waking just one could reach
// the wrong sleeper.
void UMeasDataCachePool::QuestionLock::WakeWriter() { m_nState.notify_all(); }

// Writers queue on m_Writers first, so one at a time works on the state word. The winner keeps
// m_Writers until unlock.
void UMeasDataCachePool::QuestionLock::lock()
{
    m_Writers.lock();
    uint32_t n_state = m_nState.load(std::memory_order_relaxed);
    for (;;)
    {
        // No reader is counted and no writer is in; the waiting mark alone does not block. Storing
        // plain kWriter also drops that mark. The weak exchange may fail spuriously, but it
        // reloads n_state, so the loop simply tries again.
        if ((n_state & ~kWriterWaits) == 0)
        {
            if (m_nState.compare_exchange_weak(n_state, kWriter, std::memory_order_acquire,
                                               std::memory_order_relaxed))
                return;
            continue;
        }
        // The mark is set before sleeping, and n_state is brought to the marked value. The wait
        // below returns at once if the word no longer equals n_state, so a reader leaving in
        // between is not missed.
        if ((n_state & kWriterWaits) == 0)
        {
            if (!m_nState.compare_exchange_weak(n_state, n_state | kWriterWaits, std::memory_order_relaxed))
                continue;
            n_state |= kWriterWaits;
        }
        m_nState.wait(n_state, std::memory_order_relaxed);
        n_state = m_nState.load(std::memory_order_relaxed);
    }
}

// Gives up instead of sleeping when another writer or any counted reader is there. On failure
// m_Writers must be handed back, or later writers would block for good.
bool UMeasDataCachePool::QuestionLock::try_lock()
{
    if (!m_Writers.try_lock())
        return false;
    uint32_t n_free = 0;
    if (m_nState.compare_exchange_strong(n_free, kWriter, std::memory_order_acquire, std::memory_order_relaxed))
        return true;
    m_Writers.unlock();
    return false;
}

void UMeasDataCachePool::QuestionLock::unlock()
{
    // Readers that backed off may still be counted: only the flag goes.
    m_nState.fetch_and(~kWriter, std::memory_order_release);
    // Sleepers check the word again when woken, so the flag has to be cleared before this call.
    // m_Writers goes last, so the next writer starts with the flag already gone.
    m_nState.notify_all();
    m_Writers.unlock();
}

// One shared pool, built on the first call; the language makes that first construction safe
// against concurrent callers.
UMeasDataCachePool* UMeasDataCachePool::GetInstance()
{
    static UMeasDataCachePool s_pool;
    return &s_pool;
}

UMeasDataCachePool::UMeasDataCachePool() = default;

// Only the source needs locking, since no other thread can know the new object yet. The lock
// itself is not copied.
UMeasDataCachePool::UMeasDataCachePool(const UMeasDataCachePool& other)
{
    std::shared_lock lock(other.m_Mutex);
    m_Meas = other.m_Meas;
    m_mapFindDefs = other.m_mapFindDefs;
    m_mapItemDisplay = other.m_mapItemDisplay;
    m_bPatientValue = other.m_bPatientValue;
}

UMeasDataCachePool& UMeasDataCachePool::operator=(const UMeasDataCachePool& other)
{
    if (this == &other)
        return *this;
    // The copy is made under the source's lock alone and then swapped in, so a failed allocation
    // leaves this pool as it was. The former data is freed with the copy, after both locks are
    // released.
    UMeasDataCachePool copy(other);
    SwapWith(copy);
    return *this;
}

UMeasDataCachePool::UMeasDataCachePool(UMeasDataCachePool&& other) noexcept { SwapWith(other); }

UMeasDataCachePool& UMeasDataCachePool::operator=(UMeasDataCachePool&& other) noexcept
{
    // Swapping with itself would lock the same mutex twice. After a move the source holds this
    // pool's former data.
    if (this != &other)
        SwapWith(other);
    return *this;
}

UMeasDataCachePool::~UMeasDataCachePool() = default;

void UMeasDataCachePool::SwapWith(UMeasDataCachePool& other)
{
    // Both locks are taken together by std::lock, which avoids a deadlock when another thread
    // swaps the same two pools the other way round.
    std::unique_lock mine(m_Mutex, std::defer_lock);
    std::unique_lock theirs(other.m_Mutex, std::defer_lock);
    std::lock(mine, theirs);
    std::swap(m_Meas, other.m_Meas);
    std::swap(m_mapFindDefs, other.m_mapFindDefs);
    std::swap(m_mapItemDisplay, other.m_mapItemDisplay);
    std::swap(m_bPatientValue, other.m_bPatientValue);
}

// Fills the part and the patient flag handed in and leaves the pool's own data alone, so it runs
// without the lock. Without a data source both stay as the caller set them. The expected row count
// only sizes the reservation; a wrong guess costs time, not correctness.
void UMeasDataCachePool::ReadMeasPart(UDBInterface* p_db, MeasPart& part, bool& b_patient_value,
                                      std::size_t n_expected_rows)
{
    UDataBase* p_store = p_db->GetDataSource();
    if (p_store == nullptr)
        return;
    QualifierTexts map_qualifiers;
    QualifierTexts map_efw_qualifiers;
    std::set<std::string> set_texts;

    // The records stay in the list the store fills: a rebuild reads tens of
    // thousands, and moving each into a list of its item cost about as
    // much as reading it.
    std::vector<UMeasDBData>& vec_records = part.vecRecords;
    vec_records.reserve(n_expected_rows);
    p_store->GetAllMeasData(&vec_records);
    std::vector<UMeasDBData> vec_rows;
    p_store->GetAllDataById(kAllSequencesItem, &vec_rows, kEverySequence);
    vec_records.insert(vec_records.end(), std::make_move_iterator(vec_rows.begin()),
                       std::make_move_iterator(vec_rows.end()));

    // Rows of one item mostly follow each other: the run and the texts of
    // the last item are kept at hand, and a text is looked for among all
    // texts only when it is new to its item (each item's list holds only
    // texts of the set). First the rows of each item are counted, then each
    // item's run is placed, then the positions are written in read order.
    {
        std::pair<uint32_t, uint32_t>* p_run = nullptr;
        std::vector<std::string>* p_texts = nullptr;
        int32_t n_last_item = 0;
        for (const UMeasDBData& row : vec_records)
        {
            if (p_run == nullptr || row.GetItemId() != n_last_item)
            {
                n_last_item = row.GetItemId();
                p_run = &part.mapRuns[n_last_item];
                p_texts = &map_qualifiers[n_last_item];
            }
            ++p_run->second;
            if (InsertText(*p_texts, row.GetQualifier()))
                set_texts.insert(row.GetQualifier());
        }
    }
    // Example: rows of items 7, 5, 7 are counted as two for 7 and one for 5. With 5 placed first,
    // its run starts at 0 and that of 7 at 1. Writing the positions in read order then gives
    // vecOrder 1, 0, 2 and brings the counts back to one and two.
    uint32_t n_next = 0;
    for (auto& [n_item, run] : part.mapRuns)
    {
        run.first = n_next;
        n_next += run.second;
        // Counts again while the positions are written below.
        run.second = 0;
    }
    part.vecOrder.resize(vec_records.size());
    {
        std::pair<uint32_t, uint32_t>* p_run = nullptr;
        int32_t n_last_item = 0;
        for (uint32_t n_pos = 0; n_pos < static_cast<uint32_t>(vec_records.size()); ++n_pos)
        {
            const int32_t n_item = vec_records[n_pos].GetItemId();
            if (p_run == nullptr || n_item != n_last_item)
            {
                n_last_item = n_item;
                p_run = &part.mapRuns[n_item];
            }
            part.vecOrder[p_run->first + p_run->second++] = n_pos;
        }
    }

    // These items get a separate index, which HasEFWResultData asks. Their texts do not enter
    // set_texts here, so this pass adds no shell numbers.
    for (int32_t n_efw : UEFWDefManager::m_sEFWItemId)
    {
        vec_rows.clear();
        p_store->GetAllDataById(n_efw, &vec_rows, kEverySequence);
        for (const UMeasDBData& row : vec_rows)
            AddQualifier(map_efw_qualifiers, row.GetItemId(), row.GetQualifier());
    }

    part.qualifiers = QualifierIndex::Make(map_qualifiers);
    part.efwQualifiers = QualifierIndex::Make(map_efw_qualifiers);

    // Each distinct text is parsed once, however many rows carry it. A shell value of -1 is taken
    // as no shell term.
    for (const std::string& str_text : set_texts)
    {
        UMeasQualifier qualifier(str_text);
        qualifier.ParseQualifierString();
        const int n_shell = qualifier.GetValueByCategory(QUAL_SHELL);
        if (n_shell != -1)
            part.setShells.insert(n_shell);
    }

    if (const UMeasPatientInfoDataDef* p_info = p_db->GetPatientInfo())
    {
        // The preset -1 counts as no value, so the flag turns true only if the patient record puts
        // something else there.
        int32_t n_value = -1;
        int32_t n_unit = 0;
        p_info->GetItemValueById(kPatientItem, n_value, n_unit);
        b_patient_value = n_value != -1;
    }
}

void UMeasDataCachePool::UpdateDataCache(UDBInterface* p_db)
{
    // Without an interface only the patient flag is reset; the cached records stay.
    if (p_db == nullptr)
    {
        std::unique_lock lock(m_Mutex);
        m_bPatientValue = false;
        return;
    }
    // The store is read before the lock is taken: questions go on meanwhile.
    std::size_t n_expected_rows = 0;
    {
        std::shared_lock lock(m_Mutex);
        n_expected_rows = m_Meas.vecRecords.size();
    }
    MeasPart part;
    bool b_patient_value = false;
    ReadMeasPart(p_db, part, b_patient_value, n_expected_rows);
    // The lock is declared after part and so is released before it: the old records, now held by
    // part, are freed without keeping questions waiting.
    std::unique_lock lock(m_Mutex);
    std::swap(m_Meas, part);
    m_bPatientValue = b_patient_value;
}

void UMeasDataCachePool::UpdateObFormulaCache()
{
    std::map<int32_t, bool> map_display;
    const int32_t ids[] = {UHCCACCDefManager::s_nHCcItemId, UHCCACCDefManager::s_nACcItemId,
                           UEFWDefManager::m_sEFWItemId[0], UEFWDefManager::m_sEFWItemId[1]};
    // The questions are sent before the lock is taken, so a slow answer does not hold up readers.
    UObject sender(nullptr, 0);
    for (int32_t n_id : ids)
    {
        // An id that neither manager recognises gets no entry.
        if (!UEFWDefManager::IsEFWResult(n_id) && !UHCCACCDefManager::IsHCCACCResult(n_id))
            continue;
        map_display[n_id] = sender.SendSyncMessage(kObFormulaService, kMsgAskItemDisplay, 0, n_id) != 0;
    }
    std::unique_lock lock(m_Mutex);
    m_mapItemDisplay.swap(map_display);
}

// An item without an entry counts as displayed; only a stored zero answer hides it.
bool UMeasDataCachePool::IsEFWHCcACcItemDisp(int32_t n_item_id) const
{
    std::shared_lock lock(m_Mutex);
    auto it = m_mapItemDisplay.find(n_item_id);
    return it == m_mapItemDisplay.end() || it->second;
}

// Builds a tree per template: a root, its groups and their items. Anything the service answers
// with null is skipped. The finished map replaces the old one whole, so a template missing from
// the list loses its definition.
void UMeasDataCachePool::UpdateRptTemplateFindDef(std::vector<UReportTemplate*> vec_templates)
{
    std::map<std::string, URptFindItemInfo> map_defs;
    UObject sender(nullptr, 0);
    for (const UReportTemplate* p_template : vec_templates)
    {
        if (p_template == nullptr)
            continue;
        const std::string str_id = p_template->GetId();
        const auto* p_groups = Answer<const std::vector<UGUID>>(
            sender.SendSyncMessage(kMeasDefinitionService, kMsgTemplateFindGroups, 0, Address(str_id.c_str())));
        if (p_groups == nullptr)
            continue;
        URptFindItemInfo root;
        // The answered list is read while further messages are sent, so the service has to keep it
        // valid throughout the loop.
        for (const UGUID& group_id : *p_groups)
        {
            const auto* p_group = Answer<const UMeasFindGroupDef>(
                sender.SendSyncMessage(kMeasDefinitionService, kMsgFindGroup, 0, Address(&group_id)));
            if (p_group == nullptr)
                continue;
            URptFindItemInfo group;
            group.m_Id = p_group->m_Data.guidId;
            group.m_strCaption = p_group->m_Data.strCaption;
            const auto* p_items = Answer<const std::vector<UGUID>>(
                sender.SendSyncMessage(kMeasDefinitionService, kMsgGroupItems, 0, Address(&group_id)));
            if (p_items != nullptr)
            {
                for (const UGUID& item_id : *p_items)
                {
                    const auto* p_item = Answer<const UMeasFindItemDef>(
                        sender.SendSyncMessage(kMeasDefinitionService, kMsgFindItem, 0, Address(&item_id)));
                    if (p_item == nullptr)
                        continue;
                    URptFindItemInfo item;
                    item.m_Id = p_item->m_Data.guidId;
                    item.m_strCaption = p_item->m_Data.strCaption;
                    item.m_bHasMultiFetus = p_item->m_Data.bHasMultiFetus;
                    item.m_bHasLeftRight = p_item->m_Data.bHasLeftRight;
                    item.m_nLevel = URptFindItemInfo::s_nItemLevel;
                    group.m_vecChildren.push_back(std::move(item));
                }
            }
            // A group without items is dropped, and a template left without groups gets no entry.
            if (!group.m_vecChildren.empty())
                root.m_vecChildren.push_back(std::move(group));
        }
        // If two templates share an id, emplace keeps the first one's tree.
        if (!root.m_vecChildren.empty())
            map_defs.emplace(str_id, std::move(root));
    }
    std::unique_lock lock(m_Mutex);
    m_mapFindDefs.swap(map_defs);
}

// An unknown id leaves info untouched, so the caller's starting value stands. Otherwise the caller
// gets its own copy, made under the lock.
void UMeasDataCachePool::GetFindDefByRptId(std::string str_template_id, URptFindItemInfo& info) const
{
    std::shared_lock lock(m_Mutex);
    auto it = m_mapFindDefs.find(str_template_id);
    if (it != m_mapFindDefs.end())
        info = it->second;
}

// Keeps the list sorted and free of repeats, and returns true only for a new text. With "a" and
// "c" in the list, "b" goes in at position 1, and a second "b" is refused.
bool UMeasDataCachePool::InsertText(std::vector<std::string>& vec_texts, const std::string& str_text)
{
    // Equal to the last text most often: rows of one qualifier follow each
    // other.
    if (!vec_texts.empty() && vec_texts.back() == str_text)
        return false;
    auto it = std::lower_bound(vec_texts.begin(), vec_texts.end(), str_text);
    if (it != vec_texts.end() && *it == str_text)
        return false;
    vec_texts.insert(it, str_text);
    return true;
}

void UMeasDataCachePool::AddQualifier(QualifierTexts& map_qualifiers, int32_t n_item_id, const std::string& str_text)
{
    InsertText(map_qualifiers[n_item_id], str_text);
}

// Builds an open-addressing table whose size is a power of two and at least twice the number of
// items. Three items need 6 slots, so n_bits ends at 3, giving 8 slots and a shift of 29. At least
// half the slots stay free, which is what ends the probing here and in Find. The texts of one item
// lie next to each other in vecTexts.
UMeasDataCachePool::QualifierIndex UMeasDataCachePool::QualifierIndex::Make(const QualifierTexts& map_texts)
{
    QualifierIndex index;
    if (map_texts.empty())
        return index;
    uint32_t n_bits = 1;
    while ((std::size_t{1} << n_bits) < 2 * map_texts.size())
        ++n_bits;
    index.nShift = 32 - n_bits;
    index.vecSlots.resize(std::size_t{1} << n_bits);
    index.nMask = static_cast<uint32_t>(index.vecSlots.size() - 1);
    const uint32_t n_mask = index.nMask;
    for (const auto& [n_item, vec_texts] : map_texts)
    {
        // The top bits of the 32-bit product choose the slot: with 8 slots, item 1 starts at slot
        // 4 and item 2 at slot 1. A taken slot sends the search to the next one, wrapping round
        // through the mask.
        uint32_t n_slot = (static_cast<uint32_t>(n_item) * 2654435761U) >> index.nShift;
        while (index.vecSlots[n_slot].nCount != 0)
            n_slot = (n_slot + 1) & n_mask;
        // A zero count marks a free slot, so every item must bring at least one text. Both ways of
        // filling the lists add a text as soon as they create an entry.
        Slot& slot = index.vecSlots[n_slot];
        slot.nItem = n_item;
        slot.nFirst = static_cast<uint32_t>(index.vecTexts.size());
        slot.nCount = static_cast<uint32_t>(vec_texts.size());
        index.vecTexts.insert(index.vecTexts.end(), vec_texts.begin(), vec_texts.end());
    }
    return index;
}

// Must use the same multiplier, shift and step as Make, or stored items would not be found.
// Reaching a free slot proves the item absent. The empty table is ruled out first, as it has no
// slot to stop at.
const UMeasDataCachePool::QualifierIndex::Slot* UMeasDataCachePool::QualifierIndex::Find(int32_t n_item_id) const
{
    if (vecSlots.empty())
        return nullptr;
    const Slot* const p_slots = vecSlots.data();
    for (uint32_t n_slot = (static_cast<uint32_t>(n_item_id) * 2654435761U) >> nShift;;
         n_slot = (n_slot + 1) & nMask)
    {
        const Slot& slot = p_slots[n_slot];
        if (slot.nCount == 0)
            return nullptr;
        if (slot.nItem == n_item_id)
            return &slot;
    }
}

// A null qualifier asks whether the item has any row at all. Otherwise the whole text must be
// equal: the same terms in another order do not match.
bool UMeasDataCachePool::HasQualifier(const QualifierIndex& index, int32_t n_item_id,
                                      const UMeasQualifier* p_qualifier)
{
    const QualifierIndex::Slot* p_slot = index.Find(n_item_id);
    if (p_slot == nullptr)
        return false;
    if (p_qualifier == nullptr)
        return true;
    // Sizes first: most texts of an item differ in length from the one
    // asked, and the bytes are compared only when they agree.
    const std::string& str_text = p_qualifier->GetQualifier();
    const std::size_t n_size = str_text.size();
    const char* p_chars = str_text.data();
    const std::string* p_text = index.vecTexts.data() + p_slot->nFirst;
    const std::string* const p_end = p_text + p_slot->nCount;
    for (; p_text != p_end; ++p_text)
        if (p_text->size() == n_size && SameBytes(p_text->data(), p_chars, n_size))
            return true;
    return false;
}

// The patient item is answered from its own flag, and the qualifier plays no part in that case.
bool UMeasDataCachePool::HasResultDataLocked(int32_t n_item_id, const UMeasQualifier* p_qualifier) const
{
    if (n_item_id == kPatientItem)
        return m_bPatientValue;
    return HasQualifier(m_Meas.qualifiers, n_item_id, p_qualifier);
}

bool UMeasDataCachePool::HasResultData(int32_t n_item_id, const UMeasQualifier* p_qualifier) const
{
    std::shared_lock lock(m_Mutex);
    return HasResultDataLocked(n_item_id, p_qualifier);
}

bool UMeasDataCachePool::HasEFWResultData(int32_t n_item_id, const UMeasQualifier* p_qualifier) const
{
    std::shared_lock lock(m_Mutex);
    return HasQualifier(m_Meas.efwQualifiers, n_item_id, p_qualifier);
}

// Recursion stays in this form so that m_Mutex is taken once, by HasDataOfStudy. It relies on the
// studies forming a tree without cycles. An unknown study has no data.
bool UMeasDataCachePool::HasDataOfStudyLocked(int32_t n_study_id, const UMeasQualifier* p_qualifier) const
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_manager != nullptr ? p_manager->GetReportStudyDef(n_study_id) : nullptr;
    if (p_study == nullptr)
        return false;
    std::vector<int32_t> vec_results;
    std::vector<int32_t> vec_studies;
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        // A child with both bits set counts as a result. Sorting the children first lets the cheap
        // index lookups of the study's own results run before any sub-study is opened.
        if ((sub.nType & kTypeResult) != 0)
            vec_results.push_back(sub.pNode->GetNodeId());
        else if ((sub.nType & kTypeStudy) != 0)
            vec_studies.push_back(sub.pNode->GetNodeId());
    }
    const auto has_result = [&](int32_t n_id) { return HasResultDataLocked(n_id, p_qualifier); };
    const auto has_study = [&](int32_t n_id) { return HasDataOfStudyLocked(n_id, p_qualifier); };
    return std::any_of(vec_results.begin(), vec_results.end(), has_result) ||
           std::any_of(vec_studies.begin(), vec_studies.end(), has_study);
}

bool UMeasDataCachePool::HasDataOfStudy(int32_t n_study_id, const UMeasQualifier* p_qualifier) const
{
    std::shared_lock lock(m_Mutex);
    return HasDataOfStudyLocked(n_study_id, p_qualifier);
}

bool UMeasDataCachePool::HasDataOfOp(int32_t n_op_id, const UMeasQualifier* p_qualifier) const
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (p_manager == nullptr)
        return false;
    UBaseMeasOpDef* p_op = p_manager->GetOpItemById(n_op_id);
    // The automatic calculation operation is accepted whatever its node type; any other must be of
    // an operation type.
    if (p_op == nullptr || (n_op_id != UMeasDefManagerEx::s_nAutoCalcOpId && !IsOpNodeType(p_op->GetNodeType())))
        return false;
    // The result ids are collected before the lock is taken, as they come from the definitions and
    // not from the cache.
    std::vector<int32_t> vec_results;
    if ((p_op->GetOpType() & kMeasOpFlag) != 0)
        UMeasOpResultTools::GetMeasOpRptResult(n_op_id, vec_results);
    else
        UMeasOpResultTools::GetAllResultList(n_op_id, vec_results);
    std::shared_lock lock(m_Mutex);
    return std::any_of(vec_results.begin(), vec_results.end(),
                       [&](int32_t n_id) { return HasResultDataLocked(n_id, p_qualifier); });
}

// The index has an entry as soon as one record was read. The patient flag and the separate EFW
// index are not considered.
bool UMeasDataCachePool::HasMeasData() const
{
    std::shared_lock lock(m_Mutex);
    return !m_Meas.qualifiers.Empty();
}

bool UMeasDataCachePool::HasPatientValue() const
{
    std::shared_lock lock(m_Mutex);
    return m_bPatientValue;
}

// Walks only the item's run, in read order, and returns the first row matching both sequence and
// qualifier, or null. The pool keeps ownership: the pointer leads into the cached records and
// lasts until an update or swap replaces them.
const UMeasDBData* UMeasDataCachePool::GetMeasDataByIndex(int32_t n_item_id, int32_t n_sequence,
                                                          std::string str_qualifier) const
{
    std::shared_lock lock(m_Mutex);
    auto it = m_Meas.mapRuns.find(n_item_id);
    if (it == m_Meas.mapRuns.end())
        return nullptr;
    const uint32_t* p_pos = m_Meas.vecOrder.data() + it->second.first;
    for (const uint32_t* const p_end = p_pos + it->second.second; p_pos != p_end; ++p_pos)
    {
        const UMeasDBData& row = m_Meas.vecRecords[*p_pos];
        if (row.GetIndex() == n_sequence && row.GetQualifier() == str_qualifier)
            return &row;
    }
    return nullptr;
}

// Returns a copy, so the caller can go through it after the lock is gone.
std::set<int32_t> UMeasDataCachePool::GetValidShellQualSet() const
{
    std::shared_lock lock(m_Mutex);
    return m_Meas.setShells;
}
