#pragma once

// Helpers of the RTF tests: a file that keeps what is written to it in
// memory (and can run out of room), and a reader of hexadecimal digits.

#include "UFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Collects writes in memory; once `limit` bytes are reached a write takes
// only what still fits, as a full disk does.
class MemoryFile : public UFile
{
public:
    explicit MemoryFile(size_t limit = SIZE_MAX) : m_Limit(limit) {}

    int32_t Write(unsigned char* buffer, int32_t count) override
    {
        writes.push_back(count);
        size_t take = size_t(count);
        if (data.size() + take > m_Limit)
            take = m_Limit - data.size();
        data.append(reinterpret_cast<const char*>(buffer), take);
        return int32_t(take);
    }

    std::string data;
    std::vector<int32_t> writes;

private:
    size_t m_Limit;
};

// Peak signal-to-noise ratio in decibels of b against a (99 for equal bytes).
inline double Psnr(const unsigned char* a, const unsigned char* b, size_t count)
{
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += (double(a[i]) - double(b[i])) * (double(a[i]) - double(b[i]));
    return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * double(count) / sum);
}

// The bytes of a text of hexadecimal digit pairs; empty when a character is
// no hexadecimal digit or the count is odd.
inline std::vector<unsigned char> FromHex(const std::string& digits)
{
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes;
    if (digits.size() % 2 != 0)
        return bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const int high = value(digits[i]);
        const int low = value(digits[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return bytes;
}

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UFontAttribute.h"
#include "UParagraphGlyph.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

inline UFontAttribute RtfFont(const std::string& name = "Myriad Pro", int32_t size = 10)
{
    return UFontAttribute(name, size, false, false, false, false, false);
}

// A left-aligned paragraph without indents holding one text run.
inline UTextGlyph* AddTextParagraph(UGlyphContainer* parent, const std::string& text,
                                    const UFontAttribute& font = RtfFont())
{
    auto* paragraph = new UParagraphGlyph(parent, 0, 0, 0, 0, 0, 0);
    auto* run = new UTextGlyph(paragraph, font);
    run->SetText(text);
    return run;
}

// True when every group that opens also closes, and none closes first;
// escaped braces and the contents of "\'hh" escapes do not count.
inline bool BalancedGroups(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i)
    {
        if (rtf[i] == '\\')
        {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// What unrtf makes of the file as HTML. The reader is tolerant and always
// ends well, so the checks look at what it wrote: it names undefined fonts
// in comments.
inline std::string UnrtfHtml(const std::string& path)
{
    std::string html;
    // Without picture files, which it would write into the working folder.
    EXPECT_EQ(RunProgram({"unrtf", "--nopict", "--html", path}, html), 0) << path;
    return html;
}

// The checks every written file passes: one group, and unrtf reads it
// without meeting an undefined font.
inline void ExpectReadableRtf(const std::string& path)
{
    const std::string content = ReadWholeFile(path);
    EXPECT_TRUE(BalancedGroups(content)) << path;
    EXPECT_EQ(content.rfind("{\\rtf1", 0), 0u) << path;
    const std::string html = UnrtfHtml(path);
    EXPECT_NE(html.find("<body"), std::string::npos) << path;
    EXPECT_EQ(html.find("invalid font"), std::string::npos) << path << "\n" << html;
}
