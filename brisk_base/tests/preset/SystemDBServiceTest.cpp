/*
 * Exercises the system settings service, which keeps one CommonData row per tagged item in an
 * SQLite file, and the provider that forwards to it. Tests start the service on a temporary host
 * folder, change or inspect its file through separate SQL calls, and compare that with what the
 * service reads, saves, restores or imports. Factory and current databases are separate files, so
 * tests can give them different values. Triggers planted in the current file make chosen writes
 * fail, which shows what is rolled back. The final test kills a child process in the middle of a
 * write.
 */
#include "KernelTestSupport.h"
#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "PresetTransferFixtures.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "SystemPresetFixtures.h"
#include "UDBSession.h"
#include "UPresetConfig.h"
#include "UPresetItem.h"
#include "UPresetMsg.h"
#include "UPresetNotifier.h"
#include "UPresetServiceManager.h"
#include "USystemDBService.h"
#include "USystemPresetProvider.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The typeof column shows the storage class, and quote puts text in quotes, prints blobs in hex
// and shows NULL by name. A number stored as text would therefore not pass for a number.
constexpr const char* kRowsSql = "SELECT Tag, typeof(NValue), quote(NValue), Memo, Type FROM CommonData ORDER BY Tag;";
// The rows the first start writes: every default with its storage class.
constexpr const char* kDefaultRows = "101|integer|1|Flag|bool\n"
                                     "102|integer|-3|Short|short\n"
                                     "103|integer|42|Int|int\n"
                                     "104|real|1.5|Float|float\n"
                                     "105|real|2.25|Double|double\n"
                                     "106|text|'Auto'|Text|charstr\n"
                                     "107|text|'Name'|Chars|string\n"
                                     "108|null|NULL|Blob|binary\n";

// Refuses every write of the tag's row in that file.
void RefuseWrites(const std::string& file, int tag)
{
    // RAISE(ABORT) undoes the failing statement but leaves the transaction open. Earlier writes of
    // the same transaction vanish only if the service itself rolls back, which is what the tests
    // look for.
    const std::string when = " ON CommonData WHEN NEW.Tag = " + std::to_string(tag) +
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    // Insert and update are both covered, so the refusal holds whether or not the row exists. The
    // triggers are stored in the file and therefore act on the service's own connection too.
    Sql(file, "CREATE TRIGGER RefuseInsert BEFORE INSERT" + when + "CREATE TRIGGER RefuseUpdate BEFORE UPDATE" + when);
}

std::string Value(const std::string& file, int tag)
{
    return Sql(file, "SELECT quote(NValue) FROM CommonData WHERE Tag = " + std::to_string(tag) + ";");
}

class SystemDBServiceTest : public MainTaskTest
{
protected:
    // The service goes before the base class takes down the environment it runs in.
    void TearDown() override
    {
        m_pService.reset();
        MainTaskTest::TearDown();
    }

    // Builds the service without opening a database, which leaves the item definitions usable.
    // Start adds the opening step.
    USystemDBService& Make(int n_type = 0)
    {
        // The object id is taken until the earlier service is gone.
        m_pService.reset();
        m_pService = std::make_unique<USystemDBService>(nullptr, USystemDBService::s_nObjectId, kSystemItemDefs,
                                                        kSystemItemDefCount, n_type);
        return *m_pService;
    }
    // Can be called again in the same test to play a restart: the old service is destroyed and a
    // new one opens the files left on disk.
    USystemDBService& Start()
    {
        Make();
        EXPECT_TRUE(m_pService->Initialize());
        return *m_pService;
    }
    std::string Current() { return m_pService->GetCurrentFile(); }
    // Only the path is given here; the file itself exists once MakeFactory has copied it there.
    std::string Factory() { return m_pService->GetFactoryFile(); }
    // A factory database: the defaults the service wrote, then changed.
    void MakeFactory(const std::string& changes)
    {
        fs::create_directories(fs::path(Factory()).parent_path());
        // Copies the file as it stands, so the service must have been started before. Starting
        // from a full copy gives the factory file the same tables and version, and the given SQL
        // then sets the values that differ.
        fs::copy_file(Current(), Factory(), fs::copy_options::overwrite_existing);
        Sql(Factory(), changes);
    }

