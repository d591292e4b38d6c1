/*
 * Defines the sequence's destructor, which itself frees no items: the parser owns them.
 */
#include "SequenceElement.h"

namespace DcmFrmDataStruct
{
SequenceElement::~SequenceElement() = default;
} // namespace DcmFrmDataStruct
