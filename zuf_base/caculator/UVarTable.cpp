/*
 * Stores variables in two parallel arrays: slots hold the values in order of creation, and name
 * entries, sorted by strcmp, refer to the slots. Setting a value goes through FindOrCreate, which
 * finds the name by binary search or fills a new slot; the setters then fix the type, which stays
 * scalar or array from then on. Reading looks at the shared constants first, so a constant hides a
 * variable of the same name. Variables are never removed singly; slots, names and array storage go
 * with the table.
 */
#include "UVarTable.h"

#include "UException.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace
{
struct ConstRecord
{
    char name[8];
    float value;
};

// Shared by every table for the life of the process.
std::vector<ConstRecord>& Consts()
{
    static std::vector<ConstRecord> s_consts;
    return s_consts;
}

const ConstRecord* FindConst(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const ConstRecord& c : Consts())
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}
} // namespace

class UVarTablePrivate
{
public:
    // An item is allocated on its own, so its address stays the same while name entries are
    // shifted.
    struct Slot
    {
        ValueItem* pItem = nullptr;
        bool bUsed = false;
    };
    struct NameEntry
    {
        char* pName = nullptr;
        // Slot index plus one, hence the "- 1" at each lookup.
        uint16_t nSlot = 0;
    };

    explicit UVarTablePrivate(UVarTable* owner) : m_pOwner(owner) {}

    ~UVarTablePrivate()
    {
        for (Slot& s : m_Slots)
        {
            // The type must be tested first: in a scalar the same union bytes hold a float, not a
            // pointer. Slots never used hold null, which delete accepts.
            if (s.pItem != nullptr && s.pItem->type == VALUE_ARRAY)
                delete[] s.pItem->pValues;
            delete s.pItem;
        }
        for (int i = 0; i < m_nVarNum; ++i)
            delete[] m_Names[i].pName;
    }