    ScopedPresetHost m_Host;
    ScopedAssertRecorder m_Asserts;
    RecordingNotify m_Target;
    // Holds a pointer to the target declared above it; that order keeps the target alive for as
    // long as the notifier.
    UPresetNotifier m_Notifier{&m_Target, 1};
    std::unique_ptr<USystemDBService> m_pService;
};
} // namespace

TEST_F(SystemDBServiceTest, FirstStartWritesEveryDefaultOnceWithItsStorageClass)
{
    Start();
    EXPECT_EQ(Current(), m_Host.Root() + "/preset/Default/System.db");
    EXPECT_EQ(Sql(Current(), kRowsSql), kDefaultRows);

    // A later start finds rows and writes nothing, not even the missing ones.
    Sql(Current(), "UPDATE CommonData SET NValue = 7 WHERE Tag = 103; DELETE FROM CommonData WHERE Tag = 105;");
    // The new service meets seven rows. Tag 103 keeps the 7, and the deleted tag 105 is not
    // written again, since defaults are filled in just for a table without rows.
    Start();
    EXPECT_EQ(Value(Current(), 103), "7\n");
    EXPECT_EQ(Sql(Current(), "SELECT count(*) FROM CommonData;"), "7\n");
}

TEST_F(SystemDBServiceTest, DefinitionsKeepTheFirstOfATagAndAnEmptyTableStartsEmpty)
{
    Make();
    // Tag 103 is already defined as an int, so this text definition is dropped, while 109 is new
    // and joins the list.
    const UPresetItemDef later[] = {{103, DB_STRING, "Other", 16, "x"}, {109, DB_INT, "Added", 16, 9}};
    m_pService->AddItemDef(later, 2);
    // A null list adds nothing, whatever count comes with it.
    m_pService->AddItemDef(nullptr, 5);
    ASSERT_NE(m_pService->FindItemDef(103), nullptr);
    EXPECT_EQ(m_pService->FindItemDef(103)->GetType(), DB_INT);
    EXPECT_EQ(m_pService->FindItemDef(109)->GetMemo(), "Added");
    EXPECT_EQ(m_pService->FindItemDef(110), nullptr);
    EXPECT_EQ(m_pService->GetPresetItemMode(), 16);

    m_pService.reset();
    // With no definitions at all the service still creates the table, but has no default to put
    // into it.
    m_pService = std::make_unique<USystemDBService>(nullptr, USystemDBService::s_nObjectId, nullptr, 0, 0);
    ASSERT_TRUE(m_pService->Initialize());
    EXPECT_EQ(Sql(Current(), "SELECT count(*) FROM CommonData;"), "0\n");
}

// Reads give the stored value, or the definition's default when the row is
// missing (which the read does not write); an undefined tag leaves the
// caller's variable alone.
TEST_F(SystemDBServiceTest, ReadsGiveTheRowOrTheDefault)
{
    Start();
    Sql(Current(), "UPDATE CommonData SET NValue = 900 WHERE Tag = 103;"
                   "DELETE FROM CommonData WHERE Tag IN (102, 106, 107);");
    struct Case
    {
        int tag;
        unsigned size;
        bool ok;
        std::vector<unsigned char> expect; // the first bytes of a 0xEE buffer afterwards
    };
    // The bytes are in little-endian order: 900 is 0x0384 and gives 84 03 00 00, and -3 as a
    // 16-bit value is 0xFFFD and gives FD FF. The 0xEE behind a number shows that the read stopped
    // at the size of the value.
    const Case cases[] = {
        {103, 4, true, {0x84, 0x03, 0, 0, 0xEE}},  // stored
        {102, 2, true, {0xFD, 0xFF, 0xEE}},        // default -3, row missing
        {101, 4, true, {1, 0, 0, 0, 0xEE}},        // a bool read into an int
        {999, 4, false, {0xEE, 0xEE, 0xEE, 0xEE}}, // undefined: untouched
        {107, 1, true, {'N', 'a', 'm', 'e', 0}},   // default of the character array
    };
    for (const Case& c : cases)
    {
        std::array<unsigned char, 256> buf;
        buf.fill(0xEE);
        // The read takes the size by pointer and may change it, so the constant case passes a
        // copy.
        unsigned size = c.size;
        EXPECT_EQ(m_pService->GetValueByTag(c.tag, buf.data(), &size), c.ok) << c.tag;
        EXPECT_EQ(std::vector<unsigned char>(buf.begin(), buf.begin() + c.expect.size()), c.expect) << c.tag;
    }
    std::string text = "unchanged";
    EXPECT_TRUE(m_pService->GetValueByTag(106, &text, nullptr));
    EXPECT_EQ(text, "Auto");
    // Tags 102, 106 and 107 were read through their defaults above and are still missing from the
    // table.
    EXPECT_EQ(Sql(Current(), "SELECT Tag FROM CommonData ORDER BY Tag;"), "101\n103\n104\n105\n108\n");
}

