// The text operations of the painter: glyphs, strings, strings cut to a
// width, wrapping and tagged text.

#include "UPainter.h"

#include "CStringFunctions.h"
#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UDevExport.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UOutputDevice.h"
#include "URegion.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Byte length of the character at p: by the codec, else one byte.
int CharBytes(const UCharsetCodec* codec, const char* p)
{
    // Gives 0 only at the terminating zero. Anywhere else the result is at least 1, even if the
    // codec reports 0, so loops that add it always move on.
    if (*p == 0)
        return 0;
    const int n = codec != nullptr ? codec->CharSize(p) : 1;
    // A length that runs into the terminating zero is cut there.
    int k = 1;
    // A two-byte lead directly before the end of the text therefore counts as one byte, and no
    // walk steps over the terminator.
    while (k < n && p[k] != 0)
        ++k;
    return k;
}

bool ValidAt(const UCharsetCodec* codec, const char* p)
{
    return *p != 0 && (codec == nullptr || codec->IsAValidCode(p));
}

// One character as its own zero-terminated text, for the font's per
// character calls.
struct OneChar
{
    // The text is copied so that the font sees one character and then a zero. The buffer has 8
    // bytes, so a character may take up to 7. At the end of a text bytes is 0 and the copy is
    // empty.
    OneChar(const UCharsetCodec* codec, const char* p) : bytes(CharBytes(codec, p))
    {
        std::memcpy(text, p, static_cast<size_t>(bytes));
        text[bytes] = 0;
    }
    char text[8] = {};
    int bytes;
};

// A decimal integer and nothing else; false leaves value alone.
bool ParseDecimal(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "12" and "-3" pass, while "12px" and a bare "-" do not. Holding the value to half the int
    // range lets it be added to a coordinate of the same range without overflow.
    if (errno != 0 || end == text.c_str() || *end != 0 || !(std::isdigit(static_cast<unsigned char>(text.back()))) ||
        v < INT_MIN / 2 || v > INT_MAX / 2)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Whether one rectangle of the region holds all of r: enough for r to lie
// wholly in the region, and much cheaper to find than the region
// arithmetic that answers in general (a rectangle walk with no allocation).
// Rectangles come sorted by their tops, so the walk stops at the first that
// starts below r.
bool OneRectHolds(const URegion& region, const __RECT& r)
{
    // Both rectangles exclude their right and bottom edges, so equal edges still count as inside.
    // A rectangle covered only by two neighbours together gives false, and the caller then asks
    // the region itself.
    for (const _CLIPRECT* c = region.head; c != nullptr && c->rc.top <= r.top; c = c->next)
        if (c->rc.left <= r.left && r.right <= c->rc.right && r.bottom <= c->rc.bottom)
            return true;
    return false;
}

// The part after the last equals sign: "COLOR=ff0000" gives "ff0000", and a tag such as "SUB"
// gives an empty text, which ParseDecimal refuses.
std::string ValueOf(const std::string& openTag)
{
    const size_t eq = openTag.rfind('=');
    return eq == std::string::npos ? std::string() : openTag.substr(eq + 1);
}
} // namespace

// Has to run before glyphs are drawn with a null export, since DrawGlyphOf adds only the canvas
// and takes colour and region as they stand. A null result means there is nothing to draw on, and
// the text calls give up on it.
UPointExport* UPainter::LoadExport(unsigned int colour)
{
    UDevExport* exp = m_pDevice != nullptr ? m_pDevice->GetExport() : nullptr;
    if (exp != nullptr)
    {
        exp->SetFrontColor(colour);
        exp->SetRegion(m_pPaintRegion);
    }
    return exp;
}

