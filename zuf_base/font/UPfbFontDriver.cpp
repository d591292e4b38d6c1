/*
 * Serves one font from several FreeType faces: a base file for codes below 256 and, for Chinese,
 * numbered files opened on first use. IndexOf does the routing: it picks the file of a code, opens
 * it if needed, records the choice in mCurrIndex and returns the glyph number within that file.
 * Drawing, measuring and the line metrics go to the face mCurrIndex selects, so they must come
 * after the IndexOf of their own character and before the next one.
 */
#include "UPfbFontDriver.h"

#include "UException.h"
#include "UFreeTypeFontDriver.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kChinese = 13;
constexpr int kRussian = 7;
// Selects the base file. Each file is queued at most once, so queue positions stay below 94 and
// cannot collide with this value.
constexpr int kBaseIndex = UPfbFontDriver::N_MAX_DRIVER_NUM;
constexpr unsigned kGlyphsPerFile = 256;
// 63 trail bytes from 0x40 to 0x7E plus 127 from 0x80 to 0xFE.
constexpr int kCodesPerLead = 190;
constexpr unsigned kFirstLead = 0x81;
// What a double-byte code shows when it has no glyph of its own.
constexpr unsigned kQuestionGlyph = 63;

// GBK ordinals: lead bytes 0x81..0xFE, trail bytes 0x40..0x7E and 0x80..0xFE.
constexpr int Ordinal(int code)
{
    // The last term closes the gap at 0x7F, so 0x817E gives 62 and 0x8180 gives 63. For 0xB0A1 the
    // result is 47 * 190 + 97 - 1 = 9026.
    const int trail = code & 0xFF;
    return (((code >> 8) & 0xFF) - static_cast<int>(kFirstLead)) * kCodesPerLead + (trail - 0x40) -
           (trail > 0x7F ? 1 : 0);
}

constexpr int CodeOfOrdinal(int ordinal)
{
    const int lead = static_cast<int>(kFirstLead) + ordinal / kCodesPerLead;
    int trail = 0x40 + ordinal % kCodesPerLead;
    // Steps over the unused trail byte 0x7F, which makes this the inverse of Ordinal: 63 gives
    // 0x8180.
    if (trail >= 0x7F)
        ++trail;
    return lead << 8 | trail;
}

constexpr int kLastOrdinal = static_cast<int>(UPfbFontDriver::N_GBK_BLOCK_NUM) * kCodesPerLead - 1;

// First and last code of every file.
constexpr std::array<std::array<int, 2>, UPfbFontDriver::N_GBK_FILE_NUM> MakeFileRanges()
{
    std::array<std::array<int, 2>, UPfbFontDriver::N_GBK_FILE_NUM> ranges{};
    for (unsigned k = 0; k < UPfbFontDriver::N_GBK_FILE_NUM; ++k)
    {
        const int first = static_cast<int>(k * kGlyphsPerFile);
        int last = first + static_cast<int>(kGlyphsPerFile) - 1;
        // The last file is only partly filled: it starts at ordinal 23808 and ends at 23939, which
        // is 132 glyphs.
        if (last > kLastOrdinal)
            last = kLastOrdinal;
        ranges[k] = {CodeOfOrdinal(first), CodeOfOrdinal(last)};
    }
    return ranges;
}

// The files of the first and the last code of every lead byte.
constexpr std::array<std::array<int, 2>, UPfbFontDriver::N_GBK_BLOCK_NUM> MakeLeadFiles()
{
    // A lead byte covers 190 codes, fewer than a file holds, so its codes lie in one file or in
    // two neighbours. Lead 0xB0 covers ordinals 8930 to 9119 and so has files 34 and 35.
    std::array<std::array<int, 2>, UPfbFontDriver::N_GBK_BLOCK_NUM> files{};
    for (unsigned b = 0; b < UPfbFontDriver::N_GBK_BLOCK_NUM; ++b)
        files[b] = {static_cast<int>(kCodesPerLead * b / kGlyphsPerFile),
                    static_cast<int>((kCodesPerLead * b + kCodesPerLead - 1) / kGlyphsPerFile)};
    return files;
}

