#include "UTouchPadCaptionWrap.h"

#include "UCharsetCodec.h"

#include <cstring>

namespace
{
using Result = UTouchPadCaptionWrap::Result;

Result Lines(const char* caption, const char* firstEnd, const char* secondStart, const Result& base)
{
    Result out = base;
    out.kind = UTouchPadCaptionWrap::TwoLines;
    out.first.assign(caption, static_cast<size_t>(firstEnd - caption));
    out.second = secondStart;
    return out;
}
} // namespace

UTouchPadCaptionWrap::Result UTouchPadCaptionWrap::Split(const char* caption, const UCharsetCodec& codec,
                                                         const Measure& measure, int buttonWidth, int userAreaWidth)
{
    Result out;
    if (caption == nullptr || caption[0] == '\0')
        return out;
    const int whole = measure(caption, static_cast<int>(std::strlen(caption)));
    if (whole <= userAreaWidth || whole <= buttonWidth - kMargin)
    {
        out.kind = OneLine;
        return out;
    }
    out.margin = kMargin;
    out.lineWidth = buttonWidth - kMargin;
    const int room = buttonWidth - kMargin;
    int used = 0;
    int words = 0;
    const char* p = caption;
    while (*p != '\0')
    {
        const char* next = codec.NextChar(p);
        if (*p == '\n')
            return Lines(caption, p, next, out);
        if (*p == '\r')
        {
            p = next;
            continue;
        }
        if (codec.IsWordDelim(p))
        {
            used += measure(p, static_cast<int>(next - p));
            if (used > room)
                return Lines(caption, p, next, out);
            p = next;
            continue;
        }
        ++words;
        const char* wordEnd = codec.GetWord(p);
        if (wordEnd == nullptr || wordEnd <= p)
            wordEnd = next;
        const int wordWidth = measure(p, static_cast<int>(wordEnd - p));
        if (used + wordWidth <= room)
        {
            used += wordWidth;
            p = wordEnd;
            continue;
        }
        if (codec.CharSize(p) != 1)
        {
            if (p == caption)
            {
                out.kind = TwoLines;
                out.first = caption;
                return out;
            }
            return Lines(caption, p, p, out);
        }
        if (words != 1)
            return Lines(caption, p, p, out);
        // The first word alone overflows: cut it where a hyphen still fits.
        const int hyphen = measure("-", 1);
        const char* cut = p;
        const char* before = p;
        while (*cut != '\0' && used + hyphen <= room)
        {
            const char* after = codec.NextChar(cut);
            used += measure(cut, static_cast<int>(after - cut));
            before = cut;
            cut = after;
        }
        if (*cut == ' ' || *cut == '\0')
        {
            out.margin = kHyphenFreeMargin;
            out.lineWidth = buttonWidth - kHyphenFreeMargin;
        }
        else if (cut != p)
        {
            cut = before;
        }
        Result lines = Lines(caption, cut, cut, out);
        if (cut != p && cut != wordEnd)
            lines.first += "-";
        return lines;
    }
    // Measured one by one the characters never passed the room, though the
    // whole did: one line, clipped to the room.
    out.kind = TwoLines;
    out.first = caption;
    return out;
}
