/*
 * Looks up functions by id, first in the static rows and then among the dynamic records, and works
 * out from stored bits, masks and two exemption lists whether each is disabled. The answer goes
 * only into the records and entries handed out; stored state bytes change through SetFuncState, a
 * table install, a reset or a dynamic insert that overwrites. Because no result is cached, lifting
 * a mask takes effect at the next read. All state hangs off one private object, which StartEmpty
 * must create before any other method runs.
 */
#include "UFuncLibrary.h"

#include "NLSTranslate.h"
#include "UDList.h"
#include "UException.h"
#include "UFuncItemVec.h"
#include "UMaskFuncReqParam.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <vector>

namespace
{
// The id that marks "no such function" in a returned record.
constexpr int kEmptyFuncId = -10;

// Functions the system keeps usable under any mask.
constexpr int kSystemUnmaskIds[] = {0x8003, 0x8005, 0x8004, 0x8006, 0x8008, 0x8007, 0x8009, 0x800C,
                                    0x801C, 0x8014, 0x8013, 0x8018, 0x801D, 0x801E, 0x801F};

// Apart from the id the record has its default values, so its state is 0 and it reads as on and
// not disabled. Callers must therefore test the id, not the state, to recognise an unknown
// function.
UFuncItem EmptyItem()
{
    UFuncItem item;
    item.SetFuncId(kEmptyFuncId);
    return item;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A request with no array or a count below 1 lists nothing; IsMasked relies on this answer for
// both kinds of mask.
bool Lists(const UMaskFuncReqParam& request, int funcId)
{
    const int* ids = request.GetFuncs();
    if (ids == nullptr || request.FuncNum() < 1)
        return false;
    return std::find(ids, ids + request.FuncNum(), funcId) != ids + request.FuncNum();
}

// Touches only the given bits. With stored 5 (off and checked) and bits 4, clearing gives 1, and
// setting leaves 5. The casts are needed because the bit operators work in int.
unsigned char Apply(unsigned char stored, unsigned char bits, bool set)
{
    return set ? static_cast<unsigned char>(stored | bits) : static_cast<unsigned char>(stored & ~bits);
}

unsigned char WithDisabled(unsigned char state, bool disabled)
{
    return Apply(state, FUNC_STATE_DISABLED, disabled);
}

// A program's text translated into a string of its own (the translation may
// be the very buffer it was given).
UString Translate(const UString& text)
{
    if (text.IsEmpty())
        return text;
    UString copy(text.CStr());
    // The result is copied into a new string while the local copy still exists, since the returned
    // pointer may lead into that copy.
    return UString(NLSTranslate(const_cast<char*>(copy.CStr())));
}
} // namespace

class UFuncLibraryPrivate
{
public:
    UStaticFuncItem* m_pStaticFuncItems = nullptr;
    unsigned char* m_pStaticFuncStates = nullptr;
    int m_StaticFuncItemTotal = 0;

    UDList<UMaskFuncReqParam> m_MaskList; // newest first
    std::vector<UFuncItem*> m_DynFuncItems;
    // Where the last look-up of a dynamic function hit, plus one.
    size_t m_nFindHint = 0;
    std::vector<int> m_SystemUnmaskIds;
    std::vector<int> m_UserForbidUnmaskIds;

    // The rows that really exist: a table installed with a count below 1 has none.
    int StaticRows() const { return m_StaticFuncItemTotal > 0 ? m_StaticFuncItemTotal : 0; }

