#pragma once

// A format device whose measurements a test can work out by hand: every
// single-byte character is 10 units wide per point of the ASCII font, every
// multi-byte character 20 units per point of the extended font, and every
// run and character is CharHeight high. The bytes of a character cut off by
// the end of a run draw nothing and measure 0. Opening, choosing fonts and
// measuring can be made to fail.

#include "UFontAttribute.h"
#include "UGlobalCharsetCodec.h"
#include "UGlyphFormatDC.h"

#include <string>
#include <vector>

class FakeGlyphFormatDC : public UGlyphFormatDC
{
public:
    static constexpr int kAsciiUnit = 10;
    static constexpr int kExtUnit = 20;
    static constexpr int kCharHeight = 100;

    bool CreateDC() override
    {
        ++opens;
        return openSucceeds;
    }
    void RealseDC() override { ++releases; }
    bool SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont) override
    {
        fontsSet.push_back(ascFont.size);
        if (!fontSucceeds)
            return false;
        asciiSize = ascFont.size;
        extSize = extFont.size;
        return true;
    }
    bool UseAscFont() override { return true; }
    bool UseExtFont() override { return true; }
    bool ReturnCharSize(int& width, int& height) override
    {
        width = kAsciiUnit * asciiSize;
        height = kCharHeight;
        return measureSucceeds;
    }
    bool ReturnStringSize(const char* text, int length, long& width, long& height) override
    {
        ++measures;
        width = 0;
        for (int i = 0; i < length && text[i] != '\0';)
        {
            const int size = UGlobalCharsetCodec::Instance()->CharSize(text + i);
            if (i + size > length)
                break;
            width += size == 1 ? kAsciiUnit * asciiSize : kExtUnit * extSize;
            i += size < 1 ? 1 : size;
        }
        height = kCharHeight;
        if (!measureSucceeds)
            width = -1;
        return measureSucceeds;
    }

    bool openSucceeds = true;
    bool fontSucceeds = true;
    bool measureSucceeds = true;
    int asciiSize = 10;
    int extSize = 10;
    int opens = 0;
    int releases = 0;
    int measures = 0;
    std::vector<int> fontsSet;
};
