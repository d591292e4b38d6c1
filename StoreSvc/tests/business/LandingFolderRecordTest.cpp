// The record of the landing folder last used, and what a start does with
// it: a landing folder changed while the service was not running gives its
// waiting files to the one configured now, and the new one is recorded only
// once they are there.

#include "FileTestSupport.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
class LandingFolderRecordTest : public ::testing::Test
{
protected:
    void Put(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteWholeFile(path, bytes);
    }

    ScopedTempDir m_Root;
    std::string m_File = m_Root / ULandingFolderRecord::kFileName;
    ULandingFolderRecord m_Record{m_File};
    std::string m_Old = m_Root / "old/landing";
    std::string m_New = m_Root / "new/landing";
};

TEST_F(LandingFolderRecordTest, ReadsTheKeyOfItsSectionOnly)
{
    EXPECT_EQ(m_Record.Read(), "") << "no file";
    const struct
    {
        const char* text;
        const char* folder;
    } cases[] = {
        {"[LandingFolder]\nLastUsed=/data/landing\n", "/data/landing"},
        {"\xEF\xBB\xBF[LandingFolder]\r\nLastUsed = /data/with space \r\n", "/data/with space"},
        {"[Other]\nLastUsed=/not/this\n[LandingFolder]\nOther=1\nLastUsed=/data/b\n", "/data/b"},
        {"[Other]\nLastUsed=/not/this\n", ""},
        {"LastUsed=/outside/any/section\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        WriteWholeFile(m_File, c.text);
        EXPECT_EQ(m_Record.Read(), c.folder) << c.text;
    }
}

TEST_F(LandingFolderRecordTest, WritesWhatItReadsAndRefusesWhatALineCannotHold)
{
    ASSERT_TRUE(m_Record.Write("/data/landing"));
    EXPECT_EQ(m_Record.Read(), "/data/landing");
    EXPECT_EQ(ReadWholeFile(m_File), "[LandingFolder]\nLastUsed=/data/landing\n");
    for (const char* bad : {"", "/a\nLastUsed=/b", "/a\r", " /padded"})
    {
        EXPECT_FALSE(m_Record.Write(bad)) << bad;
        EXPECT_EQ(m_Record.Read(), "/data/landing") << bad;
    }
    EXPECT_FALSE(ULandingFolderRecord(m_Root / "no/such/folder/state.ini").Write("/data/landing"));
}

// The files waiting in the old folder go to the new one, which is made;
// a partial file of a cut reception goes; the emptied old folder goes; the
// new folder is recorded.
TEST_F(LandingFolderRecordTest, AChangedFolderGivesItsFilesToTheNewOne)
{
    ASSERT_TRUE(m_Record.Write(m_Old));
    Put(m_Old + "/00000001_1.2.3.dcm", "first");
    Put(m_Old + "/00000002_1.2.4.dcm", "second");
    // A reception the end of the run cut short, never answered.
    Put(m_Old + "/.incoming/00000003_1.2.9.dcm.part", "cut sh");
    EXPECT_EQ(m_Record.TakeOver(m_New), 2);
    EXPECT_EQ(FilesBelow(m_New), (std::vector<std::string>{"00000001_1.2.3.dcm", "00000002_1.2.4.dcm"}));
    EXPECT_EQ(ReadWholeFile(m_New + "/00000001_1.2.3.dcm"), "first");
    EXPECT_EQ(ReadWholeFile(m_New + "/00000002_1.2.4.dcm"), "second");
    EXPECT_FALSE(std::filesystem::exists(m_Old));
    EXPECT_EQ(m_Record.Read(), m_New);

    // The next start with the same folder moves nothing.
    Put(m_New + "/00000003_1.2.5.dcm", "third");
    EXPECT_EQ(m_Record.TakeOver(m_New), 0);
    EXPECT_EQ(FilesBelow(m_New).size(), 3u);
    EXPECT_EQ(m_Record.Read(), m_New);
}

// A name the new folder holds already is not replaced.
TEST_F(LandingFolderRecordTest, AFileOfTheNewFolderIsNotReplaced)
{
    ASSERT_TRUE(m_Record.Write(m_Old));
    Put(m_Old + "/a.dcm", "old");
    Put(m_New + "/a.dcm", "new");
    EXPECT_EQ(m_Record.TakeOver(m_New), 1);
    EXPECT_EQ(ReadWholeFile(m_New + "/a.dcm"), "new");
    EXPECT_EQ(ReadWholeFile(m_New + "/a-1.dcm"), "old");
}

TEST_F(LandingFolderRecordTest, NothingMovesWithoutARecordOrAConfiguredFolder)
{
    // The first start: nothing recorded, the folder is.
    Put(m_Old + "/a.dcm", "waits");
    EXPECT_EQ(m_Record.TakeOver(m_New), 0);
    EXPECT_EQ(m_Record.Read(), m_New);
    EXPECT_EQ(ReadWholeFile(m_Old + "/a.dcm"), "waits");

    // No folder configured: the old folder keeps its files and stays
    // recorded for a later start that names one.
    ASSERT_TRUE(m_Record.Write(m_Old));
    EXPECT_EQ(m_Record.TakeOver(""), 0);
    EXPECT_EQ(m_Record.Read(), m_Old);
    EXPECT_EQ(ReadWholeFile(m_Old + "/a.dcm"), "waits");

    // A recorded folder that has gone is no reason to keep the record.
    ASSERT_TRUE(m_Record.Write(m_Root / "gone"));
    EXPECT_EQ(m_Record.TakeOver(m_New), 0);
    EXPECT_EQ(m_Record.Read(), m_New);
}

// The same folder reached by another path is no change.
TEST_F(LandingFolderRecordTest, TheSameFolderByAnotherPathIsNoChange)
{
    std::filesystem::create_directories(m_New);
    Put(m_New + "/a.dcm", "stays");
    const std::string other = m_Root / "new/../new/landing";
    ASSERT_TRUE(m_Record.Write(other));
    EXPECT_EQ(m_Record.TakeOver(m_New), 0);
    EXPECT_EQ(ReadWholeFile(m_New + "/a.dcm"), "stays");
    EXPECT_TRUE(std::filesystem::exists(m_New));
}
} // namespace