    // Deletes the dynamic records, which the library allocated itself. The static rows and state
    // bytes belong to the program and are left alone.
    ~UFuncLibraryPrivate()
    {
        for (UFuncItem* item : m_DynFuncItems)
            delete item;
    }
};

UFuncLibrary* UFuncLibrary::GetInstance()
{
    static UFuncLibrary instance;
    return &instance;
}

// The pointer must be null before StartEmpty, which begins by deleting the old private object.
UFuncLibrary::UFuncLibrary() : m_pPrivate(nullptr)
{
    StartEmpty();
}

UFuncLibrary::~UFuncLibrary()
{
    delete m_pPrivate;
}

void UFuncLibrary::Initiate(int count, UStaticFuncItem* p_static_func_items, unsigned char* p_static_func_states)
{
    if (count > 0 && (p_static_func_items == nullptr || p_static_func_states == nullptr))
    {
        // Rows promised but not given: keep the table that was there.
        ZUF_ASSERT_MSG(p_static_func_items && p_static_func_states, "UFuncLibrary::Initiate");
        return;
    }
    // The pointers are kept, not copies of the arrays, so later state changes are written straight
    // into the program's own bytes.
    m_pPrivate->m_pStaticFuncItems = p_static_func_items;
    m_pPrivate->m_pStaticFuncStates = p_static_func_states;
    m_pPrivate->m_StaticFuncItemTotal = count;
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i)
        p_static_func_states[i] = FUNC_STATE_OFF;
    for (int i = 0; i < count; ++i)
    {
        UStaticFuncItem& row = p_static_func_items[i];
        // Must come before the caption is translated: the text id then keeps the untranslated
        // caption and does not vary with the language.
        if (row.textId.IsEmpty())
            row.textId = row.caption;
        row.caption = Translate(row.caption);
        row.helpInfo = Translate(row.helpInfo);
    }
}

int UFuncLibrary::FindStaticRow(int funcId) const
{
    const UFuncLibraryPrivate* p = m_pPrivate;
    for (int i = 0; i < p->StaticRows(); ++i)
    {
        const int id = p->m_pStaticFuncItems[i].funcId;
        // Ends the search at the first id of 0 or less, even when the installed count is larger,
        // so a row behind it is never found by id.
        if (id <= 0)
            break;
        if (id == funcId)
            return i;
    }
    return -1;
}

