#include "UDataSet.h"

UDataSet::UDataSet(IDTAG_TYPE kind, ELEMENT_TYPE storageMode) : UGroupElement(kind, nullptr, kGroupLength, storageMode)
{
}

int32_t UDataSet::Write(UFile* file)
{
    for (UElement* child : m_Children)
        if (child->Write(file) == 0)
            return 0;
    return 1;
}

uint32_t UDataSet::GetLength()
{
    uint32_t sum = 0;
    for (UElement* child : m_Children)
        sum += child->GetLength();
    return sum;
}

UElement* UDataSet::ReadOneElement(UFile* file)
{
    UIDTag* tag = nullptr;
    uint32_t length = 0;
    if (!ReadHeader(file, m_nIDTagType, tag, length))
        return nullptr;
    UElement* element = nullptr;
    if (length != kGroupEndLength)
        element = ReadBody(file, tag, length, 0);
    delete tag;
    return element;
}

int32_t UDataSet::Read(UFile* file)
{
    while (UElement* element = ReadOneElement(file))
        InsertElement(element);
    return IsEmpty() ? 0 : 1;
}

void UDataSet::Clear()
{
    DestroyChildren();
}
