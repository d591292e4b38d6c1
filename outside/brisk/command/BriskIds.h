#pragma once

#include "BriskExport.h"
#include "UGUID.h"

// The identifier of the back end's command handler.
extern BRISK_EXPORT const UGUID Id_BackEndSystem;
