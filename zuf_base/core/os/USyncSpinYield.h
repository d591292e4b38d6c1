#pragma once

#include "ZufBaseExport.h"

#ifdef __cplusplus
extern "C" {
#endif

// The back-off of a spin loop at its count-th retry: nothing up to 511,
// a yield of the processor from 512 to 1023, a sleep of 1 ms from 1024 on.
ZUF_BASE_EXPORT void USyncSpinYield(unsigned int count);

#ifdef __cplusplus
}
#endif
