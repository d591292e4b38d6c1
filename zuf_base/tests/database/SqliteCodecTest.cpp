#include "CaptureLogOutput.h"
#include "PipedChild.h"
#include "SqliteFileTestSupport.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UMD5Creator.h"
#include "USqliteCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace
{
const char kBuild[] = "PRAGMA page_size = %d;"
                      "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, pad BLOB);"
                      "CREATE INDEX tn ON t(name);"
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i < 300) "
                      "INSERT INTO t SELECT i, 'marker-' || i, zeroblob(200) FROM c;";

std::string BuildSql(int pageSize)
{
    char sql[512];
    std::snprintf(sql, sizeof(sql), kBuild, pageSize);
    return sql;
}

void KeyWords(const char* passPhrase, uint32_t key[4])
{
    unsigned char digest[16];
    UMD5Creator::Digest(passPhrase, static_cast<uint32_t>(std::strlen(passPhrase)), digest);
    std::memcpy(key, digest, 16);
}

int CountRows(UDBManage* db)
{
    UDBRecordSet* rs = db->ExecQuery("SELECT count(*) FROM t;");
    return rs ? rs->ReadInt(0, -1) : -1;
}

bool Contains(const std::vector<unsigned char>& bytes, const char* text)
{
    const size_t n = std::strlen(text);
    return std::search(bytes.begin(), bytes.end(), text, text + n) != bytes.end();
}

// Every page but the first of `keyed` is the XXTEA encipherment of the same
// page of `plain`; the first pages are identical.
void ExpectPagesEnciphered(const std::vector<unsigned char>& plain, const std::vector<unsigned char>& keyed,
                           int pageSize, const char* passPhrase)
{
    ASSERT_EQ(plain.size(), keyed.size());
    ASSERT_EQ(plain.size() % pageSize, 0u);
    ASSERT_GT(plain.size() / pageSize, 3u);
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + pageSize, keyed.begin()));
    uint32_t key[4];
    KeyWords(passPhrase, key);
    std::vector<uint32_t> page(pageSize / 4);
    for (size_t at = pageSize; at < plain.size(); at += pageSize)
    {
        std::memcpy(page.data(), plain.data() + at, pageSize);
        ASSERT_EQ(xxtea(page.data(), pageSize / 4, key), 0);
        EXPECT_EQ(std::memcmp(page.data(), keyed.data() + at, pageSize), 0) << "page " << at / pageSize + 1;
    }
}
} // namespace

TEST(XxteaTest, ShortBlocksAreLeftAloneAndRoundTripsRestore)
{
    const uint32_t key[4] = {1, 2, 3, 4};
    for (int n : {1, 0, -1})
    {
        uint32_t words[2] = {0x11111111, 0x22222222};
        EXPECT_EQ(xxtea(words, n, key), 1);
        EXPECT_EQ(words[0], 0x11111111u);
        EXPECT_EQ(words[1], 0x22222222u);
    }
    for (int n : {2, 3, 7, 64, 1024})
    {
        std::vector<uint32_t> words(n), original(n);
        for (int i = 0; i < n; ++i)
            original[i] = words[i] = static_cast<uint32_t>(i * 2654435761u);
        EXPECT_EQ(xxtea(words.data(), n, key), 0);
        EXPECT_NE(words, original);
        EXPECT_EQ(xxtea(words.data(), -n, key), 0);
        EXPECT_EQ(words, original);
    }
}

TEST(XxteaTest, PublishedVector)
{
    // Corrected Block TEA of two zero words under the zero key.
    uint32_t words[2] = {0, 0};
    const uint32_t key[4] = {0, 0, 0, 0};
    xxtea(words, 2, key);
    EXPECT_EQ(words[0], 0x053704abu);
    EXPECT_EQ(words[1], 0x575d8c80u);
}

class SqliteCodecTest : public ::testing::Test
{
protected:
    void Build(const std::string& path, const char* key, int pageSize)
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), key, key ? static_cast<int>(std::strlen(key)) : 0), 0);
        ASSERT_EQ(db->ExecDML(BuildSql(pageSize).c_str()), 0);
    }

    TempFolder m_dir;
};