// Draws one character and returns its size, by which the callers move their pen. The order is
// outline, glyph body, then underline and strikeout, all through the export's Accept calls. Narrow
// and wide characters differ only in the font overloads they select. Without a font, a character
// or an export the size is that of a default UFontGlyphDim.
template <typename Char>
UFontGlyphDim UPainter::DrawGlyphOf(int x, int y, const Char* ch, UPointExport* exp, int lineLength)
{
    UFontDescriptor* font = Font();
    if (font == nullptr || ch == nullptr)
        return UFontGlyphDim();
    // The canvas is loaded only into the device's own export; an export passed in keeps whatever
    // the caller set up.
    if (exp == nullptr)
    {
        UDevExport* own = m_pDevice != nullptr ? m_pDevice->GetExport() : nullptr;
        if (own == nullptr)
            return UFontGlyphDim();
        own->SetCanvas(m_pCanvasDevice);
        exp = own;
    }
    // Only a device export has a colour to switch for the outline.
    UDevExport* dev = dynamic_cast<UDevExport*>(exp);
    const UFontGlyphGrids glyph = font->GetCharGlyph(ch);
    // With the adjustment on, y names the baseline: y 100 and an ascent of 12 put the top of the
    // character cell at 88.
    if (m_bAdjustBaseLine)
        y -= font->Ascent();
    UFontGlyphDim dim(glyph.width, glyph.height);
    // A character without a bitmap still returns its width, so the pen moves on although nothing
    // is drawn.
    if (glyph.pitch <= 0 || glyph.rows <= 0 || glyph.bmpbuf == nullptr)
        return dim;
    int ox = x + glyph.xoff + m_nStartX;
    int oy = y + glyph.yoff + m_nStartY;
    // A glyph wholly inside the paint region needs no test per pixel: the
    // export's own region check would pass every point.
    bool clip = true;
    // Outlined, underlined and struck-out text can reach outside the glyph's own box, so for these
    // fonts the box proves nothing and the test per pixel stays.
    if (m_pPaintRegion != nullptr && !font->IsOutLine() && !font->IsUnderline() && !font->IsStrikeout())
    {
        // With grey levels a byte is one pixel, otherwise it holds eight: a pitch of 3 covers 3 or
        // 24 columns.
        const int columns = glyph.graylevels != 0 ? glyph.pitch : 8 * glyph.pitch;
        const __RECT box{ox, oy, ox + columns, oy + glyph.rows};
        // Skipping the test is right only if the export would have tested against this very
        // region, hence the pointer comparison. The cheap walk over single rectangles runs first
        // and the full region question only when it fails.
        clip = dev == nullptr || dev->GetRegion() != m_pPaintRegion ||
               !(OneRectHolds(*m_pPaintRegion, box) || m_pPaintRegion->RectAllInRegion(&box));
    }
    // The outline goes first so that the body lands on top of it. The body moves one pixel right
    // and down, and the reported size grows by one each way to make room.
    if (font->IsOutLine())
    {
        ++dim.width;
        ++dim.height;
        const UFontGlyphGrids outline = font->GetCharOutLine(ch);
        if (dev != nullptr)
            dev->SetFrontColor(m_nPenOutLineColor | 0xFF000000u);
        ++ox;
        ++oy;
        if (outline.bmpbuf != nullptr && outline.graylevels != 0)
        {
            // Centres the outline bitmap on the glyph: an outline pitch of 14 around a glyph pitch
            // of 12 starts one pixel further left.
            const int sx = ox - (outline.pitch - glyph.pitch) / 2, sy = oy - (outline.rows - glyph.rows) / 2;
            for (int r = 0; r < outline.rows; ++r)
                exp->AcceptRow(sx, sy + r, outline.bmpbuf + r * outline.pitch, outline.pitch, clip);
        }
        // The body colour is read back from the pen, not from the export. Whoever changes the
        // front colour for outlined text therefore has to set the pen as well, as the COLOR tag
        // does.
        if (dev != nullptr)
            dev->SetFrontColor(GetCharPenColor() | 0xFF000000u);
    }
    for (int r = 0; r < glyph.rows; ++r)
    {
        // A grey glyph goes to the receiver a row at a time.
        if (glyph.graylevels != 0)
        {
            exp->AcceptRow(ox, oy + r, glyph.bmpbuf + r * glyph.pitch, glyph.pitch, clip);
            continue;
        }
        // One bit per pixel, the highest bit leftmost: the byte 0xA0 sets columns 0 and 2.
        for (int b = 0; b < glyph.pitch; ++b)
        {
            const unsigned char v = glyph.bmpbuf[r * glyph.pitch + b];
            for (int k = 0; k < 8; ++k)
                if (v & (0x80 >> k))
                    exp->Accept(static_cast<int16_t>(ox + 8 * b + k), static_cast<int16_t>(oy + r), clip);
        }
    }
    const int length = lineLength != 0 ? lineLength : dim.width;
    // The line includes both ends, so a length of 8 paints 9 pixels. Region tests are always on
    // here, because a line may leave the box that was checked for the glyph.
    auto rule = [&](int position, int thickness) {
        for (int i = 0; i <= length; ++i)
            for (int j = 0; j < thickness; ++j)
                exp->Accept(static_cast<int16_t>(ox + i), static_cast<int16_t>(position + m_nStartY + y + j), true);
    };
    if (font->IsUnderline())
        rule(font->UnderlinePosition(), font->UnderlineThickness());
    if (font->IsStrikeout())
        rule(font->StrikeoutPosition(), font->StrikeoutThickness());
    return dim;
}

