// The record of the landing folder last used and its received folder, and
// what a start does with it: a landing folder (or its received folder)
// changed while the service was not running gives its received files to the
// received folder of the one configured now, and the new ones are recorded
// only once they are there.

#include "FileTestSupport.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderRecord.h"
#include "UReceivedFolder.h"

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
    std::string m_OldReceived = UReceivedFolder::For(m_Old, m_Root / "db");
    std::string m_NewReceived = UReceivedFolder::For(m_New, m_Root / "db");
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
    ASSERT_TRUE(m_Record.Write("/data/landing", "/db/.received/landing-1", {"/db/.received/a-2", "/db/.received/b-3"}));
    const ULandingFolderRecord::Recorded recorded = m_Record.ReadAll();
    EXPECT_EQ(recorded.landing, "/data/landing");
    EXPECT_EQ(recorded.received, "/db/.received/landing-1");
    EXPECT_EQ(recorded.former, (std::vector<std::string>{"/db/.received/a-2", "/db/.received/b-3"}));
    for (const char* bad : {"", "/a\nLastUsed=/b", "/a\r", " /padded"})
    {
        EXPECT_FALSE(m_Record.Write(bad)) << bad;
        EXPECT_FALSE(m_Record.Write("/data/landing", bad[0] == '\0' ? "/x\n" : bad)) << bad;
        EXPECT_FALSE(m_Record.Write("/data/landing", "/db/r", {bad})) << bad;
        EXPECT_EQ(m_Record.Read(), "/data/landing") << bad;
        EXPECT_EQ(m_Record.ReadAll().received, "/db/.received/landing-1") << bad;
    }
    EXPECT_FALSE(ULandingFolderRecord(m_Root / "no/such/folder/state.ini").Write("/data/landing"));
}

// A landing folder of a build before received folders (only "LastUsed"
// recorded), or one changed while the service was stopped: its waiting
// files go into the received folder of now, which is made, and so do those
// of its ".filing" (to be filed again); a partial file of a cut reception
// goes; the emptied old folder goes; the new folders are recorded.
TEST_F(LandingFolderRecordTest, AChangedLandingFolderGivesItsFilesToTheReceivedFolderOfNow)
{
    ASSERT_TRUE(m_Record.Write(m_Old));
    Put(m_Old + "/00000001_1.2.3.dcm", "first");
    Put(m_Old + "/00000002_1.2.4.dcm", "second");
    Put(m_Old + "/.filing/00000004_1.2.6.dcm", "cut short once");
    // A reception the end of the run cut short, never answered.
    Put(m_Old + "/.incoming/00000003_1.2.9.dcm.part", "cut sh");
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 3);
    EXPECT_EQ(FilesBelow(m_NewReceived), (std::vector<std::string>{".filing/00000004_1.2.6.dcm", "00000001_1.2.3.dcm",
                                                                   "00000002_1.2.4.dcm"}));
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/00000001_1.2.3.dcm"), "first");
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/00000002_1.2.4.dcm"), "second");
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/.filing/00000004_1.2.6.dcm"), "cut short once");
    EXPECT_FALSE(std::filesystem::exists(m_Old));
    EXPECT_EQ(ReadWholeFile(m_File), "[LandingFolder]\nLastUsed=" + m_New + "\nReceived=" + m_NewReceived + "\n");

    // The next start with the same folders moves nothing.
    Put(m_NewReceived + "/00000003_1.2.5.dcm", "third");
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 0);
    EXPECT_EQ(FilesBelow(m_NewReceived).size(), 4u);
    EXPECT_EQ(m_Record.Read(), m_New);
}