TEST_F(SqliteCodecTest, KeyedFileIsThePlainFileEncipheredPageByPage)
{
    for (int pageSize : {1024, 4096, 8192})
    {
        const std::string plain = m_dir.File("plain" + std::to_string(pageSize) + ".db");
        const std::string keyed = m_dir.File("keyed" + std::to_string(pageSize) + ".db");
        Build(plain, nullptr, pageSize);
        Build(keyed, "pass phrase", pageSize);
        const auto plainBytes = ReadBytes(plain);
        const auto keyedBytes = ReadBytes(keyed);
        ExpectPagesEnciphered(plainBytes, keyedBytes, pageSize, "pass phrase");
        EXPECT_TRUE(Contains(plainBytes, "marker-17"));
        EXPECT_FALSE(Contains(keyedBytes, "marker-17"));

        // The schema sits on the plain first page; the rows do not read.
        const CliResult schema = RunSqliteCli(keyed, ".schema t");
        EXPECT_NE(schema.output.find("CREATE TABLE t(id INTEGER PRIMARY KEY"), std::string::npos);
        const CliResult rows = RunSqliteCli(keyed, "SELECT count(*) FROM t;");
        EXPECT_NE(rows.status, 0) << rows.output;
        EXPECT_EQ(RunSqliteCli(plain, "SELECT count(*) FROM t;").output, "300\n");

        ManagerHolder reopened;
        ASSERT_EQ(reopened->OpenDatabase(keyed.c_str(), "pass phrase", 11), 0);
        EXPECT_EQ(CountRows(reopened.Get()), 300);
        EXPECT_TRUE(reopened->IntegrityCheckDatabase(nullptr));
        EXPECT_FALSE(reopened->IsDBEncryption());
    }
}

TEST_F(SqliteCodecTest, EmptyOrZeroLengthKeysLeaveTheFilePlain)
{
    const std::string a = m_dir.File("a.db");
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(a.c_str(), "", 5), 0);
        ASSERT_EQ(db->ExecDML(BuildSql(4096).c_str()), 0);
    }
    const std::string b = m_dir.File("b.db");
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(b.c_str(), "secret", 0), 0);
        ASSERT_EQ(db->ExecDML(BuildSql(4096).c_str()), 0);
    }
    EXPECT_EQ(RunSqliteCli(a, "SELECT count(*) FROM t;").output, "300\n");
    EXPECT_EQ(RunSqliteCli(b, "SELECT count(*) FROM t;").output, "300\n");
}

TEST_F(SqliteCodecTest, WrongKeyDoesNotReadTheRows)
{
    const std::string path = m_dir.File("k.db");
    Build(path, "right", 4096);
    for (const char* key : {"wrong", static_cast<const char*>(nullptr)})
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), key, key ? 5 : 0), 0);
        db->ErrorCode();
        EXPECT_EQ(CountRows(db.Get()), -1);
        const int code = db->ErrorCode();
        EXPECT_TRUE(code == SQLITE_CORRUPT || code == SQLITE_NOTADB) << code;
    }
    // A schema larger than the first page cannot be read without the key.
    const std::string big = m_dir.File("big.db");
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(big.c_str(), "right", 5), 0);
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ(db->ExecDML(("CREATE TABLE table_with_a_long_name_" + std::to_string(i) +
                                   "(a_column_with_a_long_name INTEGER, another_column TEXT);")
                                      .c_str()),
                      0);
    }
    ManagerHolder wrong;
    ASSERT_EQ(wrong->OpenDatabase(big.c_str(), "wrong", 5), 0);
    EXPECT_TRUE(wrong->IsDBEncryption());
    ManagerHolder right;
    ASSERT_EQ(right->OpenDatabase(big.c_str(), "right", 5), 0);
    EXPECT_FALSE(right->IsDBEncryption());
}

