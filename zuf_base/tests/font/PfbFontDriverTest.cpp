// The split Type 1 driver on a folder of block files, against Python's GBK
// codec.

#include "UPfbFontDriver.h"

#include "CaptureLogOutput.h"
#include "FontTestSupport.h"
#include "UFreeTypeFontDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

class UPfbFontDriverTestAccess
{
public:
    // The file of the driver the last IndexOf chose; -1 for the base file.
    static int CurrentFile(const UPfbFontDriver& d)
    {
        // This value of mCurrIndex stands for the base file and is no slot of mBlocks, so it has
        // to be tested before the lookup below.
        if (d.mCurrIndex == static_cast<int>(UPfbFontDriver::N_MAX_DRIVER_NUM))
            return -1;
        // mCurrIndex is a position in mBlocks, not a file number. The number has to be read from
        // the entry, because blocks are opened in the order the codes ask for them.
        return d.mBlocks.at(static_cast<size_t>(d.mCurrIndex)).file;
    }
    static size_t OpenFiles(const UPfbFontDriver& d) { return d.mBlocks.size(); }
};

namespace
{
// The codes in these tests are GBK codes, and only this language sends them to the block files.
constexpr auto kChinese = static_cast<ULocale::LANGUAGE>(13);
constexpr auto kEnglish = static_cast<ULocale::LANGUAGE>(1);
constexpr auto kRussian = static_cast<ULocale::LANGUAGE>(7);

// A split font folder: the base files and the 94 block files, each a copy
// (a link) of one of the system's Type 1 files.
class SplitFolder
{
public:
    explicit SplitFolder(int blocks = 94)
    {
        Link("NimbusRoman-Regular.pfb", "GB-Song00.pfb");
        Link("NimbusSans-Regular.pfb", "PfbTimesRu_Regular.pfb");
        for (int k = 1; k <= blocks; ++k)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "GB-Song%.2d.pfb", k);
            // Odd numbers get the Roman face and even ones the Sans face, so neighbouring blocks
            // differ in their metrics. File numbers in the tests count from 0: file 0 is GB-Song01
            // (Roman), file 1 is GB-Song02 (Sans).
            Link(k % 2 != 0 ? "NimbusRoman-Regular.pfb" : "NimbusSans-Regular.pfb", name);
        }
    }
    std::string Path() const { return m_Dir.Path(); }

private:
    void Link(const char* source, const char* name)
    {
        std::filesystem::create_symlink(kType1Folder + source, m_Dir / name);
    }
    ScopedTempDir m_Dir;
};
} // namespace

TEST(PfbFontDriver, EveryGbkCodeGoesToItsFileAndGlyph)
{
    // Each entry of the listing is a hexadecimal code, the number of its file counted from 0, and
    // the glyph inside that file.
    const std::string listing = RunFontScript("gbk_split.py", {});
    ASSERT_FALSE(listing.empty());
    SplitFolder folder;
    UPfbFontDriver driver(folder.Path().c_str(), 12, kChinese);
    std::istringstream in(listing);
    int codes = 0;
    int wrong = 0;
    std::set<int> files;
    for (std::string code; in >> code;)
    {
        int file = 0;
        unsigned glyph = 0;
        in >> file >> glyph;
        files.insert(file);
        const char16_t value = static_cast<char16_t>(std::stoi(code, nullptr, 16));
        const unsigned got = driver.IndexOf(value);
        // CurrentFile reports the choice of the latest IndexOf, so it is read before the next code
        // is looked up.
        const int gotFile = UPfbFontDriverTestAccess::CurrentFile(driver);
        if (got != glyph || gotFile != file)
        {
            // Every mismatch is counted, but only the first nine are printed, so that a shift in
            // the numbering does not flood the output with thousands of failures.
            if (++wrong < 10)
                ADD_FAILURE() << code << ": file " << gotFile << " glyph " << got << ", want file " << file
                              << " glyph " << glyph;
        }
        ++codes;
    }
    EXPECT_EQ(wrong, 0);
    // Guards against a listing that breaks off early, which would otherwise pass with no mismatch.
    EXPECT_GT(codes, 20000);
    // Every file that holds a code was opened once.
    EXPECT_EQ(UPfbFontDriverTestAccess::OpenFiles(driver), files.size());
}

