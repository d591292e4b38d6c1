/*
 * Opens a font file with FreeType and turns character codes into glyph numbers, glyph numbers into
 * cached bitmaps, and bitmaps into pixel calls on a receiver. The constructor opens the face,
 * picks a character map, fills the table of low codes and sets the size, and this order matters
 * because each step works on what the one before left. A text drawer goes from IndexOf to
 * GenerateGrids or GenerateOutLine, which look in the cache and render only on a miss, and then to
 * RenderGrids. The shared state sits in FaceRecord, whose table pointers follow the current size,
 * so SetCharSize swaps them together with the size. The static queries at the end open faces of
 * their own and leave the driver's state alone.
 */
#include "UFreeTypeFontDriver.h"

#include "RudevUrudev.h"
#include "UCacheSubSystem.h"
#include "UException.h"
#include "UMutexLock.h"
#include "UPointExport.h"
#include "UScopedLocker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The grid cache serves GenerateGrids and RenderGrids, the outline cache
// GenerateOutLine. Both live until the process ends, so that the bitmaps
// handed out stay valid after a driver on the same file goes away.
UCacheSubSystem& GridCache()
{
    static UCacheSubSystem* cache = new UCacheSubSystem;
    return *cache;
}

// Kept apart from the grid cache because both are looked up by path, size and glyph: in one shared
// table an outline record would be found where a plain grid was asked for.
UCacheSubSystem& OutlineCache()
{
    static UCacheSubSystem* cache = new UCacheSubSystem;
    return *cache;
}

// FreeType's 26.6 values to whole pixels, truncating toward zero.
int FromFixed(FT_Pos value)
{
    // Division rounds toward zero where a shift would round down: -100 gives -1 here, while -100
    // >> 6 would give -2. Negative bearings depend on this.
    return static_cast<int>(value / 64);
}

// The glyph offsets are 16-bit in the record.
int16_t Narrow(int value)
{
    return static_cast<int16_t>(value);
}

// A library and a face of their own, for the static queries that open a
// file just to read something from it. Made and dropped under the lock.
class ScratchFace
{
public:
    explicit ScratchFace(const char* path)
    {
        FT_Error error = FT_Init_FreeType(&m_Library);
        ZUF_ASSERT(!error);
        if (error)
        {
            m_Library = nullptr;
            return;
        }
        // A null path is turned into an error code, so it ends like a file that cannot be opened:
        // Face() returns null and callers need one test for both.
        error = path != nullptr ? FT_New_Face(m_Library, path, 0, &m_Face) : FT_Err_Invalid_Argument;
        ZUF_ASSERT(!error);
        if (error)
            m_Face = nullptr;
    }
    ~ScratchFace()
    {
        // The face goes before its library. FT_Done_FreeType also discards the faces opened from
        // it, so the reverse order would leave m_Face dangling for FT_Done_Face.
        if (m_Face != nullptr)
            FT_Done_Face(m_Face);
        if (m_Library != nullptr)
            FT_Done_FreeType(m_Library);
    }
    ScratchFace(const ScratchFace&) = delete;
    ScratchFace& operator=(const ScratchFace&) = delete;

    FT_Face Face() const { return m_Face; }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

bool CopyName(const char* name, char* buffer, unsigned char bufferSize)
{
    // The length must be strictly below bufferSize to leave room for the terminator: a buffer of 8
    // takes a name of 7 characters and refuses one of 8. A size of 0 refuses even an empty name,
    // and a refusal leaves the buffer untouched.
    if (name == nullptr || buffer == nullptr || std::strlen(name) >= bufferSize)
        return false;
    std::memcpy(buffer, name, std::strlen(name) + 1);
    return true;
}
} // namespace

