// The layout and image information files: reloading a list of layout files,
// and the process-wide holders of both files.

#include "UImageInfoFile.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UStringArray.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<std::string, std::string> Entries(UIniReader& reader)
{
    const UStringArray keys = reader.GetAllValue().GetKeySet();
    const UStringArray values = reader.GetAllValue().GetValueSet();
    std::map<std::string, std::string> entries;
    for (int i = 0; i < keys.size(); ++i)
        entries[keys[i]] = values[i];
    return entries;
}

// The holders are process-wide: a test that loads into one puts back the
// keys it held before.
class ScopedReaderContents
{
public:
    explicit ScopedReaderContents(UIniReader& reader) : m_Reader(reader), m_Saved(Entries(reader)) {}
    ~ScopedReaderContents()
    {
        m_Reader.GetAllValue().Clear();
        for (const auto& [key, value] : m_Saved)
            m_Reader.GetAllValue().SetKeyAndValue(key.c_str(), value.c_str());
    }
    ScopedReaderContents(const ScopedReaderContents&) = delete;
    ScopedReaderContents& operator=(const ScopedReaderContents&) = delete;

private:
    UIniReader& m_Reader;
    std::map<std::string, std::string> m_Saved;
};

UStringArray Paths(const std::vector<std::string>& paths)
{
    UStringArray array;
    for (const auto& p : paths)
        array.insert(UString(p.c_str()));
    return array;
}
} // namespace

// Each case reloads a parser that already holds Old=1 from a list of paths
// in the temporary folder ("-" marks a path used as written).
TEST(InfoFileTest, ReloadTakesTheListedFilesInOrder)
{
    const struct
    {
        const char* name;
        std::vector<std::string> files;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"two files set one key", {"first.ini", "second.ini"}, {{"Shared", "2"}, {"First", "11"}, {"Second", "22"}}},
        {"reversed", {"second.ini", "first.ini"}, {{"Shared", "1"}, {"First", "11"}, {"Second", "22"}}},
        {"first file missing", {"missing.ini", "second.ini"}, {{"Shared", "2"}, {"Second", "22"}}},
        {"short paths skipped", {"-", "-a", "second.ini"}, {{"Shared", "2"}, {"Second", "22"}}},
        {"bad file between", {"first.ini", "folder", "second.ini"},
         {{"Shared", "2"}, {"First", "11"}, {"Second", "22"}}},
        {"empty list", {}, {}},
    };
    ScopedTempDir dir;
    WriteWholeFile(dir / "old.ini", "[S]\nOld=1\n");
    WriteWholeFile(dir / "first.ini", "\xEF\xBB\xBF[A]\r\nShared=1\r\nFirst=11\r\n");
    WriteWholeFile(dir / "second.ini", "[B]\nShared=2\n[C]\nSecond=22\n");
    std::filesystem::create_directory(dir / "folder");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        for (const auto& f : c.files)
            paths.push_back(f[0] == '-' ? f.substr(1) : dir / f);
        ULayoutInfoFileParser parser;
        ASSERT_TRUE(parser.LoadIniFile((dir / "old.ini").c_str()));
        ScopedCaptureLog log;
        parser.ReLoadLayoutInfoFile(Paths(paths));
        EXPECT_EQ(Entries(parser), c.expected);
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(InfoFileTest, EmptyReloadLeavesEveryLookupEmptyWithoutReports)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "layout.ini", "[S]\nMachine_Physic_DPI=96\n");
    ULayoutInfoFileParser parser;
    ASSERT_TRUE(parser.LoadIniFile((dir / "layout.ini").c_str()));
    parser.ReLoadLayoutInfoFile(UStringArray());
    ScopedCaptureLog log;
    EXPECT_EQ(parser.GetKeyValue("Machine_Physic_DPI"), 0);
    EXPECT_EQ(parser.GetKeyValue("Machine_Physic_DPI", 5), 0);
    EXPECT_TRUE(parser.GetKeyValueStr("Machine_Physic_DPI").IsEmpty());
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(InfoFileTest, LayoutHolderIsOneAndAnswersThroughItsParser)
{
    ULayoutInfoFile* holder = ULayoutInfoFile::GetInstance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(ULayoutInfoFile::GetInstance(), holder);
    ScopedReaderContents restore(*holder->GetLayoutInfoFile());

    ScopedTempDir dir;
    WriteWholeFile(dir / "layout.ini", "\xEF\xBB\xBF[Machine]\r\nMachine_Physic_DPI=ScreenDPI\r\nScreenDPI=0x60\r\n"
                                       "AVIEncodeHighDefinitionBitRate=8000\r\nScale=1.25\r\n");
    WriteWholeFile(dir / "override.ini", "[Machine]\nAVIEncodeHighDefinitionBitRate=6000\n");
    holder->ReLoadLayoutInfoFile(Paths({dir / "missing.ini", dir / "layout.ini"}));
    ASSERT_TRUE(holder->LoadIniFile((dir / "override.ini").c_str()));

    ScopedCaptureLog log;
    EXPECT_EQ(holder->GetKeyValue("Machine_Physic_DPI"), 96);
    EXPECT_EQ(holder->GetKeyValue("AVIEncodeHighDefinitionBitRate", 1), 6000);
    EXPECT_EQ(holder->GetKeyValue("AVIEncodeLowDefinitionBitRate", 1), 1);
    EXPECT_EQ(holder->GetKeyValue(std::string("ScreenDPI"), std::string("d")), "0x60");
    EXPECT_STREQ(holder->GetKeyValueStr("ScreenDPI").CStr(), "0x60");
    EXPECT_FLOAT_EQ(holder->GetFloatKeyValue("Scale"), 1.25f);
    int value = 0;
    EXPECT_TRUE(holder->InquiryKeyValueIsExist("Machine_Physic_DPI", value));
    EXPECT_EQ(value, 96);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(holder->GetKeyValue("AVIEncodeLowDefinitionBitRate"), 0);
    EXPECT_EQ(log.AssertCount("result"), 1);
}

