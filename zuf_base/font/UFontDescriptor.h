#pragma once

#include "UCharDimCache.h"
#include "UFontAttribute.h"
#include "UFontGlyphDim.h"
#include "UFontGlyphGrids.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UCharsetCodec;
class UFontDriver;
class UPointExport;
class UString;

// A font in use for drawing: two fonts at once. Characters one byte long in
// the code page go to the ASCII driver, all others to the extended one; each
// side has its attribute, its font id and its own wish for Unicode codes.
// The drivers belong to the font manager, which attaches them (on install,
// or lazily on the first drawing or measuring call). Used from the thread
// that draws; takes no lock.
class ZUF_BASE_EXPORT UFontDescriptor
{
public:
    UFontDescriptor();
    UFontDescriptor(const UFontDescriptor& other) = default;
    UFontDescriptor& operator=(const UFontDescriptor& other) = default;
    virtual ~UFontDescriptor();

    // Sum of the characters' widths, largest height; (0, 0) for a null text.
    UFontGlyphDim GetStringDim(const char* text);
    UFontGlyphDim GetStringDim(const char* text, int bytes);
    UFontGlyphDim GetStringDim(const UString& text);
    UFontGlyphDim GetStringDim(const UString& text, int count);
    UFontGlyphDim GetCharDim(const char* ch);
    UFontGlyphDim GetCharDim(const char16_t* ch);
    const UFontGlyphGrids GetCharGlyph(const char* ch);
    const UFontGlyphGrids GetCharGlyph(const char16_t* ch);
    const UFontGlyphGrids GetCharOutLine(const char* ch);
    const UFontGlyphGrids GetCharOutLine(const char16_t* ch);
    // A text with size tags ("<SIZE=20>abc</SIZE>").
    UFontGlyphDim GetRichStringDim(const char* text);
    UFontGlyphDim GetRichStringDim(const char* text, int bytes);
    // Size of the text wrapped to maxWidth; the first two values are unused.
    void TryTextSize(int, int, int maxWidth, int maxHeight, const char* text, int lineGap, short& width,
                     short& height);
    UFontGlyphDim DrawString(UPointExport* receiver, int x, int y, const char* text);
    UFontGlyphDim DrawString(UPointExport* receiver, int x, int y, const UString& text);

    // The larger of the two drivers' values.
    int Ascent();
    int Descent();
    int LineHeight();
    int UnderlinePosition();
    int UnderlineThickness();
    int StrikeoutPosition();
    int StrikeoutThickness();
    int MaxGlyphHeight() const { return mMaxGlyphHeight; }
    void SetMaxGlyphHeight(int height) { mMaxGlyphHeight = height; }
    int MaxGlyphWidth();

    bool IsUnderline() const;
    bool IsStrikeout() const;
    bool IsOutLine() const;

    const UCharsetCodec* CharsetCodec() const;
    void GetFontAttribute(UFontAttribute& asc, UFontAttribute& ext) const;
    // Changes the attributes only; UpdateFontDriver installs them.
    void SetFontAttribute(const UFontAttribute& asc, const UFontAttribute& ext);
    void UpdateFontDriver();

private:
    friend class UFontManager;
    friend class UFTFontManager;
    friend class UFontDescriptorTestAccess;

    struct Side
    {
        UFontDriver* driver;
        char16_t code;
        bool unicode;
    };

    UFontDriver* AscFontDriver() { return mAscFontDriver != nullptr ? mAscFontDriver : InstalledAscDriver(); }
    UFontDriver* ExtFontDriver() { return mExtFontDriver != nullptr ? mExtFontDriver : InstalledExtDriver(); }
    UFontDriver* InstalledAscDriver();
    UFontDriver* InstalledExtDriver();
    int AscFontID() const { return m_ascFontID; }
    int ExtFontID() const { return m_extFontID; }
    void SetAscFontDriver(int id, UFontDriver* driver);
    void SetExtFontDriver(int id, UFontDriver* driver);
    void UseUnicodeForAsc(bool use) { mUseUnicodeForAsc = use; }
    void UseUnicodeForExt(bool use) { mUseUnicodeForExt = use; }
    void SetAscFontSize(int n);
    void SetExtFontSize(int n);
    int CharSize(unsigned code) const;
    void ModifyFontGlyphDim(UFontGlyphDim& dim) const;
    UFontGlyphDim DrawChar(UPointExport* receiver, int x, int y, const char* ch, int underlinePosition,
                           int underlineThickness, int strikeoutPosition, int strikeoutThickness);
    UFontGlyphDim DrawChar(UPointExport* receiver, int x, int y, const char16_t* ch, int underlinePosition,
                           int underlineThickness, int strikeoutPosition, int strikeoutThickness);

    // The driver and code of the character at p of multi-byte text.
    Side SideOf(const UCharsetCodec* codec, const char* p);
    Side SideOf(const UCharsetCodec* codec, const char* p, int length);
    Side SideOf(const char* p);
    // The same for one UTF-16 unit.
    Side SideOf(char16_t unit);
    // Dimension of one character's glyph, and with the outline increment.
    UFontGlyphDim GlyphDim(const Side& side);
    UFontGlyphDim MeasureChar(const Side& side);
    UFontGlyphDim MeasureUnits(const char16_t* units, int count);
    // The byte text up to end, or up to its terminator when end is null.
    UFontGlyphDim MeasureBytes(const char* text, const char* end);
    // The measuring cache, emptied first when the codec, a driver or a
    // driver's size changed since it was filled; null while a driver is
    // still to be attached.
    UCharDimCache* DimCache(const UCharsetCodec* codec);
    bool HasStyleBit(int bit) const;
    int LargerOfDrivers(int (UFontDriver::*metric)() const);

    UFontDriver* mAscFontDriver;
    UFontDriver* mExtFontDriver;
    const UCharsetCodec* mCodec;
    UFontAttribute mAscAttribute;
    UFontAttribute mExtAttribute;
    bool mUseUnicodeForAsc;
    bool mUseUnicodeForExt;
    int32_t mMaxGlyphHeight;
    int32_t m_ascFontID;
    int32_t m_extFontID;
    UCharDimCache mDimCache;
};
