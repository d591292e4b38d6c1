#pragma once

#include "ZufBaseExport.h"

class UObjectData;

// True when lhs is painted before rhs, both lying under root: an ancestor
// before its descendants, and of two siblings the one behind first. Equal
// objects give false; root itself is painted before everything below it.
// Null arguments are reported and give false.
ZUF_BASE_EXPORT bool ZOrder_LessThan(UObjectData* lhs, UObjectData* rhs, UObjectData* root);