// The FreeType side of a driver. The library and face are owned but not closed by this struct
// itself; the driver's destructor does that under the lock. The two table pointers are borrowed
// from the process-wide caches and must not be deleted.
struct UFreeTypeFontDriver::FaceRecord
{
    std::string path;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size last set, in points, and half of the cache key together with the path. It is 0
    // until SetCharSize first changes it.
    int32_t size = 0;
    // The glyph GenerateGrids last loaded into the face's slot. RenderGrids files a bitmap under
    // this number when the record it gets has none.
    uint32_t lastGlyph = 0;
    // True when the selected character map takes Unicode codes, false when callers must pass code
    // page codes.
    bool unicode = false;
    // The cache tables of (path, size), looked up again when the size changes.
    UCacheSubSystem::GlyphTable* grids = nullptr;
    UCacheSubSystem::GlyphTable* outlines = nullptr;
    // Glyph indices of the codes below 256, the ones every text uses; filled
    // once when the face opens and only read afterwards.
    std::array<uint32_t, 256> lowCodes{};

    // Takes the cache tables of (path, size) (under the lock, face open);
    // returns the glyph dimensions of the grid table.
    const UCacheSubSystem::DimArray* UseTables(int32_t tableSize)
    {
        grids = GridCache().Table(path, tableSize);
        outlines = OutlineCache().Table(path, tableSize);
        // The glyph count is signed in FreeType, so it is clamped before the cast: a count of -1
        // would otherwise ask for 4294967295 entries.
        return grids->ReserveDims(static_cast<uint32_t>(std::max<FT_Long>(0, face->num_glyphs)));
    }
};

// The lock has to be re-entrant: the constructor holds it while calling SetCharSize, which takes
// it again.
ULockBase& UFreeTypeFontDriver::FreeTypeLock()
{
    // Never destroyed: drivers may outlive static destruction at exit.
    static UMutexLock* lock = new UMutexLock;
    return *lock;
}

UFreeTypeFontDriver::UFreeTypeFontDriver(const char* path, long size) : m_pFace(new FaceRecord)
{
    UScopedLocker guard(&FreeTypeLock());
    if (path == nullptr)
        return;
    const size_t length = std::strlen(path);
    m_pPath.reset(new char[length + 1]);
    std::memcpy(m_pPath.get(), path, length + 1);
    m_pFace->path = path;
    m_FileType = GetFileType(path);

    FT_Error error = FT_Init_FreeType(&m_pFace->library);
    ZUF_ASSERT(error == 0);
    if (error != 0)
    {
        m_pFace->library = nullptr;
        m_bValid = false;
        return;
    }
    error = FT_New_Face(m_pFace->library, path, 0, &m_pFace->face);
    ZUF_ASSERT(error == 0);
    if (error != 0)
    {
        m_pFace->face = nullptr;
        m_bValid = false;
        return;
    }
    // Must come before the loop below, since FT_Get_Char_Index answers from the map that is active
    // at the time of the call.
    SelectCharMap();
    for (uint32_t code = 0; code < m_pFace->lowCodes.size(); ++code)
        m_pFace->lowCodes[code] = FT_Get_Char_Index(m_pFace->face, code);
    SetCharSize(0, static_cast<int>(size));
    // A size of 0 is no change of size: the tables of size 0 all the same.
    if (m_pFace->grids == nullptr)
        m_Dims.store(m_pFace->UseTables(m_pFace->size), std::memory_order_release);
    // Type 1 faces are indexed by the code page's codes (their glyph order
    // is the split font's own), whatever map FreeType offers.
    if (m_FileType == PFB)
        m_pFace->unicode = false;
}

// Closes what the constructor managed to open, face first. The null tests cover a driver whose
// construction stopped early. The cache tables stay, as bitmaps in them may still be in use.
UFreeTypeFontDriver::~UFreeTypeFontDriver()
{
    UScopedLocker guard(&FreeTypeLock());
    if (m_pFace->face != nullptr)
        FT_Done_Face(m_pFace->face);
    if (m_pFace->library != nullptr)
        FT_Done_FreeType(m_pFace->library);
}

// Judges by the last three characters alone, in either case, without looking for a dot:
// "arial.ttf" gives "TTF", found at index 0. A path shorter than three characters matches nothing.
UFreeTypeFontDriver::SUPPORTED_FILE_TYPE UFreeTypeFontDriver::GetFileType(const char* path)
{
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    if (length >= 3)
    {
        std::string extension(path + length - 3);
        for (char& c : extension)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The index in this array is cast straight to the enum, so the order must match the values
        // of SUPPORTED_FILE_TYPE.
        static const char* const kExtensions[] = {"TTF", "PCF", "BDF", "PFB", "OTF"};
        for (int i = 0; i < 5; ++i)
            if (extension == kExtensions[i])
                return static_cast<SUPPORTED_FILE_TYPE>(i);
    }
    ZUF_ASSERT_MSG(false, path);
    return UNSUPPORTED;
}