int UFuncLibrary::FindDynItem(int funcId) const
{
    // An id is in the list at most once (an insert replaces), so the search
    // may start anywhere: it starts after the last hit, which makes a walk
    // over the ids in list order (a menu registering its entries anew) one
    // step per id.
    const auto& items = m_pPrivate->m_DynFuncItems;
    const size_t count = items.size();
    const size_t start = m_pPrivate->m_nFindHint < count ? m_pPrivate->m_nFindHint : 0;
    for (size_t k = 0; k < count; ++k)
    {
        // Wraps round to the front, so each record is visited exactly once. With 5 records and a
        // start of 3 the order is 3, 4, 0, 1, 2 (for k = 2: 3 + 2 - 5 = 0).
        const size_t i = start + k < count ? start + k : start + k - count;
        if (items[i]->GetFuncId() == funcId)
        {
            // May become equal to the count after a hit on the last record; the next search then
            // starts at 0.
            m_pPrivate->m_nFindHint = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// One mask is enough to disable a function, so the order of the list does not affect the answer. A
// mask whose BEnable is false hits the ids it lists; one whose BEnable is true hits every id it
// does not list. If the latter lists 1 and 2, function 3 is masked; if it lists nothing, every
// function is.
bool UFuncLibrary::IsMasked(int funcId)
{
    UDList<UMaskFuncReqParam>& list = m_pPrivate->m_MaskList;
    for (auto* node = list.GetHead(); node != nullptr; node = node->pNext)
    {
        const UMaskFuncReqParam* mask = node->pData;
        if (mask == nullptr)
        {
            ZUF_ASSERT_MSG(mask, "UFuncLibrary::IsMasked");
            continue;
        }
        const bool listed = Lists(*mask, funcId);
        if (!mask->BEnable())
        {
            if (listed)
                return true;
        }
        else if (!listed)
        {
            return true;
        }
    }
    return false;
}

// The order of the tests is the order of precedence: an id in both lists counts as
// system-unmasked, so even its own disabled bit is ignored.
bool UFuncLibrary::IsEffectivelyDisabled(int funcId, unsigned char state)
{
    if (Contains(m_pPrivate->m_SystemUnmaskIds, funcId))
        return false;
    const bool ownBit = (state & FUNC_STATE_DISABLED) != 0;
    if (Contains(m_pPrivate->m_UserForbidUnmaskIds, funcId))
        return ownBit;
    return ownBit || IsMasked(funcId);
}

UFuncItem UFuncLibrary::BuildStaticItem(int index)
{
    UFuncItem item;
    if (index < 0 || index >= m_pPrivate->m_StaticFuncItemTotal)
    {
        ZUF_ASSERT_MSG(index>=0 && index<m_pPrivate->m_StaticFuncItemTotal, "UFuncLibrary::BuildStaticItem");
        return item;
    }
    const unsigned char state = m_pPrivate->m_pStaticFuncStates[index];
    item.SetStaticFuncItem(m_pPrivate->m_pStaticFuncItems[index], state);
    // Replaces the disabled bit in the copy only, and may clear it as well as set it: a
    // system-unmasked row stored as 3 (off and disabled) is handed out as 1, while the stored byte
    // stays 3.
    item.SetState(WithDisabled(state, IsStaticItemDisabled(index)));
    return item;
}

bool UFuncLibrary::IsStaticItemDisabled(int index)
{
    if (index < 0 || index >= m_pPrivate->m_StaticFuncItemTotal)
    {
        ZUF_ASSERT_MSG(index>=0&& index<m_pPrivate->m_StaticFuncItemTotal,
                       "UFuncLibrary::IsStaticItemDisabled");
        return false;
    }
    return IsEffectivelyDisabled(m_pPrivate->m_pStaticFuncItems[index].funcId, m_pPrivate->m_pStaticFuncStates[index]);
}

// For a known id the caller gets a copy with the effective disabled bit. Writing that state back
// would turn a passing mask into the function's own bit; use SetFuncState for changes.
UFuncItem UFuncLibrary::GetFuncItem(int funcId)
{
    if (funcId == kEmptyFuncId)
        return EmptyItem();
    ZUF_ASSERT_MSG(0<m_pPrivate->m_StaticFuncItemTotal, "UFuncLibrary::GetFuncItem");

    const int row = FindStaticRow(funcId);
    if (row >= 0)
        return BuildStaticItem(row);

    const int dyn = FindDynItem(funcId);
    if (dyn >= 0)
    {
        UFuncItem item(*m_pPrivate->m_DynFuncItems[static_cast<size_t>(dyn)]);
        item.SetState(WithDisabled(item.GetState(), IsEffectivelyDisabled(funcId, item.GetState())));
        return item;
    }
    return EmptyItem();
}

bool UFuncLibrary::IsDisabled(int funcId)
{
    // Tested before the look-up, so an id in this list counts as enabled even when no record
    // exists for it.
    if (Contains(m_pPrivate->m_SystemUnmaskIds, funcId))
        return false;
    const UFuncItem item = GetFuncItem(funcId);
    // The empty record's state has no disabled bit, so without this test an unknown function would
    // read as enabled.
    if (item.GetFuncId() == kEmptyFuncId)
        return true;
    // The record already carries the effective disabled bit.
    return item.IsDisabled();
}

bool UFuncLibrary::IsChecked(int funcId)
{
    const int row = FindStaticRow(funcId);
    if (row >= 0)
        return (m_pPrivate->m_pStaticFuncStates[row] & FUNC_STATE_CHECKED) != 0;
    const int dyn = FindDynItem(funcId);
    if (dyn >= 0)
        return m_pPrivate->m_DynFuncItems[static_cast<size_t>(dyn)]->IsChecked();
    return false;
}

// Works on the stored bits, whatever masks are in force. Clearing the disabled bit therefore does
// not enable a function that a mask still covers.
bool UFuncLibrary::SetFuncState(int funcId, unsigned char state, bool set)
{
    const int row = FindStaticRow(funcId);
    if (row >= 0)
    {
        unsigned char& stored = m_pPrivate->m_pStaticFuncStates[row];
        stored = Apply(stored, state, set);
        return true;
    }
    const int dyn = FindDynItem(funcId);
    if (dyn >= 0)
    {
        UFuncItem* item = m_pPrivate->m_DynFuncItems[static_cast<size_t>(dyn)];
        item->SetState(Apply(item->GetState(), state, set));
        return true;
    }
    USysLog::Instance()->Trace("zuvavir.zuf.base", UStrLogItem("The funcid(%d) setting state is not exist.", funcId));
    return false;
}

// Overwriting keeps the record's address and its place in the list; a new id goes to the end. The
// list holds its own copy, and this replacement is what keeps each id unique, as FindDynItem
// expects.
void UFuncLibrary::InsertDynFuncitem(const UFuncItem& item)
{
    const int dyn = FindDynItem(item.GetFuncId());
    if (dyn >= 0)
        *m_pPrivate->m_DynFuncItems[static_cast<size_t>(dyn)] = item;
    else
        m_pPrivate->m_DynFuncItems.push_back(new UFuncItem(item));
}

void UFuncLibrary::InsertDynFuncitem(int count, const UStaticFuncItem* p_func_items, const unsigned char* p_func_states)
{
    if (count > 0 && (p_func_items == nullptr || p_func_states == nullptr))
    {
        ZUF_ASSERT_MSG(p_func_items && p_func_states, "UFuncLibrary::InsertDynFuncitem");
        return;
    }
    // Goes through the single insert, so a repeated id within the array leaves the last row's
    // values. A count of 0 or less inserts nothing.
    for (int i = 0; i < count; ++i)
    {
        UFuncItem item;
        item.SetStaticFuncItem(p_func_items[i], p_func_states[i]);
        InsertDynFuncitem(item);
    }
}

void UFuncLibrary::InsertDynFuncitems(const UFuncItemVec& items)
{
    for (int i = 0; i < items.Size(); ++i)
        InsertDynFuncitem(items.At(i));
}

void UFuncLibrary::RemoveDynFuncitem(int funcId)
{
    const int dyn = FindDynItem(funcId);
    if (dyn < 0)
        return;
    auto& all = m_pPrivate->m_DynFuncItems;
    // Delete first, while the slot still holds the pointer; erase then closes the gap and moves
    // later records down one index, so indexes found earlier are no longer valid.
    delete all[static_cast<size_t>(dyn)];
    all.erase(all.begin() + dyn);
}

void UFuncLibrary::RemoveDynFuncitem(int count, const UStaticFuncItem* p_func_items)
{
    if (count > 0 && p_func_items == nullptr)
    {
        ZUF_ASSERT_MSG(p_func_items, "UFuncLibrary::RemoveDynFuncitem");
        return;
    }
    for (int i = 0; i < count; ++i)
        RemoveDynFuncitem(p_func_items[i].funcId);
}

void UFuncLibrary::RemoveDynFuncitems(const UFuncItemVec& items)
{
    for (int i = 0; i < items.Size(); ++i)
        RemoveDynFuncitem(items.At(i).GetFuncId());
}

void UFuncLibrary::MaskFuncs(const UMaskFuncReqParam& request)
{
    // Drops the requester's earlier mask first, so each requester has at most one in the list. The
    // list then gets a clone, and the caller keeps its own request.
    RelingquishMask(request.Requester());
    m_pPrivate->m_MaskList.AddHead(new UListNode<UMaskFuncReqParam>(request.Clone()));
}

void UFuncLibrary::RelingquishMask(UObject* requester)
{
    UDList<UMaskFuncReqParam>& list = m_pPrivate->m_MaskList;
    int index = 0;
    for (auto* node = list.GetHead(); node != nullptr; node = node->pNext, ++index)
    {
        if (node->pData != nullptr && node->pData->Requester() == requester)
        {
            // Removal works on the list's current position, so the node and its index, counted
            // along in the loop, are set first. The return must follow, because the loop would
            // otherwise step on from a removed node.
            list.SetCurrent(node, index);
            list.RemoveCurrent();
            return;
        }
    }
}

void UFuncLibrary::AddSystemUnmaskFuncId(const int* p_func_ids, int num)
{
    if (p_func_ids == nullptr || num < 0)
    {
        ZUF_ASSERT_MSG(p_func_ids && 0<=num, "UFuncLibrary::AddSystemUnmaskFuncId");
        return;
    }
    // Ids already present are added again; that changes no answer, and removal takes out all
    // occurrences. A null array is rejected even with a count of 0.
    m_pPrivate->m_SystemUnmaskIds.insert(m_pPrivate->m_SystemUnmaskIds.end(), p_func_ids, p_func_ids + num);
}

void UFuncLibrary::RemoveSystemUnmaskFuncId(const int* p_func_ids, int num)
{
    if (p_func_ids == nullptr || num < 0)
    {
        ZUF_ASSERT_MSG(p_func_ids && 0<=num, "UFuncLibrary::RemoveSystemUnmaskFuncId");
        return;
    }
    auto& ids = m_pPrivate->m_SystemUnmaskIds;
    for (int i = 0; i < num; ++i)
        ids.erase(std::remove(ids.begin(), ids.end(), p_func_ids[i]), ids.end());
}

void UFuncLibrary::AddUserForbidUnmaskFuncId(const int* p_func_ids, int num)
{
    if (p_func_ids == nullptr || num < 0)
    {
        ZUF_ASSERT_MSG(p_func_ids && 0<=num, "UFuncLibrary::AddUserForbidUnmaskFuncId");
        return;
    }
    m_pPrivate->m_UserForbidUnmaskIds.insert(m_pPrivate->m_UserForbidUnmaskIds.end(), p_func_ids, p_func_ids + num);
}

int UFuncLibrary::GetAllFuncItemNum()
{
    return m_pPrivate->StaticRows() + static_cast<int>(m_pPrivate->m_DynFuncItems.size());
}

void UFuncLibrary::GetAllFuncItems(UFuncItemVec& items)
{
    for (int i = 0; i < m_pPrivate->StaticRows(); ++i)
        items.PushBack(BuildStaticItem(i));
    // Dynamic records go out without the effect of masks or exemption lists, so their disabled bit
    // can differ from what GetFuncItem gives for the same id.
    for (const UFuncItem* item : m_pPrivate->m_DynFuncItems)
        items.PushBack(*item);
}

int UFuncLibrary::GetAllFuncEnState(UFuncEnState* p_states, int size)
{
    if (p_states == nullptr || size < 0)
    {
        ZUF_ASSERT_MSG(p_states && 0<=size, "UFuncLibrary::GetAllFuncEnState");
        return 0;
    }
    // Runs on through both loops as the next free entry. With a size of 5, 3 static rows and 4
    // dynamic functions, it takes 3 rows and then 2 functions, and returns 5.
    int filled = 0;
    for (int i = 0; i < m_pPrivate->StaticRows() && filled < size; ++i, ++filled)
    {
        p_states[filled].funcId = static_cast<uint32_t>(m_pPrivate->m_pStaticFuncItems[i].funcId);
        // Tells only whether the function is disabled; the off bit plays no part.
        p_states[filled].enabled = !IsStaticItemDisabled(i);
    }
    for (size_t j = 0; j < m_pPrivate->m_DynFuncItems.size() && filled < size; ++j, ++filled)
    {
        const UFuncItem* item = m_pPrivate->m_DynFuncItems[j];
        p_states[filled].funcId = static_cast<uint32_t>(item->GetFuncId());
        p_states[filled].enabled = !IsEffectivelyDisabled(item->GetFuncId(), item->GetState());
    }
    return filled;
}

void UFuncLibrary::StartEmpty()
{
    // Does nothing on the first call, when the pointer is null. The fresh object has no static
    // table, so the reset below writes to none of the program's state bytes.
    delete m_pPrivate;
    m_pPrivate = new UFuncLibraryPrivate;
    m_pPrivate->m_SystemUnmaskIds.assign(std::begin(kSystemUnmaskIds), std::end(kSystemUnmaskIds));
    ResetFuncLibrary();
}

void UFuncLibrary::ResetForTesting()
{
    StartEmpty();
}

void UFuncLibrary::ResetFuncLibrary()
{
    UFuncLibraryPrivate* p = m_pPrivate;
    for (UFuncItem* item : p->m_DynFuncItems)
        delete item;
    // Must follow the deletes at once, so that no dangling pointer stays in the list. The static
    // table itself remains installed, with its disabled and checked bits cleared along with the
    // rest.
    p->m_DynFuncItems.clear();
    for (int i = 0; i < p->StaticRows(); ++i)
        p->m_pStaticFuncStates[i] = FUNC_STATE_OFF;
    while (p->m_MaskList.GetCount() > 0)
        p->m_MaskList.RemoveHead();
    // One request that masks nothing.
    p->m_MaskList.AddHead(new UListNode<UMaskFuncReqParam>(new UMaskFuncReqParam()));
}
