// Converting older store files in place and rewriting current ones: the
// rows of every table, the old file kept byte for byte beside the new one,
// and files that must not be touched (damaged, newer, a folder that cannot
// take the new file, an old file already set aside). A process killed at
// any step of a conversion leaves a complete store at the path.

#include "FileTestSupport.h"
#include "MeasDefFixture.h"
#include "MeasStoreFileSupport.h"
#include "ScopedAssertRecorder.h"
#include "UMeasDBConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store_test;

namespace
{
constexpr const char* kStoreName = "Meas.PID";
// Where the conversion leaves the original of an older store; rewriting a current store makes no
// such file.
constexpr const char* kOldName = "Old_Meas.PID";

// The rows the fixture converts into, table by table.
constexpr const char* kConvertedRows = "MeasData\n"
                                       "6001|Loc=Left|0|12.5000000|0|3001|2|0|1|A1111111-0000-0000-0000-000000000001\n"
                                       "6001|Loc=Left|1|13.2500000|0|3001|1|1|1|A1111111-0000-0000-0000-000000000002\n"
                                       "6002|Loc=Right|0|0.0000000|0|3001|2|0|4|00000000-0000-0000-0000-000000000000\n"
                                       "6002|Loc=Right|1|0.0000000|0|3001|0|0|4|A1111111-0000-0000-0000-000000000004\n"
                                       "5100||0|42.0000000|0|13000|2|0|1|A1111111-0000-0000-0000-000000000006\n"
                                       "2008||0|7.5000000|0|13000|2|0|1|A1111111-0000-0000-0000-000000000007\n"
                                       "2399||0|1.5000000|0|13000|2|0|1|A1111111-0000-0000-0000-000000000008\n"
                                       "ControllerRelative\n"
                                       "SpecialData\n"
                                       "6001|Loc=Left|0|0|note 0\n"
                                       "6001|Loc=Left|1|1|note 1\n"
                                       "6002|Loc=Right|0|2|note 2\n"
                                       "6002|Loc=Right|1|3|note 3\n"
                                       "MeasTypeDef\n"
                                       "6001|1|ABD.Liver.Len\n"
                                       "6002|0|ABD.Liver.Wid\n"
                                       "MeasMethodInfo\n"
                                       "2400||1\n"
                                       "6001|Loc=Left|3\n"
                                       "6002|Loc=Right|11\n"
                                       "7001||2\n"
                                       "6002|Loc=Left|0\n"
                                       "FormulaInfo\n"
                                       "6001||1|Hadlock\n"
                                       "7001||2|Shepard\n"
                                       "6010||3|Hadlock4\n"
                                       "AssignData\n"
                                       "B0000000-0000-0000-0000-000000000001|EFW|1234|3001|OB|1|"
                                       "A1111111-0000-0000-0000-000000000009\n"
                                       "00000000-0000-0000-0000-000000000000|AC|88|3001|OB|0|"
                                       "00000000-0000-0000-0000-000000000000\n"
                                       "RptTemplateData\n"
                                       "Liver|3|liver1.bmp|0\n"
                                       "Liver|3|liver2.bmp|1\n"
                                       "Abdomen|1|us1.jpg|0\n"
                                       "Abdomen|1|us2.jpg|1\n"
                                       "Liver|2|Normal findings|0\n"
                                       "Other|-1|x.bmp|0\n"
                                       "MeasAnalysis\n"
                                       "8048|Loc=Left|Text 8048\n"
                                       "9013||Nine\n"
                                       "2105||Normal liver\n"
                                       "2400||-1\n"
                                       "C0000000-0000-0000-0000-00000000000C|Loc=Left|Present\n"
                                       "00000000-0000-0000-0000-000000000000||Orphan\n"
                                       "ElasSpecialRptData\n";

// The converted rows, with the columns of "MeasTypeDef" the conversion
// decides.
std::string ConvertedRows(const std::string& file)
{
    std::string sql;
    for (const char* table : kStoreTables)
    {
        // Prints the table's name ahead of its rows, so that an empty table still shows in the
        // comparison, as ControllerRelative does.
        sql += std::string("SELECT '") + table + "';";
        // MeasTypeDef is read by chosen columns and sorted by item; the other tables are read in
        // full in rowid order, so the order in which the conversion inserts their rows is part of
        // what is checked.
        if (std::string(table) == "MeasTypeDef")
            sql += "SELECT ItemId, IsRptDisPlay, UniqueName FROM MeasTypeDef ORDER BY ItemId;\n";
        else
            sql += std::string("SELECT * FROM ") + table + " ORDER BY rowid;\n";
    }
    return Cli(file, sql);
}

// Drops empty lines and sorts, so that two schema listings compare equal whatever the order of
// their statements.
std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Lists whatever is in the folder, so a temporary or journal file left by a conversion fails the
// tests. The names are sorted because directory iteration has no fixed order.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsCurrentStore(const std::string& file)
{
    return Cli(file, "PRAGMA user_version;") == "10020\n" &&
           SortedLines(Cli(file, ".schema")) == SortedLines(ReadText(DataFile("store/store.schema")));
}

class ScopedStepHook
{
public:
    explicit ScopedStepHook(UMeasDBConvert::StepHook p_hook) : m_pSaved(UMeasDBConvert::SetStepHook(p_hook)) {}
    ~ScopedStepHook() { UMeasDBConvert::SetStepHook(m_pSaved); }
    ScopedStepHook(const ScopedStepHook&) = delete;
    ScopedStepHook& operator=(const ScopedStepHook&) = delete;

private:
    UMeasDBConvert::StepHook m_pSaved;
};

// The conversions run with the definitions of the fixture and of the store
// tests, so that item type rows and the EFW formula type are decided by
// them.
class MeasStoreConvertTest : public meas_test::MeasDefFixture
{
protected:
    // Adds the store definitions to those of the base fixture; the expected formula type 3 of item
    // 6010 and the MeasTypeDef rows depend on them.
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("store/store-defs.sql");
        ASSERT_NE(Manager(), nullptr);
    }