// A value longer than the caller's blob buffer is not copied: the needed
// length comes back and the read fails.
TEST_F(SystemDBServiceTest, BlobReadsAreBoundByTheCallerCapacity)
{
    Start();
    const unsigned char bytes[] = {9, 8, 7, 6, 5};
    ASSERT_TRUE(m_pService->SaveValueByTag(108, bytes, 5, true));
    EXPECT_EQ(Value(Current(), 108), "X'0908070605'\n");
    std::array<unsigned char, 8> buf;
    buf.fill(0xEE);
    // The size goes in as the buffer's capacity and comes out as the value's length. Four bytes
    // cannot hold the five stored ones, so the call reports 5 and leaves the buffer alone.
    unsigned size = 4;
    EXPECT_FALSE(m_pService->GetValueByTag(108, buf.data(), &size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buf[0], 0xEE);
    // The variable now holds the needed length from the failed read, so the real capacity has to
    // be set again before the next call.
    size = 8;
    EXPECT_TRUE(m_pService->GetValueByTag(108, buf.data(), &size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(buf.data(), bytes, 5), 0);
}

// Every type written and read back through its tag, stored with the storage
// class of its type; saving twice keeps one row with the second value and
// the definition's memo and type name, whatever the row said before.
TEST_F(SystemDBServiceTest, SavesKeepOneRowPerTagWithTheDefinitionsMemoAndType)
{
    Start();
    // Spoils the memo and type name of one row. The save below must bring back Int and int from
    // the definition instead of keeping what it finds.
    Sql(Current(), "UPDATE CommonData SET Memo = 'old', Type = 'charstr' WHERE Tag = 103;");
    // Despite its name the value is false, which differs from the default of 1, so the row shows
    // that the save took place.
    const bool on = false;
    const std::int16_t sh = 300;
    const std::int32_t first = 5, second = -70000;
    const float fl = 0.25f;
    const double db = -8.5;
    const std::string text = "Manual";
    ASSERT_TRUE(m_pService->SaveValueByTag(103, &first, 4, true));
    // The last argument is true in one save and false in the other, and both store the value. The
    // number -70000 does not fit into 16 bits, so a shortened write would show.
    ASSERT_TRUE(m_pService->SaveValueByTag(103, &second, 4, false));
    ASSERT_TRUE(m_pService->SaveValueByTag(101, &on, 1, true));
    ASSERT_TRUE(m_pService->SaveValueByTag(102, &sh, 2, true));
    ASSERT_TRUE(m_pService->SaveValueByTag(104, &fl, 4, true));
    ASSERT_TRUE(m_pService->SaveValueByTag(105, &db, 8, true));
    ASSERT_TRUE(m_pService->SaveValueByTag(106, &text, 0, true));
    // The size is no text length here: the whole word is stored although 1 is passed. The text
    // object one line up goes with a size of 0.
    ASSERT_TRUE(m_pService->SaveValueByTag(107, "Chosen", 1, true));
    EXPECT_EQ(Sql(Current(), kRowsSql), "101|integer|0|Flag|bool\n"
                                        "102|integer|300|Short|short\n"
                                        "103|integer|-70000|Int|int\n"
                                        "104|real|0.25|Float|float\n"
                                        "105|real|-8.5|Double|double\n"
                                        "106|text|'Manual'|Text|charstr\n"
                                        "107|text|'Chosen'|Chars|string\n"
                                        "108|null|NULL|Blob|binary\n");

    // A missing row is inserted; an undefined tag writes nothing.
    Sql(Current(), "DELETE FROM CommonData WHERE Tag = 105;");
    // The row was just deleted, so this save has to insert instead of update. The grouped count
    // below shows that the tag still ends up with a single row.
    ASSERT_TRUE(m_pService->SaveValueByTag(105, &db, 8, true));
    EXPECT_FALSE(m_pService->SaveValueByTag(999, &first, 4, true));
    EXPECT_EQ(Sql(Current(), "SELECT Tag, count(*) FROM CommonData GROUP BY Tag;"),
              "101|1\n102|1\n103|1\n104|1\n105|1\n106|1\n107|1\n108|1\n");

    std::int32_t back = 0;
    unsigned size = 4;
    ASSERT_TRUE(m_pService->GetValueByTag(103, &back, &size));
    EXPECT_EQ(back, second);
}

TEST_F(SystemDBServiceTest, BindingListsReadAndWriteEveryDefinedEntry)
{
    Start();
    std::int32_t n = 0;
    double d = 0;
    std::string text;
    char chars[256] = "x";
    unsigned one = 1;
    std::int32_t never = 77;
    UPresetObject list;
    list.AddItem(103, DB_INT, &n, true, nullptr);
    // No definition has this tag. The entry makes the whole read answer false, but the entries
    // after it are still filled in and its own variable keeps 77.
    list.AddItem(999, DB_INT, &never, true, nullptr); // undefined
    list.AddItem(105, DB_DOUBLE, &d, true, nullptr);
    list.AddItem(106, DB_STRING, &text, true, nullptr); // a text object
    // This entry and the one before share a type and differ in the size pointer: null goes with a
    // text object, a pointer to a size with a character buffer.
    list.AddItem(107, DB_STRING, chars, true, &one);    // a character buffer
    EXPECT_FALSE(m_pService->GetPresetObject(&list));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(text, "Auto");
    EXPECT_STREQ(chars, "Name");
    EXPECT_EQ(never, 77);

    n = 11;
    d = 0.5;
    text = "Typed";
    std::strcpy(chars, "Buffer");
    // The same undefined entry does not fail the save. It is passed over, and the query below
    // finds no row for 999.
    EXPECT_TRUE(m_pService->SavePresetObject(&list));
    EXPECT_EQ(Sql(Current(), "SELECT Tag, quote(NValue) FROM CommonData WHERE Tag IN (103, 105, 106, 107, 999);"),
              "103|11\n105|0.5\n106|'Typed'\n107|'Buffer'\n");
    // A null list counts as a read with nothing to do and answers true.
    EXPECT_TRUE(m_pService->GetPresetObject(nullptr));
}

// Without an open database reads still give defaults, but no write claims
// to have kept a value that no database holds.
TEST_F(SystemDBServiceTest, WithoutASessionWritesAnswerFalse)
{
    // Initialize is left out, so the service knows its definitions but has no session.
    Make();
    std::int32_t n = 0;
    unsigned size = 4;
    EXPECT_TRUE(m_pService->GetValueByTag(103, &n, &size));
    EXPECT_EQ(n, 42);
    const std::int32_t v = 5;
    EXPECT_FALSE(m_pService->SaveValueByTag(103, &v, 4, true));
    EXPECT_FALSE(m_pService->SaveValueByTag(103, &v, 4, false));
    UPresetItemInt item;
    item.SetTag(103);
    EXPECT_FALSE(m_pService->SavePresetItem(&item, true));
    EXPECT_FALSE(m_pService->SavePresetItem(&item, false));
    EXPECT_FALSE(m_pService->SavePresetItem(nullptr, true));
    // Reading through an item object fails here, in contrast to GetValueByTag above, which falls
    // back to the default 42.
    EXPECT_FALSE(m_pService->GetPresetItem(&item));
    UPresetObject list;
    list.AddItem(103, DB_INT, &n, true, nullptr);
    EXPECT_FALSE(m_pService->SavePresetObject(&list));
    EXPECT_FALSE(m_pService->ReadItemFromDB());
    // None of the calls above may create the database file as a side effect.
    EXPECT_FALSE(fs::exists(Current()));
}

// A write the database refuses is rolled back: a single value with its
// transaction, and a whole binding list, whose earlier entries are not kept.
TEST_F(SystemDBServiceTest, RefusedWritesAreRolledBack)
{
    Start();
    RefuseWrites(Current(), 105);
    const double db = 1.0;
    // The refusal must come back as false for either value of the last argument, and the row keeps
    // its 2.25.
    EXPECT_FALSE(m_pService->SaveValueByTag(105, &db, 8, true));
    EXPECT_FALSE(m_pService->SaveValueByTag(105, &db, 8, false));

    std::int32_t n = 5;
    double d = 3.0;
    UPresetObject list;
    // The order of the entries matters: 103 is stored first and then 105 is refused. Finding 42
    // instead of 5 afterwards shows that the first write was undone as well.
    list.AddItem(103, DB_INT, &n, true, nullptr);
    list.AddItem(105, DB_DOUBLE, &d, true, nullptr);
    EXPECT_FALSE(m_pService->SavePresetObject(&list));
    EXPECT_EQ(Value(Current(), 103), "42\n");
    EXPECT_EQ(Value(Current(), 105), "2.25\n");

    // The session is usable afterwards.
    ASSERT_TRUE(m_pService->SaveValueByTag(103, &n, 4, true));
    EXPECT_EQ(Value(Current(), 103), "5\n");
}

TEST_F(SystemDBServiceTest, FactoryRestoreOfListedTagsIsWholeOrNothing)
{
    Start();
    // The factory's 9.5 for tag 105 is a decoy: the tag is not in the list below, so the user's
    // 0.5 has to survive the restore.
    MakeFactory("UPDATE CommonData SET NValue = 1000 WHERE Tag = 103;"
                "UPDATE CommonData SET NValue = 'Fac' WHERE Tag = 106;"
                "UPDATE CommonData SET NValue = 9.5 WHERE Tag = 105;");
    // Tag 106 is removed from the current file, so the restore has to insert that row, while 103
    // is an update.
    Sql(Current(), "UPDATE CommonData SET NValue = 1 WHERE Tag = 103; DELETE FROM CommonData WHERE Tag = 106;"
                   "UPDATE CommonData SET NValue = 0.5 WHERE Tag = 105;");
    std::int32_t n = 0;
    std::string text;
    UPresetObject list;
    list.AddItem(103, DB_INT, &n, true, nullptr);
    list.AddItem(106, DB_STRING, &text, true, nullptr);

    // Tag 106 is the second entry, so 103 has already been handled when the refusal comes. Its
    // value must still be 1 afterwards.
    RefuseWrites(Current(), 106);
    EXPECT_FALSE(m_pService->LoadFactory(&list));
    EXPECT_EQ(Value(Current(), 103), "1\n");

    Sql(Current(), "DROP TRIGGER RefuseInsert; DROP TRIGGER RefuseUpdate;");
    ASSERT_TRUE(m_pService->LoadFactory(&list));
    EXPECT_EQ(Sql(Current(), "SELECT Tag, quote(NValue) FROM CommonData WHERE Tag IN (103, 105, 106) ORDER BY Tag;"),
              "103|1000\n105|0.5\n106|'Fac'\n");
}

// Without a factory database the host is asked to bring it back; when it
// does not, the user's values stay and no empty factory file appears.
TEST_F(SystemDBServiceTest, MissingFactoryLeavesTheUsersValues)
{
    // Both overloads of LoadFactory hand back the host's answer when there is no factory file.
    // Even the answer true changes nothing here, because this host does not really bring the file
    // back.
    for (bool b_answer : {false, true})
    {
        Start();
        Sql(Current(), "UPDATE CommonData SET NValue = 1 WHERE Tag = 103;");
        m_Host.Interface().m_bRestoreAnswer = b_answer;
        m_Host.Interface().m_nRestoreCalls = 0;
        std::int32_t n = 0;
        UPresetObject list;
        list.AddItem(103, DB_INT, &n, true, nullptr);
        EXPECT_EQ(m_pService->LoadFactory(&list), b_answer);
        EXPECT_EQ(m_pService->LoadFactory(m_Notifier), b_answer);
        // One request per LoadFactory call. The counter is set to zero in every pass, so requests
        // of the pass before do not count.
        EXPECT_EQ(m_Host.Interface().m_nRestoreCalls, 2);
        EXPECT_EQ(Value(Current(), 103), "1\n");
        // SQLite creates a missing database on opening by default, so a careless open of the
        // factory path would leave an empty file here.
        EXPECT_FALSE(fs::exists(Factory()));
    }
}

// The factory reset takes the CommonData rows of the items in the transfer
// mode only; the version record always follows the factory's.
TEST_F(SystemDBServiceTest, FactoryResetFollowsTheTransferMode)
{
    struct Case
    {
        int mode;
        const char* rows; // tags 103, 104, 107
    };
    const char* const kThreeTags =
        "SELECT Tag, quote(NValue) FROM CommonData WHERE Tag IN (103, 104, 107) ORDER BY Tag;";
    // A value other than the user's own marks a row taken from the factory. Tag 107 moves in modes
    // 16 and 1, tag 103 in 16 but not in 1, and tag 104 in neither. Mode 65535 takes all three and
    // mode 4 none of them.
    const Case cases[] = {
        {16, "103|1000\n104|1.5\n107|'Fac'\n"},
        {1, "103|1\n104|8.0\n107|'Fac'\n"},
        {65535, "103|1000\n104|8.0\n107|'Fac'\n"},
        {4, "103|1\n104|1.5\n107|'Mine'\n"},
    };
    for (const Case& c : cases)
    {
        // The service has to let go of its files before their folders are removed.
        m_pService.reset();
        // A start over an earlier factory file would copy it in.
        fs::remove_all(m_Host.Root() + "/preset/Default");
        fs::remove_all(m_Host.Root() + "/factory/Default");
        Start();
        MakeFactory("UPDATE CommonData SET NValue = 1000 WHERE Tag = 103;"
                    "UPDATE CommonData SET NValue = 8.0 WHERE Tag = 104;"
                    "UPDATE CommonData SET NValue = 'Fac' WHERE Tag = 107;");
        const std::string version = Sql(Factory(), "PRAGMA user_version;");
        // The version is set to 3 so that the later comparison shows a real change. It holds for
        // mode 4 too, where none of the three rows moves.
        Sql(Current(), "UPDATE CommonData SET NValue = 1 WHERE Tag = 103;"
                       "UPDATE CommonData SET NValue = 'Mine' WHERE Tag = 107; PRAGMA user_version = 3;");
        // Start has just built a new service with the starting mode of 16, so the mode has to be
        // set for each case, after the start and before the restore.
        m_pService->SetPresetItemMode(c.mode);
        // Reports of the case before are dropped, so the final 100 belongs to this restore.
        m_Target.m_Reports.clear();
        ASSERT_TRUE(m_pService->LoadFactory(m_Notifier)) << c.mode;
        EXPECT_EQ(m_Target.Done(), 100) << c.mode;
        EXPECT_EQ(Sql(Current(), kThreeTags), c.rows) << c.mode;
        EXPECT_EQ(Sql(Current(), "PRAGMA user_version;"), version) << c.mode;
        // Still one row for each of the eight tags: restored rows replace the old ones instead of
        // joining them.
        EXPECT_EQ(Sql(Current(), "SELECT count(*) FROM CommonData;"), "8\n") << c.mode;
    }
}

// An exported folder brings back the items of the transfer mode; a refused
// row rolls the whole import back.
TEST_F(SystemDBServiceTest, ImportTakesTheModesItemsOrNothing)
{
    Start();
    // The export holds 5 for tag 103, 4.0 for tag 104 and the default 1 for tag 101. The values
    // set after it differ in all three, so each row shows whether it was imported.
    Sql(Current(), "UPDATE CommonData SET NValue = 5 WHERE Tag = 103;"
                   "UPDATE CommonData SET NValue = 4.0 WHERE Tag = 104;");
    const std::string folder = m_Host.Root() + "/export";
    ASSERT_TRUE(m_pService->Export(folder, m_Notifier));
    Sql(Current(), "UPDATE CommonData SET NValue = 6 WHERE Tag = 103;"
                   "UPDATE CommonData SET NValue = 7.0 WHERE Tag = 104;"
                   "UPDATE CommonData SET NValue = 0 WHERE Tag = 101;");

    // The import runs in the starting mode 16 and writes tag 105 as well, so refusing that row
    // fails it. The three rows checked next must then keep the values set after the export.
    RefuseWrites(Current(), 105);
    EXPECT_FALSE(m_pService->Import(folder, m_Notifier));
    EXPECT_EQ(Sql(Current(), "SELECT quote(NValue) FROM CommonData WHERE Tag IN (101, 103, 104) ORDER BY Tag;"),
              "0\n6\n7.0\n");

    Sql(Current(), "DROP TRIGGER RefuseInsert; DROP TRIGGER RefuseUpdate;");
    m_Target.m_Reports.clear();
    // With the triggers gone, tags 101 and 103 return to 1 and 5. Tag 104 is not in mode 16 and
    // keeps 7.0, although the exported file has 4.0.
    ASSERT_TRUE(m_pService->Import(folder, m_Notifier));
    EXPECT_EQ(m_Target.Done(), 100);
    EXPECT_EQ(Sql(Current(), "SELECT quote(NValue) FROM CommonData WHERE Tag IN (101, 103, 104) ORDER BY Tag;"),
              "1\n5\n7.0\n");
    EXPECT_FALSE(m_pService->Import("", m_Notifier));
}

namespace
{
class SystemPresetProviderTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        // The manager holds the services, so it goes before the base class takes down their
        // environment.
        m_pManager.reset();
        MainTaskTest::TearDown();
    }
    void MakeManager()
    {
        // The host lists a version record for each of the two services. Records and service
        // factory are in place before the manager initializes.
        for (const char* title : {"Config", "System"})
            m_Host.Interface().m_vecVersions.emplace_back(title);
        UPresetConfig::Instance()->SetServiceFactory(new SystemServiceFactory());
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        ASSERT_TRUE(m_pManager->Initialize());
    }
    USystemDBService& Service()
    {
        // The cast is unchecked. It relies on the factory having made a USystemDBService for this
        // object id, and on MakeManager having run.
        return *static_cast<USystemDBService*>(m_pManager->GetService(USystemDBService::s_nObjectId));
    }

    ScopedPresetHost m_Host;
    ScopedAssertRecorder m_Asserts;
    std::unique_ptr<UPresetServiceManager> m_pManager;
};
} // namespace