TEST_F(SqliteCodecTest, RekeyToANewKeyToEmptyAndFromPlain)
{
    const std::string path = m_dir.File("r.db");
    Build(path, "old", 4096);
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), "old", 3), 0);
        const auto before = ReadBytes(path);
        EXPECT_EQ(db->DBRekey("old", 3), 0); // same key: nothing written
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(db->DBRekey("new key", 7), 0);
        EXPECT_TRUE(db->IsDataBaseOpenSuccess());
        EXPECT_EQ(CountRows(db.Get()), 300);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    {
        ManagerHolder old;
        ASSERT_EQ(old->OpenDatabase(path.c_str(), "old", 3), 0);
        EXPECT_EQ(CountRows(old.Get()), -1);
    }
    const auto rekeyed = ReadBytes(path);
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), "new key", 7), 0);
        EXPECT_EQ(CountRows(db.Get()), 300);
        EXPECT_TRUE(db->IntegrityCheckDatabase(nullptr));
        EXPECT_EQ(db->DBRekey(nullptr, 0), 0); // to plain
        EXPECT_EQ(CountRows(db.Get()), 300);
    }
    EXPECT_EQ(RunSqliteCli(path, "SELECT name FROM t WHERE id = 42;").output, "marker-42\n");
    // Page by page, the rekeyed file was the new key over the same content
    // (the first pages differ only in the change counter of the last commit).
    auto plainAgain = ReadBytes(path);
    ASSERT_EQ(plainAgain.size(), rekeyed.size());
    std::memcpy(plainAgain.data(), rekeyed.data(), 4096);
    ExpectPagesEnciphered(plainAgain, rekeyed, 4096, "new key");

    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), nullptr, 0), 0);
        const auto before = ReadBytes(path);
        EXPECT_EQ(db->DBRekey("", 0), 0); // plain stays plain, nothing written
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(db->DBRekey("third", 5), 0);
    }
    EXPECT_NE(RunSqliteCli(path, "SELECT count(*) FROM t;").status, 0);
    ManagerHolder db;
    ASSERT_EQ(db->OpenDatabase(path.c_str(), "third", 5), 0);
    EXPECT_EQ(CountRows(db.Get()), 300);
    EXPECT_TRUE(db->IntegrityCheckDatabase(nullptr));
}

TEST_F(SqliteCodecTest, AttachWithAndWithoutKey)
{
    const std::string keyed = m_dir.File("keyed.db");
    const std::string plain = m_dir.File("plain.db");
    Build(keyed, "it's a key", 4096);
    Build(plain, nullptr, 4096);
    ManagerHolder db;
    ASSERT_EQ(db->OpenDatabase(":memory:", nullptr, 0), 0);
    EXPECT_EQ(db->AttachDatabase(keyed.c_str(), "k", "it's a key", 1), 0);
    EXPECT_EQ(db->AttachDatabase(plain.c_str(), "p", "ignored", 0), 0);
    UDBRecordSet* rs = db->ExecQuery("SELECT (SELECT count(*) FROM k.t), (SELECT count(*) FROM p.t);");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt(0), 300);
    EXPECT_EQ(rs->ReadInt(1), 300);
    EXPECT_EQ(db->ExecDML("INSERT INTO k.t(name) VALUES('added');"), 0);
    EXPECT_EQ(db->DetachDatabase("k"), 0);
    EXPECT_EQ(db->DetachDatabase("p"), 0);

    // Without its key the attached file's rows do not read.
    EXPECT_EQ(db->AttachDatabase(keyed.c_str(), "k2", nullptr, 0), 0);
    EXPECT_EQ(db->ExecQuery("SELECT count(*) FROM k2.t;"), nullptr);
    EXPECT_EQ(db->DetachDatabase("k2"), 0);

    ManagerHolder check;
    ASSERT_EQ(check->OpenDatabase(keyed.c_str(), "it's a key", 10), 0);
    EXPECT_EQ(CountRows(check.Get()), 301);
    EXPECT_FALSE(Contains(ReadBytes(keyed), "added"));
}

