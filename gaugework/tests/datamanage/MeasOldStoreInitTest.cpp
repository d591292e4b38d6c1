// Version upkeep of the older store format: the file it creates is the
// format of the conversion fixture, and older, current, newer, foreign and
// read-only files get the answers of their kind.

#include "FileTestSupport.h"
#include "MeasStoreFileSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasDBInit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace store_test;

namespace
{
// The fixture's CREATE TABLE lines of the two registered tables and the
// version table, as sqlite3 prints them.
std::string FixtureSchemaOf(std::initializer_list<const char*> tables)
{
    std::istringstream in(ReadText(DataFile("store/old-store.sql")));
    std::string schema;
    for (const char* table : tables)
    {
        // The previous pass ran to the end of the script and left the stream failed; without
        // clear() the seek would do nothing and later tables would be missed.
        in.clear();
        in.seekg(0);
        // Takes only statements that stand on one line; the " (" after the name keeps a longer
        // table name with the same beginning from matching. The result follows the order of
        // `tables`, not of the script.
        for (std::string line; std::getline(in, line);)
            if (line.rfind(std::string("CREATE TABLE ") + table + " (", 0) == 0)
                schema += line + "\n";
    }
    return schema;
}

// The machine type of this process comes from the configuration.
class ScopedMachineType
{
public:
    ScopedMachineType(const TempFolder& folder, const char* sz_machine)
    {
        const std::string ini = folder.File("envconfig.ini");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the configuration binds it.
        std::ofstream(ini) << "[CONFIG]\nMachineType=" << sz_machine << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    // The configuration is one object shared by the whole process: without the reset the machine
    // type would carry over into later tests.
    ~ScopedMachineType() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    ScopedMachineType(const ScopedMachineType&) = delete;
    ScopedMachineType& operator=(const ScopedMachineType&) = delete;
};

TEST(MeasOldStoreInitTest, ANewFileHasTheTablesOfTheOlderFormat)
{
    TempFolder folder;
    ScopedMachineType machine(folder, "M7");
    const std::string file = folder.File("Meas.PID");
    {
        UMeasDBInit init(file.c_str());
        EXPECT_TRUE(init.InitMeasDB());
    }
    EXPECT_EQ(Cli(file, "PRAGMA user_version;"), "10000\n");
    EXPECT_EQ(Cli(file, ".schema FileDBVersion\n.schema HistMeasTable\n.schema MeasFindTable"),
              FixtureSchemaOf({"FileDBVersion", "HistMeasTable", "MeasFindTable"}));
    // The version table registers itself too, at 10020, while the other two tables and the file's
    // user_version stand at 10000.
    EXPECT_EQ(Cli(file, "SELECT * FROM FileDBVersion ORDER BY rowid;"),
              "M7|21|.PID|FileDBVersion|10020\nM7|21|.PID|HistMeasTable|10000\nM7|21|.PID|MeasFindTable|10000\n");
    // The defaults of the value table are part of the format.
    Cli(file, "INSERT INTO HistMeasTable (DataId) VALUES (1);");
    EXPECT_EQ(Cli(file, "SELECT ResultNo, Edit, Valid FROM HistMeasTable;"), "0|0|1\n");
}

TEST(MeasOldStoreInitTest, ExistingFilesAreCheckedUpgradedOrRefused)
{
    struct Case
    {
        const char* szName;
        int nVersion;
        const char* szFileMachine;
        bool bExpected;
        const char* szVersionAfter;
    };
    // Version and machine type both decide. A machine type other than the configured "M7" makes
    // the answer false, yet the older file of "M9" still ends at 10000: a false answer does not
    // mean that the version was left alone.
    const Case cases[] = {
        {"current", 10000, "M7", true, "10000\n"},
        {"current, no machine type", 10000, "", false, "10000\n"},
        {"current, other machine", 10000, "M9", false, "10000\n"},
        {"older", 9000, "M7", true, "10000\n"},
        {"older, other machine", 9000, "M9", false, "10000\n"},
        {"newer", 10010, "M7", false, "10010\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TempFolder folder;
        ScopedMachineType machine(folder, "M7");
        const std::string file = folder.File("Meas.PID");
        Cli(file, FixtureSchemaOf({"FileDBVersion", "HistMeasTable", "MeasFindTable"}) +
                      "INSERT INTO FileDBVersion VALUES ('" + c.szFileMachine +
                      "',21,'.PID','HistMeasTable',10000);"
                      "PRAGMA user_version=" +
                      std::to_string(c.nVersion) + ";");
        const std::vector<unsigned char> before = ReadBytes(file);
        {
            UMeasDBInit init(file.c_str());
            EXPECT_EQ(init.InitMeasDB(), c.bExpected);
        }
        EXPECT_EQ(Cli(file, "PRAGMA user_version;"), c.szVersionAfter);
        EXPECT_EQ(Cli(file, "PRAGMA integrity_check;"), "ok\n");
        // An upgrade has to write to an older file, so the bytes are compared for the newer one
        // alone.
        if (c.nVersion > UMeasDBInit::s_nDataVersion)
        {
            EXPECT_EQ(ReadBytes(file), before);
        }
    }
}

TEST(MeasOldStoreInitTest, AReadOnlyFileIsRefusedAndLeftAsItWas)
{
    ScopedTempDir folder;
    const std::string file = folder / "Meas.PID";
    {
        // Creates a complete store first; the write permission is taken away afterwards.
        UMeasDBInit init(file.c_str());
        ASSERT_TRUE(init.InitMeasDB());
    }
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::vector<unsigned char> before = ReadBytes(file);
    // Root may write any file: the check runs without root's rights.
    const int n_answer = RunUnprivileged([&] {
        UMeasDBInit init(file.c_str());
        return init.InitMeasDB() ? 1 : 0;
    });
    // Zero stands for the refusal: the lambda turns the answer of InitMeasDB into 1 or 0.
    EXPECT_EQ(n_answer, 0);
    EXPECT_EQ(ReadBytes(file), before);
}
} // namespace
