#include "UGroupElement.h"

#include "DataSetFileIO.h"
#include "UException.h"
#include "UIndexElement.h"
#include "USingleElement.h"

const int32_t MIN_INDEX_ELEMENT_SIZE = 5;

UGroupElement::UGroupElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length, ELEMENT_TYPE storageMode)
    : UElement(kind, tag, length)
{
    m_nElementType = storageMode;
}

UGroupElement::UGroupElement(const UGroupElement& other)
    : UElement(other), m_bHasSubGroup(other.m_bHasSubGroup), m_nCursor(other.m_nCursor),
      m_nThreshold(other.m_nThreshold)
{
    CopyChildrenFrom(other);
}

UGroupElement& UGroupElement::operator=(const UGroupElement& other)
{
    if (this == &other)
        return *this;
    // Cloned before the old children go, in case other lies inside them.
    UGroupElement copy(other);
    DestroyChildren();
    UElement::operator=(copy);
    m_bHasSubGroup = copy.m_bHasSubGroup;
    m_nCursor = copy.m_nCursor;
    m_nThreshold = copy.m_nThreshold;
    m_Children.swap(copy.m_Children);
    return *this;
}

UGroupElement::~UGroupElement()
{
    DestroyChildren();
}

void UGroupElement::CopyChildrenFrom(const UGroupElement& other)
{
    m_Children.reserve(other.m_Children.size());
    for (const UElement* child : other.m_Children)
        m_Children.push_back(CloneElement(child));
}

void UGroupElement::DestroyChildren()
{
    for (UElement* child : m_Children)
        delete child;
    m_Children.clear();
    m_nCursor = -1;
}

uint32_t UGroupElement::GetDataLength()
{
    uint32_t sum = 0;
    for (UElement* child : m_Children)
        sum += child->GetDataLength();
    return sum;
}

uint32_t UGroupElement::GetLength()
{
    uint32_t sum = 2 * UElement::GetLength();
    for (UElement* child : m_Children)
        sum += child->GetLength();
    return sum;
}

int32_t UGroupElement::Write(UFile* file)
{
    if (UElement::Write(file, mpIDTag, kGroupLength) == 0)
        return 0;
    for (UElement* child : m_Children)
        if (child->Write(file) == 0)
            return 0;
    return UElement::Write(file, mpIDTag, kGroupEndLength);
}

UElement* UGroupElement::CreateNewElement(const UIDTag* tag, uint32_t length) const
{
    if (length == kGroupLength)
    {
        auto* group = new UGroupElement(m_nIDTagType, tag, kGroupLength, m_nElementType);
        group->m_nThreshold = m_nThreshold;
        return group;
    }
    switch (m_nElementType)
    {
    case ENTITY_ELEMENT:
        if (length < static_cast<uint32_t>(m_nThreshold))
            return new USingleElement(m_nIDTagType, tag, length);
        return new UIndexElement(m_nIDTagType, tag, length);
    case INDEX_ELEMENT:
        return new UIndexElement(m_nIDTagType, tag, length);
    }
    return nullptr;
}

UElement* UGroupElement::ReadBody(UFile* file, UIDTag* tag, uint32_t length, int depth) const
{
    UElement* p_new_element = CreateNewElement(tag, length);
    ZUF_ASSERT(p_new_element);
    if (p_new_element == nullptr)
        return nullptr;
    int32_t ok = 0;
    if (auto* group = dynamic_cast<UGroupElement*>(p_new_element))
        ok = depth < kMaxReadDepth ? group->ReadChildren(file, depth + 1) : 0;
    else
        ok = p_new_element->Read(file);
    if (ok == 0)
    {
        delete p_new_element;
        return nullptr;
    }
    return p_new_element;
}

int32_t UGroupElement::ReadChildren(UFile* file, int depth)
{
    if (file == nullptr)
        return 0;
    for (;;)
    {
        UIDTag* tag = nullptr;
        uint32_t length = 0;
        if (!ReadHeader(file, m_nIDTagType, tag, length))
            return 0;
        if (length == kGroupEndLength)
        {
            delete tag;
            return 1;
        }
        UElement* element = ReadBody(file, tag, length, depth);
        delete tag;
        if (element == nullptr)
            return 0;
        InsertElement(element);
    }
}

int32_t UGroupElement::Read(UFile* file)
{
    return ReadChildren(file, 1);
}

int32_t UGroupElement::InsertElement(UElement* element)
{
    UElement* p_element = element;
    ZUF_ASSERT(p_element);
    if (p_element == nullptr)
        return 0;
    m_Children.push_back(p_element);
    if (p_element->IsGroupElement())
        m_bHasSubGroup = true;
    m_nCursor = 0;
    return 1;
}

int UGroupElement::IndexOf(const UIDTag* tag) const
{
    if (tag == nullptr)
        return -1;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        const UIDTag* own = m_Children[i]->GetIDTag();
        if (own != nullptr && own->GetIDType() == tag->GetIDType() && (*own == *tag) != 0)
            return static_cast<int>(i);
    }
    return -1;
}

void UGroupElement::RemoveAt(int index)
{
    m_Children.erase(m_Children.begin() + index);
    m_nCursor = m_Children.empty() ? -1 : 0;
}

UElement* UGroupElement::FindElement(UIDTag* tag)
{
    const int i = IndexOf(tag);
    return i < 0 ? nullptr : m_Children[static_cast<size_t>(i)];
}

int32_t UGroupElement::DeleteElement(UIDTag* tag)
{
    UElement* element = PickElement(tag);
    if (element == nullptr)
        return 0;
    delete element;
    return 1;
}

UElement* UGroupElement::PickElement(UIDTag* tag)
{
    const int i = IndexOf(tag);
    if (i < 0)
        return nullptr;
    UElement* element = m_Children[static_cast<size_t>(i)];
    RemoveAt(i);
    return element;
}

UElement* UGroupElement::HeadElement()
{
    if (m_Children.empty())
        return nullptr;
    m_nCursor = 0;
    return m_Children.front();
}

UElement* UGroupElement::NextElement()
{
    if (m_nCursor < 0 || m_nCursor + 1 >= static_cast<int32_t>(m_Children.size()))
        return nullptr;
    return m_Children[static_cast<size_t>(++m_nCursor)];
}

UElement* UGroupElement::PreElement()
{
    if (m_nCursor <= 0 || m_nCursor > static_cast<int32_t>(m_Children.size()))
        return nullptr;
    return m_Children[static_cast<size_t>(--m_nCursor)];
}

UElement* UGroupElement::TailElement()
{
    if (m_Children.empty())
        return nullptr;
    m_nCursor = static_cast<int32_t>(m_Children.size()) - 1;
    return m_Children.back();
}

void UGroupElement::SetElementThreshold(int32_t n)
{
    if (n >= MIN_INDEX_ELEMENT_SIZE)
        m_nThreshold = n;
}

uint32_t UGroupElement::CalcDataCheckSum()
{
    uint32_t sum = 0;
    for (UElement* child : m_Children)
    {
        if (auto* group = dynamic_cast<UGroupElement*>(child))
        {
            sum += group->CalcDataCheckSum();
            continue;
        }
        auto* single = dynamic_cast<USingleElement*>(child);
        const uint32_t n = child->GetDataLength();
        if (single == nullptr || n < 1 || n > 4)
            continue;
        unsigned char bytes[4] = {};
        single->GetElementData(bytes);
        for (uint32_t i = 0; i < n; ++i)
            sum += bytes[i];
    }
    return sum;
}
