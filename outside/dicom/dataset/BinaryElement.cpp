/*
 * Holds the one out-of-line virtual, the destructor, so the vtable has one home.
 */
#include "BinaryElement.h"

namespace DcmFrmDataStruct
{
BinaryElement::~BinaryElement() = default;
} // namespace DcmFrmDataStruct
