/*
 * Defines the folder keeper's destructor out of line, anchoring its vtable here.
 */
#include "DcmLandingFolder.h"

namespace DcmFrmDataStruct
{
DcmLandingFolder::~DcmLandingFolder() = default;
} // namespace DcmFrmDataStruct