TEST_F(SystemPresetProviderTest, WithoutTheServiceEveryOperationFails)
{
    // No manager exists in this test, so the constructor finds no service and reports one
    // assertion. The calls below then fail without a further check on the caller's side.
    USystemPresetProvider provider;
    ASSERT_EQ(m_Asserts.Count(), 1u);
    std::int32_t n = 5;
    unsigned size = 4;
    UPresetObject list;
    list.AddItem(103, DB_INT, &n, true, nullptr);
    EXPECT_FALSE(provider.GetValueByTag(103, &n, &size));
    EXPECT_FALSE(provider.SaveValueByTag(103, &n, 4, true));
    EXPECT_FALSE(provider.GetPresetObject(&list));
    EXPECT_FALSE(provider.SetPresetObject(&list));
    EXPECT_FALSE(provider.LoadFactory(&list));
    // The mode has nowhere to go without a service, and GetMode answers the starting value 16.
    provider.SetMode(1);
    EXPECT_EQ(provider.GetMode(), 16);
    EXPECT_EQ(n, 5);
}

TEST_F(SystemPresetProviderTest, ForwardsToTheServiceTheManagerHolds)
{
    MakeManager();
    USystemPresetProvider provider;
    EXPECT_EQ(m_Asserts.Count(), 0u);
    const std::string current = Service().GetCurrentFile();
    const std::int32_t v = 12;
    ASSERT_TRUE(provider.SaveValueByTag(103, &v, 4, true));
    EXPECT_EQ(Value(current, 103), "12\n");

    const USystemPresetProvider copy = provider;
    USystemPresetProvider assigned(copy);
    // Copied and assigned providers reach the same service, so the 12 saved through the first one
    // is read through this one.
    assigned = copy;
    std::int32_t n = 0;
    unsigned size = 4;
    ASSERT_TRUE(assigned.GetValueByTag(103, &n, &size));
    EXPECT_EQ(n, 12);

    // The mode is kept in the service and not in the provider, which is why a change through one
    // provider shows in the other.
    assigned.SetMode(65535);
    EXPECT_EQ(Service().GetPresetItemMode(), 65535);
    EXPECT_EQ(provider.GetMode(), 65535);

    // The factory restore hands the factory values to the caller's variables.
    const std::string factory = Service().GetFactoryFile();
    fs::create_directories(fs::path(factory).parent_path());
    // The copy carries the saved 12 for tag 103, and the next statement turns it into 31 in the
    // factory file alone. Tag 105 keeps its default 2.25 in both files.
    fs::copy_file(current, factory);
    Sql(factory, "UPDATE CommonData SET NValue = 31 WHERE Tag = 103;");
    double d = 0;
    UPresetObject list;
    list.AddItem(103, DB_INT, &n, true, nullptr);
    list.AddItem(105, DB_DOUBLE, &d, true, nullptr);
    ASSERT_TRUE(provider.LoadFactory(&list));
    EXPECT_EQ(n, 31);
    EXPECT_EQ(d, 2.25);
    n = 8;
    ASSERT_TRUE(provider.SetPresetObject(&list));
    // Cleared so that the 8 can come from nowhere but the database.
    n = 0;
    ASSERT_TRUE(provider.GetPresetObject(&list));
    EXPECT_EQ(n, 8);
}

