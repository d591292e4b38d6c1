/*
 * Measures and draws text that mixes two fonts, one for the characters the codec sizes as one byte
 * and one for the rest. SideOf picks the driver and the code it is indexed by, and the measuring,
 * glyph and drawing calls go on from that Side. The drivers come from the font manager, which
 * receives the two stored attributes and this descriptor. The style queries read the installed
 * font ids, so they need the drivers to be attached first. Line metrics take the larger value of
 * the two drivers, which lets mixed text share one line.
 */
#include "UFontDescriptor.h"

#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UException.h"
#include "UFontDriver.h"
#include "UFontManager.h"
#include "UGlobalCharsetCodec.h"
#include "UPointExport.h"
#include "UString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Style bits of a font id that the descriptor reads back.
constexpr int kStrikeoutBit = 0x1;
constexpr int kUnderlineBit = 0x2;
constexpr int kOutlineBit = 0x20;
constexpr char16_t kTab = 9;
constexpr char16_t kSpace = 32;
// U+56FD in UTF-8: a wide character of the extended font.
constexpr const char* kWideSample = "\xE5\x9B\xBD";

// Terminator, line feed and carriage return have no glyph. Tab is not listed because the callers
// replace it with a space.
bool IsNotDrawn(char16_t first)
{
    return first == 0x00 || first == 0x0A || first == 0x0D;
}

// Bytes of the character at p, or 0 when the text ends or turns invalid
// there (a multi-byte character cut by the terminator counts as invalid).
int CharBytes(const UCharsetCodec* codec, const char* p)
{
    if (*p == '\0' || !codec->IsAValidCode(p))
        return 0;
    const int bytes = codec->CharSize(p);
    // Looks at the bytes one by one, so a three-byte character cut after its second byte yields 0
    // and a walk never steps over the terminator.
    for (int i = 1; i < bytes; ++i)
        if (p[i] == '\0')
            return 0;
    return bytes > 0 ? bytes : 0;
}

// The size of a size tag: the decimal number after its last '='. A number
// that is not a 32-bit decimal keeps the current size and is reported.
bool ParseTagSize(const std::string& tag, int32_t& size)
{
    const size_t equals = tag.rfind('=');
    if (equals == std::string::npos)
        return false;
    const char* first = tag.c_str() + equals + 1;
    const char* last = tag.c_str() + tag.size();
    // from_chars accepts a minus sign but no plus sign, so a plus is skipped by hand: "SIZE=+12"
    // gives 12.
    if (first != last && *first == '+')
        ++first;
    int32_t value = 0;
    const auto result = std::from_chars(first, last, value);
    // The number must reach the end of the tag: "SIZE=12px" stops at the 'p' and is refused.
    const bool parsed = first != last && result.ec == std::errc() && result.ptr == last;
    ZUF_ASSERT_MSG(parsed, tag.c_str());
    if (parsed)
        size = value;
    return parsed;
}
} // namespace

// An id of -1 marks a side that has no font installed yet.
UFontDescriptor::UFontDescriptor()
    : mAscFontDriver(nullptr), mExtFontDriver(nullptr), mCodec(nullptr), mUseUnicodeForAsc(false),
      mUseUnicodeForExt(false), mMaxGlyphHeight(0), m_ascFontID(-1), m_extFontID(-1)
{
}

// The drivers are only let go, not deleted, because the descriptor does not own them.
UFontDescriptor::~UFontDescriptor()
{
    mAscFontDriver = nullptr;
    mExtFontDriver = nullptr;
}

// A codec set on this descriptor takes precedence over the global one.
const UCharsetCodec* UFontDescriptor::CharsetCodec() const
{
    return mCodec != nullptr ? mCodec : UGlobalCharsetCodec::Instance()->CharsetCodec();
}

void UFontDescriptor::GetFontAttribute(UFontAttribute& asc, UFontAttribute& ext) const
{
    asc = mAscAttribute;
    ext = mExtAttribute;
}

