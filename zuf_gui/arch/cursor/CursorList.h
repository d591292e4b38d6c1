#pragma once

#include <cstdint>

// The cursor shapes. 0 to 16 have a place in the bitmap and paste-image
// tables (not every one has a built-in glyph); IDU_USER_DEF is a shape the
// caller hands over as a bitmap or an image file.
enum CursorList : int32_t
{
    IDU_ARROW = 0,
    IDU_CROSS = 1,
    IDU_WAIT = 2,
    IDU_MOVE = 3,
    IDU_HAND = 4,
    IDU_CUT = 5,
    IDU_ROTATE_X = 6,
    IDU_ROTATE_Y = 7,
    IDU_ROTATE_Z = 8,
    IDU_VOI_SIZE = 9,
    IDU_SLICE_THROUGH = 10,
    IDU_BEAM = 11,
    IDU_HORIZONTALMODIFY = 12,
    IDU_VERTICALMODIFY = 13,
    IDU_ROTATE_CLICK = 14,
    IDU_BLANK = 15,
    // 16 has no name and no glyph.
    IDU_USER_DEF = 17
};

// Shapes with a name, and so a section in the cursor configuration file.
constexpr int CURSOR_NAMED_SHAPE_COUNT = 16;

// The dot-sequence bitmap: an array of signed 16-bit values, a header of
// eight and then the dots. A single-colour dot is x, y; a multi-colour dot
// is x, y, colour low word, colour high word. Coordinates are relative to
// the dots' origin, which lies at the offset from the hot point.
enum DotSequenceField : int
{
    DOT_SEQ_COUNT = 0,
    DOT_SEQ_KIND = 1,
    DOT_SEQ_COLOUR_HIGH = 2,
    DOT_SEQ_COLOUR_LOW = 3,
    DOT_SEQ_OFFSET_X = 4,
    DOT_SEQ_OFFSET_Y = 5,
    DOT_SEQ_WIDTH = 6,
    DOT_SEQ_HEIGHT = 7,
    DOT_SEQ_HEADER_SIZE = 8
};

// The kind value of a multi-colour bitmap; any other kind is single colour.
constexpr int16_t Multi_Color = 2;

// The colour of a dot-sequence header or dot from its two words.
inline uint32_t DotSequenceColour(int16_t high, int16_t low)
{
    return static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16 | static_cast<uint16_t>(low);
}
