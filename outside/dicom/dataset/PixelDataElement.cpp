/*
 * Defines the first of three chained destructors: this one, BinaryElement's, then DataElement's.
 */
#include "PixelDataElement.h"

namespace DcmFrmDataStruct
{
PixelDataElement::~PixelDataElement() = default;
} // namespace DcmFrmDataStruct