TEST_F(SqliteCodecTest, WriteAheadLoggingIsRefusedAndMappingIsOff)
{
    const std::string path = m_dir.File("w.db");
    Build(path, "k", 4096);
    ManagerHolder db;
    ASSERT_EQ(db->OpenDatabase(path.c_str(), "k", 1), 0);
    EXPECT_EQ(db->ExecQuery("PRAGMA journal_mode = WAL;"), nullptr);
    EXPECT_EQ(db->GetDBJournalMode(nullptr), DB_JOURNAL_DELETE);
    EXPECT_EQ(db->ExecDML("PRAGMA mmap_size = 268435456;"), 0);
    UDBRecordSet* rs = db->ExecQuery("PRAGMA mmap_size;");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->ReadInt64(0), 0);
    EXPECT_EQ(CountRows(db.Get()), 300);
}

// A page is enciphered as one block, so the page size of a keyed database
// with content stays as it is: VACUUM keeps it, a backup in another size fails
// and leaves the file as it was.
TEST_F(SqliteCodecTest, PageSizeOfAKeyedDatabaseStays)
{
    const std::string path = m_dir.File("v.db");
    Build(path, "k", 1024);
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), "k", 1), 0);
        EXPECT_NE(db->ExecDML("PRAGMA page_size = 8192;"), 0);
        EXPECT_EQ(db->ExecDML("PRAGMA page_size = 1024;"), 0);
        ASSERT_EQ(db->ExecDML("DELETE FROM t WHERE id > 200; VACUUM;"), 0);
        UDBRecordSet* rs = db->ExecQuery("PRAGMA page_size;");
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->ReadInt(0), 1024);

        ManagerHolder source;
        const std::string other = m_dir.File("big-pages.db");
        ASSERT_EQ(source->OpenDatabase(other.c_str(), nullptr, 0), 0);
        ASSERT_EQ(source->ExecDML(BuildSql(8192).c_str()), 0);
        void* backup = source->StartBackupDB(db.Get(), "main", "main");
        ASSERT_NE(backup, nullptr);
        EXPECT_NE(source->StepBackupDB(backup, -1), SQLITE_DONE);
        source->FinishBackupDB(backup);
    }
    ManagerHolder db;
    ASSERT_EQ(db->OpenDatabase(path.c_str(), "k", 1), 0);
    EXPECT_EQ(CountRows(db.Get()), 200);
    EXPECT_TRUE(db->IntegrityCheckDatabase(nullptr));
    EXPECT_FALSE(Contains(ReadBytes(path), "marker-"));
}

TEST_F(SqliteCodecTest, KeyOnAConnectionWithoutTheCipherIsAnError)
{
    const std::string path = m_dir.File("o.db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), 0);
    EXPECT_EQ(sqlite3_key(raw, "k", 1), SQLITE_MISUSE);
    EXPECT_EQ(sqlite3_rekey(raw, "k", 1), SQLITE_MISUSE);
    sqlite3_close(raw);
    EXPECT_EQ(sqlite3_key(nullptr, "k", 1), SQLITE_MISUSE);
}

namespace
{
bool g_failAllocations = false;
sqlite3_mem_methods g_realAllocator{};

// SQLite's allocator is process-wide: one that fails on request replaces it
// while the test runs, and the one found before comes back afterwards.
// SQLite takes a new allocator only while it is shut down, so no connection
// may be open when either happens.
class FailingAllocator
{
public:
    FailingAllocator()
    {
        if (sqlite3_shutdown() != SQLITE_OK || sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_realAllocator) != SQLITE_OK)
            return;
        sqlite3_mem_methods failing = g_realAllocator;
        failing.xMalloc = [](int n) -> void* { return g_failAllocations ? nullptr : g_realAllocator.xMalloc(n); };
        m_Installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &failing) == SQLITE_OK;
        sqlite3_initialize();
    }
    ~FailingAllocator()
    {
        g_failAllocations = false;
        if (!m_Installed)
            return;
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_MALLOC, &g_realAllocator);
        sqlite3_initialize();
    }
    FailingAllocator(const FailingAllocator&) = delete;
    FailingAllocator& operator=(const FailingAllocator&) = delete;

    bool Installed() const { return m_Installed; }

