#pragma once

// One input of the cipher file fuzzer, shared with the regression test that
// replays kept inputs: a database file and maybe a rollback journal from
// outside, opened with or without a key, read and written.
//
// Input: byte 0 chooses the key (bit 0) and whether a journal is laid beside
// the file (bit 1); bytes 1-2 give the length of the database file (little
// endian); the rest is the journal.

#include "UDBManage.h"
#include "UDBManagerFactory.h"
#include "UDBRecordSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct CipherFileOutcome
{
    bool opened = false;
    std::string integrity;     // the integrity check's first line, when opened
    bool journalLeft = false;  // a journal is still beside the file afterwards
};

inline bool WriteCipherInputFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}

// Runs one input in `folder` (which must exist); the files it lays there are
// replaced by the next input.
inline CipherFileOutcome RunCipherFileInput(const uint8_t* data, size_t size, const std::string& folder)
{
    CipherFileOutcome outcome;
    if (size < 3)
        return outcome;
    const bool keyed = data[0] & 1;
    const bool journal = data[0] & 2;
    size_t dbSize = data[1] | (static_cast<size_t>(data[2]) << 8);
    data += 3;
    size -= 3;
    if (dbSize > size)
        dbSize = size;

    const std::string path = folder + "/f.db";
    const std::string journalPath = path + "-journal";
    unlink(journalPath.c_str());
    if (!WriteCipherInputFile(path, data, dbSize) ||
        (journal && !WriteCipherInputFile(journalPath, data + dbSize, size - dbSize)))
        return outcome;

    UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    outcome.opened = db->OpenDatabase(path.c_str(), keyed ? "fuzz key" : nullptr, keyed ? 8 : 0) == 0;
    if (outcome.opened)
    {
        // A header may claim a file of any size: keep the work small.
        db->ExecDML("PRAGMA max_page_count = 64; PRAGMA cache_size = 4;");
        db->IntegrityCheckDatabase(&outcome.integrity);
        std::vector<std::string> tables;
        db->GetTableList(tables, nullptr);
        for (size_t t = 0; t < tables.size() && t < 4; ++t)
        {
            std::string sql = "SELECT * FROM \"";
            for (char c : tables[t])
                sql += c == '"' ? std::string("\"\"") : std::string(1, c);
            sql += "\" LIMIT 50;";
            UDBRecordSet* rs = db->ExecQuery(sql.c_str());
            for (int row = 0; rs != nullptr && row < 50; ++row)
            {
                for (int32_t c = 0; c < rs->ColumnCount(); ++c)
                    rs->ReadString(c);
                // A failed step does not set the end flag: stop on any
                // answer but a row.
                if (rs->StepRow() != 100 || rs->AtEnd())
                    break;
            }
        }
        // A transaction that rolls back writes and reads a journal of its
        // own over whatever the file holds.
        db->StartTransaction();
        db->ExecDML("CREATE TABLE IF NOT EXISTS fuzz_z(a); INSERT INTO fuzz_z VALUES(zeroblob(2000));");
        db->RollBack();
    }
    UDBManagerFactory::ReleaseCurrentDataBase(db);
    struct stat st;
    outcome.journalLeft = stat(journalPath.c_str(), &st) == 0;
    return outcome;
}