// Only stores the requests. Drivers already attached stay in use until UpdateFontDriver hands the
// new pair to the manager.
void UFontDescriptor::SetFontAttribute(const UFontAttribute& asc, const UFontAttribute& ext)
{
    mAscAttribute = asc;
    mExtAttribute = ext;
}

// Passes both requests at once, so asking for either driver installs the pair. Without a manager
// the driver pointers stay as they are.
void UFontDescriptor::UpdateFontDriver()
{
    UFontManager* manager = RudevUrudev::sSystemFontMgr;
    ZUF_ASSERT_MSG(manager, "RudevUrudev::sSystemFontMgr");
    if (manager != nullptr)
        manager->InstallFont(mAscAttribute, mExtAttribute, this, false);
}

// The drivers are attached lazily, on the first call that needs one.
UFontDriver* UFontDescriptor::InstalledAscDriver()
{
    UpdateFontDriver();
    ZUF_ASSERT(mAscFontDriver);
    return mAscFontDriver;
}

UFontDriver* UFontDescriptor::InstalledExtDriver()
{
    UpdateFontDriver();
    ZUF_ASSERT(mExtFontDriver);
    return mExtFontDriver;
}

void UFontDescriptor::SetAscFontDriver(int id, UFontDriver* driver)
{
    m_ascFontID = id;
    mAscFontDriver = driver;
}

void UFontDescriptor::SetExtFontDriver(int id, UFontDriver* driver)
{
    m_extFontID = id;
    mExtFontDriver = driver;
}

// The size goes to the driver and not into mAscAttribute, so a later UpdateFontDriver still asks
// for the stored size.
void UFontDescriptor::SetAscFontSize(int n)
{
    if (UFontDriver* driver = AscFontDriver())
        driver->SetCharSize(n, n);
}

void UFontDescriptor::SetExtFontSize(int n)
{
    if (UFontDriver* driver = ExtFontDriver())
        driver->SetCharSize(n, n);
}

int UFontDescriptor::CharSize(unsigned code) const
{
    const UCharsetCodec* codec = CharsetCodec();
    return codec->CharSize(codec->ToUnicode(code));
}

// A style counts only when both fonts have it: ids 0x22 and 0x02 are underlined (0x2 in both) but
// not outlined (0x20 in one). The ids must be set before the call, since -1 has every bit set and
// would answer true for any style.
bool UFontDescriptor::HasStyleBit(int bit) const
{
    ZUF_ASSERT(m_ascFontID != -1 && m_extFontID != -1);
    return (m_ascFontID & bit) != 0 && (m_extFontID & bit) != 0;
}

bool UFontDescriptor::IsUnderline() const
{
    return HasStyleBit(kUnderlineBit);
}

bool UFontDescriptor::IsStrikeout() const
{
    return HasStyleBit(kStrikeoutBit);
}

bool UFontDescriptor::IsOutLine() const
{
    return HasStyleBit(kOutlineBit);
}

// An outline makes a character one unit wider and higher, so 8 x 16 becomes 9 x 17.
void UFontDescriptor::ModifyFontGlyphDim(UFontGlyphDim& dim) const
{
    if (IsOutLine())
    {
        ++dim.width;
        ++dim.height;
    }
}

UFontDescriptor::Side UFontDescriptor::SideOf(const UCharsetCodec* codec, const char* p)
{
    return SideOf(codec, p, codec->CharSize(p));
}

UFontDescriptor::Side UFontDescriptor::SideOf(const UCharsetCodec* codec, const char* p, int length)
{
    // The code Widen gives, from the length the caller already has.
    unsigned code = 0;
    // Packs the bytes with the first one highest: 0xB9 0xFA becomes 0xB9FA. Other lengths leave
    // the code at 0.
    if (length >= 1 && length <= 4)
        for (int i = 0; i < length; ++i)
            code = (code << 8) | static_cast<unsigned char>(p[i]);
    const char16_t unicode = codec->ToUnicode(code);
    // The side follows from the codec's size for the Unicode value, not from the length passed in.
    const bool ascii = codec->CharSize(unicode) == 1;
    // Braced initialisers are evaluated from left to right, so the driver is fetched, and
    // installed if need be, before the Unicode flag is read. Reading the flag earlier could miss a
    // value set by the installation.
    Side side{ascii ? AscFontDriver() : ExtFontDriver(), 0, ascii ? mUseUnicodeForAsc : mUseUnicodeForExt};
    // A driver indexed by Unicode gets the converted value, any other the packed charset code.
    side.code = side.unicode ? unicode : static_cast<char16_t>(code);
    return side;
}