TEST(InfoFileTest, ImageNamesByKeyAndAMissingKeyReportedOnce)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "image.ini", "\xEF\xBB\xBF[Buttons]\r\nOK=res/btn_ok.png\r\n[Icons]\r\nLogo=res/logo.bmp\r\n");
    UImageInfoFileParser parser;
    ScopedCaptureLog log;
    EXPECT_TRUE(parser.GetImageName("OK").IsEmpty());
    EXPECT_EQ(log.AssertCount(), 0);

    ASSERT_TRUE(parser.LoadIniFile((dir / "image.ini").c_str()));
    EXPECT_STREQ(parser.GetImageName("OK").CStr(), "res/btn_ok.png");
    EXPECT_STREQ(parser.GetImageName("Logo").CStr(), "res/logo.bmp");
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_TRUE(parser.GetImageName("Cancel").IsEmpty());
    EXPECT_EQ(log.AssertCount("result"), 1);
}

TEST(InfoFileTest, ImageHolderIsOneAndAnswersThroughItsParser)
{
    UImageInfoFile* holder = UImageInfoFile::GetInstance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(UImageInfoFile::GetInstance(), holder);
    ScopedReaderContents restore(*holder->GetImageInfoFile());

    ScopedTempDir dir;
    WriteWholeFile(dir / "image.ini", "[Buttons]\nOK=res/btn_ok.png\n");
    EXPECT_FALSE(holder->LoadIniFile((dir / "missing.ini").c_str()));
    ASSERT_TRUE(holder->LoadIniFile((dir / "image.ini").c_str()));
    ScopedCaptureLog log;
    EXPECT_STREQ(holder->GetImageName("OK").CStr(), "res/btn_ok.png");
    EXPECT_TRUE(holder->GetImageName("Cancel").IsEmpty());
    EXPECT_EQ(log.AssertCount("result"), 1);
}