void UFreeTypeFontDriver::SelectCharMap()
{
    FT_Face face = m_pFace->face;
    struct Choice
    {
        FT_UShort platform;
        FT_UShort encoding;
        bool unicode;
    };
    // Windows Unicode, then Windows PRC (GBK codes), then Adobe custom.
    static const Choice kChoices[] = {{3, 1, true}, {3, 3, false}, {7, 2, false}};
    // The choices form the outer loop so that preference wins over the order in the file: with a
    // (3, 3) map listed before a (3, 1) map, the (3, 1) map is still taken.
    for (const Choice& choice : kChoices)
    {
        for (FT_Int i = 0; i < face->num_charmaps; ++i)
        {
            FT_CharMap map = face->charmaps[i];
            if (map->platform_id == choice.platform && map->encoding_id == choice.encoding)
            {
                const FT_Error error = FT_Set_Charmap(face, map);
                ZUF_ASSERT(error == 0);
                m_pFace->unicode = choice.unicode;
                return;
            }
        }
    }
    ZUF_ASSERT(false);
    if (face->num_charmaps > 0)
        ZUF_ASSERT(FT_Set_Charmap(face, face->charmaps[0]) == 0);
}

void UFreeTypeFontDriver::SetCharSize(int, int size)
{
    UScopedLocker guard(&FreeTypeLock());
    if (m_pFace->face == nullptr || size == m_pFace->size)
        return;
    // The width of 0 tells FreeType to use the height for both. The height is in 26.6 points: size
    // 12 is passed as 768 and becomes 16 pixels at 96 dpi.
    const FT_Error error =
        FT_Set_Char_Size(m_pFace->face, 0, static_cast<FT_F26Dot6>(size) * 64,
                         static_cast<FT_UInt>(RudevUrudev::s_DisplayHorizontalDPI),
                         static_cast<FT_UInt>(RudevUrudev::s_DisplayVerticalDPI));
    ZUF_ASSERT(error == 0);
    m_pFace->size = size;
    // The tables must be ready before the pointer is published. The release store pairs with the
    // acquire load in MeasureGlyph, so a reader without the lock sees a fully set up array.
    m_Dims.store(m_pFace->UseTables(size), std::memory_order_release);
    GlyphsChanged();
}

unsigned UFreeTypeFontDriver::IndexOf(char16_t code)
{
    // Needs no lock, because the table does not change after construction. Without a face its
    // entries are still 0, the same answer as the locked path gives.
    if (code < m_pFace->lowCodes.size())
        return m_pFace->lowCodes[code];
    UScopedLocker guard(&FreeTypeLock());
    if (m_pFace->face == nullptr)
        return 0;
    return FT_Get_Char_Index(m_pFace->face, code);
}

// Expects the lock held and the glyph already loaded in the face's slot. It adds the bitmap fields
// to the given metrics and stores the result in the table of the current size.
UFontGlyphGrids UFreeTypeFontDriver::CacheRenderedSlot(uint32_t glyph, int loadedFormat,
                                                       const UFontGlyphGrids& metrics) const
{
    FT_GlyphSlot slot = m_pFace->face->glyph;
    const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    ZUF_ASSERT(error == 0);
    UFontGlyphGrids grids = metrics;
    grids.pitch = slot->bitmap.pitch;
    grids.rows = static_cast<int32_t>(slot->bitmap.rows);
    // A gray level count of 0 marks a bitmap with one bit per pixel, and RenderGrids picks its way
    // of reading the bytes by it.
    grids.graylevels = (m_FileType == PCF || loadedFormat == FT_GLYPH_FORMAT_BITMAP)
                           ? int16_t{0}
                           : static_cast<int16_t>(slot->bitmap.num_grays);
    return UCacheSubSystem::Store(*m_pFace->grids, glyph, grids, slot->bitmap.buffer);
}

