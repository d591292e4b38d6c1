/*
 * Defines the notify interface's destructor out of line, anchoring its vtable here.
 */
#include "DcmInfoNotify.h"

namespace DcmFrmDataStruct
{
DcmInfoNotify::~DcmInfoNotify() = default;
} // namespace DcmFrmDataStruct
