#include "UElement.h"

#include "DataSetFileIO.h"
#include "UException.h"
#include "UGroupElement.h"
#include "UDataSet.h"
#include "UGroupIDTag.h"
#include "UIndexElement.h"
#include "UIntIDTag.h"
#include "USingleElement.h"
#include "UStringIDTag.h"

using dataset_io::FALSE;

namespace
{
UIDTag* NewTag(IDTAG_TYPE kind, const UIDTag* tag)
{
    switch (kind)
    {
    case INT_IDTAG:
        return tag == nullptr ? new UIntIDTag : new UIntIDTag(tag);
    case STR_IDTAG:
        return tag == nullptr ? new UStringIDTag : new UStringIDTag(tag);
    case COMBINE_IDTAG:
        return tag == nullptr ? new UGroupIDTag : new UGroupIDTag(tag);
    }
    ZUF_ASSERT(FALSE);
    return nullptr;
}
} // namespace

UElement::UElement()
    : m_nIDTagType(static_cast<IDTAG_TYPE>(0)), mpIDTag(nullptr), m_nLength(0), m_nElementType(ENTITY_ELEMENT)
{
}

UElement::UElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length)
    : m_nIDTagType(kind), mpIDTag(nullptr), m_nLength(length), m_nElementType(ENTITY_ELEMENT)
{
    mpIDTag = CreateNewIDTag(tag);
    ZUF_ASSERT(mpIDTag);
}

UElement::UElement(const UElement& other)
    : m_nIDTagType(other.m_nIDTagType), mpIDTag(nullptr), m_nLength(other.m_nLength),
      m_nElementType(other.m_nElementType)
{
    if (other.mpIDTag != nullptr)
        mpIDTag = CreateNewIDTag(other.mpIDTag);
}

UElement& UElement::operator=(const UElement& other)
{
    if (this == &other)
        return *this;
    UIDTag* tag = nullptr;
    if (other.mpIDTag != nullptr)
        tag = NewTag(other.m_nIDTagType, other.mpIDTag);
    delete mpIDTag;
    mpIDTag = tag;
    m_nIDTagType = other.m_nIDTagType;
    m_nLength = other.m_nLength;
    m_nElementType = other.m_nElementType;
    return *this;
}

UElement::~UElement()
{
    delete mpIDTag;
}

UIDTag* UElement::CreateNewIDTag(const UIDTag* tag) const
{
    return NewTag(m_nIDTagType, tag);
}

void UElement::ReplaceTag(const UIDTag* tag)
{
    UIDTag* copy = CreateNewIDTag(tag);
    ZUF_ASSERT(mpIDTag);
    delete mpIDTag;
    mpIDTag = copy;
}

bool UElement::operator==(const UElement& other) const
{
    if (mpIDTag == nullptr || other.mpIDTag == nullptr)
        return mpIDTag == other.mpIDTag;
    return (*mpIDTag == *other.mpIDTag) != 0;
}

int32_t UElement::Write(UFile* file)
{
    return Write(file, mpIDTag, m_nLength);
}

int32_t UElement::Write(UFile* file, UIDTag* tag, uint32_t length)
{
    if (file == nullptr || tag == nullptr)
        return 0;
    return tag->Write(file) != 0 && dataset_io::WriteBE32(file, length) ? 1 : 0;
}

uint32_t UElement::GetDataLength()
{
    return m_nLength;
}

uint32_t UElement::GetLength()
{
    return (mpIDTag == nullptr ? 0 : mpIDTag->GetLength()) + 4;
}

bool UElement::ReadHeader(UFile* file, IDTAG_TYPE kind, UIDTag*& tag, uint32_t& length)
{
    tag = nullptr;
    if (file == nullptr)
        return false;
    UIDTag* fresh = NewTag(kind, nullptr);
    if (fresh == nullptr)
        return false;
    if (fresh->Read(file) == 0 || !dataset_io::ReadBE32(file, length))
    {
        delete fresh;
        return false;
    }
    tag = fresh;
    return true;
}

int32_t UElement::Read(UFile* file)
{
    UIDTag* tag = nullptr;
    uint32_t length = 0;
    if (!ReadHeader(file, m_nIDTagType, tag, length))
        return 0;
    delete mpIDTag;
    mpIDTag = tag;
    m_nLength = length;
    return 1;
}

int32_t UElement::InsertElement(UElement*)
{
    ZUF_ASSERT(FALSE);
    return 0;
}

int32_t UElement::DeleteElement(UIDTag*)
{
    ZUF_ASSERT(FALSE);
    return 0;
}

UElement* UElement::FindElement(UIDTag*)
{
    ZUF_ASSERT(FALSE);
    return nullptr;
}

UElement* UElement::CloneElement(const UElement* element)
{
    if (element == nullptr)
        return nullptr;
    // The most derived class of the family first. A class derived outside
    // the family is copied as its nearest family base.
    if (auto* set = dynamic_cast<const UDataSet*>(element))
        return new UDataSet(*set);
    if (auto* group = dynamic_cast<const UGroupElement*>(element))
        return new UGroupElement(*group);
    if (auto* single = dynamic_cast<const USingleElement*>(element))
        return new USingleElement(*single);
    if (auto* index = dynamic_cast<const UIndexElement*>(element))
        return new UIndexElement(*index);
    return new UElement(*element);
}
