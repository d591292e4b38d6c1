#include "ULogDBSaveHelper.h"

#include "DBUtf8Convert.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UMetricsClock.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UZufBaseConfigManager.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>

namespace
{
const char* const kTableColumns[][2] = {
    {"keyCounter", " (id integer PRIMARY KEY autoincrement,xdcr TEXT,exammode TEXT,keyname TEXT,count INT)"},
    {"DoublekeyCounter", " (id integer PRIMARY KEY autoincrement,xdcr TEXT,exammode TEXT,keyname TEXT,count INT)"},
    {"TriplekeyCounter", " (id integer PRIMARY KEY autoincrement,xdcr TEXT,exammode TEXT,keyname TEXT,count INT)"},
    {"ExamPerDayV2", " (id integer PRIMARY KEY autoincrement,type TEXT,key TEXT,date TEXT,time INT,value INT)"},
    {"MachineInfo", " (id integer PRIMARY KEY autoincrement,key TEXT,value TEXT)"},
};
const char* const kKeyCountTables[] = {"keyCounter", "DoublekeyCounter", "TriplekeyCounter"};
constexpr size_t kMaxPerDayKey = 128;

struct PerDayKey
{
    std::string type;
    std::string key;
    std::string date;
    bool operator<(const PerDayKey& o) const { return std::tie(type, key, date) < std::tie(o.type, o.key, o.date); }
};

struct PerDayCount
{
    int64_t time = 0;
    uint32_t value = 0;
};

using PerUserKey = std::tuple<std::string, std::string, std::string, std::string, std::string>;

// The metrics gathered between saves; one set for the process, whichever
// helper adds to it.
struct SharedTables
{
    std::map<std::string, std::string> texts;
    std::map<std::string, uint32_t> counters;
    // How many of the counters' keys are not plain ASCII.
    size_t nonAsciiCounterKeys = 0;
    std::map<PerDayKey, PerDayCount> perDay;
    UKeyCountMap keyCounts[3];
    std::map<PerUserKey, uint32_t> perUser;
};

// Never destroyed: the metrics manager saves through a helper when the
// process ends, after ordinary statics may be gone.
SharedTables& Tables()
{
    static SharedTables* tables = new SharedTables;
    return *tables;
}

std::recursive_mutex& TablesLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A text of the process code page as SQLite stores it. Plain ASCII reads
// the same in every code page the system runs with, and needs no codec.
std::string ToDb(const char* text)
{
    const char* p = Text(text);
    for (const char* c = p; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return ConvertToUTF8(p);
    return p;
}

std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

bool IsKeyCountTable(const char* table)
{
    for (const char* name : kKeyCountTables)
        if (table != nullptr && std::strcmp(name, table) == 0)
            return true;
    return false;
}

// A value bound to a statement: a view of text that outlives the statement's
// run, or a number.
using BoundValue = std::variant<std::string_view, int64_t>;
using RowReader = std::function<void(sqlite3_stmt*)>;
} // namespace

struct ULogDBSaveHelper::Private
{
    sqlite3* db = nullptr;
    // Compiled once per statement text for the life of the connection;
    // found by the text without building a string of it.
    using Statements = std::map<std::string, sqlite3_stmt*, std::less<>>;
    Statements statements;
    // The statement run last: a save runs one statement many times over.
    Statements::iterator lastRun = statements.end();
    // While a save runs: the "MachineInfo" rows by key, read once instead
    // of once per value written.
    std::optional<std::unordered_map<std::string, IndexAndValueStr>> machineRows;
    // Whether a key written in the save may be looked up again in it. When
    // not, the rows written are left out of machineRows: no later look-up
    // could see them.
    bool keysRepeat = true;

    // Without a connection SQLite would name the failure "out of memory".
    void Report() const
    {
        std::fprintf(stderr, "SQlite ERROR:%s", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_CANTOPEN));
    }

