#pragma once

#include "HaldenExport.h"

#include <functional>
#include <string>

class UCharsetCodec;

// Where a touch-panel button's caption breaks when it does not fit one
// line: at a line feed, at the blank where the room runs out, before a
// word or a multi-byte character that overflows, or inside an over-long
// first word (with a hyphen unless the cut falls on its end). The room is
// the button width less a margin of 14; a hyphen-free cut of the first
// word may use the width less 4.
//
// A caption wider than the room whose characters, measured one by one,
// never pass it (the whole is measured wider than its parts) stays on one
// line, clipped to the room, rather than vanishing.
class HALDEN_EXPORT UTouchPadCaptionWrap
{
public:
    enum Kind
    {
        // Nothing to paint.
        Empty,
        // Fits: painted as the widget delegate paints a caption.
        OneLine,
        // The first (and, when not empty, second) line below.
        TwoLines,
    };
    struct Result
    {
        Kind kind = Empty;
        std::string first;
        std::string second;
        // Twice the least x of a line, and the width a line may use.
        int margin = 14;
        int lineWidth = 0;
    };
    // The width of bytes [text, text + bytes) in the caption's font.
    using Measure = std::function<int(const char* text, int bytes)>;

    static constexpr int kMargin = 14;
    static constexpr int kHyphenFreeMargin = 4;

    static Result Split(const char* caption, const UCharsetCodec& codec, const Measure& measure, int buttonWidth,
                        int userAreaWidth);
};
