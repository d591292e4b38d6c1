#include "UStringArray.h"

#include <algorithm>

UStringArray::UStringArray() = default;

UStringArray::UStringArray(const UStringArray& other) = default;

UStringArray& UStringArray::operator=(const UStringArray& other)
{
    if (this != &other)
    {
        m_Items.clear();
        m_Items = other.m_Items;
    }
    return *this;
}

UStringArray::~UStringArray() = default;

int UStringArray::size() const
{
    return static_cast<int>(m_Items.size());
}

const char* UStringArray::operator[](int i) const
{
    if (i < 0 || i >= size())
        return nullptr;
    return m_Items[static_cast<size_t>(i)].CStr();
}

void UStringArray::insert(const UString& text)
{
    m_Items.push_back(text);
}

void UStringArray::insert(const UString& text, int count)
{
    m_Items.push_back(text.SubString(0, count));
}

void UStringArray::insert(int pos, const UString& text)
{
    if (pos < 0 || pos >= size())
        return;
    m_Items.insert(m_Items.begin() + pos, text);
}

void UStringArray::insert(const UStringArray& other)
{
    if (&other == this)
    {
        const std::vector<UString> copy(other.m_Items);
        m_Items.insert(m_Items.end(), copy.begin(), copy.end());
        return;
    }
    m_Items.insert(m_Items.end(), other.m_Items.begin(), other.m_Items.end());
}

bool UStringArray::remove(const UString& text)
{
    const auto it = std::find(m_Items.begin(), m_Items.end(), text);
    if (it == m_Items.end())
        return false;
    m_Items.erase(it);
    return true;
}

bool UStringArray::remove(int pos)
{
    if (pos < 0 || pos >= size())
        return false;
    m_Items.erase(m_Items.begin() + pos);
    return true;
}

bool UStringArray::remove(int first, int last)
{
    if (first < 0 || last < first || last >= size())
        return false;
    m_Items.erase(m_Items.begin() + first, m_Items.begin() + last + 1);
    return true;
}

void UStringArray::clear()
{
    m_Items.clear();
}

bool UStringArray::HasString(const UString& text) const
{
    return std::find(m_Items.begin(), m_Items.end(), text) != m_Items.end();
}

void UStringArray::Sort(SortOrder order)
{
    if (order == UNSORTED)
        return;
    if (order == ASCENDING)
        std::sort(m_Items.begin(), m_Items.end(), StringLess);
    else
        std::sort(m_Items.begin(), m_Items.end(), StringGreater);
}

bool UStringArray::StringLess(const UString& a, const UString& b)
{
    return a < b;
}

bool UStringArray::StringGreater(const UString& a, const UString& b)
{
    return a > b;
}
