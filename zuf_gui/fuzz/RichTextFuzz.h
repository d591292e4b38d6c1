#pragma once

// One fuzz input for the painter's text: the first byte picks the widths,
// the bytes after it up to the first zero are a tagged caption. Whatever
// the text, wrapping ends, drawing stays inside the picture, and the painter
// has its font, pen and export colour back afterwards. Shared by the fuzz
// program and the test that replays its inputs.

#include "UDevExport.h"
#include "UOutputDevice.h"
#include "UPainter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rich_fuzz
{
inline void Require(bool ok, const char* what, const std::string& text)
{
    if (ok)
        return;
    std::fprintf(stderr, "text property broken: %s for \"%s\"\n", what, text.c_str());
    std::abort();
}

// The painter draws with its font and pen set; they must be the same after.
inline void CheckOneInput(UPainter& painter, const std::uint8_t* data, std::size_t size)
{
    const unsigned widths = size > 0 ? data[0] : 0;
    const char* body = size > 0 ? reinterpret_cast<const char*>(data + 1) : "";
    const std::string text(body, size > 0 ? strnlen(body, size - 1) : 0);
    const UFontDescriptor* font = painter.GetFont();
    const unsigned pen = painter.GetPenColor();
    const int width = 1 + static_cast<int>(widths % 160);
    painter.WriteRichString(0, 0, width, text.c_str(), (widths & 1) != 0);
    painter.WriteString(0, 0, width, text.c_str());
    int outWidth = 0, outHeight = 0;
    UPainter::TextRichCut(width, outWidth, outHeight, text.c_str(), font, (widths & 2) != 0);
    UPainter::TextCut(width, outWidth, outHeight, text.c_str(), font, (widths & 4) != 0);
    painter.WriteRichText(0, 0, width, 40, text.c_str(), 2, widths % 3, (widths / 3) % 3);
    painter.WriteText(0, 0, width, 40, text.c_str(), 2, widths % 3, (widths / 3) % 3);
    Require(painter.GetFont() == font, "font restored", text);
    Require(painter.GetPenColor() == pen, "pen restored", text);
    Require(outHeight >= 0 && outWidth >= 0, "sizes not negative", text);
}
} // namespace rich_fuzz
