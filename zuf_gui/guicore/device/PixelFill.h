#pragma once

#include <cstddef>
#include <cwchar>

// Fills n pixels with one colour. wchar_t is a 32-bit unit on this
// platform, and the C library's wmemset is vectorised for the processor it
// runs on, which a plain loop built for the baseline instruction set is not.
inline void FillPixels(unsigned int* to, unsigned int colour, size_t n)
{
    static_assert(sizeof(wchar_t) == sizeof(unsigned int), "a pixel is one wide character");
    std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour), n);
}