    // Runs one statement with its values bound in order, handing each row
    // to onRow. False when it fails; the failure is written to the standard
    // error stream unless quiet.
    bool Run(std::string_view sql, std::initializer_list<BoundValue> values, const RowReader& onRow = {},
             bool quiet = false)
    {
        auto found = lastRun != statements.end() && lastRun->first == sql ? lastRun : statements.find(sql);
        if (found == statements.end())
        {
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr) != SQLITE_OK)
            {
                if (!quiet)
                    Report();
                return false;
            }
            found = statements.emplace(std::string(sql), prepared).first;
        }
        lastRun = found;
        sqlite3_stmt* stmt = found->second;
        int index = 1;
        for (const BoundValue& value : values)
        {
            // The texts outlive this run and every binding is cleared
            // below, so SQLite reads them in place instead of copying each.
            if (const std::string_view* text = std::get_if<std::string_view>(&value))
                sqlite3_bind_text(stmt, index++, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(stmt, index++, std::get<int64_t>(value));
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (onRow)
                onRow(stmt);
        const bool ok = rc == SQLITE_DONE;
        if (!ok && !quiet)
            Report();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }

    // The "MachineInfo" row of a key; when several match, the last read.
    bool FindMachineRow(const std::string& key, IndexAndValueStr& row)
    {
        row = IndexAndValueStr();
        if (machineRows)
        {
            auto it = machineRows->find(key);
            if (it != machineRows->end())
                row = it->second;
            return true;
        }
        return Run("select id,value from MachineInfo where key=?;", {key}, [&row](sqlite3_stmt* stmt) {
            row.index = sqlite3_column_int(stmt, 0);
            row.value = ColumnText(stmt, 1);
        });
    }

    bool LoadMachineRows()
    {
        std::unordered_map<std::string, IndexAndValueStr> rows;
        const bool ok = Run("select id,key,value from MachineInfo;", {}, [&rows](sqlite3_stmt* stmt) {
            IndexAndValueStr& row = rows[ColumnText(stmt, 1)];
            row.index = sqlite3_column_int(stmt, 0);
            row.value = ColumnText(stmt, 2);
        });
        if (ok)
            machineRows = std::move(rows);
        return ok;
    }

    // Writes a "MachineInfo" value: a new row, or every row of the key.
    bool StoreMachineValue(const std::string& key, const IndexAndValueStr& found, const std::string& value)
    {
        if (found.index == -1)
        {
            if (!Run("insert into MachineInfo (key,value) values (?,?);", {key, value}))
                return false;
            if (machineRows && keysRepeat)
                (*machineRows)[key] = {static_cast<int32_t>(sqlite3_last_insert_rowid(db)), value};
            return true;
        }
        if (!Run("update MachineInfo set value=? where key=?;", {value, key}))
            return false;
        if (machineRows && keysRepeat)
            (*machineRows)[key].value = value;
        return true;
    }

    // Runs fn inside one transaction; a failure rolls everything back.
    bool InTransaction(const std::function<bool()>& fn)
    {
        if (!Run("begin transaction;", {}, {}, true))
            return false;
        if (fn() && Run("commit transaction;", {}, {}, true))
            return true;
        Run("rollback transaction;", {}, {}, true);
        return false;
    }
};

ULogDBSaveHelper::ULogDBSaveHelper() : m_pDB(new Private)
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* folder = config != nullptr ? config->GetLocation("LOG_METRICS_DB", true) : nullptr;
    if (folder != nullptr)
    {
        // The location names a folder and ends with its separator.
        const std::string path = std::string(folder) + "metrics.db";
        if (sqlite3_open(path.c_str(), &m_pDB->db) != SQLITE_OK)
            USysLog::Instance()->Error("zuvavir.system", UStrLogItem("%s", sqlite3_errmsg(m_pDB->db)));
    }
    for (const auto& [table, columns] : kTableColumns)
        m_pDB->Run(std::string("create table if not exists ") + table + columns, {});
}

ULogDBSaveHelper::~ULogDBSaveHelper()
{
    CloseDB();
    delete m_pDB;
}

void ULogDBSaveHelper::CloseDB()
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    for (auto& [sql, stmt] : m_pDB->statements)
        sqlite3_finalize(stmt);
    m_pDB->statements.clear();
    m_pDB->lastRun = m_pDB->statements.end();
    sqlite3_close(m_pDB->db);
    m_pDB->db = nullptr;
}

void ULogDBSaveHelper::ResetForTesting()
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    Tables() = SharedTables();
}