UFontGlyphGrids UFreeTypeFontDriver::GenerateGrids(unsigned glyph)
{
    UScopedLocker guard(&FreeTypeLock());
    UFontGlyphGrids grids;
    if (m_pFace->face == nullptr)
        return grids;
    if (!UCacheSubSystem::Find(*m_pFace->grids, glyph, grids))
    {
        FT_Face face = m_pFace->face;
        const FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP);
        ZUF_ASSERT(error == 0);
        // Read before rendering, because FT_Render_Glyph changes the slot's format to bitmap and
        // an outline glyph would then be taken for a one-bit one.
        const int format = face->glyph->format;

        UFontGlyphGrids metrics;
        const int width = FromFixed(face->glyph->advance.x);
        ZUF_ASSERT_MSG(width < 0x8000 && width >= -0x8000, "w < 0x8000 && w >= -0x8000");
        metrics.width = static_cast<int16_t>(width);
        metrics.height = FromFixed(face->size->metrics.height);
        const int xoff = FromFixed(face->glyph->metrics.horiBearingX);
        ZUF_ASSERT(xoff < 0x8000 && xoff > -0x8000);
        // The distance from the top of the line down to the top of the glyph. With an ascender of
        // 1152 and a bearing of 832 the difference is 320, so the glyph starts 5 pixels down.
        const int yoff = FromFixed(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
        ZUF_ASSERT(yoff < 0x8000 && yoff > -0x8000);
        metrics.xoff = Narrow(xoff);
        metrics.yoff = Narrow(yoff);
        metrics.extraYOffset = static_cast<int16_t>(m_ExtraYOffset);
        m_pFace->lastGlyph = glyph;
        grids = CacheRenderedSlot(glyph, format, metrics);
    }
    // The extra offset is added after the lookup and is not part of the cached yoff, so a later
    // SetExtraCharYOffset also reaches glyphs already cached. A cached yoff of 5 with an extra
    // offset of 2 is returned as 7.
    grids.yoff = Narrow(grids.yoff + m_ExtraYOffset);
    grids.extraYOffset = static_cast<int16_t>(m_ExtraYOffset);
    return grids;
}

UFontGlyphGrids UFreeTypeFontDriver::GenerateOutLine(unsigned glyph, int strokeWidth)
{
    UScopedLocker guard(&FreeTypeLock());
    UFontGlyphGrids grids;
    if (m_pFace->face == nullptr)
        return grids;
    if (UCacheSubSystem::Find(*m_pFace->outlines, glyph, grids))
    {
        grids.yoff = Narrow(grids.yoff + m_ExtraYOffset);
        grids.extraYOffset = static_cast<int16_t>(m_ExtraYOffset);
        return grids;
    }
    FT_Face face = m_pFace->face;
    const FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP);
    ZUF_ASSERT(error == 0);
    // A glyph that is a bitmap has no contour to stroke, so the caller gets the empty record and
    // nothing is cached.
    if (error != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return grids;

    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(m_pFace->library, &stroker) != 0)
        return grids;
    // The radius is in 26.6 units, so a strokeWidth of 2 is passed as 128 and moves the border
    // outward by 2 pixels on every side.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokeWidth) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) == 0)
    {
        // The 0 selects the outer border. The 1 makes FreeType free the unstroked glyph when it
        // replaces shape, so the single FT_Done_Glyph below is enough.
        FT_Glyph_StrokeBorder(&shape, stroker, 0, 1);
        if (shape->format == FT_GLYPH_FORMAT_OUTLINE)
        {
            FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(shape)->outline;
            FT_BBox box;
            // Grid fitting widens the box to whole pixels, so the shifts below lose nothing: xMin
            // -70 and xMax 500 become -128 and 512, which gives a width of 10.
            FT_Glyph_Get_CBox(shape, FT_GLYPH_BBOX_GRIDFIT, &box);
            const int w = static_cast<int>((box.xMax - box.xMin) >> 6);
            const int h = static_cast<int>((box.yMax - box.yMin) >> 6);
            std::vector<unsigned char> pixels(static_cast<size_t>(std::max(0, w) * std::max(0, h)), 0);
            FT_Bitmap bitmap;
            FT_Bitmap_Init(&bitmap);
            bitmap.rows = static_cast<unsigned>(std::max(0, h));
            bitmap.width = static_cast<unsigned>(std::max(0, w));
            bitmap.pitch = w;
            bitmap.buffer = pixels.data();
            bitmap.num_grays = 256;
            bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
            // Moves the outline's lower left corner to the bitmap's origin; parts at negative
            // coordinates would otherwise be cut off. The box is grid fitted, so the shift is by
            // whole pixels and the edge smoothing stays the same.
            FT_Outline_Translate(outline, -box.xMin, -box.yMin);
            FT_Raster_Params params;
            std::memset(&params, 0, sizeof(params));
            params.target = &bitmap;
            params.flags = FT_RASTER_FLAG_AA;
            // A blank glyph has an empty box and nothing to rasterise, yet it still gets a record
            // with zero rows.
            if (w > 0 && h > 0)
                FT_Outline_Render(m_pFace->library, outline, &params);
            // FreeType renders bottom-up into a positive pitch: the first
            // row in memory is the top of the glyph, as the grid wants.

            UFontGlyphGrids record;
            record.width = FromFixed(face->glyph->advance.x);
            record.height = m_pFace->size;
            const int xoff = FromFixed(face->glyph->metrics.horiBearingX);
            ZUF_ASSERT(xoff < 0x8000 && xoff > -0x8000);
            const int yoff = FromFixed(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
            ZUF_ASSERT(yoff < 0x8000 && yoff > -0x8000);
            record.xoff = Narrow(xoff);
            record.yoff = Narrow(yoff);
            record.extraYOffset = static_cast<int16_t>(m_ExtraYOffset);
            record.pitch = std::max(0, w);
            record.rows = std::max(0, h);
            record.graylevels = 256;
            grids = UCacheSubSystem::Store(*m_pFace->outlines, glyph, record, pixels.data());
            grids.yoff = Narrow(grids.yoff + m_ExtraYOffset);
        }
        FT_Done_Glyph(shape);
    }
    FT_Stroker_Done(stroker);
    return grids;
}