UFontDescriptor::Side UFontDescriptor::SideOf(const char* p)
{
    return SideOf(CharsetCodec(), p);
}

// The unit is used as the code without conversion back to the charset, so the chosen driver has to
// be indexed by Unicode, which the assertion checks.
UFontDescriptor::Side UFontDescriptor::SideOf(char16_t unit)
{
    const bool ascii = CharsetCodec()->CharSize(unit) == 1;
    Side side{ascii ? AscFontDriver() : ExtFontDriver(), unit, ascii ? mUseUnicodeForAsc : mUseUnicodeForExt};
    ZUF_ASSERT_MSG(side.unicode, "translate");
    return side;
}

// Gives the driver's own size without the outline allowance. MeasureChar adds it per character,
// MeasureBytes once for the whole text.
UFontGlyphDim UFontDescriptor::GlyphDim(const Side& side)
{
    ZUF_ASSERT_MSG(side.driver, "font_drv");
    if (side.driver == nullptr)
        return UFontGlyphDim();
    return side.driver->MeasureGlyph(side.driver->IndexOf(side.code));
}

UFontGlyphDim UFontDescriptor::MeasureChar(const Side& side)
{
    UFontGlyphDim dim = GlyphDim(side);
    ModifyFontGlyphDim(dim);
    return dim;
}

UFontGlyphDim UFontDescriptor::GetStringDim(const char* text)
{
    if (text == nullptr)
        return UFontGlyphDim();
    return MeasureBytes(text, nullptr);
}

UFontGlyphDim UFontDescriptor::GetStringDim(const char* text, int bytes)
{
    ZUF_ASSERT_MSG(text, "str");
    if (text == nullptr || bytes <= 0)
        return UFontGlyphDim();
    return MeasureBytes(text, text + bytes);
}

// Returns null until both drivers are attached, because the setting is built from their pointers.
// A text that triggers the installation is therefore measured without the cache.
UCharDimCache* UFontDescriptor::DimCache(const UCharsetCodec* codec)
{
    if (mAscFontDriver == nullptr || mExtFontDriver == nullptr)
        return nullptr;
    // The setting gathers what a kept size depends on: the codec, both drivers, how they are
    // indexed and the driver generation. Anything new that changes a glyph's size must become part
    // of it, or stale sizes would be returned.
    UCharDimCache::Setting setting;
    setting.codec = codec;
    setting.asc = mAscFontDriver;
    setting.ext = mExtFontDriver;
    setting.ascUnicode = mUseUnicodeForAsc;
    setting.extUnicode = mUseUnicodeForExt;
    setting.generation = UFontDriver::Generation();
    mDimCache.Use(setting);
    return &mDimCache;
}