constexpr auto CN_FontFile_GBKRange = MakeFileRanges();
constexpr auto GBK2FontFile = MakeLeadFiles();

static_assert(CN_FontFile_GBKRange[0][0] == 0x8140 && CN_FontFile_GBKRange[0][1] == 0x8282);
static_assert(CN_FontFile_GBKRange[93][0] == 0xFE7A && CN_FontFile_GBKRange[93][1] == 0xFEFE);

const char* BaseFileName(int language)
{
    if (language == kChinese)
        return "GB-Song00.pfb";
    if (language == kRussian)
        return "PfbTimesRu_Regular.pfb";
    if (language == 8 || language == 9 || language == 17)
        return "PfbTimesPo_Regular.pfb";
    return "PfbTimesEu_Regular.pfb";
}
} // namespace

UPfbFontDriver::UPfbFontDriver(const char* folder, long size, ULocale::LANGUAGE language)
    : mAscFontDriver(nullptr), mFilePosition{}, mCurrIndex(kBaseIndex), mFontFolder{}, mSize(static_cast<int32_t>(size)),
      mLanguage(language)
{
    // Zero would mean an open file at queue position 0, so the zeroed array has to be refilled.
    std::fill(std::begin(mFilePosition), std::end(mFilePosition), int8_t{-1});
    if (folder != nullptr)
        std::snprintf(mFontFolder, sizeof(mFontFolder), "%s", folder);
    const size_t length = std::strlen(mFontFolder);
    // The array was zeroed beforehand, so the text stays terminated after the slash is added. A
    // path that fills the buffer gets no slash, and a null or empty folder becomes "/".
    if ((length == 0 || mFontFolder[length - 1] != '/') && length + 1 < sizeof(mFontFolder))
        mFontFolder[length] = '/';
    const std::string base = std::string(mFontFolder) + BaseFileName(language);
    mAscFontDriver = new UFreeTypeFontDriver(base.c_str(), size);
    ZUF_ASSERT(mAscFontDriver);
}

UPfbFontDriver::~UPfbFontDriver()
{
    for (Block& block : mBlocks)
        delete block.driver;
    delete mAscFontDriver;
}

int UPfbFontDriver::GetGbkFontFileIndex(int code)
{
    const int lead = (code >> 8) & 0xFF;
    const int index = lead - static_cast<int>(kFirstLead);
    ZUF_ASSERT_MSG(index >= 0 && index < static_cast<int>(N_GBK_BLOCK_NUM), "index < N_GBK_BLOCK_NUM");
    if (index < 0 || index >= static_cast<int>(N_GBK_BLOCK_NUM))
        return -1;
    // The ranges decide between the two candidates: 0xB0A1 lies past the end of file 34 (0xB05D)
    // and inside file 35 (0xB05E to 0xB1A0). A code in neither, such as 0xFEFF, gives -1.
    for (int file : GBK2FontFile[index])
        if (code >= CN_FontFile_GBKRange[file][0] && code <= CN_FontFile_GBKRange[file][1])
            return file;
    return -1;
}

int UPfbFontDriver::GetIndexInFontFile(int file, int code)
{
    // For 0xB0A1 in file 35 this is 9026 - 35 * 256 = 66.
    return Ordinal(code) - file * static_cast<int>(kGlyphsPerFile);
}