void ULogDBSaveHelper::Backup(const char* target)
{
    if (target == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(target, &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
    {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_pDB->db, "main"))
        {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_close(copy);
}

void ULogDBSaveHelper::UpdateMachineInfo(const char* key, int32_t value)
{
    UpdateMachineInfo(key, std::to_string(value).c_str());
}

void ULogDBSaveHelper::UpdateMachineInfo(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    Tables().texts[key] = value;
}

void ULogDBSaveHelper::IncreaseMachineInfo(const char* key, uint32_t count)
{
    if (key == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    SharedTables& tables = Tables();
    const auto [entry, added] = tables.counters.try_emplace(key, 0);
    if (added && !IsAscii(entry->first))
        ++tables.nonAsciiCounterKeys;
    entry->second += count;
}

void ULogDBSaveHelper::IncreasePerDayInfoV2(const char* type, const char* key, uint32_t value, int64_t time)
{
    if (type == nullptr || key == nullptr)
        return;
    const std::string today = UMetricsClock::Today();
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    PerDayCount& entry = Tables().perDay[{type, key, today}];
    entry.time += time;
    entry.value += value;
}

void ULogDBSaveHelper::IncreaseExamPerDayInfo(const char* key, const char* user, const char* xdcr,
                                              const char* examMode, uint32_t value)
{
    const std::string today = UMetricsClock::Today();
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    Tables().perUser[{Text(key), Text(user), Text(xdcr), Text(examMode), today}] += value;
}

void ULogDBSaveHelper::SaveMachineInfoToDB()
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    SharedTables& tables = Tables();
    // Per-day counts alone wait for a save with machine values.
    if (tables.texts.empty() && tables.counters.empty())
        return;
    const bool saved = m_pDB->InTransaction([&]() {
        if (!m_pDB->LoadMachineRows())
            return false;
        for (const auto& [key, value] : tables.texts)
            if (!UpdateMachineInfoToDB(key.c_str(), value.c_str()))
                return false;
        // The counters' keys differ from one another, and plain ASCII ones
        // are stored as they are: then none is looked up twice below.
        m_pDB->keysRepeat = tables.nonAsciiCounterKeys != 0;
        for (const auto& [key, count] : tables.counters)
            if (!IncreaseMachineInfoToDB(key.c_str(), count))
                return false;
        for (const auto& [key, count] : tables.perDay)
            if (!WriteExamPerDay(key.type.c_str(), key.key.c_str(), key.date.c_str(), count.time, count.value))
                return false;
        return true;
    });
    m_pDB->machineRows.reset();
    m_pDB->keysRepeat = true;
    // A failed save is rolled back whole: its values stay for the next one.
    if (!saved)
        return;
    tables.texts.clear();
    tables.counters.clear();
    tables.nonAsciiCounterKeys = 0;
    tables.perDay.clear();
}

void ULogDBSaveHelper::SaveKeyInfoToDB()
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    SharedTables& tables = Tables();
    for (size_t i = 0; i < 3; ++i)
    {
        UKeyCountMap& counts = tables.keyCounts[i];
        // A table whose write failed keeps its counts for the next save.
        if (!counts.empty() && WriteKeyCounts(counts, kKeyCountTables[i]))
            counts.clear();
    }
}

void ULogDBSaveHelper::UpdateKeyCountToDB(const UKeyCountMap& counts, const char* table)
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    WriteKeyCounts(counts, table);
}

bool ULogDBSaveHelper::WriteKeyCounts(const UKeyCountMap& counts, const char* table)
{
    // The table name becomes part of the statement text.
    const bool known_table = IsKeyCountTable(table);
    ZUF_ASSERT(known_table);
    if (!known_table)
        return false;
    const std::string name = table;
    return m_pDB->InTransaction([&]() {
        for (const auto& [item, count] : counts)
        {
            const std::string xdcr = ToDb(item.xdcr.c_str());
            const std::string examMode = ToDb(item.exammode.c_str());
            const std::string keyName = ToDb(item.keyname.c_str());
            KeyMapIndexAndCount found;
            const bool read = m_pDB->Run("select id,count from " + name + " where xdcr=? and exammode=? and keyname=?;",
                                         {xdcr, examMode, keyName}, [&found](sqlite3_stmt* stmt) {
                                             // Every row read is shown on the standard output.
                                             for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                                             {
                                                 const unsigned char* v = sqlite3_column_text(stmt, c);
                                                 std::printf("%s = %s\n", sqlite3_column_name(stmt, c),
                                                             v ? reinterpret_cast<const char*>(v) : "NULL");
                                             }
                                             std::printf("\n");
                                             found.index = sqlite3_column_int(stmt, 0);
                                             found.count = sqlite3_column_int(stmt, 1);
                                         });
            if (!read)
                return false;
            const bool written =
                found.index == -1
                    ? m_pDB->Run("insert into " + name + " (xdcr,exammode,keyname,count) values (?,?,?,?);",
                                 {xdcr, examMode, keyName, static_cast<int64_t>(count)})
                    : m_pDB->Run("update " + name + " set count=? where id=?;",
                                 {static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(found.count) +
                                                                            static_cast<uint32_t>(count))),
                                  static_cast<int64_t>(found.index)});
            if (!written)
                return false;
        }
        return true;
    });
}