// A null end means the text runs to its terminator. Otherwise the walk stops at end or at the
// terminator, whichever comes first.
UFontGlyphDim UFontDescriptor::MeasureBytes(const char* text, const char* end)
{
    UFontGlyphDim total;
    // The hot path of every layout: the codec and the outline style are
    // looked up once per text, not per character, and the terminator is
    // found by the walk itself.
    const UCharsetCodec* codec = CharsetCodec();
    UCharDimCache* cache = DimCache(codec);
    int characters = 0;
    for (const char* p = text; end == nullptr || p < end; ++characters)
    {
        const int length = CharBytes(codec, p);
        // A character that crosses the end is left out: with two bytes remaining, a three-byte
        // character is not counted.
        if (length == 0 || (end != nullptr && length > end - p))
            break;
        // Characters of more than four bytes have no code: never kept.
        uint32_t code = 0;
        // The key is packed as in SideOf. CharBytes admits no zero byte inside a character, so
        // characters of different lengths cannot share a key.
        for (int i = 0; i < length && i < 4; ++i)
            code = (code << 8) | static_cast<unsigned char>(p[i]);
        UFontGlyphDim dim;
        if (cache == nullptr || length > 4 || !cache->Find(code, dim))
        {
            // The size is kept without the outline allowance, which is added after the loop.
            // Storing it with the allowance would count it twice.
            dim = GlyphDim(SideOf(codec, p, length));
            if (cache != nullptr && length <= 4)
                cache->Keep(code, dim);
        }
        total.width += dim.width;
        total.height = std::max(total.height, dim.height);
        p += length;
    }
    // The count is tested first because IsOutLine needs installed fonts, and measuring a character
    // has attached them by then. Three outlined characters of 8 x 16 give 24 + 3 = 27 by 16 + 1 =
    // 17, the same as adding the allowance to each.
    if (characters > 0 && IsOutLine())
    {
        total.width += characters;
        ++total.height;
    }
    return total;
}

// Stops at a zero unit even when count is larger, so count is only an upper limit.
UFontGlyphDim UFontDescriptor::MeasureUnits(const char16_t* units, int count)
{
    UFontGlyphDim total;
    for (int i = 0; i < count && units[i] != 0; ++i)
    {
        const UFontGlyphDim dim = MeasureChar(SideOf(units[i]));
        total.width += dim.width;
        total.height = std::max(total.height, dim.height);
    }
    return total;
}

UFontGlyphDim UFontDescriptor::GetStringDim(const UString& text)
{
    return GetStringDim(text, text.Length());
}

UFontGlyphDim UFontDescriptor::GetStringDim(const UString& text, int count)
{
    ZUF_ASSERT(!(text.IsEmpty()));
    if (text.IsEmpty())
        return UFontGlyphDim();
    // Unicode() hands over an array that must be freed here. A null result is measured as empty.
    std::unique_ptr<char16_t[]> units(text.Unicode());
    return units != nullptr ? MeasureUnits(units.get(), count) : UFontGlyphDim();
}

UFontGlyphDim UFontDescriptor::GetCharDim(const char* ch)
{
    ZUF_ASSERT(ch);
    // Empty or invalid text is turned away here, before SideOf asks the codec for its size and
    // reads its bytes.
    if (ch == nullptr || CharBytes(CharsetCodec(), ch) == 0)
        return UFontGlyphDim();
    return MeasureChar(SideOf(ch));
}

UFontGlyphDim UFontDescriptor::GetCharDim(const char16_t* ch)
{
    ZUF_ASSERT(ch);
    if (ch == nullptr || *ch == 0)
        return UFontGlyphDim();
    return MeasureChar(SideOf(*ch));
}

namespace
{
enum class GlyphKind
{
    Grids,
    Outline
};

// Common end of the four glyph getters. The character code is first mapped to the font's glyph
// index, which is what both generators take.
UFontGlyphGrids GlyphOf(UFontDriver* driver, char16_t code, GlyphKind kind)
{
    ZUF_ASSERT_MSG(driver, "font_drv");
    if (driver == nullptr)
        return UFontGlyphGrids();
    const unsigned glyph = driver->IndexOf(code);
    return kind == GlyphKind::Grids ? driver->GenerateGrids(glyph) : driver->GenerateOutLine(glyph, 1);
}
} // namespace

const UFontGlyphGrids UFontDescriptor::GetCharGlyph(const char* ch)
{
    ZUF_ASSERT(ch);
    if (ch == nullptr || IsNotDrawn(static_cast<unsigned char>(*ch)))
        return UFontGlyphGrids();
    // A tab is drawn as a space. The nested call cannot recurse further, as its text is not a tab.
    if (*ch == kTab)
        return GetCharGlyph(" ");
    const Side side = SideOf(ch);
    return GlyphOf(side.driver, side.code, GlyphKind::Grids);
}

