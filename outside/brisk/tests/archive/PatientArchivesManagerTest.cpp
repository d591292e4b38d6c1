/*
 * Checks how the archive's folder is configured, how archives are handed out and given back, and
 * that what lands on disk stays below that folder. A scoped object sets the configured folder, and
 * archives requested without a folder of their own take it from there. The manager tests borrow
 * pointers and pair them with ReleaseArchive: counted for the shared host archive, one to one for
 * opened archives. The path tests mostly make archives directly and compare the folder they report
 * with the files and rows that result.
 */
#include "ArchiveTestSupport.h"
#include "UInfoHandlerStrategy.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPatientArchivesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

TEST(PatientArchivesConfigure, DatabaseFolderIsTakenWhenMadeAndAgainOnRequest)
{
    // Both folders are declared before the configuration objects that name them, so they outlive
    // those objects: locals are destroyed in reverse order.
    TempFolder first;
    TempFolder second;
    {
        ScopedPatientDBConfig config(first.Path().c_str());
        UPatientArchivesConfigure own;
        EXPECT_STREQ(own.GetPatientDBPath(), first.Path().c_str());
        // This raw pointer is held across InitConfigInfo below, so the reload may neither free nor
        // overwrite the text it points to.
        const char* earlier = own.GetPatientDBPath();
        {
            ScopedPatientDBConfig changed(second.Path().c_str());
            EXPECT_STREQ(own.GetPatientDBPath(), first.Path().c_str());
            own.InitConfigInfo();
            EXPECT_STREQ(own.GetPatientDBPath(), second.Path().c_str());
            // A text handed out before the change is still readable.
            EXPECT_STREQ(earlier, first.Path().c_str());
        }
    }
    ScopedPatientDBConfig none(nullptr);
    UPatientArchivesConfigure unset;
    EXPECT_STREQ(unset.GetPatientDBPath(), "");
}

TEST(PatientArchivesConfigure, MacAddressAndLanguageAreKept)
{
    UPatientArchivesConfigure own;
    EXPECT_EQ(own.GetMacAddr(), "");
    EXPECT_FALSE(own.IsChineseEnv());
    own.SetMacAddr("001A2B3C4D5E");
    own.SetChineseEnv(true);
    EXPECT_EQ(own.GetMacAddr(), "001A2B3C4D5E");
    EXPECT_TRUE(own.IsChineseEnv());
    // Null clears the address, so the getter then returns an empty text and not the previous
    // value.
    own.SetMacAddr(nullptr);
    EXPECT_EQ(own.GetMacAddr(), "");
}

TEST(PatientArchivesManager, HostArchiveIsSharedUntilItsLastHolderGivesItBack)
{
    TempFolder folder;
    ScopedPatientDBConfig config(folder.Path().c_str());
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* host = manager->GetHostArchive(UDefaultInfoHandlerStartegy::m_pStrategy);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetDBFolder(), folder.Path());
    // The second request returns the same object and adds a hold, so two ReleaseArchive calls are
    // due: the first leaves the archive usable, the second lets the next request make a new one.
    UPatientArchives* again = manager->GetHostArchive(UDefaultInfoHandlerStartegy::m_pStrategy);
    EXPECT_EQ(again, host);
    manager->ReleaseArchive(again);
    // Still held once: still usable.
    UPatientInfo info = MakePatientInfo("P1", "1", "1.1");
    EXPECT_TRUE(host->SavePatientInfo(info, nullptr, UDefaultInfoHandlerStartegy::m_pStrategy));
    manager->ReleaseArchive(host);

    // The next host archive is made over the folder configured now.
    TempFolder moved;
    ScopedPatientDBConfig changed(moved.Path().c_str());
    UPatientArchives* next = manager->GetHostArchive(nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetDBFolder(), moved.Path());
    // Index 0 means not found. P1 was saved in the first folder's database, so finding it here
    // would mean that the old archive was still being served.
    EXPECT_EQ(next->GetPatientIndexByID("P1"), 0);
    manager->ReleaseArchive(next);
}

TEST(PatientArchivesManager, OpenedArchivesAreTheCallersOwn)
{
    TempFolder folder;
    ScopedPatientDBConfig config(folder.Path().c_str());
    UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
    UPatientArchives* a = manager->OpenPatientArchive(nullptr, nullptr, true, nullptr);
    UPatientArchives* b = manager->OpenPatientArchive(nullptr, nullptr, true, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetDBFilePath(), folder.File("PatientArchive.db"));
    UPatientInfo info = MakePatientInfo("P1", "1", "1.1");
    ASSERT_TRUE(a->SavePatientInfo(info, nullptr, nullptr));
    // Two separate objects work on one database file, so a patient saved through one is found
    // through the other at once.
    EXPECT_EQ(b->GetPatientIndexByID("P1"), 1);
    manager->ReleaseArchive(a);
    manager->ReleaseArchive(b);

    TempFolder other;
    UPatientArchives* given = manager->OpenPatientArchive(other.Path().c_str(), nullptr, true, nullptr);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetDBFolder(), other.Path());
    manager->ReleaseArchive(given);
    // Without the create flag a missing folder yields null, so there is no object to release.
    EXPECT_EQ(manager->OpenPatientArchive(other.File("none").c_str(), nullptr, false, nullptr), nullptr);
}