    std::string StorePath() const { return m_store.Path() + "/" + kStoreName; }
    std::string OldPath() const { return m_store.Path() + "/" + kOldName; }

    // A folder of its own for the store, readable by everybody.
    ScopedTempDir m_store;
};

// Constructing UMeasDBConvert does the whole conversion. The original is read beforehand, so that
// the file set aside can be compared with it byte by byte.
TEST_F(MeasStoreConvertTest, AnOlderStoreBecomesACurrentStoreWithEveryTableConverted)
{
    MakeOldStore(StorePath());
    const std::vector<unsigned char> original = ReadBytes(StorePath());
    ScopedAssertRecorder asserts;
    std::string str_machine;
    {
        UMeasDBConvert convert(StorePath().c_str());
        str_machine = convert.GetMachineType();
    }
    EXPECT_EQ(str_machine, "M7");
    EXPECT_EQ(ConvertedRows(StorePath()), kConvertedRows);
    EXPECT_TRUE(IsCurrentStore(StorePath()));
    EXPECT_EQ(Cli(StorePath(), "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(ReadBytes(OldPath()), original);
    // Only the two stores may remain; the temporary file used on the way must be gone.
    EXPECT_EQ(FilesIn(m_store.Path()), (std::vector<std::string>{kStoreName, kOldName}));
    // The mean method 5 is none of the older codes; the assignment row
    // without an id is kept under the null id.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"!mItemId.IsNull()", "MEAN_USE_LATEST <= method && method < MEAN_METHOD_COUNT"}));
}

// The definitions only refine the result. Without them item 6010 gets formula type 2 instead of 3
// and MeasTypeDef stays empty, while the seven value rows still come through.
TEST_F(MeasStoreConvertTest, ItemsWithoutDefinitionsAndNoEFWItemStillConvert)
{
    // Without the store tests' definitions item 6010 is no EFW percentile.
    meas_test::PutBackDefinitionState();
    MakeOldStore(StorePath());
    ScopedAssertRecorder asserts;
    // The object is still alive when Cli reads the file, so the constructor alone must have put
    // the finished store at the path.
    UMeasDBConvert convert(StorePath().c_str());
    EXPECT_EQ(Cli(StorePath(), "SELECT * FROM FormulaInfo ORDER BY rowid;"),
              "6001||1|Hadlock\n7001||2|Shepard\n6010||2|Hadlock4\n");
    EXPECT_EQ(Cli(StorePath(), "SELECT COUNT(*) FROM MeasData; SELECT COUNT(*) FROM MeasTypeDef;"), "7\n0\n");
}

// A file with other content under the old name blocks the conversion, even one that is no store:
// replacing it could destroy the only copy of an earlier original.
TEST_F(MeasStoreConvertTest, AnExistingOldMeasPIDLeavesBothFilesUntouched)
{
    MakeOldStore(StorePath());
    WriteWholeFile(OldPath(), "an older conversion's file");
    const std::vector<unsigned char> store = ReadBytes(StorePath());
    const std::vector<unsigned char> old = ReadBytes(OldPath());
    {
        UMeasDBConvert convert(StorePath().c_str());
    }
    EXPECT_EQ(ReadBytes(StorePath()), store);
    EXPECT_EQ(ReadBytes(OldPath()), old);
    EXPECT_EQ(FilesIn(m_store.Path()), (std::vector<std::string>{kStoreName, kOldName}));
}

// The file cut to its first `n_pages` pages, its header saying so (a copy
// that stopped part-way), or not (a file cut later).
std::string CutStore(const std::vector<unsigned char>& whole, std::size_t n_pages, bool b_header_follows)
{
    // The stores are taken to have pages of 4096 bytes; with another size the cuts would not fall
    // on page borders.
    constexpr std::size_t kPageSize = 4096;
    std::string cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(whole.size(), n_pages * kPageSize)));
    // The field ends at byte 32, so a shorter cut is left alone. Seven pages, for instance, are
    // written as 0, 0, 0, 7, and 259 pages as 0, 0, 1, 3.
    if (b_header_follows && cut.size() >= 32)
    {
        // The page count of the header: 4 bytes, big-endian, at offset 28.
        for (int i = 0; i < 4; ++i)
            cut[28 + i] = static_cast<char>((n_pages >> (8 * (3 - i))) & 0xFF);
    }
    return cut;
}

