#include "UDragDropData.h"

#include "UException.h"

UDragDropData::UDragDropData(const UString& type, UGraphObject* source) : mType(type), m_pSource(source)
{
    ZUF_ASSERT(!mType.IsEmpty());
}

UDragDropData::~UDragDropData() = default;