    // Index of the name entry, or the negative insertion point minus one.
    int Search(const char* name) const
    {
        int lo = 0, hi = m_nVarNum - 1;
        while (lo <= hi)
        {
            const int mid = (lo + hi) / 2;
            const int c = std::strcmp(m_Names[mid].pName, name);
            if (c == 0)
                return mid;
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        // With A and C stored, a search for B ends at lo = 1 and returns -2; FindOrCreate turns
        // that back into position 1. The extra one keeps a miss at position 0 (-1) distinct from a
        // hit at 0.
        return -lo - 1;
    }

    ValueItem* Find(const char* name) const
    {
        if (name == nullptr)
            return nullptr;
        const int i = Search(name);
        return i >= 0 ? m_Slots[m_Names[i].nSlot - 1].pItem : nullptr;
    }

    // The variable's item, created unset when the table has room; null when
    // the table is full.
    ValueItem* FindOrCreate(const char* name)
    {
        if (name == nullptr)
            return nullptr;
        const int found = Search(name);
        if (found >= 0)
            return m_Slots[m_Names[found].nSlot - 1].pItem;
        if (m_nVarNum >= UVarTable::kMaxVars)
            return nullptr;
        int i = 0;
        while (i < UVarTable::kMaxVars && m_Slots[i].bUsed)
            ++i;
        // Slots are filled from the front and not given back, so the first free one is at index
        // m_nVarNum.
        ZUF_ASSERT(i <= m_nVarNum);
        if (i >= UVarTable::kMaxVars)
            return nullptr;
        const size_t len = std::strlen(name);
        char* copy = new char[len + 1];
        std::memcpy(copy, name, len + 1);
        m_Slots[i].pItem = new ValueItem;
        m_Slots[i].bUsed = true;
        const int at = -found - 1;
        // Moves the later entries up from the end, so that none is overwritten before it is
        // copied. Only the names shift; the slots keep their order of creation, which the Iterator
        // relies on.
        for (int k = m_nVarNum; k > at; --k)
            m_Names[k] = m_Names[k - 1];
        m_Names[at].pName = copy;
        m_Names[at].nSlot = static_cast<uint16_t>(i + 1);
        ++m_nVarNum;
        return m_Slots[i].pItem;
    }

    UVarTable* m_pOwner;
    Slot m_Slots[UVarTable::kMaxVars];
    NameEntry m_Names[UVarTable::kMaxVars];
    int m_nVarNum = 0;
};

UVarTable::UVarTable() : m_pPrivate(new UVarTablePrivate(this)) {}

UVarTable::~UVarTable()
{
    delete m_pPrivate;
}

void UVarTable::SetVarValue(const char* name, float value)
{
    ValueItem* item = m_pPrivate->FindOrCreate(name);
    if (item == nullptr)
        return;
    // Writing fValue would overwrite the pointer to the array's storage in the union. A newly
    // created item is VALUE_UNSET and passes.
    if (item->type == VALUE_ARRAY)
    {
        ZUF_ASSERT_MSG(false, "a scalar cannot replace an array variable");
        return;
    }
    item->type = VALUE_SCALAR;
    item->count = 1;
    item->fValue = value;
}

void UVarTable::SetVarValue(const char* name, int32_t count, const float* values)
{
    // A count that does not fit the item's 16 bits would leave the formula
    // reading fewer elements than the caller gave: refuse it before the
    // variable is created.
    if (count < 0 || count > kMaxArrayElements || (count > 0 && values == nullptr))
    {
        ZUF_ASSERT_MSG(false, "an array variable holds at most 65535 elements");
        return;
    }
    ValueItem* item = m_pPrivate->FindOrCreate(name);
    if (item == nullptr)
        return;
    if (item->type == VALUE_SCALAR)
    {
        ZUF_ASSERT_MSG(false, "an array cannot replace a scalar variable");
        return;
    }
    // With an unchanged count the storage is reused, so copies from GetVarValue keep a valid
    // pointer and see the new elements; a different count frees the old storage and leaves such
    // copies dangling.
    if (item->type != VALUE_ARRAY || item->count != count)
    {
        // Allocated before the old storage is freed, so that a throwing new leaves an existing
        // array intact.
        float* storage = new float[static_cast<size_t>(count)];
        if (item->type == VALUE_ARRAY)
            delete[] item->pValues;
        item->pValues = storage;
    }
    if (count > 0)
        std::memcpy(item->pValues, values, sizeof(float) * static_cast<size_t>(count));
    item->type = VALUE_ARRAY;
    item->count = static_cast<uint16_t>(count);
}

bool UVarTable::GetVarValue(const char* name, ValueItem& item) const
{
    if (const ConstRecord* c = FindConst(name))
    {
        item.type = VALUE_SCALAR;
        item.count = 1;
        item.fValue = c->value;
        return true;
    }
    const ValueItem* found = m_pPrivate->Find(name);
    if (found == nullptr)
        return false;
    item = *found;
    return true;
}

bool UVarTable::CheckVar(const char* name) const
{
    return FindConst(name) != nullptr || m_pPrivate->Find(name) != nullptr;
}

bool UVarTable::IsArrayVar(const char* name) const
{
    ValueItem item;
    return GetVarValue(name, item) && item.type == VALUE_ARRAY;
}

int UVarTable::GetVarNum() const
{
    return m_pPrivate->m_nVarNum;
}

bool UVarTable::IsEmpty() const
{
    return m_pPrivate->m_nVarNum == 0;
}

void UVarTable::RegisterConst(const char* name, float value)
{
    if (name == nullptr)
        return;
    for (ConstRecord& c : Consts())
        if (std::strcmp(c.name, name) == 0)
        {
            c.value = value;
            return;
        }
    // Zero-filled, so the name stays terminated when strncpy copies the full 7 characters.
    ConstRecord record{};
    std::strncpy(record.name, name, sizeof(record.name) - 1);
    record.value = value;
    Consts().push_back(record);
}

bool UVarTable::IsRegisteredConst(const char* name)
{
    return FindConst(name) != nullptr;
}

void UVarTable::ResetConstsForTesting()
{
    Consts().clear();
}

UVarTable::Iterator::Iterator(const UVarTable* p_context) : m_pTable(p_context)
{
    ZUF_ASSERT(p_context);
}

bool UVarTable::Iterator::Next()
{
    // Positions count from 1, and the start value 0 stands before the first variable; Current
    // subtracts one to reach the slot.
    ++m_nPos;
    return m_pTable != nullptr && m_nPos <= m_pTable->GetVarNum();
}

const ValueItem* UVarTable::Iterator::Current() const
{
    if (m_pTable == nullptr || m_nPos <= 0 || m_nPos > m_pTable->GetVarNum() || m_nPos > kMaxVars)
        return nullptr;
    const UVarTablePrivate::Slot& slot = m_pTable->m_pPrivate->m_Slots[m_nPos - 1];
    return slot.bUsed ? slot.pItem : nullptr;
}
