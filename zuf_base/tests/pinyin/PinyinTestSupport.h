#pragma once

// A small pinyin installation in a temporary module root: the syllable table
// and the pinyin database that the base library's configuration names. Both
// are made by the tests; an installation may lack either location or file.

#include "UPinYinTool.h"
#include "UShengMuCompare.h"
#include "UStringArray.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Syllables enough for the characters of the test database and the cutting
// cases.
inline std::vector<std::string> TestSyllables()
{
    return {"a",   "ai",  "an",   "cha", "chai", "chang", "ci",  "guo", "hang", "he",  "hu",   "huo",  "li",
            "san", "xi",  "xian", "xing", "zao", "zha",  "zhang", "zhao", "zhe", "zhong", "zhuo"};
}

struct HanziRow
{
    char16_t code;
    const char* pinyin;
    const char* letters;
};

// GBK bytes of the characters below, for building texts.
namespace gbk
{
inline constexpr const char* kZhong = "\xD6\xD0"; // U+4E2D zhong
inline constexpr const char* kGuo = "\xB9\xFA";   // U+56FD guo
inline constexpr const char* kChang = "\xB3\xA4"; // U+957F chang / zhang
inline constexpr const char* kXing = "\xD0\xD0";  // U+884C xing / hang
inline constexpr const char* kZhang = "\xD5\xC5"; // U+5F20 zhang
inline constexpr const char* kSan = "\xC8\xFD";   // U+4E09 san
inline constexpr const char* kLi = "\xC0\xEE";    // U+674E li
inline constexpr const char* kHe = "\xBA\xCD";    // U+548C he / huo / hu
inline constexpr const char* kZhe = "\xD7\xC5";   // U+7740 zhe / zhao / zhuo
inline constexpr const char* kCha = "\xB2\xEE";   // U+5DEE cha / chai / ci
inline constexpr const char* kWu = "\xCE\xDE";    // U+65E0 a row with empty columns
inline constexpr const char* kFeng = "\xB7\xE1";  // U+4E30 no row
} // namespace gbk

inline std::vector<HanziRow> TestHanzi()
{
    return {
        {0x4E2D, "zhong", "z"},
        {0x56FD, "guo", "g"},
        {0x957F, "chang zhang", "c z"},
        {0x884C, "xing hang", "x"}, // one letter for two readings
        {0x5F20, "zhang", "z"},
        {0x4E09, "san", "s"},
        {0x674E, "li", "l"},
        {0x548C, "he huo hu", "h h h"},
        {0x7740, "zhe zhao zhuo", "z z z"},
        {0x5DEE, "cha chai ci", "c c c"},
        {0x65E0, "", ""},
    };
}

class PinyinInstallation
{
public:
    struct Options
    {
        bool syllableLocation = true;
        bool syllableFile = true;
        bool databaseLocation = true;
        bool databaseFile = true;
    };

    explicit PinyinInstallation(const Options& options)
    {
        std::filesystem::create_directories(DataDir());
        std::string envconfig = "[CONFIG]\n";
        if (options.syllableLocation)
            envconfig += "PYTABLE_PATH=%ZufBaseDataDir%/pytable.bin\n";
        if (options.databaseLocation)
            envconfig += "HZ2PYTABLE_PATH=%ZufBaseDataDir%/hz2py.db\n";
        WriteWholeFile(DataDir() + "/envconfig.ini", envconfig);
        if (options.syllableFile)
            WriteSyllableTable(TestSyllables());
        if (options.databaseFile)
            MakeDatabase(TestHanzi());
        UString root(m_Dir.Path().c_str());
        UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(root);
    }
    PinyinInstallation() : PinyinInstallation(Options()) {}

    std::string DataDir() const { return m_Dir / "platform/zuf_base/data"; }
    std::string SyllableFile() const { return DataDir() + "/pytable.bin"; }
    std::string DatabaseFile() const { return DataDir() + "/hz2py.db"; }
    std::string Folder() const { return m_Dir.Path(); }

    // 409 records of 7 zero-padded bytes in ascending order; the list is
    // padded with its last syllable.
    void WriteSyllableTable(std::vector<std::string> syllables) const
    {
        std::sort(syllables.begin(), syllables.end());
        std::string bytes;
        for (int i = 0; i < UShengMuCompare::SMTABLE_LEN; ++i)
        {
            std::string record = syllables[std::min<size_t>(i, syllables.size() - 1)];
            record.resize(UShengMuCompare::SMTABLE_ENTRY_LEN, '\0');
            bytes += record;
        }
        WriteWholeFile(SyllableFile(), bytes);
    }

    // The table Uni2Pinyin, written by the sqlite3 program.
    void MakeDatabase(const std::vector<HanziRow>& rows) const
    {
        std::string sql = "CREATE TABLE Uni2Pinyin(CODEHEX INTEGER PRIMARY KEY, PINYIN TEXT, LETTERS TEXT);";
        for (const auto& row : rows)
            sql += "INSERT INTO Uni2Pinyin VALUES(" + std::to_string(static_cast<int>(row.code)) + ",'" +
                   row.pinyin + "','" + row.letters + "');";
        ASSERT_EQ(RunProgram({"sqlite3", DatabaseFile(), sql}), 0);
    }

private:
    ScopedTempDir m_Dir;
};

// The pinyin tool, the syllable table and the base library's configuration
// as a new process has them.
inline void RestorePinyinState()
{
    UPinYinTool::ResetForTesting();
    UShengMuCompare::ResetForTesting();
    UZufBaseConfigManager::ReleaseResource();
    UString none;
    UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(none);
    UStringArray noNames;
    UStringArray noValues;
    UZufBaseDataExchangeCenter::Instance()->SetEnvironmentMacrosConfig(noNames, noValues);
}

// The configuration, the syllable table, the pinyin tool and the code page
// are process-wide: every pinyin test starts and ends without them.
class PinyinTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore() { RestorePinyinState(); }

    ScopedGbkCodePage m_CodePage;
};
