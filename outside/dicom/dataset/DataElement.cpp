/*
 * Gives the kind conversions their default null; an element class of that kind overrides its own
 * to return itself.
 */
#include "DataElement.h"

namespace DcmFrmDataStruct
{
DataElement::~DataElement() = default;

SequenceElement* DataElement::ToSequence()
{
    return nullptr;
}

// Pixel data also answers this one, through the override it inherits from BinaryElement.
BinaryElement* DataElement::ToBinary()
{
    return nullptr;
}

PixelDataElement* DataElement::ToPixelData()
{
    return nullptr;
}
} // namespace DcmFrmDataStruct