// The received folder of a landing folder changed while the service was
// stopped gives its files to the one of now: those that wait, those whose
// filing was cut short once (to be filed again), and those cut short twice
// set aside beside the landing folder it served; it goes with its note.
TEST_F(LandingFolderRecordTest, AChangedReceivedFolderGivesItsFilesToTheOneOfNow)
{
    std::filesystem::create_directories(m_Old);
    Put(m_OldReceived + "/" + UReceivedFolder::kNoteName, m_Old + "\n");
    Put(m_OldReceived + "/00000001_1.2.3.dcm", "waiting");
    Put(m_OldReceived + "/.filing/00000002_1.2.4.dcm", "cut short once");
    Put(m_OldReceived + "/.filing-again/00000005_1.2.7.dcm", "cut short twice");
    Put(m_OldReceived + "/.incoming/objectAbCdEf", "never answered");
    ASSERT_TRUE(m_Record.Write(m_Old, m_OldReceived));
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 2);
    EXPECT_EQ(FilesBelow(m_NewReceived),
              (std::vector<std::string>{".filing/00000002_1.2.4.dcm", "00000001_1.2.3.dcm"}));
    EXPECT_EQ(ReadWholeFile(m_Root / "old/Rejected/00000005_1.2.7.dcm"), "cut short twice");
    EXPECT_FALSE(std::filesystem::exists(m_OldReceived));
    EXPECT_FALSE(std::filesystem::exists(m_Old)) << "the empty old landing folder goes too";
    EXPECT_EQ(m_Record.ReadAll().received, m_NewReceived);
    EXPECT_EQ(m_Record.ReadAll().former, std::vector<std::string>{});
}

// A received folder another running program holds keeps its files and stays
// recorded, as a former one, for a later start; once it is free, that
// start takes them.
TEST_F(LandingFolderRecordTest, AReceivedFolderAnotherProgramHoldsStaysRecordedUntilItIsFree)
{
    Put(m_OldReceived + "/" + UReceivedFolder::kNoteName, m_Old + "\n");
    Put(m_OldReceived + "/00000001_1.2.3.dcm", "theirs");
    ASSERT_TRUE(m_Record.Write(m_Old, m_OldReceived));
    {
        ULandingFolderHold other;
        ASSERT_EQ(other.Take(m_OldReceived), ULandingFolderHold::Outcome::kHeld);
        EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 0);
        EXPECT_EQ(ReadWholeFile(m_OldReceived + "/00000001_1.2.3.dcm"), "theirs");
        EXPECT_EQ(m_Record.ReadAll().former, std::vector<std::string>{m_OldReceived});
        EXPECT_EQ(m_Record.ReadAll().received, m_NewReceived);
    }
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 1);
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/00000001_1.2.3.dcm"), "theirs");
    EXPECT_EQ(m_Record.ReadAll().former, std::vector<std::string>{});
}

// A name the new folder holds already is not replaced.
TEST_F(LandingFolderRecordTest, AFileOfTheNewFolderIsNotReplaced)
{
    ASSERT_TRUE(m_Record.Write(m_Old));
    Put(m_Old + "/a.dcm", "old");
    Put(m_NewReceived + "/a.dcm", "new");
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 1);
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/a.dcm"), "new");
    EXPECT_EQ(ReadWholeFile(m_NewReceived + "/a-1.dcm"), "old");
}

TEST_F(LandingFolderRecordTest, NothingMovesWithoutARecordOrAConfiguredFolder)
{
    // The first start: nothing recorded, the folder is.
    Put(m_Old + "/a.dcm", "waits");
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 0);
    EXPECT_EQ(m_Record.Read(), m_New);
    EXPECT_EQ(ReadWholeFile(m_Old + "/a.dcm"), "waits");

    // No folder configured: the old folder keeps its files and stays
    // recorded for a later start that names one.
    ASSERT_TRUE(m_Record.Write(m_Old));
    EXPECT_EQ(m_Record.TakeOver("", ""), 0);
    EXPECT_EQ(m_Record.Read(), m_Old);
    EXPECT_EQ(ReadWholeFile(m_Old + "/a.dcm"), "waits");

    // A recorded folder that has gone is no reason to keep the record.
    ASSERT_TRUE(m_Record.Write(m_Root / "gone", m_Root / "gone-received"));
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 0);
    EXPECT_EQ(m_Record.Read(), m_New);
    EXPECT_EQ(m_Record.ReadAll().former, std::vector<std::string>{});
}

// The same folder reached by another path is no change.
TEST_F(LandingFolderRecordTest, TheSameFolderByAnotherPathIsNoChange)
{
    std::filesystem::create_directories(m_New);
    Put(m_New + "/a.dcm", "stays");
    const std::string other = m_Root / "new/../new/landing";
    ASSERT_TRUE(m_Record.Write(other));
    EXPECT_EQ(m_Record.TakeOver(m_New, m_NewReceived), 0);
    EXPECT_EQ(ReadWholeFile(m_New + "/a.dcm"), "stays");
    EXPECT_TRUE(std::filesystem::exists(m_New));
}
} // namespace
