#pragma once

#include <string>

namespace zuf_persist
{
// Field definitions keep their column names as plain pointers. Names that
// arrive as UString (or any other short-lived text) are kept here for the
// life of the process, so that the definitions never point into a freed
// buffer. The same text always gives the same pointer; null gives null.
const char* StableName(const char* sz_name);
} // namespace zuf_persist