const UFontGlyphGrids UFontDescriptor::GetCharGlyph(const char16_t* ch)
{
    ZUF_ASSERT(ch);
    if (ch == nullptr || IsNotDrawn(*ch))
        return UFontGlyphGrids();
    const Side side = SideOf(*ch == kTab ? kSpace : *ch);
    return GlyphOf(side.driver, side.code, GlyphKind::Grids);
}

const UFontGlyphGrids UFontDescriptor::GetCharOutLine(const char* ch)
{
    ZUF_ASSERT(ch);
    if (ch == nullptr || IsNotDrawn(static_cast<unsigned char>(*ch)))
        return UFontGlyphGrids();
    if (*ch == kTab)
        return GetCharOutLine(" ");
    const Side side = SideOf(ch);
    return GlyphOf(side.driver, side.code, GlyphKind::Outline);
}

const UFontGlyphGrids UFontDescriptor::GetCharOutLine(const char16_t* ch)
{
    ZUF_ASSERT(ch);
    if (ch == nullptr || IsNotDrawn(*ch))
        return UFontGlyphGrids();
    const Side side = SideOf(*ch == kTab ? kSpace : *ch);
    return GlyphOf(side.driver, side.code, GlyphKind::Outline);
}

// The line positions and thicknesses are parameters so that DrawString can look them up once for
// the whole text. The returned size is that of the grid, without the outline allowance, which
// DrawString adds itself.
UFontGlyphDim UFontDescriptor::DrawChar(UPointExport* receiver, int x, int y, const char* ch, int up, int ut, int sp,
                                        int st)
{
    ZUF_ASSERT_MSG(receiver, "exp");
    ZUF_ASSERT(ch);
    if (receiver == nullptr || ch == nullptr || IsNotDrawn(static_cast<unsigned char>(*ch)))
        return UFontGlyphDim();
    const Side side = SideOf(*ch == kTab ? " " : ch);
    ZUF_ASSERT_MSG(side.driver, "font_drv");
    if (side.driver == nullptr)
        return UFontGlyphDim();
    UFontGlyphGrids grids = side.driver->GenerateGrids(side.driver->IndexOf(side.code));
    side.driver->RenderGrids(receiver, x, y, grids, up, ut, sp, st);
    return UFontGlyphDim(grids.width, grids.height);
}

UFontGlyphDim UFontDescriptor::DrawChar(UPointExport* receiver, int x, int y, const char16_t* ch, int up, int ut,
                                        int sp, int st)
{
    ZUF_ASSERT_MSG(receiver, "exp");
    ZUF_ASSERT(ch);
    if (receiver == nullptr || ch == nullptr || IsNotDrawn(*ch))
        return UFontGlyphDim();
    const Side side = SideOf(*ch == kTab ? kSpace : *ch);
    ZUF_ASSERT_MSG(side.driver, "font_drv");
    if (side.driver == nullptr)
        return UFontGlyphDim();
    UFontGlyphGrids grids = side.driver->GenerateGrids(side.driver->IndexOf(side.code));
    side.driver->RenderGrids(receiver, x, y, grids, up, ut, sp, st);
    return UFontGlyphDim(grids.width, grids.height);
}

UFontGlyphDim UFontDescriptor::DrawString(UPointExport* receiver, int x, int y, const char* text)
{
    ZUF_ASSERT_MSG(receiver, "exp");
    ZUF_ASSERT_MSG(text, "str");
    if (receiver == nullptr || text == nullptr)
        return UFontGlyphDim();
    // The larger value of the two fonts is used for the whole text, so an underline or strikeout
    // keeps its height where the text changes from one font to the other.
    const int up = UnderlinePosition();
    const int ut = UnderlineThickness();
    const int sp = StrikeoutPosition();
    const int st = StrikeoutThickness();
    const UCharsetCodec* codec = CharsetCodec();
    int pen = x;
    int height = 0;
    for (const char* p = text;;)
    {
        const int length = CharBytes(codec, p);
        if (length == 0)
            break;
        UFontGlyphDim dim = DrawChar(receiver, pen, y, p, up, ut, sp, st);
        // Must follow DrawChar, which attaches the drivers whose ids the style test reads.
        ModifyFontGlyphDim(dim);
        pen += dim.width;
        height = std::max(height, dim.height);
        p += length;
    }
    // The pen began at x, so the difference is the total advance: from 10 to 34 gives a width of
    // 24.
    return UFontGlyphDim(pen - x, height);
}