// A folder written the Windows way (as the settings page stores it) names
// the same folder.
TEST(PatientArchivesManager, BackslashesAndATrailingSeparatorNameTheSameFolder)
{
    TempFolder folder;
    std::string windows = folder.Path() + "/";
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    // The leading slash is put back to keep the path absolute: "/tmp/x/" becomes "\tmp\x\" and
    // then "/tmp\x\". The other separators stay backslashes for the archive to convert.
    windows = "/" + windows.substr(1);
    UPatientArchives archive(windows.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_EQ(archive.GetDBFolder(), folder.Path());
    EXPECT_TRUE(std::filesystem::exists(folder.File("PatientArchive.db")));
}

TEST(PatientArchivesManager, UnconfiguredOrOverlongFolderFailsCleanly)
{
    TempFolder folder;
    std::string deep = folder.Path();
    // Grows the path to exactly 250 characters in names of at most 40. From a start of 30 it goes
    // 71, 112, 153, 194, 235; the last name then gets 250 - 235 - 1 = 14 characters.
    while (deep.size() < 250)
        deep += "/" + std::string(std::min<std::size_t>(40, 250 - deep.size() - 1), 'd');
    ASSERT_EQ(deep.size(), 250u);
    {
        ScopedPatientDBConfig config(deep.c_str());
        UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
        EXPECT_EQ(manager->GetHostArchive(nullptr), nullptr);
        EXPECT_EQ(manager->OpenPatientArchive(nullptr, nullptr, true, nullptr), nullptr);
        UPatientArchives direct(deep.c_str(), true, nullptr);
        EXPECT_FALSE(direct.IsOpen());
        UPatientInfo info = MakePatientInfo("P1", "1", "1.1");
        EXPECT_FALSE(direct.SavePatientInfo(info, nullptr, nullptr));
        char path[256] = "x";
        EXPECT_FALSE(direct.GetExamFullPath(1, path, sizeof(path)));
        // Nothing was made below the temporary folder.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
    ScopedPatientDBConfig none(nullptr);
    EXPECT_EQ(UPatientArchivesManager::GetInstance()->GetHostArchive(nullptr), nullptr);
}

// Patient IDs, names and UIDs holding separators or ".." never become part
// of a path: everything the archive names lies below its folder and is
// named from indexes.
TEST(PatientArchivesManager, HostileTextsNeverMakePaths)
{
    TempFolder root;
    const std::string db_folder = root.File("db");
    UPatientArchives archive(db_folder.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    const char* hostile[] = {"../../escape", "/tmp/abs", "a/b/../c", "..", ".", "x\\..\\y"};
    for (const char* text : hostile) {
        UPatientInfo info = MakePatientInfo(text, std::string(text) + "s", std::string(text) + "r", text);
        ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr)) << text;
        char folder[256];
        ASSERT_TRUE(archive.GetExamFullPath(info.m_SeriesInfo.m_nSeriesIndex, folder, sizeof(folder)));
        std::filesystem::create_directories(folder);
    }
    // SQLite keeps the -wal and -shm files beside a database in write-ahead mode while it is open,
    // as it is here.
    const std::regex named_by_index("Patient[0-9]+|Exam[0-9]+|PatientArchive\\.db(-wal|-shm)?");
    int folders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path())) {
        const std::string relative = std::filesystem::relative(entry.path(), db_folder).string();
        EXPECT_EQ(relative.find(".."), std::string::npos) << entry.path();
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), named_by_index) ||
                    entry.path() == db_folder)
            << entry.path();
        folders += entry.is_directory() ? 1 : 0;
    }
    // One database folder plus a patient and an exam folder for each of the six texts: 1 + 2 * 6 =
    // 13. A text that became part of a path would change the count or fail the name check above.
    EXPECT_EQ(folders, 1 + 2 * static_cast<int>(std::size(hostile)));
    EXPECT_EQ(Sql(archive.GetDBFilePath(), "SELECT COUNT(*) FROM PatientTable;"),
              std::to_string(std::size(hostile)) + "\n");
}

} // namespace
