/*
 * Gives a displayed result its own copies of texts and values and keeps its two ids in one text
 * key. Copy constructor and assignment share CopyFrom, which relies on an empty item; assignment
 * gets there through Clear, which the destructor uses too. SetKey writes the key that GetMeasOpId
 * and GetMeasItemId take apart, so the three must agree on the separator.
 */
#include "UMeasResultItem.h"

#include "CStringFunctions.h"
#include "UMeasValue.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Taken by reference so that the null reaches the caller's field; a later Clear or the destructor
// then does not free the same text again.
void FreeText(char*& sz_text)
{
    ReleaseStrArr(sz_text);
    sz_text = nullptr;
}

void FreeValue(UMeasValue*& p_value)
{
    delete p_value;
    p_value = nullptr;
}

bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return Strcmpi(a, b) == 0;
}
} // namespace

UMeasResultItem::UMeasResultItem() = default;

UMeasResultItem::UMeasResultItem(const UMeasResultItem& other) { CopyFrom(other); }

UMeasResultItem& UMeasResultItem::operator=(const UMeasResultItem& other)
{
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

UMeasResultItem::~UMeasResultItem() { Clear(); }

// Expects the texts and values of this item to be null.
void UMeasResultItem::CopyFrom(const UMeasResultItem& other)
{
    m_resultUID = other.m_resultUID;
    m_szKey = Strdup(other.m_szKey);
    m_bValid = other.m_bValid;
    m_nSubIndex = other.m_nSubIndex;
    // This appends, so properties still in this item would stay in front of the copied ones.
    for (const UMeasResultItemProperty& property : other.m_vecProperty)
        m_vecProperty.push_back(property);
    m_mapRefItem = other.m_mapRefItem;
    m_validRange = other.m_validRange;
    m_szName = Strdup(other.m_szName);
    m_nValueRangeTag = other.m_nValueRangeTag;
    m_pValue = UMeasValue::CreateMeasValue(other.m_pValue);
    m_nUnit = other.m_nUnit;
    m_nMeasSequence = other.m_nMeasSequence;
    m_bTemporary = other.m_bTemporary;
    m_bMarked = other.m_bMarked;
    m_pSecondValue = UMeasValue::CreateMeasValue(other.m_pSecondValue);
    m_pThirdValue = UMeasValue::CreateMeasValue(other.m_pThirdValue);
}

void UMeasResultItem::Clear()
{
    FreeText(m_szKey);
    FreeText(m_szName);
    FreeValue(m_pValue);
    FreeValue(m_pSecondValue);
    FreeValue(m_pThirdValue);
    m_vecProperty.clear();
    m_mapRefItem.clear();
    m_bValid = false;
    m_nUnit = 0;
    m_nValueRangeTag = 0;
}

bool UMeasResultItem::operator==(const UMeasResultItem& other) const
{
    return SameText(m_szKey, other.m_szKey) && m_bValid == other.m_bValid && m_vecProperty == other.m_vecProperty &&
           m_nValueRangeTag == other.m_nValueRangeTag && IsValueEqual(other.m_pValue) && m_nUnit == other.m_nUnit &&
           m_nMeasSequence == other.m_nMeasSequence && m_bMarked == other.m_bMarked &&
           SameText(m_szName, other.m_szName);
}

bool UMeasResultItem::IsValueEqual(const UMeasValue* p_value) const
{
    if (m_pValue == nullptr || p_value == nullptr)
        return m_pValue == p_value;
    return m_pValue->IsSame(*p_value);
}

// Ids 12 and 345 give "12_345", which GetMeasOpId reads back as 12 and GetMeasItemId as 345.
// Negative ids survive too, since the minus sign is not the separator.
void UMeasResultItem::SetKey(int32_t n_op_id, int32_t n_item_id)
{
    // "%d_%d", written without a formatting call.
    char sz_key[32];
    // Two 32-bit numbers and the separator always fit; the bounds keep the
    // separator and the end inside the buffer whatever the numbers.
    char* p_end = std::to_chars(sz_key, sz_key + sizeof(sz_key) - 2, n_op_id).ptr;
    *p_end++ = '_';
    p_end = std::to_chars(p_end, sz_key + sizeof(sz_key) - 1, n_item_id).ptr;
    *p_end = '\0';
    FreeText(m_szKey);
    m_szKey = Strdup(sz_key);
}

void UMeasResultItem::SetName(const char* sz_name)
{
    // Copying first lets a caller pass the item's own m_szName.
    char* sz_copy = Strdup(sz_name);
    FreeText(m_szName);
    m_szName = sz_copy;
}

void UMeasResultItem::SetValue(UMeasValue* p_value)
{
    // Setting the value already held must do nothing, since freeing it would leave m_pValue
    // pointing at deleted memory.
    if (p_value == m_pValue)
        return;
    FreeValue(m_pValue);
    m_pValue = p_value;
}

int32_t UMeasResultItem::GetMeasOpId(const char* sz_key)
{
    if (sz_key == nullptr)
        return -1;
    // atoi stops at the "_" by itself.
    return std::atoi(sz_key);
}

int32_t UMeasResultItem::GetMeasItemId(const char* sz_key)
{
    if (sz_key == nullptr)
        return -1;
    const char* sz_sep = std::strchr(sz_key, '_');
    if (sz_sep == nullptr)
        return -1;
    // Text that does not start with a number reads as 0, so "12_" gives item id 0, not the -1 of a
    // key without separator.
    return std::atoi(sz_sep + 1);
}
