#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Index functions of the built-in grid fonts: character code to glyph.
extern "C" {
// c - 1; 0 for code 0.
ZUF_BASE_EXPORT uint32_t ASCIIGridsIndex(uint32_t code);
// Row and cell of an EUC double-byte code from 0xA1A1; 0 below either.
ZUF_BASE_EXPORT uint32_t GB2312GridsIndex(uint32_t code);
ZUF_BASE_EXPORT uint32_t JISx0208GridsIndex(uint32_t code);
}