UFontGlyphDim UFontDescriptor::DrawString(UPointExport* receiver, int x, int y, const UString& text)
{
    ZUF_ASSERT_MSG(receiver, "exp");
    if (receiver == nullptr || text.IsEmpty())
        return UFontGlyphDim();
    const int up = UnderlinePosition();
    const int ut = UnderlineThickness();
    const int sp = StrikeoutPosition();
    const int st = StrikeoutThickness();
    // The array belongs to this call and has to outlive the loop, which walks it by pointer up to
    // the zero unit.
    std::unique_ptr<char16_t[]> units(text.Unicode());
    int pen = x;
    int height = 0;
    for (const char16_t* u = units.get(); u != nullptr && *u != 0; ++u)
    {
        UFontGlyphDim dim = DrawChar(receiver, pen, y, u, up, ut, sp, st);
        ModifyFontGlyphDim(dim);
        pen += dim.width;
        height = std::max(height, dim.height);
    }
    return UFontGlyphDim(pen - x, height);
}

UFontGlyphDim UFontDescriptor::GetRichStringDim(const char* text, int bytes)
{
    ZUF_ASSERT_MSG(text, "str");
    if (text == nullptr || bytes <= 0)
        return UFontGlyphDim();
    // The tag parser relies on a terminator, so the range is copied into a string of its own.
    // strnlen keeps the copy from reading past a terminator that comes before the byte count.
    const std::string copy(text, strnlen(text, static_cast<size_t>(bytes)));
    return GetRichStringDim(copy.c_str());
}

