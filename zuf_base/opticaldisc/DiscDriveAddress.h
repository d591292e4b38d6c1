#pragma once

#include "ScsiMMC.h"
#include "ZufBaseExport.h"

// The device address of an optical drive letter, from the drive-letter
// table's disc drive id (adapter << 16 | target; FFFFFFFFh for a letter
// that names no drive).
ZUF_BASE_EXPORT ScsiImpUse DiscDeviceOf(char driveLetter);