TEST_F(MeasStoreConvertTest, DamagedFilesStayAsTheyWere)
{
    MakeOldStore(StorePath());
    const std::vector<unsigned char> whole = ReadBytes(StorePath());
    const std::size_t n_pages = whole.size() / 4096;
    ASSERT_GE(n_pages, 5u);
    struct Case
    {
        const char* szName;
        std::string bytes;
    };
    // The value table's page overwritten: the schema still reads, the rows
    // do not.
    std::string zeroed(whole.begin(), whole.end());
    // SQLite counts pages from 1, so bytes 8192 to 12287 are page 3.
    std::fill(zeroed.begin() + 2 * 4096, zeroed.begin() + 3 * 4096, '\0');
    // With the header adjusted, the page count agrees with the file's length, so the loss shows
    // only when the pages are followed. The empty file is a special case too: SQLite opens it as a
    // valid database without tables.
    const Case cases[] = {
        {"value table page zeroed", zeroed},
        {"last page missing, header adjusted", CutStore(whole, n_pages - 1, true)},
        {"last page missing", CutStore(whole, n_pages - 1, false)},
        {"half", CutStore(whole, n_pages / 2, false)},
        {"header only", std::string(whole.begin(), whole.begin() + 100)},
        {"empty", std::string()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        WriteWholeFile(StorePath(), c.bytes);
        {
            UMeasDBConvert convert(StorePath().c_str());
        }
        EXPECT_EQ(ReadWholeFile(StorePath()), c.bytes);
        EXPECT_EQ(FilesIn(m_store.Path()), (std::vector<std::string>{kStoreName}));
    }
}

TEST_F(MeasStoreConvertTest, AFileThatMayNotBeReplacedLeavesEverythingAsItWas)
{
    struct Case
    {
        const char* szName;
        bool bOlder;
        mode_t nFileMode;
        mode_t nFolderMode;
    };
    // Replacing a file by rename needs write permission on the folder, not on the file. In a 0777
    // folder a 0444 store could therefore be replaced, so the converter has to respect the file's
    // own mode; in a 0555 folder no temporary file can be made.
    const Case cases[] = {
        // Only the folder stands in the way: everybody may write the file.
        {"read-only folder, older store", true, 0666, 0555},
        {"read-only folder, current store", false, 0666, 0555},
        {"read-only file, older store", true, 0444, 0777},
        {"read-only file, current store", false, 0444, 0777},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        ScopedTempDir folder;
        const std::string file = folder / kStoreName;
        if (c.bOlder)
            MakeOldStore(file);
        else
            MakeStore(file, 10020, "INSERT INTO MeasData (ItemId, Qualifier) VALUES (6001, 'Loc=Left');");
        // The store is made before the modes are set, because nothing can be created in a 0555
        // folder without root's rights.
        ASSERT_EQ(::chmod(file.c_str(), c.nFileMode), 0);
        ASSERT_EQ(::chmod(folder.Path().c_str(), c.nFolderMode), 0);
        const std::vector<unsigned char> before = ReadBytes(file);
        // Root may write anywhere: the conversion runs without its rights.
        const int n_status = RunUnprivileged([&] {
            UMeasDBConvert convert(file.c_str());
            return 0;
        });
        // The lambda returns 0 whatever the conversion did, so this shows only that the
        // constructor came back; the bytes and names below tell the outcome.
        EXPECT_EQ(n_status, 0);
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{kStoreName}));
    }
}

