#pragma once

// Joliet names are UCS-2 big-endian on the disc and texts in the process
// code page everywhere else. Before the code page is set up, ASCII stands
// for itself and other characters become '_'.

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace isoread
{
// A file name as text of the process code page. Names come from systems
// that wrote GBK too: a name that is not valid UTF-8 (the process code page)
// is read as GBK and given as UTF-8, where its bytes read as UTF-8 would have
// become other, plausible characters. Any other name is given unchanged.
ZUF_BASE_EXPORT std::string NameInProcessCodePage(const std::string& name);
// UCS-2 big-endian units of a text in the process code page (a GBK name
// taken as above).
ZUF_BASE_EXPORT std::string ToUcs2BE(const std::string& text);
// A text in the process code page of `bytes` bytes of UCS-2 big-endian
// units (an odd last byte is ignored), at most maxBytes long.
ZUF_BASE_EXPORT std::string FromUcs2BE(const uint8_t* units, size_t bytes, size_t maxBytes);
} // namespace isoread