// Measures text with tags by collecting runs. Plain text is measured with this descriptor, tagged
// text with a resized copy once its outermost tag closes. For "ab", then "cd" inside a SIZE=20
// tag, then "e", the runs are "ab" in the own size, "cd" in size 20 and "e" in the own size.
// Widths add up and the greatest height counts.
UFontGlyphDim UFontDescriptor::GetRichStringDim(const char* text)
{
    if (text == nullptr)
        return UFontGlyphDim();
    const UCharsetCodec* codec = CharsetCodec();
    UFontManager* manager = RudevUrudev::sSystemFontMgr;
    int width = 0;
    int height = 0;
    std::string plain;
    std::string tagged;
    std::string tag;
    // Stack of the opened tags with their values, innermost last.
    std::vector<std::string> open;
    bool toTagged = false;
    // True from a '<' until the outermost tag closes; it decides where the text after a closing
    // tag goes.
    bool pending = false;
    // A copy takes the fonts installed for tag sizes, so this descriptor keeps its own drivers for
    // the plain runs.
    UFontDescriptor sized(*this);
    UFontAttribute asc = mAscAttribute;
    UFontAttribute ext = mExtAttribute;

    auto addRun = [&](UFontDescriptor& font, std::string& run) {
        const UFontGlyphDim dim = font.GetStringDim(run.c_str(), static_cast<int>(run.size()));
        width += dim.width;
        height = std::max(height, dim.height);
        run.clear();
    };
    // Collects the characters up to '>' into the tag; p is left on the '>'
    // (or the end of the text).
    auto collectTag = [&](const char*& p) {
        for (int length = CharBytes(codec, p); length != 0 && *p != '>'; length = CharBytes(codec, p))
        {
            tag.append(p, static_cast<size_t>(length));
            p += length;
        }
    };

    const char* p = text;
    for (int length = CharBytes(codec, p); length != 0; length = CharBytes(codec, p))
    {
        // The walk advances by whole characters, so a '<' value in the later byte of a multi-byte
        // character is not taken for a tag.
        if (*p != '<')
        {
            (toTagged ? tagged : plain).append(p, static_cast<size_t>(length));
            p += length;
            continue;
        }
        // The text before the tag is measured now, while it is still known to be in the
        // descriptor's own size.
        if (!plain.empty())
            addRun(*this, plain);
        pending = true;
        ++p;
        if (*p == '/')
        {
            ++p;
            collectTag(p);
            if (*p != '>')
                break;
            // The closing name only has to begin the innermost open tag, so "SIZE" closes
            // "SIZE=20". A name that does not match leaves the stack alone.
            if (!open.empty() && open.back().compare(0, tag.size(), tag) == 0)
            {
                std::string name = tag;
                for (char& c : name)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // The size is applied at the closing tag, before the run is measured. With nested
                // size tags the outer one closes last, so its size is used for the whole run.
                if (name == "SIZE")
                {
                    int32_t size = asc.size;
                    if (ParseTagSize(open.back(), size))
                    {
                        asc.size = size;
                        ext.size = size;
                    }
                    if (manager != nullptr)
                        manager->InstallFont(asc, ext, &sized, false);
                }
                open.pop_back();
                // Inner closing tags leave the run growing; it is measured as one piece when the
                // stack becomes empty.
                if (open.empty())
                {
                    addRun(sized, tagged);
                    pending = false;
                }
            }
            tag.clear();
            // Text after an inner closing tag still belongs to the tagged run; after the outermost
            // one it is plain again.
            toTagged = pending;
        }
        else if (std::isalpha(static_cast<unsigned char>(*p)) != 0)
        {
            collectTag(p);
            if (*p != '>')
                break;
            open.push_back(tag);
            tag.clear();
            toTagged = true;
        }
        else
        {
            toTagged = true;
            if (CharBytes(codec, p) == 0)
                break;
        }
        // Over the '>' or the skipped character.
        p += CharBytes(codec, p);
    }
    if (!plain.empty())
        addRun(*this, plain);
    return UFontGlyphDim(width, height);
}