TEST_F(MeasStoreConvertTest, ANewerStoreStaysByteIdentical)
{
    struct Case
    {
        const char* szName;
        const char* szNewer;
    };
    // What a newer release may have added: a table of its own (the ten
    // tables alone would copy well), or a column.
    const Case cases[] = {
        {"own table", "CREATE TABLE NewerData (Id INTEGER, Value TEXT); INSERT INTO NewerData VALUES (1,'kept');"},
        {"own column", "ALTER TABLE MeasData ADD COLUMN Extra TEXT;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The MeasData row is an ordinary one, so a rewrite would seem to work and lose only the
        // addition.
        MakeStore(StorePath(), 10030,
                  std::string("INSERT INTO MeasData (ItemId, Qualifier, MeasSequence, Value) VALUES (6001,'Loc=Left',0,'1');") +
                      c.szNewer);
        const std::vector<unsigned char> before = ReadBytes(StorePath());
        {
            UMeasDBConvert convert(StorePath().c_str());
        }
        EXPECT_EQ(ReadBytes(StorePath()), before);
        EXPECT_EQ(FilesIn(m_store.Path()), (std::vector<std::string>{kStoreName}));
        ASSERT_EQ(std::remove(StorePath().c_str()), 0);
    }
}

TEST_F(MeasStoreConvertTest, ACurrentStoreIsRewrittenAsANewFileWithTheSameRows)
{
    // One row for each of the ten tables, so a table left out of the rewrite shows up in the dump.
    std::string rows = "INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'1.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000001');"
                       "INSERT INTO ControllerRelative VALUES ('A1111111-0000-0000-0000-000000000001','A1111111-0000-0000-0000-000000000002');"
                       "INSERT INTO SpecialData VALUES (6001,'Loc=Left',0,4,'kept');"
                       "INSERT INTO MeasTypeDef VALUES (6001,0,0,0,-1,'ABD.Liver.Len',1);"
                       "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);"
                       "INSERT INTO FormulaInfo VALUES (6001,'',1,'F');"
                       "INSERT INTO AssignData VALUES ('B0000000-0000-0000-0000-000000000001','N','V',1,'R',1,'A1111111-0000-0000-0000-000000000001');"
                       "INSERT INTO RptTemplateData VALUES ('Liver',3,'a.bmp',0);"
                       "INSERT INTO MeasAnalysis VALUES ('8048','','text');"
                       "INSERT INTO ElasSpecialRptData VALUES (1,2,3,4,5,6,'7',8,1,'A1111111-0000-0000-0000-000000000003','u');";
    MakeStore(StorePath(), 10020, rows);
    // Free pages, which a freshly written store does not have.
    Cli(StorePath(), "CREATE TABLE Scratch (x); INSERT INTO Scratch VALUES (randomblob(20000)); DROP TABLE Scratch;");
    const std::string before = DumpStoreRows(StorePath());
    struct stat st_before{};
    // The inode number identifies the file itself; a rename over the path changes it, while
    // writing in place does not.
    ASSERT_EQ(::stat(StorePath().c_str(), &st_before), 0);
    {
        UMeasDBConvert convert(StorePath().c_str());
    }
    EXPECT_EQ(DumpStoreRows(StorePath()), before);
    EXPECT_TRUE(IsCurrentStore(StorePath()));
    struct stat st_after{};
    ASSERT_EQ(::stat(StorePath().c_str(), &st_after), 0);
    // A new file took the path: the old one was never emptied in place.
    EXPECT_NE(st_after.st_ino, st_before.st_ino);
    // The dropped Scratch table left its pages on the free list; zero here means that the rows
    // were written into a fresh database and not copied along with the old pages.
    EXPECT_EQ(Cli(StorePath(), "PRAGMA freelist_count;"), "0\n");
    EXPECT_EQ(FilesIn(m_store.Path()), (std::vector<std::string>{kStoreName}));
}

// Opening a missing path with SQLite can create the file, and UMeasHistTable does create one; the
// empty folder at the end proves that the converter does not. Empty, null and folder paths must
// pass without a crash.
TEST_F(MeasStoreConvertTest, PathsWithoutAStoreFileAreLeftAlone)
{
    {
        UMeasDBConvert missing(StorePath().c_str());
        UMeasDBConvert empty("");
        UMeasDBConvert none(nullptr);
        UMeasDBConvert folder(m_store.Path().c_str());
        EXPECT_EQ(missing.GetMachineType(), "");
    }
    EXPECT_TRUE(FilesIn(m_store.Path()).empty());
}

// The step at which the child stops itself.
UMeasDBConvert::Step g_stopAt = UMeasDBConvert::Step::Read;

// The hook is a plain function pointer and can carry no state, hence the global. SIGKILL cannot be
// caught and runs no destructor, so the files stay as they are at that step.
void StopHere(UMeasDBConvert::Step e_step)
{
    if (e_step == g_stopAt)
        ::raise(SIGKILL);
}

// Converts in a child that kills itself at the step; whether it died there.
bool ConvertAndDieAt(const std::string& file, UMeasDBConvert::Step e_step)
{
    // The child has its own copy of the memory, so the hook and g_stopAt set in it do not reach
    // the parent.
    const pid_t child = ::fork();
    if (child == 0)
    {
        g_stopAt = e_step;
        UMeasDBConvert::SetStepHook(&StopHere);
        {
            // If the step never comes, the conversion finishes and the child leaves through _exit,
            // which runs no exit handlers of the test program; the parent then sees a normal end
            // and returns false.
            UMeasDBConvert convert(file.c_str());
        }
        ::_exit(0);
    }
    int status = 0;
    // A failed fork gives -1 and is answered with false; without the first condition waitpid would
    // wait for any child.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(MeasStoreConvertTest, AKilledConversionLeavesACompleteStoreAndTheNextOneFinishesIt)
{
    using Step = UMeasDBConvert::Step;
    struct Case
    {
        const char* szName;
        Step eStep;
        // False means that the path must still hold the original byte for byte; true means that it
        // holds the converted store and the original is found under the old name.
        bool bNewAtPath;
    };
    // Up to OldKept the path still has the original, and at Replaced it has the new store, so a
    // kill at none of these steps finds an absent or partial file there.
    const Case cases[] = {
        {"read", Step::Read, false},
        {"temporary file written", Step::TempWritten, false},
        {"temporary file synced", Step::TempSynced, false},
        {"old file kept", Step::OldKept, false},
        {"replaced", Step::Replaced, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        ScopedTempDir folder;
        const std::string file = folder / kStoreName;
        MakeOldStore(file);
        const std::vector<unsigned char> original = ReadBytes(file);
        // Fatal if the child did not die at the step, for the checks below would then look at a
        // finished conversion.
        ASSERT_TRUE(ConvertAndDieAt(file, c.eStep));
        EXPECT_EQ(Cli(file, "PRAGMA integrity_check;"), "ok\n");
        if (c.bNewAtPath)
        {
            EXPECT_EQ(ConvertedRows(file), kConvertedRows);
            EXPECT_EQ(ReadBytes(folder / kOldName), original);
        }
        else
        {
            EXPECT_EQ(ReadBytes(file), original);
        }
        // The next conversion takes up where the killed one stopped.
        {
            ScopedAssertRecorder asserts;
            // After Replaced this run meets a current store and only rewrites it, and the file of
            // the old name must stay. After the earlier steps it converts again; a temporary file
            // left behind, or an old name already holding this same original, must not stop it.
            UMeasDBConvert convert(file.c_str());
        }
        EXPECT_EQ(ConvertedRows(file), kConvertedRows);
        EXPECT_EQ(ReadBytes(folder / kOldName), original);
        EXPECT_EQ(Cli(file, "PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{kStoreName, kOldName}));
    }
}

TEST_F(MeasStoreConvertTest, AKilledRewriteLeavesTheStoreWithItsRows)
{
    using Step = UMeasDBConvert::Step;
    // OldKept is left out, since rewriting a current store sets no old file aside.
    for (Step e_step : {Step::Read, Step::TempWritten, Step::TempSynced, Step::Replaced})
    {
        SCOPED_TRACE(static_cast<int>(e_step));
        ScopedTempDir folder;
        const std::string file = folder / kStoreName;
        MakeStore(file, 10020, "INSERT INTO MeasData (ItemId, Qualifier, MeasSequence, Value) VALUES (6001,'Loc=Left',0,'1');");
        const std::string rows = DumpStoreRows(file);
        ASSERT_TRUE(ConvertAndDieAt(file, e_step));
        EXPECT_EQ(Cli(file, "PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(DumpStoreRows(file), rows);
        EXPECT_TRUE(IsCurrentStore(file));
    }
}

// Rewriting a current-format store of an older data version applies the
// qualifier renames of the steps it missed, from the update file of the
// store tests.
class MeasStoreRewriteUpgradeTest : public ::testing::Test
{
protected:
    // This fixture loads no item definitions; the renames come from the update file, which has to
    // be in place before the converter runs.
    ScopedStoreUpdateFile m_config;
    TempFolder m_folder;
};

TEST_F(MeasStoreRewriteUpgradeTest, AnOlderCurrentFormatStoreGetsTheRenamesItMissed)
{
    struct Case
    {
        int nVersion;
        const char* szExpected;
    };
    // Renames go by item and text: "Left" changes for item 7 but not for item 5. A store of 10000
    // gets all the changes, one of 10010 only that of "Lt" into "Left side", and one of 10020
    // none. The apostrophe in "it's" and the double quotes around A check that such texts come
    // through SQL whole.
    const Case cases[] = {
        {10000, "5=Left\n7=Left side\n7=Left side\n7=Right\n12=it's\n8=A\n"},
        {10010, "5=Left\n7=Left\n7=Left side\n7=Right\n12=Say \"A\"\n8=A\n"},
        {10020, "5=Left\n7=Left\n7=Lt\n7=Right\n12=Say \"A\"\n8=A\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nVersion);
        const std::string file = m_folder.File("exam" + std::to_string(c.nVersion) + ".PID");
        MakeStore(file, c.nVersion,
                  "INSERT INTO MeasData (ItemId, Qualifier) VALUES (5,'Left'),(7,'Left'),(7,'Lt'),(7,'Right'),"
                  "(12,'Say \"A\"'),(8,'A');");
        {
            UMeasDBConvert convert(file.c_str());
        }
        // The version is raised along with the renames; left at the old number, the next
        // conversion would apply them again.
        EXPECT_EQ(Cli(file, "PRAGMA user_version;"), "10020\n");
        EXPECT_EQ(Cli(file, "SELECT ItemId || '=' || Qualifier FROM MeasData ORDER BY rowid;"), c.szExpected);
    }
}
} // namespace