namespace
{
// The system service with its session open to the test.
class SessionSystemService : public USystemDBService
{
public:
    SessionSystemService()
        : USystemDBService(nullptr, USystemDBService::s_nObjectId, kSystemItemDefs, kSystemItemDefCount, 0)
    {
    }
    // Gives out the protected session so that a test can add an SQL function and a trigger to the
    // very connection the service writes through.
    UDBSession* Session() { return m_pSession; }
};

void KillProcess(sqlite3_context*, int, sqlite3_value**)
{
    // SIGKILL cannot be caught, so no destructor, roll-back or orderly close runs in the process.
    // The signature is the one SQLite asks of a scalar function.
    raise(SIGKILL);
}
} // namespace

// A process killed while a binding list is being written, after its first
// entry was stored: the next open finds none of the list's values.
TEST(SystemDBServiceKill, KilledListWriteKeepsTheOldValues)
{
    // Set up before the fork, so that parent and child see the same folder. The child leaves
    // through _exit or the signal and runs no destructors, which keeps the folder there for the
    // parent's check.
    ScopedPresetHost host;
    const std::string file = host.Root() + "/preset/Default/System.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // This test does not use the MainTaskTest fixture, so the child names its own thread as
        // the main task before it builds the service.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        SessionSystemService service;
        if (!service.Initialize())
            _exit(2);
        // The write of the second entry ends the process.
        service.Session()->AddFunction("kill_now", nullptr, &KillProcess, 0);
        // A temporary trigger belongs to this connection and is not stored in the file. That is
        // needed because kill_now is registered here alone, and the parent must be able to open
        // the database afterwards.
        if (!service.Session()->ExecDML("CREATE TEMP TRIGGER KillOnDouble BEFORE UPDATE ON main.CommonData "
                                        "WHEN NEW.Tag = 105 BEGIN SELECT kill_now(); END;"))
            _exit(4);
        std::int32_t n = 5;
        double d = 3.0;
        UPresetObject list;
        // Tag 103 comes first and is stored, then the update of 105 fires the trigger. The process
        // thus dies with the list half written.
        list.AddItem(103, DB_INT, &n, true, nullptr);
        list.AddItem(105, DB_DOUBLE, &d, true, nullptr);
        service.SavePresetObject(&list);
        // Reached just when the save returns, that is when the trigger did not fire. Codes 2 and 4
        // stand for a failed start and a trigger that could not be made.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit means that the kill did not happen and the row check would prove nothing,
    // so the test stops here and shows the exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    // Tag 103 still at 42 instead of 5 shows that the first entry did not outlive the process on
    // its own.
    EXPECT_EQ(Sql(file, "SELECT Tag, quote(NValue) FROM CommonData WHERE Tag IN (103, 105) ORDER BY Tag;"),
              "103|42\n105|2.25\n");
}