// Lays the text out in lines of at most maxWidth and reports the widest line and the total height.
// With a line height of 16 and a gap of 2, two lines give 16 + 2 for the finished line plus 16 for
// the last, 34 in all. The walk ends once the finished lines exceed maxHeight, so the reported
// height can be above that limit and tells the caller that the text does not fit.
void UFontDescriptor::TryTextSize(int, int, int maxWidth, int maxHeight, const char* text, int lineGap, short& width,
                                  short& height)
{
    ZUF_ASSERT_MSG(text, "str");
    width = 0;
    height = 0;
    if (text == nullptr)
        return;
    const UCharsetCodec* codec = CharsetCodec();
    const int lineHeight = LineHeight();
    int widest = 0;
    int lineWidth = 0;
    int currentLine = 0; // height of the line being filled
    int finished = 0;    // height of the finished lines and gaps
    auto endLine = [&]() {
        widest = std::max(widest, lineWidth);
        finished += lineGap + currentLine;
        currentLine = 0;
        lineWidth = 0;
    };

    const char* p = text;
    while (*p != '\0' && finished <= maxHeight)
    {
        const int length = CharBytes(codec, p);
        if (length == 0)
            break;
        if (codec->IsWordDelim(p))
        {
            if (*p == '\n')
            {
                if (lineWidth > 0)
                {
                    endLine();
                }
                else
                {
                    ZUF_ASSERT_MSG(currentLine == 0, "text_h == 0");
                    // An empty line has no height of its own yet, so it is given a full line
                    // height plus the gap.
                    finished += lineGap + currentLine + lineHeight;
                    currentLine = 0;
                }
            }
            else if (*p != '\r')
            {
                const int delimWidth = GetCharDim(p).width;
                // A delimiter that does not fit is not dropped: it becomes the start of the next
                // line.
                if (lineWidth + delimWidth > maxWidth)
                    endLine();
                currentLine = lineHeight;
                lineWidth += delimWidth;
            }
            p += length;
            continue;
        }
        const char* wordEnd = codec->GetWord(p);
        // Falls back to a single character when the codec finds no word end, so the walk still
        // advances.
        if (wordEnd <= p)
            wordEnd = p + length;
        const int wordWidth = GetStringDim(p, static_cast<int>(wordEnd - p)).width;
        if (lineWidth + wordWidth <= maxWidth)
        {
            currentLine = lineHeight;
            lineWidth += wordWidth;
            p = wordEnd;
            continue;
        }
        // p stays on the word, which is tried again on an empty line. With maxWidth 100, a line at
        // 60 and a word of 50, the line ends at 60 and the word starts the next one. The retry
        // happens once, because endLine has set lineWidth to 0.
        if (lineWidth > 0)
        {
            endLine();
            continue;
        }
        // The word alone is too wide: break it between characters.
        const char* q = p;
        // With characters 8 wide and maxWidth 20, a word of five is split into 2, 2 and 1: the
        // rest goes back to the outer loop after every piece.
        while (q < wordEnd)
        {
            const int charLength = CharBytes(codec, q);
            const int charWidth = GetCharDim(q).width;
            if (lineWidth + charWidth > maxWidth)
                break;
            currentLine = lineHeight;
            lineWidth += charWidth;
            q += charLength;
        }
        if (q == p)
        {
            // Not even one character fits the empty line: it takes a line of
            // its own, overflowing it, so that the walk always moves on.
            ZUF_ASSERT_MSG(q != p, "ch != each");
            currentLine = lineHeight;
            lineWidth += GetCharDim(q).width;
            q += CharBytes(codec, q);
        }
        endLine();
        p = q;
    }
    // The last line has not passed through endLine, so its width is compared here and its height
    // added below.
    widest = std::max(widest, lineWidth);
    width = static_cast<short>(widest);
    height = static_cast<short>(lineHeight + finished);
}

// Fetching both drivers first attaches them if needed. A missing driver counts as 0, so ascents of
// 12 and 14 give 14, and 12 alone gives 12.
int UFontDescriptor::LargerOfDrivers(int (UFontDriver::*metric)() const)
{
    UFontDriver* asc = AscFontDriver();
    UFontDriver* ext = ExtFontDriver();
    const int a = asc != nullptr ? (asc->*metric)() : 0;
    const int e = ext != nullptr ? (ext->*metric)() : 0;
    return std::max(a, e);
}

int UFontDescriptor::Ascent()
{
    return LargerOfDrivers(&UFontDriver::Ascent);
}

int UFontDescriptor::Descent()
{
    return LargerOfDrivers(&UFontDriver::Descent);
}

int UFontDescriptor::LineHeight()
{
    return LargerOfDrivers(&UFontDriver::LineHeight);
}

int UFontDescriptor::UnderlinePosition()
{
    return LargerOfDrivers(&UFontDriver::UnderlinePosition);
}

int UFontDescriptor::UnderlineThickness()
{
    return LargerOfDrivers(&UFontDriver::UnderlineThickness);
}

int UFontDescriptor::StrikeoutPosition()
{
    return LargerOfDrivers(&UFontDriver::StrikeoutPosition);
}

int UFontDescriptor::StrikeoutThickness()
{
    return LargerOfDrivers(&UFontDriver::StrikeoutThickness);
}

int UFontDescriptor::MaxGlyphWidth()
{
    // Called only to have the drivers attached; the Unicode flags read next may depend on the
    // installation.
    AscFontDriver();
    ExtFontDriver();
    // When neither font is indexed by Unicode, "M" alone serves as the sample. Otherwise the wider
    // of a Latin letter and a wide character is taken, so the result covers both fonts.
    if (!mUseUnicodeForAsc && !mUseUnicodeForExt)
        return GetCharDim("M").width;
    return std::max(GetCharDim("W").width, GetCharDim(kWideSample).width);
}