void UFreeTypeFontDriver::RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int, int, int,
                                      int) const
{
    UScopedLocker guard(&FreeTypeLock());
    if (receiver == nullptr || m_pFace->face == nullptr)
        return;
    if (grids.bmpbuf == nullptr)
    {
        const UFontGlyphGrids cached =
            CacheRenderedSlot(m_pFace->lastGlyph, m_pFace->face->glyph->format, grids);
        // Only the bitmap fields go back into the caller's record, so its offsets stay as they
        // were passed and the positions below use them.
        grids.bmpbuf = cached.bmpbuf;
        grids.pitch = cached.pitch;
        grids.rows = cached.rows;
        grids.graylevels = cached.graylevels;
    }
    const int px = x + grids.xoff;
    const int py = y + grids.yoff;
    const unsigned char* row = grids.bmpbuf;
    for (int r = 0; r < grids.rows; ++r, row += grids.pitch)
    {
        for (int b = 0; b < grids.pitch; ++b)
        {
            const unsigned char value = row[b];
            if (value == 0)
                continue;
            // With gray levels each byte is one pixel and its value is the coverage handed to the
            // receiver.
            if (grids.graylevels != 0)
            {
                receiver->Accept(static_cast<int16_t>(px + b), static_cast<int16_t>(py + r), value, true);
                continue;
            }
            // Otherwise a byte holds eight pixels, the highest bit leftmost: value 0x20 in byte 1
            // matches at k = 2 and lands at px + 10.
            for (int k = 0; k < 8; ++k)
                if (value & (0x80 >> k))
                    receiver->Accept(static_cast<int16_t>(px + 8 * b + k), static_cast<int16_t>(py + r), true);
        }
    }
    receiver->Finish();
}

int UFreeTypeFontDriver::LineHeight() const
{
    return m_pFace->face != nullptr ? FromFixed(m_pFace->face->size->metrics.height) : 0;
}

int UFreeTypeFontDriver::Ascent() const
{
    return m_pFace->face != nullptr ? FromFixed(m_pFace->face->size->metrics.ascender) : 0;
}

int UFreeTypeFontDriver::Descent() const
{
    // The descender is negative below the baseline, so dividing by -64 gives a positive pixel
    // count: -256 becomes 4.
    return m_pFace->face != nullptr ? static_cast<int>(m_pFace->face->size->metrics.descender / -64) : 0;
}