bool ULogDBSaveHelper::UpdateMachineInfoToDB(const char* key, int32_t value)
{
    return UpdateMachineInfoToDB(key, std::to_string(value).c_str());
}

bool ULogDBSaveHelper::UpdateMachineInfoToDB(const char* key, const char* value)
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    const std::string dbKey = ToDb(key);
    const std::string dbValue = ToDb(value);
    IndexAndValueStr found;
    if (!m_pDB->FindMachineRow(dbKey, found))
        return false;
    if (found.index != -1 && found.value == dbValue)
        return true;
    return m_pDB->StoreMachineValue(dbKey, found, dbValue);
}

bool ULogDBSaveHelper::IncreaseMachineInfoToDB(const char* key, uint32_t count)
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    const std::string dbKey = ToDb(key);
    IndexAndValueStr found;
    if (!m_pDB->FindMachineRow(dbKey, found))
        return false;
    uint32_t sum = count;
    if (found.index != -1)
    {
        unsigned long stored = 0;
        try
        {
            stored = std::stoul(found.value);
        }
        catch (const std::logic_error&)
        {
            // A damaged counter must not stop every later save: it starts
            // again from this count.
            USysLog::Instance()->Warn(
                "zuvavir.metrics",
                UStrLogItem("ULogDBSaveHelper::IncreaseMachineInfoToDB: stored value \"%s\" of %s is not a number, "
                            "counted as 0",
                            found.value.c_str(), Text(key)));
        }
        // The sum is kept in 32 bits, wrapping past the top.
        sum = static_cast<uint32_t>(stored + count);
    }
    return m_pDB->StoreMachineValue(dbKey, found, std::to_string(sum));
}

void ULogDBSaveHelper::IncreaseExamPerDayInfoToDBV2(const char* type, const char* key, const char* date, int64_t time,
                                                    uint32_t value)
{
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    WriteExamPerDay(type, key, date, time, value);
}

bool ULogDBSaveHelper::WriteExamPerDay(const char* type, const char* key, const char* date, int64_t time,
                                       uint32_t value)
{
    if (key == nullptr || std::strlen(key) > kMaxPerDayKey)
    {
        // Dropped, not failed: the rest of the save goes on.
        USysLog::Instance()->Warn("zuvavir.metrics",
                                  UStrLogItem("ULogDBSaveHelper::IncreaseExamPerDayInfoToDBV2 failed:%s", Text(key)));
        return true;
    }
    const std::string dbType = ToDb(type);
    const std::string dbKey = ToDb(key);
    const std::string dbDate = ToDb(date);
    int64_t id = -1;
    int64_t stored = 0;
    if (!m_pDB->Run("select id,value from ExamPerDayV2 where type=? and key=? and date=?;", {dbType, dbKey, dbDate},
                    [&](sqlite3_stmt* stmt) {
                        id = sqlite3_column_int64(stmt, 0);
                        stored = sqlite3_column_int64(stmt, 1);
                    }))
        return false;
    if (id == -1)
        return m_pDB->Run("insert into ExamPerDayV2 (type,key,date,time,value) values (?,?,?,?,?);",
                          {dbType, dbKey, dbDate, time, static_cast<int64_t>(value)});
    // The time is replaced; the value adds up in 32 unsigned bits.
    const uint32_t sum = static_cast<uint32_t>(stored) + value;
    return m_pDB->Run("update ExamPerDayV2 set time=?,value=? where id=?;", {time, static_cast<int64_t>(sum), id});
}

bool ULogDBSaveHelper::IncreaseExamPerDayInfoToDB(const char*, const char*, const char*, const char*, const char*,
                                                  uint32_t)
{
    // No table holds counts per user, transducer and exam mode, and no save
    // writes them: they stay in memory.
    return false;
}

void ULogDBSaveHelper::GetAllExamsForSelectedDay(std::list<ExamCountItem>& items, const char* first, const char* last)
{
    if (first == nullptr || last == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    m_pDB->Run("select id,value,type,key,time,date from ExamPerDayV2 where date>=? and date<=?;",
               {std::string(first), std::string(last)}, [&items](sqlite3_stmt* stmt) {
                   ExamCountItem item;
                   item.value = sqlite3_column_int(stmt, 1);
                   item.type = ConvertFromUTF8(ColumnText(stmt, 2));
                   item.key = ConvertFromUTF8(ColumnText(stmt, 3));
                   item.time = sqlite3_column_int(stmt, 4);
                   items.push_back(item);
               });
}