private:
    bool m_Installed = false;
};
} // namespace

// Running out of memory while a key is attached is an error; the file is
// never written plain in its place.
TEST_F(SqliteCodecTest, AllocationFailureWhileKeyingIsAnError)
{
    FailingAllocator allocator;
    ASSERT_TRUE(allocator.Installed());

    const std::string path = m_dir.File("m.db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              USqliteCodec::VfsName()),
              0);
    g_failAllocations = true;
    EXPECT_EQ(sqlite3_key(raw, "k", 1), SQLITE_NOMEM);
    g_failAllocations = false;
    sqlite3_close(raw);
}

namespace
{
// What a child does to the file before it dies with a hot journal left.
enum class Interrupted
{
    kTransaction, // an update, spilled to the file, killed before the commit
    kRekey,       // a rekey to another key (or to none), stopped part-way
};

// Opens the file with `key` in a child process, starts the work and dies
// with the file half written and its rollback journal in place.
void DieMidWrite(const std::string& path, const char* key, Interrupted work, const char* newKey)
{
    const auto size = static_cast<rlim_t>(ReadBytes(path).size());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
        if (db->OpenDatabase(path.c_str(), key, key ? static_cast<int>(std::strlen(key)) : 0) != 0)
            _exit(2);
        // A small cache makes the engine write pages to the file before the
        // commit, behind a synced journal.
        db->ExecDML("PRAGMA cache_size = 5;");
        if (work == Interrupted::kTransaction)
        {
            db->StartTransaction();
            db->ExecDML("UPDATE t SET name = 'changed-' || id, pad = randomblob(200);");
            db->ExecDML("INSERT INTO t(name, pad) SELECT 'new', zeroblob(300) FROM t;");
            raise(SIGKILL);
        }
        // The journal of a rekey outgrows the file: a size limit stops the
        // process once part of the file is rewritten, and it dies there
        // (SIGXFSZ itself might leave a core file behind).
        std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
        rlimit limit{size / 2, size / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        db->DBRekey(newKey, newKey ? static_cast<int>(std::strlen(newKey)) : 0);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

std::string Describe(const char* key) { return key ? std::string("key '") + key + "'" : std::string("no key"); }
} // namespace

// A process dies with a hot journal; the journal holds the file's old pages
// in the form (plain or under a key) that the file had before. Only an open
// with that same key plays it back: any other fails, says why, and leaves file
// and journal as they were, so that the right key still finds every row.
TEST_F(SqliteCodecTest, HotJournalIsPlayedBackOnlyUnderItsOwnKey)
{
    struct Case
    {
        const char* name;
        const char* fileKey; // the file's key before the interrupted work
        Interrupted work;
        const char* rekeyTo;
        std::vector<const char*> refused;
    };
    const Case cases[] = {
        {"plain file, transaction", nullptr, Interrupted::kTransaction, nullptr, {"any key"}},
        {"keyed file, transaction", "crash key", Interrupted::kTransaction, nullptr, {"other key", nullptr}},
        {"rekey from plain", nullptr, Interrupted::kRekey, "new key", {"new key"}},
        {"rekey to another key", "old key", Interrupted::kRekey, "new key", {"new key", nullptr}},
        {"rekey to plain", "old key", Interrupted::kRekey, nullptr, {nullptr, "new key"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File(std::string(c.name) + ".db");
        const std::string journal = path + "-journal";
        Build(path, c.fileKey, 1024);
        DieMidWrite(path, c.fileKey, c.work, c.rekeyTo);
        ASSERT_TRUE(std::filesystem::exists(journal));
        const auto fileBytes = ReadBytes(path);
        const auto journalBytes = ReadBytes(journal);
        if (c.fileKey != nullptr)
        {
            EXPECT_FALSE(Contains(journalBytes, "marker-1"));
        }

        for (const char* key : c.refused)
        {
            SCOPED_TRACE(Describe(key));
            ManagerHolder wrong;
            wrong->ErrorCode();
            EXPECT_EQ(wrong->OpenDatabase(path.c_str(), key, key ? static_cast<int>(std::strlen(key)) : 0),
                      SQLITE_NOTADB);
            EXPECT_FALSE(wrong->IsDataBaseOpenSuccess());
            EXPECT_EQ(wrong->ErrorCode(), SQLITE_NOTADB);
            EXPECT_NE(std::string(wrong->ErrorMessage()).find("journal written under another key"),
                      std::string::npos);
            EXPECT_EQ(ReadBytes(journal), journalBytes);
            EXPECT_EQ(ReadBytes(path), fileBytes);
        }

        {
            ManagerHolder db;
            const int length = c.fileKey ? static_cast<int>(std::strlen(c.fileKey)) : 0;
            ASSERT_EQ(db->OpenDatabase(path.c_str(), c.fileKey, length), 0);
            UDBRecordSet* rs = db->ExecQuery("SELECT count(*), sum(name = 'marker-' || id) FROM t;");
            ASSERT_NE(rs, nullptr);
            EXPECT_EQ(rs->ReadInt(0), 300);
            EXPECT_EQ(rs->ReadInt(1), 300);
            EXPECT_TRUE(db->IntegrityCheckDatabase(nullptr));
            EXPECT_FALSE(std::filesystem::exists(journal));
        }
        // A plain file is plain again throughout: the sqlite3 program reads
        // it; a keyed one is still enciphered.
        if (c.fileKey == nullptr)
        {
            const CliResult cli =
                RunSqliteCli(path, "PRAGMA integrity_check; SELECT count(*) FROM t WHERE name LIKE 'marker-%';");
            EXPECT_EQ(cli.output, "ok\n300\n");
        }
        else
        {
            EXPECT_FALSE(Contains(ReadBytes(path), "marker-"));
        }
    }
}

// A rekey that fails part-way (here: the files may not grow past a limit, so
// journal and page writes fail) leaves a database that opens with the old
// key and holds every row, never a mix of old and new pages.
TEST_F(SqliteCodecTest, RekeyThatFailsPartWayKeepsTheOldKey)
{
    const std::string path = m_dir.File("f.db");
    Build(path, "old key", 1024);
    const auto size = static_cast<rlim_t>(ReadBytes(path).size());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
        if (db->OpenDatabase(path.c_str(), "old key", 7) != 0)
            _exit(2);
        db->ExecDML("PRAGMA cache_size = 5;");
        rlimit limit{size / 2, size / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int rc = db->DBRekey("new key", 7);
        _exit(rc != 0 && !db->IsDataBaseOpenSuccess() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    {
        ManagerHolder fresh;
        ASSERT_EQ(fresh->OpenDatabase(path.c_str(), "new key", 7), 0);
        EXPECT_EQ(CountRows(fresh.Get()), -1);
    }
    ManagerHolder db;
    ASSERT_EQ(db->OpenDatabase(path.c_str(), "old key", 7), 0);
    EXPECT_EQ(CountRows(db.Get()), 300);
    EXPECT_TRUE(db->IntegrityCheckDatabase(nullptr));
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_FALSE(Contains(ReadBytes(path), "marker-"));
}

namespace
{
constexpr int kRowsPerCommit = 20;

// The child of the kill test: continues the keyed file from its last
// committed transaction and reports each commit's number over the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, const char* key, int report)
{
    UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    if (db->OpenDatabase(path.c_str(), key, static_cast<int>(std::strlen(key))) != 0)
        _exit(2);
    // Pages reach the file before the commit too, behind the journal.
    db->ExecDML("PRAGMA cache_size = 8;");
    UDBRecordSet* rs = db->ExecQuery("SELECT last FROM meta;");
    if (rs == nullptr)
        _exit(3);
    for (int n = rs->ReadInt(0) + 1; n < 100000; ++n)
    {
        const std::string tx = std::to_string(n);
        const std::string sql =
            "BEGIN;"
            "WITH RECURSIVE j(j) AS (SELECT 0 UNION ALL SELECT j+1 FROM j WHERE j < " +
            std::to_string(kRowsPerCommit - 1) + ") INSERT INTO w(tx, j, name, seen, pad) SELECT " + tx +
            ", j, 'row-" + tx + "-' || j, 0, printf('%0400d', j) FROM j;"
            "UPDATE w SET seen = " + tx + " WHERE tx = " + tx + " - 1;"
            "UPDATE meta SET last = " + tx + ", total = total + " + tx + ";"
            "COMMIT;";
        if (db->ExecDML(sql.c_str()) != 0)
            _exit(4);
        if (write(report, &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n)))
            _exit(5);
    }
    _exit(6);
}
} // namespace

// The enciphered writer is killed at a random moment, again and again: each
// time the file opens with its key, passes the integrity check and holds
// exactly the committed transactions, the last one reported or, when the kill
// fell between a commit and its report, one more.
TEST_F(SqliteCodecTest, KilledEncipheredWriterKeepsExactlyTheCommittedRows)
{
    const char* key = "kill test key";
    const std::string path = m_dir.File("kill.db");
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), key, static_cast<int>(std::strlen(key))), 0);
        ASSERT_EQ(db->ExecDML("CREATE TABLE w(tx INTEGER, j INTEGER, name TEXT, seen INTEGER, pad TEXT);"
                              "CREATE INDEX w_tx ON w(tx);"
                              "CREATE TABLE meta(last INTEGER, total INTEGER);"
                              "INSERT INTO meta VALUES(0, 0);"),
                  0);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int committed = 0;
    for (int round = 0; round < 10; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // Kill once this many more commits have been reported: the child is
        // then somewhere in the next transaction, or already past it.
        const int commits = std::uniform_int_distribution<int>(1, 12)(random);
        piped_child::Child child;
        ASSERT_NO_FATAL_FAILURE(piped_child::Start([&](int fd) { WriteUntilKilled(path, key, fd); }, child));
        int reported = committed;
        for (int seen = 0; seen < commits; ++seen)
        {
            int n = 0;
            ASSERT_EQ(read(child.readFd, &n, sizeof(n)), static_cast<ssize_t>(sizeof(n))) << "the writer stopped";
            ASSERT_EQ(n, reported + 1);
            reported = n;
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports already in the pipe count too.
        for (int n = 0; read(child.readFd, &n, sizeof(n)) == static_cast<ssize_t>(sizeof(n));)
        {
            ASSERT_EQ(n, reported + 1);
            reported = n;
        }
        close(child.readFd);

        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(path.c_str(), key, static_cast<int>(std::strlen(key))), 0);
        std::string report;
        EXPECT_TRUE(db->IntegrityCheckDatabase(&report)) << report;
        UDBRecordSet* rs = db->ExecQuery("SELECT last, total FROM meta;");
        ASSERT_NE(rs, nullptr);
        const int last = rs->ReadInt(0);
        const int64_t total = rs->ReadInt64(1);
        ASSERT_TRUE(last == reported || last == reported + 1) << last << " after " << reported << " reported";
        EXPECT_EQ(total, int64_t{last} * (last + 1) / 2);
        rs = db->ExecQuery(("SELECT count(*), count(DISTINCT tx), min(tx), max(tx),"
                            " sum(name = 'row-' || tx || '-' || j), sum(pad = printf('%0400d', j)),"
                            " sum(seen = CASE WHEN tx < " + std::to_string(last) + " THEN tx + 1 ELSE 0 END)"
                            " FROM w;")
                               .c_str());
        ASSERT_NE(rs, nullptr);
        const int rows = last * kRowsPerCommit;
        EXPECT_EQ(rs->ReadInt(0), rows);
        EXPECT_EQ(rs->ReadInt(1), last);
        if (last > 0)
        {
            EXPECT_EQ(rs->ReadInt(2), 1);
            EXPECT_EQ(rs->ReadInt(3), last);
        }
        EXPECT_EQ(rs->ReadInt(4), rows);
        EXPECT_EQ(rs->ReadInt(5), rows);
        EXPECT_EQ(rs->ReadInt(6), rows);
        committed = last;
    }
    EXPECT_GE(committed, 10);
    EXPECT_FALSE(Contains(ReadBytes(path), "row-1-"));
}

// A negative key length is a caller's error at every entry that takes one: it
// is refused with a code and writes nothing, never a plain file in place of an
// enciphered one (nor a plain copy of an enciphered one after a rekey).
TEST_F(SqliteCodecTest, NegativeKeyLengthIsRefusedAndWritesNothing)
{
    ScopedCaptureLog log;
    const std::string folder = m_dir.File("never");
    const std::string path = folder + "/n.db";
    struct Case
    {
        const char* name;
        std::function<bool(const std::string&)> refused; // true when the entry refused the call
    };
    const Case cases[] = {
        {"manager open", [](const std::string& p) {
             ManagerHolder db;
             return db->OpenDatabase(p.c_str(), "secret", -1) == SQLITE_MISUSE && db->ErrorCode() == SQLITE_MISUSE &&
                    !db->IsDataBaseOpenSuccess();
         }},
        {"manager open without key", [](const std::string& p) {
             ManagerHolder db;
             return db->OpenDatabase(p.c_str(), nullptr, -1) == SQLITE_MISUSE;
         }},
        {"session made with the file", [](const std::string& p) {
             UDBSession s(p.c_str(), nullptr, "secret", -1);
             return !s.IsDBOpenSuccess();
         }},
        {"session open", [](const std::string& p) {
             UDBSession s;
             return !s.OpenDatabase(p.c_str(), "secret", -1) && !s.IsDBOpenSuccess();
         }},
        {"manager attach", [](const std::string& p) {
             ManagerHolder db;
             return db->OpenDatabase(":memory:", nullptr, 0) == 0 &&
                    db->AttachDatabase(p.c_str(), "a", "secret", -1) == SQLITE_MISUSE &&
                    db->ErrorCode() == SQLITE_MISUSE && db->ExecQuery("SELECT * FROM a.sqlite_master;") == nullptr;
         }},
        {"session attach", [](const std::string& p) {
             UDBSession s(":memory:");
             return s.IsDBOpenSuccess() && !s.AttachDatabase(p.c_str(), "a", "secret", -1);
         }},
        {"attach key", [](const std::string&) {
             const bool refused = USqliteCodec::SetAttachKey("secret", -1) == SQLITE_MISUSE;
             USqliteCodec::ClearAttachKey();
             return refused;
         }},
        {"key and rekey on a connection", [](const std::string&) {
             sqlite3* raw = nullptr;
             sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, USqliteCodec::VfsName());
             const bool refused =
                 sqlite3_key(raw, "secret", -1) == SQLITE_MISUSE && sqlite3_rekey(raw, "secret", -1) == SQLITE_MISUSE;
             sqlite3_close(raw);
             return refused;
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.refused(path)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder)) << c.name;
    }

    // A rekey with a negative length leaves the keyed file, and the
    // connection, as they were.
    const std::string keyed = m_dir.File("keyed.db");
    Build(keyed, "old", 4096);
    const auto before = ReadBytes(keyed);
    {
        ManagerHolder db;
        ASSERT_EQ(db->OpenDatabase(keyed.c_str(), "old", 3), 0);
        EXPECT_EQ(db->DBRekey("new", -1), SQLITE_MISUSE);
        EXPECT_EQ(db->DBRekey(nullptr, -1), SQLITE_MISUSE);
        EXPECT_EQ(db->ErrorCode(), SQLITE_MISUSE);
        EXPECT_TRUE(db->IsDataBaseOpenSuccess());
        EXPECT_EQ(CountRows(db.Get()), 300);
        UDBSession session(db.Get(), nullptr);
        EXPECT_FALSE(session.ReKey("", -1));
    }
    EXPECT_EQ(ReadBytes(keyed), before);
}