int UFreeTypeFontDriver::FaceHeight() const
{
    return m_pFace->face != nullptr ? m_pFace->face->height : 0;
}

// The underline and strike-out lines are the face's design values scaled by
// the line height. A face without a design height (or no face at all) has
// nothing to scale them by: the lines sit at 0, the underline keeps its one
// pixel so that it still shows.
int UFreeTypeFontDriver::UnderlinePosition() const
{
    const int height = FaceHeight();
    if (height == 0)
        return 0;
    const int line = LineHeight();
    // The design position is usually negative, measured down from the baseline. Multiplying before
    // dividing keeps the precision: a line height of 20, position -200 and design height 2000 give
    // -2 + 20 = 18.
    return line * m_pFace->face->underline_position / height + line;
}

int UFreeTypeFontDriver::UnderlineThickness() const
{
    // Tested apart from the height, which is 0 in both cases: no face gives 0, a face without a
    // design height gives 1.
    if (m_pFace->face == nullptr)
        return 0;
    const int height = FaceHeight();
    if (height == 0)
        return 1;
    // At a line height of 12, a thickness of 100 and a design height of 2000 the quotient is 0,
    // and the minimum raises it to 1.
    return std::max(1, LineHeight() * m_pFace->face->underline_thickness / height);
}

int UFreeTypeFontDriver::StrikeoutPosition() const
{
    // Dividing by 128 converts from 26.6 and halves in one step: a height of 1280, or 20 pixels,
    // gives 10.
    return m_pFace->face != nullptr ? static_cast<int>(m_pFace->face->size->metrics.height / 128) : 0;
}

int UFreeTypeFontDriver::StrikeoutThickness() const
{
    const int height = FaceHeight();
    if (height == 0)
        return 0;
    return LineHeight() * m_pFace->face->underline_thickness / height;
}

bool UFreeTypeFontDriver::IsUseUnicode() const
{
    return m_pFace->unicode;
}

int UFreeTypeFontDriver::AlignFont(const char* ascPath, int ascSize, const char* extPath, int extSize)
{
    // Declared before the two faces so that it is destroyed after them, which keeps their closing
    // under the lock too.
    UScopedLocker guard(&FreeTypeLock());
    ScratchFace asc(ascPath);
    ScratchFace ext(extPath);
    if (asc.Face() == nullptr || ext.Face() == nullptr)
        return 0;
    FT_Error error = FT_Set_Char_Size(asc.Face(), 0, static_cast<FT_F26Dot6>(ascSize) * 64,
                                      static_cast<FT_UInt>(RudevUrudev::s_DisplayHorizontalDPI),
                                      static_cast<FT_UInt>(RudevUrudev::s_DisplayVerticalDPI));
    ZUF_ASSERT(error == 0);
    error = FT_Set_Char_Size(ext.Face(), 0, static_cast<FT_F26Dot6>(extSize) * 64,
                             static_cast<FT_UInt>(RudevUrudev::s_DisplayHorizontalDPI),
                             static_cast<FT_UInt>(RudevUrudev::s_DisplayVerticalDPI));
    ZUF_ASSERT(error == 0);
    // Subtracts first and truncates once. Ascenders of 1100 and 1000 differ by 100, which gives 1;
    // truncating each first would give 17 - 15 = 2.
    return FromFixed(ext.Face()->size->metrics.ascender - asc.Face()->size->metrics.ascender);
}

bool UFreeTypeFontDriver::GetFamilyName(const char* path, char* buffer, unsigned char bufferSize)
{
    UScopedLocker guard(&FreeTypeLock());
    ScratchFace face(path);
    // The name belongs to the face, so it must be copied out before the scratch face is closed at
    // the end of the function.
    return face.Face() != nullptr && CopyName(face.Face()->family_name, buffer, bufferSize);
}

bool UFreeTypeFontDriver::GetStyleName(const char* path, char* buffer, unsigned char bufferSize)
{
    UScopedLocker guard(&FreeTypeLock());
    ScratchFace face(path);
    return face.Face() != nullptr && CopyName(face.Face()->style_name, buffer, bufferSize);
}
