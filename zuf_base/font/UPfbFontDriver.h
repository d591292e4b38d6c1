#pragma once

#include "UFontDriver.h"
#include "ULocale.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <deque>

class UFreeTypeFontDriver;

// A split Type 1 font: a folder with one base file for single-byte codes
// and, for GBK Chinese, the 23,940 double-byte codes spread over 94 files of
// 256 glyphs ("GB-Song01.pfb" to "GB-Song94.pfb"), opened only when the text
// uses them. The metrics are those of the file the last IndexOf chose.
class ZUF_BASE_EXPORT UPfbFontDriver : public UFontDriver
{
public:
    static const unsigned N_GBK_BLOCK_NUM = 126;
    static const unsigned N_GBK_FILE_NUM = 94;
    static const unsigned N_MAX_DRIVER_NUM = 95;

    UPfbFontDriver(const char* folder, long size, ULocale::LANGUAGE language);
    ~UPfbFontDriver() override;

    unsigned IndexOf(char16_t code) override;
    UFontGlyphGrids GenerateGrids(unsigned glyph) override;
    UFontGlyphDim MeasureGlyph(unsigned glyph) override;
    void RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int underlinePosition,
                     int underlineThickness, int strikeoutPosition, int strikeoutThickness) const override;
    void SetCharSize(int, int) override {}
    int LineHeight() const override;
    int Ascent() const override;
    int Descent() const override;
    int UnderlinePosition() const override { return 0; }
    int UnderlineThickness() const override { return 0; }
    int StrikeoutPosition() const override { return 0; }
    int StrikeoutThickness() const override { return 0; }
    bool IsUseUnicode() const override { return false; }

private:
    friend class UPfbFontDriverTestAccess;

    struct Block
    {
        int32_t file;
        UFreeTypeFontDriver* driver;
    };

    bool ConstructFontDriver(int file);
    static int GetGbkFontFileIndex(int code);
    static int GetIndexInFontFile(int file, int code);
    // The driver at mCurrIndex (null when there is none).
    UFreeTypeFontDriver* Current() const;

    UFreeTypeFontDriver* mAscFontDriver;
    std::deque<Block> mBlocks;
    // Queue position of every open file, -1 for a file not open: the block
    // of a code is found without walking the queue.
    int8_t mFilePosition[N_GBK_FILE_NUM];
    int32_t mCurrIndex;
    char mFontFolder[256];
    int32_t mSize;
    ULocale::LANGUAGE mLanguage;
};