bool UPfbFontDriver::ConstructFontDriver(int file)
{
    char name[sizeof(mFontFolder) + 32];
    // File numbers count from 0 but names from 01, so file 35 is "GB-Song36.pfb".
    std::snprintf(name, sizeof(name), "%sGB-Song%.2d.pfb", mFontFolder, file + 1);
    if (mBlocks.size() > N_GBK_FILE_NUM)
    {
        mFilePosition[mBlocks.front().file] = -1;
        delete mBlocks.front().driver;
        mBlocks.pop_front();
        // Positions are offsets from the front of the queue, so removing the front block moves
        // each remaining one down by one.
        for (const Block& block : mBlocks)
            --mFilePosition[block.file];
    }
    auto* driver = new UFreeTypeFontDriver(name, mSize);
    if (!driver->IsValid())
    {
        delete driver;
        // The failed file stays marked as not open, so the next code that needs it tries again.
        // Until then IndexOf answers glyph 0, drawn from the base file.
        mCurrIndex = kBaseIndex;
        return false;
    }
    mBlocks.push_back(Block{file, driver});
    mCurrIndex = static_cast<int32_t>(mBlocks.size()) - 1;
    mFilePosition[file] = static_cast<int8_t>(mCurrIndex);
    return true;
}

unsigned UPfbFontDriver::IndexOf(char16_t code)
{
    if (code < 256)
    {
        // Must be reset here, since the previous character may have left a double-byte file
        // selected.
        mCurrIndex = kBaseIndex;
        return mAscFontDriver != nullptr ? mAscFontDriver->IndexOf(code) : 0;
    }
    ZUF_ASSERT_MSG(code >= 0x8140 && code <= 0xFEFE,
                   "(gbk_index >= 0 && gbk_index <= 0xFF) || (gbk_index >= 0x8140 && gbk_index < 0xFEFF)");
    const int file = mLanguage == kChinese ? GetGbkFontFileIndex(code) : -1;
    if (file < 0)
    {
        // Outside Chinese, and for codes no file holds, the base file's
        // question mark stands in.
        mCurrIndex = kBaseIndex;
        return kQuestionGlyph;
    }
    if (mFilePosition[file] >= 0)
        mCurrIndex = mFilePosition[file];
    else if (!ConstructFontDriver(file))
        return 0;
    return static_cast<unsigned>(GetIndexInFontFile(file, code));
}

UFreeTypeFontDriver* UPfbFontDriver::Current() const
{
    ZUF_ASSERT_MSG(mCurrIndex >= 0 && mCurrIndex <= static_cast<int>(N_MAX_DRIVER_NUM),
                   "mCurrIndex>=0 && mCurrIndex<=N_MAX_DRIVER_NUM");
    // kBaseIndex is past the end of the queue, so it falls through to the base file.
    if (mCurrIndex >= 0 && static_cast<size_t>(mCurrIndex) < mBlocks.size())
        return mBlocks[static_cast<size_t>(mCurrIndex)].driver;
    return mAscFontDriver;
}

UFontGlyphGrids UPfbFontDriver::GenerateGrids(unsigned glyph)
{
    ZUF_ASSERT_MSG(glyph <= 255, "idx<256");
    UFontDriver* driver = Current();
    return driver != nullptr ? driver->GenerateGrids(glyph) : UFontGlyphGrids();
}

UFontGlyphDim UPfbFontDriver::MeasureGlyph(unsigned glyph)
{
    ZUF_ASSERT_MSG(glyph <= 255, "idx<256");
    // Every file of the font is a FreeType face: its quick path is inlined.
    UFreeTypeFontDriver* driver = Current();
    return driver != nullptr ? driver->UFreeTypeFontDriver::MeasureGlyph(glyph) : UFontGlyphDim();
}

void UPfbFontDriver::RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int a, int b, int c,
                                 int d) const
{
    // The grids are handed to the face selected now, which has to be the one that generated them.
    if (UFontDriver* driver = Current())
        driver->RenderGrids(receiver, x, y, grids, a, b, c, d);
}

int UPfbFontDriver::LineHeight() const
{
    const UFontDriver* driver = Current();
    return driver != nullptr ? driver->LineHeight() : 0;
}

int UPfbFontDriver::Ascent() const
{
    const UFontDriver* driver = Current();
    return driver != nullptr ? driver->Ascent() : 0;
}

int UPfbFontDriver::Descent() const
{
    const UFontDriver* driver = Current();
    return driver != nullptr ? driver->Descent() : 0;
}
