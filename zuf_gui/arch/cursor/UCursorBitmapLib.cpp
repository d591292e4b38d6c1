/*
 * Text drawings of the cursor shapes are turned into int16_t arrays: a fixed header, then an x and
 * a y for each dot. A spec table ties a shape id to its drawing, colour and offset; the
 * constructor walks that table once, keeps each finished array in a vector and publishes the
 * vector's data pointer in a lookup table. Callers reach the single instance through the static
 * accessor and receive bare pointers into those vectors, so the vectors must not change after
 * construction.
 */
#include "UCursorBitmapLib.h"

#include <iterator>

namespace
{
// The glyphs drawn as rows of text, '#' a dot; a glyph's top-left corner is
// the dots' origin.
// 39 dots
const char* const kArrowRows[] = {
    "#...............",
    "##..............",
    "#.#.............",
    "#..#............",
    "#...#...........",
    "#....#..........",
    "#.....#.........",
    "#......#........",
    "#.......#.......",
    "#........#......",
    "#....#####......",
    "#..#.#..........",
    "#.#...#.........",
    "##....#.........",
    "......##........",
    ".......###......",
};

// 21 dots
const char* const kCrossRows[] = {
    "................",
    "................",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    "..###########...",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
    "................",
    "................",
    "................",
};

// 88 dots
const char* const kWaitRows[] = {
    ".##############.",
    ".#............#.",
    "..#..........#..",
    "..#..........#..",
    "...#.######.#...",
    "....#.####.#....",
    ".....#.##.#.....",
    "......#..#......",
    "......#..#......",
    ".....#.##.#.....",
    "....#.####.#....",
    "...#.######.#...",
    "..#.########.#..",
    "..#..........#..",
    ".#............#.",
    ".##############.",
};

// 53 dots
const char* const kMoveRows[] = {
    ".......#........",
    "......###.......",
    ".....#####......",
    ".......#........",
    ".......#........",
    "..#....#....#...",
    ".##....#....##..",
    "###############.",
    ".##....#....##..",
    "..#....#....#...",
    ".......#........",
    ".......#........",
    ".....#####......",
    "......###.......",
    ".......#........",
    "................",
};

// 60 dots
const char* const kHandRows[] = {
    "....##..........",
    "...#..#.........",
    "...#..#.........",
    "...#..#.........",
    "...#..###.......",
    "...#..#..###....",
    "##.#..#..#..##..",
    "#.##..#..#..#.#.",
    "#..#..#..#...#..",
    ".#....#..#...#..",
    ".#...........#..",
    "..#..........#..",
    "..#.........#...",
    "...#........#...",
    "...#........#...",
    "...##########...",
};

// 32 dots
const char* const kBeamRows[] = {
    "..",
    "..",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "..",
    "..",
};

// 65 dots
const char* const kHorizontalModifyRows[] = {
    ".....................",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
    "....#...........#....",
    "...##...........##...",
    "..###.....#.....###..",
    ".####.....#.....####.",
    "#####################",
    ".####.....#.....####.",
    "..###.....#.....###..",
    "...##...........##...",
    "....#...........#....",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
    ".....................",
};

// 41 dots
const char* const kVerticalModifyRows[] = {
    ".......#.......",
    "......###......",
    ".....#####.....",
    "....#######....",
    ".......#.......",
    ".......#.......",
    ".......#.......",
    "......###......",
    ".......#.......",
    ".......#.......",
    ".......#.......",
    "....#######....",
    ".....#####.....",
    "......###......",
    ".......#.......",
};

// A glyph without dots: the invisible cursor still has a size.
const char* const kBlankRows[] = {""};

// One row of the glyph table. Two ids may share the same drawing, as the hand and the rotate-click
// shape do; each still gets its own array.
struct GlyphSpec
{
    CursorList id;
    const char* const* rows;
    // The array decays to a pointer in this struct, so its length has to be stored beside it.
    int rowCount;
    uint32_t colour;
    // Added to the hot point to get the glyph's top-left corner. The cross has its centre dot at
    // column 7, row 7, so an offset of -7, -7 puts that dot exactly on the hot point.
    int16_t offsetX;
    int16_t offsetY;
    // Width and height are stated, not measured from the rows: the blank shape claims 20 x 20 with
    // no dot at all.
    int16_t width;
    int16_t height;
};

// Expands to two initialisers, the pointer and the row count. It has to be used on the array
// itself, because std::size does not accept a pointer.
#define ZUF_GLYPH_ROWS(rows) rows, static_cast<int>(std::size(rows))

// The offsets put the hot point where the shape points: the arrow's tip,
// the centre of the cross, the finger tip of the hand.
const GlyphSpec kGlyphs[] = {
    {IDU_ARROW, ZUF_GLYPH_ROWS(kArrowRows), 0xFFA6CAF0, 0, 0, 16, 16},
    {IDU_CROSS, ZUF_GLYPH_ROWS(kCrossRows), 0xFFB4B4B4, -7, -7, 16, 16},
    {IDU_WAIT, ZUF_GLYPH_ROWS(kWaitRows), 0xFFFAFAFA, 0, 0, 16, 16},
    {IDU_MOVE, ZUF_GLYPH_ROWS(kMoveRows), 0xFFFAFAFA, -7, -7, 16, 16},
    {IDU_HAND, ZUF_GLYPH_ROWS(kHandRows), 0xFFFAFAFA, -4, 0, 16, 16},
    {IDU_BEAM, ZUF_GLYPH_ROWS(kBeamRows), 0xFF010101, 0, -7, 2, 20},
    {IDU_HORIZONTALMODIFY, ZUF_GLYPH_ROWS(kHorizontalModifyRows), 0xFFFFFFFF, -10, -10, 21, 21},
    {IDU_VERTICALMODIFY, ZUF_GLYPH_ROWS(kVerticalModifyRows), 0xFFFFFFFF, -7, -7, 15, 15},
    {IDU_ROTATE_CLICK, ZUF_GLYPH_ROWS(kHandRows), 0xFFFAFAFA, -4, 0, 16, 16},
    {IDU_BLANK, ZUF_GLYPH_ROWS(kBlankRows), 0, 0, 0, 20, 20},
};

#undef ZUF_GLYPH_ROWS

// A single-colour dot sequence of the glyph.
std::vector<int16_t> MakeGlyph(const GlyphSpec& spec)
{
    // The header is laid down first, zero-filled, and the dots are appended behind it; its fields
    // are reached by index, since push_back may move the storage.
    std::vector<int16_t> bitmap(DOT_SEQ_HEADER_SIZE, 0);
    bitmap[DOT_SEQ_KIND] = 1;
    // The 32-bit colour is split over two 16-bit cells: 0xFFA6CAF0 becomes 0xFFA6 here and 0xCAF0
    // in the low cell. Both turn negative as int16_t, but their bits are kept, so the reader can
    // join them again.
    bitmap[DOT_SEQ_COLOUR_HIGH] = static_cast<int16_t>(spec.colour >> 16);
    bitmap[DOT_SEQ_COLOUR_LOW] = static_cast<int16_t>(spec.colour & 0xFFFF);
    bitmap[DOT_SEQ_OFFSET_X] = spec.offsetX;
    bitmap[DOT_SEQ_OFFSET_Y] = spec.offsetY;
    bitmap[DOT_SEQ_WIDTH] = spec.width;
    bitmap[DOT_SEQ_HEIGHT] = spec.height;
    for (int y = 0; y < spec.rowCount; ++y)
    {
        // Each row is read up to its terminator, so rows need not be as long as the stated width.
        const char* row = spec.rows[y];
        for (int x = 0; row[x] != '\0'; ++x)
        {
            if (row[x] != '#')
                continue;
            // x goes before y, the order in which the loading strategy reads the pair.
            bitmap.push_back(static_cast<int16_t>(x));
            bitmap.push_back(static_cast<int16_t>(y));
        }
    }
    // Known only after the scan: the arrow's 39 dots add 78 values behind the header, and 78 / 2
    // gives 39.
    bitmap[DOT_SEQ_COUNT] = static_cast<int16_t>((bitmap.size() - DOT_SEQ_HEADER_SIZE) / 2);
    return bitmap;
}
} // namespace

UCursorBitmapLib* UCursorBitmapLib::Instance()
{
    // A function-local static is built on the first call, and the language makes that
    // initialisation happen once even with concurrent callers.
    static UCursorBitmapLib instance;
    return &instance;
}

UCursorBitmapLib::UCursorBitmapLib()
{
    // The table holds raw pointers that start out indeterminate; clearing them first is what makes
    // a shape without a spec answer null.
    for (const int16_t*& bitmap : mIdBitmapTable)
        bitmap = nullptr;
    for (const GlyphSpec& spec : kGlyphs)
    {
        m_Glyphs[spec.id] = MakeGlyph(spec);
        // Taken after the vector is in its final place. Assigning to or growing that vector later
        // would leave this pointer dangling.
        mIdBitmapTable[spec.id] = m_Glyphs[spec.id].data();
    }
}

const int16_t* UCursorBitmapLib::GetBitmap(int id) const
{
    // The id is a plain int, so both ends are checked: -1 and IDU_USER_DEF itself give null
    // instead of reading outside the table.
    if (id < 0 || id >= IDU_USER_DEF)
        return nullptr;
    return mIdBitmapTable[id];
}