TEST(PfbFontDriver, UserDefinedAndEdgeCodesFollowTheSameNumbering)
{
    SplitFolder folder;
    UPfbFontDriver driver(folder.Path().c_str(), 12, kChinese);
    struct Case
    {
        char16_t code;
        int file;
        unsigned glyph;
    };
    // A lead byte has 190 trail bytes, 0x40 to 0xFE without 0x7F, and a file holds 256 glyphs.
    // 0xA180 is (0xA1 - 0x81) * 190 + 63 = 6143, which is file 23, glyph 255. The last code,
    // 0xFEFE, is 125 * 190 + 189 = 23939, file 93, glyph 131. 0x817E and 0x8180 get 62 and 63
    // because the gap at 0x7F takes no number.
    for (const Case& c : {Case{0xA180, 23, 255}, Case{0x8140, 0, 0}, Case{0xFEFE, 93, 131}, Case{0x8180, 0, 63},
                          Case{0x817E, 0, 62}})
    {
        EXPECT_EQ(driver.IndexOf(c.code), c.glyph) << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), c.file) << std::hex << static_cast<unsigned>(c.code);
    }
}

TEST(PfbFontDriver, OpenFileIsReusedAndMetricsFollowTheChosenFile)
{
    SplitFolder folder;
    UPfbFontDriver driver(folder.Path().c_str(), 20, kChinese);
    // The reference drivers use the same size, 20, as the split driver, so widths and heights can
    // be compared directly.
    UFreeTypeFontDriver roman((kType1Folder + "NimbusRoman-Regular.pfb").c_str(), 20);
    UFreeTypeFontDriver sans((kType1Folder + "NimbusSans-Regular.pfb").c_str(), 20);

    const unsigned a = driver.IndexOf('a');
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), -1);
    EXPECT_EQ(a, roman.IndexOf('a'));
    EXPECT_EQ(driver.GenerateGrids(a).width, roman.GenerateGrids(a).width);

    driver.IndexOf(0x8240); // file 0: GB-Song01, a Roman copy
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), 0);
    // 0x8340 is 2 * 190 = 380, and 380 - 256 = 124 puts it in the second file.
    const unsigned second = driver.IndexOf(0x8340); // file 1: GB-Song02, a Sans copy
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), 1);
    EXPECT_EQ(driver.GenerateGrids(second).width, sans.GenerateGrids(second).width);
    EXPECT_EQ(driver.Ascent(), sans.Ascent());
    EXPECT_EQ(driver.LineHeight(), sans.LineHeight());
    // Going back to a file that is already open must switch the metrics to it without adding an
    // entry, so two files stay open at the end.
    driver.IndexOf(0x8141);
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), 0);
    EXPECT_EQ(driver.Descent(), roman.Descent());
    EXPECT_EQ(UPfbFontDriverTestAccess::OpenFiles(driver), 2u);
    EXPECT_FALSE(driver.IsUseUnicode());
}

TEST(PfbFontDriver, OtherLanguagesShowTheBaseQuestionMark)
{
    SplitFolder folder;
    for (ULocale::LANGUAGE language : {kEnglish, kRussian})
    {
        UPfbFontDriver driver(folder.Path().c_str(), 12, language);
        // 0xB0A1 is a valid GBK code, yet without the Chinese language it is not looked up in a
        // block file. The answer 63 is the ASCII code of the question mark.
        EXPECT_EQ(driver.IndexOf(0xB0A1), 63u);
        EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), -1);
        EXPECT_EQ(UPfbFontDriverTestAccess::OpenFiles(driver), 0u);
    }
}

TEST(PfbFontDriver, MissingBlockFileGivesGlyphZeroAndTheBaseFile)
{
    // Only GB-Song01 exists here, so 0x8340, which belongs to GB-Song02, has no file to open.
    SplitFolder folder(1);
    ScopedCaptureLog log;
    UPfbFontDriver driver(folder.Path().c_str(), 12, kChinese);
    EXPECT_EQ(driver.IndexOf(0x8340), 0u);
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), -1);
    // The failed file leaves no entry behind.
    EXPECT_EQ(UPfbFontDriverTestAccess::OpenFiles(driver), 0u);
    EXPECT_EQ(log.AssertCount("error == 0"), 1);
    // A failed open does not spoil the driver: the next code still finds its own file. Glyph 0 is
    // also a valid answer here, so only the file number tells the two cases apart.
    EXPECT_EQ(driver.IndexOf(0x8140), 0u);
    EXPECT_EQ(UPfbFontDriverTestAccess::CurrentFile(driver), 0);
}
