#pragma once

#include <cstdint>

#include "ZufBaseExport.h"

// Fills one plane of columns x rows values per component from raw
// samples of `bytesPerSample` bytes: 1 (unsigned), 2 (unsigned
// little-endian) or 4 (signed little-endian). Grey data (colour space 1)
// is read component after component, row after row; any other colour
// space pixel after pixel with the components interleaved. Another
// sample size fills nothing. Returns false only for missing arguments.
extern "C" ZUF_BASE_EXPORT bool RawToMatrix(const unsigned char* raw, int32_t* const* matrices, uint32_t columns,
                                            uint32_t rows, uint32_t components, int32_t colorSpace,
                                            uint32_t bytesPerSample);