UFontGlyphDim UPainter::DrawChar(int x, int y, const char* ch, UPointExport* exp, int lineLength)
{
    return DrawGlyphOf(x, y, ch, exp, lineLength);
}

UFontGlyphDim UPainter::DrawChar(int x, int y, const char16_t* ch, UPointExport* exp, int lineLength)
{
    return DrawGlyphOf(x, y, ch, exp, lineLength);
}

void UPainter::WriteChar(int x, int y, const char* ch)
{
    // The narrow form keeps the pen colour even in run mode 1.
    if (LoadExport(m_nPenColor | 0xFF000000u) != nullptr)
        DrawChar(x, y, ch, nullptr, 0);
}

void UPainter::WriteChar(int x, int y, const char16_t* ch)
{
    if (LoadExport(GetCharPenColor() | 0xFF000000u) != nullptr)
        DrawChar(x, y, ch, nullptr, 0);
}

// The byte limit is tested only where a character starts, so the last one is drawn whole: with
// two-byte characters a length of 3 draws two of them.
void UPainter::WriteString(int x, int y, const char* text, int byteLength)
{
    if (text == nullptr || m_pFont == nullptr || LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return;
    const UCharsetCodec* codec = m_pFont->CharsetCodec();
    int pen = x;
    for (const char* p = text; *p != 0 && p < text + byteLength;)
    {
        const OneChar c(codec, p);
        pen += DrawChar(pen, y, c.text, nullptr, 0).width;
        p += c.bytes;
    }
}

void UPainter::WriteString(int x, int y, const char16_t* text, int count)
{
    if (text == nullptr || m_pFont == nullptr || LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return;
    int pen = x;
    for (int i = 0; i < count && text[i] != 0; ++i)
        pen += DrawChar(pen, y, text + i, nullptr, 0).width;
}

void UPainter::WriteString(int x, int y, const UString& text, int count)
{
    if (text.IsEmpty())
        return;
    // The array from Unicode() is owned here and freed on return. It is measured up to its zero so
    // that a count larger than the text is cut to the text.
    std::unique_ptr<char16_t[]> units(text.Unicode());
    int length = 0;
    while (units[length] != 0)
        ++length;
    WriteString(x, y, units.get(), std::min(count, length));
}

void UPainter::WriteString(int x, int y, const char* text, int byteLength, int* advances, int charCount)
{
    if (text == nullptr || charCount <= 0 || advances == nullptr || m_pFont == nullptr ||
        LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return;
    const UCharsetCodec* codec = m_pFont->CharsetCodec();
    int pen = x;
    int i = 0;
    for (const char* p = text; *p != 0 && p < text + byteLength && i < charCount; ++i)
    {
        const OneChar c(codec, p);
        // The advance is also the line length, so underlines span the given spacing and not just
        // the glyph. An advance of 0 falls back to the glyph's width.
        DrawChar(pen, y, c.text, nullptr, advances[i]);
        pen += advances[i];
        p += c.bytes;
    }
}

void UPainter::DrawString(int, int, const char*, UPointExport*) {}

void UPainter::DrawString(int, int, const UString&, UPointExport*) {}

// The pen comes back moved, while room is only a local copy. With 14 pixels left and a dot 5 wide
// two dots are drawn; a dot without width draws none. The export has to be loaded by the caller.
void UPainter::WriteDots(int& pen, int y, int room)
{
    const int dot = Font()->GetCharDim(".").width;
    for (int i = 0; i < 3 && room >= dot && dot > 0; ++i)
    {
        DrawChar(pen, y, ".", nullptr, 0);
        pen += dot;
        room -= dot;
    }
}

// Characters are drawn while more than three dots' width stays free behind them. At the first that
// would use up this reserve the rest is measured: it is drawn if it fits whole, else dots take its
// place. True is also the answer when there is no text, font or export.
bool UPainter::WriteString(int x, int y, int width, const char* text)
{
    if (text == nullptr || *text == 0 || m_pFont == nullptr)
        return true;
    if (LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return true;
    UFontDescriptor* font = Font();
    const UCharsetCodec* codec = font->CharsetCodec();
    const int dot = font->GetCharDim(".").width;
    int room = width, pen = x;
    for (const char* p = text; *p != 0;)
    {
        // An invalid code ends the text here: what came before stays drawn and the result is true.
        if (!ValidAt(codec, p))
            return true;
        const OneChar c(codec, p);
        const int w = font->GetCharDim(c.text).width;
        // With a width of 100 and dots 4 wide, a character is drawn at once if more than 12 pixels
        // remain after it. So when a cut comes after at least one character, three dots still have
        // room.
        if (room - w > 3 * dot)
        {
            DrawChar(pen, y, c.text, nullptr, 0);
            pen += w;
            room -= w;
            p += c.bytes;
            continue;
        }
        // Near the end of the room: the rest is drawn only if all of it fits.
        int e = room - w;
        bool fits = true;
        for (const char* q = p + c.bytes; *q != 0;)
        {
            // Text is still left at this point, so a remainder of 0 already means it does not fit.
            // The last character may take e exactly to 0, or below it, which the test after the
            // loop catches.
            if (e < 1 || !ValidAt(codec, q))
            {
                fits = false;
                break;
            }
            const OneChar n(codec, q);
            e -= font->GetCharDim(n.text).width;
            q += n.bytes;
        }
        if (fits && e >= 0)
        {
            for (const char* q = p; *q != 0;)
            {
                const OneChar n(codec, q);
                pen += DrawChar(pen, y, n.text, nullptr, 0).width;
                q += n.bytes;
            }
            return true;
        }
        USysLog::Instance()->Warn("zuvavir.str.extraLength", UStrLogItem("%s", text));
        WriteDots(pen, y, room);
        return false;
    }
    return true;
}

// The wide form follows the narrow one step by step, but walks UTF-16 units and has no validity
// test, so only the width can end the text early.
bool UPainter::WriteString(int x, int y, int width, const UString& text)
{
    if (text.IsEmpty() || m_pFont == nullptr)
        return true;
    if (LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return true;
    UFontDescriptor* font = Font();
    std::unique_ptr<char16_t[]> units(text.Unicode());
    const int dot = font->GetCharDim(".").width;
    int room = width, pen = x;
    for (const char16_t* p = units.get(); *p != 0; ++p)
    {
        const int w = font->GetCharDim(p).width;
        if (room - w > 3 * dot)
        {
            DrawChar(pen, y, p, nullptr, 0);
            pen += w;
            room -= w;
            continue;
        }
        int e = room - w;
        bool fits = true;
        for (const char16_t* q = p + 1; *q != 0; ++q)
        {
            if (e < 1)
            {
                fits = false;
                break;
            }
            e -= font->GetCharDim(q).width;
        }
        if (fits && e >= 0)
        {
            for (const char16_t* q = p; *q != 0; ++q)
                pen += DrawChar(pen, y, q, nullptr, 0).width;
            return true;
        }
        USysLog::Instance()->Warn("zuvavir.str.extraLength", UStrLogItem("%s", text.CStr()));
        WriteDots(pen, y, room);
        return false;
    }
    return true;
}

std::string UPainter::TextCut(int width, int& outWidth, int& outHeight, const char* text, const UFontDescriptor* font,
                              bool indent)
{
    return Wrap(width, outWidth, outHeight, text, font, indent, false);
}

std::string UPainter::TextRichCut(int width, int& outWidth, int& outHeight, const char* text,
                                  const UFontDescriptor* font, bool indent)
{
    return Wrap(width, outWidth, outHeight, text, font, indent, true);
}

// Greedy wrapping on a copy of the text. p is the next byte to place, line the width used so far
// on the current line, top the height of the finished lines and widest the broadest of them. Each
// round takes one unit, a word with its punctuation or a single character, and places it, moves it
// to a new line or splits it. Line breaks are inserted into the copy, so offsets behind them
// shift.
std::string UPainter::Wrap(int width, int& outWidth, int& outHeight, const char* text, const UFontDescriptor* constFont,
                           bool indent, bool rich)
{
    outWidth = 0;
    outHeight = 0;
    if (text == nullptr || constFont == nullptr)
        return text != nullptr ? std::string(text) : std::string();
    UFontDescriptor* font = const_cast<UFontDescriptor*>(constFont);
    const UCharsetCodec* codec = font->CharsetCodec();
    const int lineH = font->LineHeight();
    const int hyphen = font->GetCharDim("-").width;
    // Below this width a hyphen and the widest glyph would not share a line, so the text comes
    // back unwrapped with the height of one line and a width of 0. Past this point a line can hold
    // at least one character and a hyphen.
    if (width < hyphen + font->MaxGlyphWidth())
    {
        outHeight = lineH;
        return text;
    }
    std::string s;
    if (indent)
    {
        s = "  ";
        for (const char* p = text; *p != 0; ++p)
        {
            s += *p;
            if (*p == '\n')
                s += "  ";
        }
    }
    else
    {
        s = text;
    }
    // Both helpers work on offsets and fetch the characters afresh from s, since the insertions
    // below may move its storage.
    auto charWidth = [&](size_t at) { return font->GetCharDim(OneChar(codec, s.c_str() + at).text).width; };
    // The step is at least one byte, because CharBytes gives 0 at the terminating zero.
    auto next = [&](size_t at) { return at + static_cast<size_t>(std::max(1, CharBytes(codec, s.c_str() + at))); };

    int line = 0, top = 0, widest = 0;
    size_t p = 0;
    while (true)
    {
        if (p >= s.size())
        {
            // A final line break has already been counted in top: with a line height of 16, "a"
            // followed by a break is 16 high, and so is "a" alone. An empty text counts as one
            // line.
            outHeight = !s.empty() && s.back() == '\n' ? top : top + lineH;
            outWidth = std::max(widest, line);
            return s;
        }
        const char* at = s.c_str() + p;
        if (*at == '\n')
        {
            widest = std::max(widest, line);
            top += lineH;
            line = 0;
            p = next(p);
            if (indent && s.compare(p, 2, "  ") == 0)
                p += 2;
            continue;
        }
        size_t u;
        // An opening mark is joined to the word after it, so that a line does not end with the
        // mark alone.
        if (codec != nullptr && codec->IsLeftPunct(at))
        {
            const size_t after = next(p);
            u = after < s.size() ? static_cast<size_t>(codec->GetWord(s.c_str() + after) - s.c_str()) : after;
        }
        else if (codec == nullptr || codec->IsWordDelim(at))
            u = next(p);
        else
            u = static_cast<size_t>(codec->GetWord(at) - s.c_str());
        // If the codec finds no word, one character is taken, or the loop would stand still.
        if (u <= p)
            u = next(p);
        // Closing marks stay with the word before them, so a line break does not separate them
        // from it.
        while (u < s.size() && codec != nullptr && codec->IsRightPunct(s.c_str() + u))
            u = next(u);
        const std::string unit = s.substr(p, u - p);
        const int uw = rich ? font->GetRichStringDim(unit.c_str()).width : font->GetStringDim(unit.c_str()).width;
        if (uw > width)
        {
            // Split the unit: as many characters as the line takes, then
            // back off until the hyphen fits, but a line that starts here
            // keeps its first character, or wrapping would never end.
            const bool lineWasEmpty = line == 0;
            std::vector<size_t> taken;
            size_t q = p;
            // Characters are added until the width is reached or passed; taken remembers where
            // they start so that they can be given back one by one.
            while (q < u && line < width)
            {
                line += charWidth(q);
                taken.push_back(q);
                q = next(q);
            }
            const size_t keep = lineWasEmpty ? 1 : 0;
            // Removing a character puts q back to its start, so q is the place of the hyphen when
            // the loop ends. On a line that already held text every character of the unit may be
            // given back; the next round then starts on an empty line and keeps at least one.
            while (line + hyphen > width && taken.size() > keep)
            {
                q = taken.back();
                taken.pop_back();
                line -= charWidth(q);
            }
            const size_t lowest = lineWasEmpty ? next(p) : p;
            size_t split = q;
            // The split moves back so that an opening mark is not left before the hyphen and a
            // closing mark does not begin the next line. lowest keeps these steps from undoing the
            // progress made.
            if (split > lowest && codec != nullptr && codec->IsLeftPunct(s.c_str() + split - 1))
                --split;
            if (split > lowest && codec != nullptr && codec->IsRightPunct(s.c_str() + split))
                --split;
            // With the split at 5 the hyphen lands on 5 and the break on 6, so p goes on at 7. The
            // rest of the unit is read as new text and may be split again.
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(split), {'-', '\n'});
            widest = std::max(widest, line);
            top += lineH;
            line = 0;
            p = split + 2;
        }
        else if (line + uw > width)
        {
            // The unit fits a line of its own but not the rest of this one: with a width of 100,
            // 80 used and a unit of 30, the new line starts at 30. The break pushes the unit back
            // by one byte, hence u + 1.
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(p), '\n');
            widest = std::max(widest, line);
            top += lineH;
            line = uw;
            p = u + 1;
        }
        else
        {
            line += uw;
            p = u;
        }
    }
}

// Wraps the text, finds the vertical offset from the total height, then draws line by line, each
// aligned on its own. Plain and tagged text differ only in how a line is measured and drawn.
int UPainter::WriteBoxed(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign,
                         int vAlign, bool rich)
{
    if (text == nullptr || m_pFont == nullptr || LoadExport(GetCharPenColor() | 0xFF000000u) == nullptr)
        return 0;
    UFontDescriptor* font = Font();
    const int lineH = font->LineHeight();
    int wrappedWidth = 0, h = 0;
    const std::string wrapped = rich ? TextRichCut(width, wrappedWidth, h, text, font, false)
                                     : TextCut(width, wrappedWidth, h, text, font, false);
    int vOffset = 0;
    if (vAlign != 0)
    {
        const int lines = lineH > 0 ? h / lineH : 0;
        // Spacing lies between lines, so n lines add it n - 1 times. Three lines of 16 with a
        // spacing of 4 are 56 high; in a box of 100 they start at 22 when centred and at 44 at the
        // bottom. Text taller than the box starts at its top.
        h += lines == 0 ? -lineSpacing : lineSpacing * (lines - 1);
        if (vAlign == 1)
            vOffset = h < height ? (height - h) / 2 : 0;
        else if (vAlign == 2)
            vOffset = h < height ? height - h : 0;
        else
            ZUF_ASSERT(false);
    }
    int t = 0;
    // A line is drawn if its top, counted without the vertical offset, is at most height, so the
    // last line may reach below the box.
    for (size_t pos = 0; pos < wrapped.size() && t <= height;)
    {
        size_t end = wrapped.find('\n', pos);
        if (end == std::string::npos)
            end = wrapped.size();
        std::string lineText = wrapped.substr(pos, end - pos);
        // Trailing spaces left by the wrapping would shift centred and right-aligned lines, so
        // they are dropped before measuring.
        while (!lineText.empty() && lineText.back() == ' ')
            lineText.pop_back();
        const UFontGlyphDim dim = rich ? font->GetRichStringDim(lineText.c_str())
                                       : font->GetStringDim(lineText.c_str(), static_cast<int>(lineText.size()));
        int hOffset = 0;
        if (hAlign == 1)
            hOffset = dim.width < width ? (width - dim.width) / 2 : 0;
        else if (hAlign == 2)
            hOffset = dim.width < width ? width - dim.width : 0;
        else if (hAlign != 0)
            ZUF_ASSERT(false);
        // Tags are read afresh for every line, so an open tag has no effect beyond a break. Plain
        // text is centred within the line height: a text 16 high on a line of 20 starts 2 lower.
        if (rich)
            WriteRichString(x + hOffset, y + vOffset + t, width, lineText.c_str(), false);
        else
            WriteString(x + hOffset, y + (lineH - dim.height) / 2 + vOffset + t, lineText.c_str(),
                        static_cast<int>(lineText.size()));
        t += lineSpacing + lineH;
        // Steps over the line break; after the last line pos lies beyond the end and stops the
        // loop. An empty line draws nothing but still moves t.
        pos = end + 1;
    }
    return t;
}

int UPainter::WriteText(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign, int vAlign)
{
    return WriteBoxed(x, y, width, height, text, lineSpacing, hAlign, vAlign, false);
}

int UPainter::WriteText(int, int, int, int, const UString&, int, int, int)
{
    return 0;
}

int UPainter::WriteRichText(int x, int y, int width, int height, const char* text, int lineSpacing, int hAlign,
                            int vAlign)
{
    return WriteBoxed(x, y, width, height, text, lineSpacing, hAlign, vAlign, true);
}

// Draws text outside tags as it meets the next tag, and collects text inside tags until the
// outermost one closes. Tags take effect when they close, innermost first: in
// "<SIZE=20><I>ab</I></SIZE>" italic is set, then the size, and only then is "ab" drawn. Font, pen
// and front colour are put back before returning.
bool UPainter::WriteRichString(int x, int y, int width, const char* text, bool translate)
{
    if (text == nullptr || m_pFont == nullptr)
        return true;
    UDevExport* exp = m_pDevice != nullptr ? m_pDevice->GetExport() : nullptr;
    if (exp == nullptr)
        return true;
    const unsigned int textColour = GetCharPenColor() | 0xFF000000u;
    exp->SetFrontColor(textColour);
    exp->SetRegion(m_pPaintRegion);
    const UFontDescriptor* savedFont = m_pFont;
    const unsigned int savedPen = m_nPenColor;
    UFontAttribute savedAsc, savedExt;
    savedFont->GetFontAttribute(savedAsc, savedExt);
    UFontAttribute workAsc = savedAsc, workExt = savedExt;
    // Fonts installed for tags live as long as the call draws with them.
    UFontDescriptor tagFont;
    UFontManager* manager = RudevUrudev::GetSystemFontMgr();
    // m_pFont now points to a local object, so no way out of the function may skip restoring it.
    // Without a font manager the tags leave the font alone.
    auto install = [&](const UFontAttribute& asc, const UFontAttribute& ext) {
        if (manager == nullptr)
            return;
        manager->InstallFont(asc, ext, &tagFont, false);
        m_pFont = &tagFont;
    };

    // The codec of the starting font reads the whole text, whatever font a tag installs.
    const UCharsetCodec* codec = savedFont->CharsetCodec();
    const int dot = Font()->GetCharDim(".").width;
    int room = width, pen = x, currentY = y;
    bool cut = false, malformed = false;
    // Holds what stood between the brackets of each open tag, such as "COLOR=ff0000", because the
    // value is needed only when the tag closes.
    std::vector<std::string> stack;
    std::string plain, tagged;

    auto drawRun = [&](const std::string& run, int atY) {
        for (const char* p = run.c_str(); *p != 0 && !cut;)
        {
            if (!ValidAt(codec, p))
                return;
            const OneChar c(codec, p);
            const int w = Font()->GetCharDim(c.text).width;
            // Room for three dots is kept back at all times and there is no look ahead: with dots
            // 4 wide, even a last character that would leave 12 pixels or fewer is replaced by
            // dots.
            if (room - w <= 3 * dot)
            {
                cut = true;
                return;
            }
            DrawChar(pen, atY, c.text, nullptr, 0);
            pen += w;
            room -= w;
            p += c.bytes;
        }
    };
    auto translated = [](const std::string& run) {
        // NLSTranslate gets a writable, zero-terminated copy, and its result is turned into a
        // string while that copy still exists.
        std::vector<char> copy(run.begin(), run.end());
        copy.push_back(0);
        return std::string(NLSTranslate(copy.data()));
    };
    auto apply = [&](std::string name, const std::string& openTag) {
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string value = ValueOf(openTag);
        int number = 0;
        if (name == "I")
        {
            workAsc.italic = workExt.italic = true;
            install(workAsc, workExt);
        }
        else if (name == "COLOR")
        {
            const unsigned int colour = static_cast<unsigned int>(HexStrToi(value.c_str()));
            exp->SetFrontColor(colour | 0xFF000000u);
            // The pen follows the tag because outlined glyphs take their body colour from it after
            // the outline is drawn.
            SetPenColor(colour);
        }
        else if (name == "SUPER")
        {
            // A value that is not a decimal integer moves nothing.
            if (ParseDecimal(value, number))
                currentY += number;
        }
        else if (name == "SUB")
        {
            // The run moves down by the height measured for the whole input text, and a number is
            // added on top; a negative one moves it up again.
            currentY += Font()->GetRichStringDim(text).height;
            if (ParseDecimal(value, number))
                currentY += number;
        }
        else if (name == "SIZE")
        {
            if (ParseDecimal(value, number) && number > 0)
            {
                workAsc.size = workExt.size = number;
                install(workAsc, workExt);
            }
        }
    };

    const char* p = text;
    while (*p != 0 && !cut && ValidAt(codec, p))
    {
        if (*p != '<')
        {
            // After a malformed tag further text is collected in tagged even outside tags, and it
            // is drawn only when an outermost tag closes.
            const OneChar c(codec, p);
            (stack.empty() && !malformed ? plain : tagged).append(c.text, static_cast<size_t>(c.bytes));
            p += c.bytes;
            continue;
        }
        if (!plain.empty())
        {
            drawRun(translated(plain), y);
            plain.clear();
            if (cut)
                break;
        }
        const char* q = p + 1;
        if (*q == '/')
        {
            const char* nameStart = q + 1;
            const char* close = std::strchr(nameStart, '>');
            if (close == nullptr)
                break;
            const std::string name(nameStart, close);
            p = close + 1;
            // Only the innermost open tag can be closed, and the name is compared with the start
            // of its text, case included: "COLOR" matches "COLOR=ff0000". Any other closing tag is
            // skipped without effect.
            if (stack.empty() || stack.back().compare(0, name.size(), name) != 0)
                continue;
            apply(name, stack.back());
            stack.pop_back();
            if (stack.empty())
            {
                drawRun(translate ? translated(tagged) : tagged, currentY);
                tagged.clear();
                // Back to the font the call started with: the same face the
                // saved attributes would install again.
                m_pFont = savedFont;
                exp->SetFrontColor(textColour);
                // Assigned directly, so the pen gets back exactly the value it had.
                m_nPenColor = savedPen;
                currentY = y;
            }
        }
        else if (std::isalpha(static_cast<unsigned char>(*q)))
        {
            // The scan goes by whole characters, so a byte equal to the closing bracket inside a
            // multi-byte character does not end the tag.
            const char* r = q;
            while (*r != 0 && *r != '>' && ValidAt(codec, r))
                r += CharBytes(codec, r);
            if (*r != '>')
            {
                // Only the opening bracket is dropped; the letters after it are read again as
                // text.
                malformed = true;
                p = q;
                continue;
            }
            stack.emplace_back(q, r);
            p = r + 1;
        }
        else
        {
            // Here the bracket and the character after it are both skipped: "<3" loses both.
            malformed = true;
            p = *q != 0 ? q + CharBytes(codec, q) : q;
        }
    }
    if (!plain.empty() && !cut)
        drawRun(plain, y);
    // This comes before the dots, so they appear in the font and colour the call started with, and
    // it also takes m_pFont off tagFont before that object goes away.
    m_pFont = savedFont;
    m_nPenColor = savedPen;
    exp->SetFrontColor(textColour);
    if (cut)
    {
        WriteDots(pen, y, room);
        return false;
    }
    return true;
}
