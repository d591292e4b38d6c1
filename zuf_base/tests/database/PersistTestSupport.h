#pragma once

// Records, tables and databases shared by the persistence tests: a record
// with one member of every stored type, its table, and a database file in a
// temporary folder opened through the factory's manager and a session.

#include "SqliteFileTestSupport.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UGUID.h"
#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The byte distance of a member from the start of its record.
template <class R, class M>
std::int64_t MemberOffset(const R& record, const M& member)
{
    return reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&record);
}

// One member of every type that a field definition can describe.
struct AllTypes
{
    bool bFlag = false;
    std::int16_t nShort = 0;
    std::int32_t nInt = 0;
    std::int64_t nBig = 0;
    float fFloat = 0.0f;
    double dDouble = 0.0;
    std::string strText;
    char szChars[32] = {};
    unsigned char* pBlob = nullptr;
    std::int32_t nBlobLen = 0;
    UGUID guid;
    std::string strFile;

    AllTypes() = default;
    AllTypes(const AllTypes&) = delete;
    AllTypes& operator=(const AllTypes&) = delete;
    ~AllTypes() { delete[] pBlob; }

    void SetBlob(const std::vector<unsigned char>& bytes)
    {
        delete[] pBlob;
        pBlob = new unsigned char[bytes.size()];
        if (!bytes.empty())
            std::memcpy(pBlob, bytes.data(), bytes.size());
        nBlobLen = static_cast<std::int32_t>(bytes.size());
    }
    std::vector<unsigned char> Blob() const
    {
        return pBlob ? std::vector<unsigned char>(pBlob, pBlob + nBlobLen) : std::vector<unsigned char>();
    }
};

inline const UTableFieldDef kAllTypesColumns[] = {
    {"Flag", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
    {"Short", DB_SHORT, false, 0, nullptr, 0.0f, false, false},
    {"Int", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Big", DB_INT64, false, 0, nullptr, 0.0f, false, false},
    {"Fl", DB_FLOAT, false, 0, nullptr, 0.0f, false, false},
    {"Dbl", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
    {"Txt", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Chars", DB_CHAR_ARRAY, false, 0, nullptr, 0.0f, false, false},
    {"Bin", DB_BLOB, false, 0, nullptr, 0.0f, false, false},
    {"Guid", DB_GUID, false, 0, nullptr, 0.0f, false, false},
    {"Path", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false},
};

inline const UTableDef kAllTypesTable = {"AllTypes", kAllTypesColumns, 11,      nullptr, 0,       nullptr, nullptr,
                                         nullptr,    0,                nullptr, nullptr, nullptr, 0};

inline const char* kAllTypesCreate =
    "CREATE TABLE AllTypes (Flag INTEGER, Short INTEGER, Int INTEGER, Big INTEGER, Fl FLOAT, Dbl FLOAT, "
    "Txt TEXT, Chars TEXT, Bin BLOB, Guid TEXT, Path TEXT);";

// The field table of AllTypes: every member inserted and updated, relative
// to the record, in database "main".
inline std::vector<UPersistFieldDef> AllTypesDefs()
{
    AllTypes r;
    auto def = [&](const char* name, std::int64_t off, DB_DATA_TYPE type, std::int64_t len_off = -1,
                   std::int32_t char_capacity = 0) {
        return UPersistFieldDef(&kAllTypesTable, name, off, type, true, true, len_off, false, "main", char_capacity);
    };
    return {
        def("Flag", MemberOffset(r, r.bFlag), DB_BOOL),
        def("Short", MemberOffset(r, r.nShort), DB_SHORT),
        def("Int", MemberOffset(r, r.nInt), DB_INT),
        def("Big", MemberOffset(r, r.nBig), DB_INT64),
        def("Fl", MemberOffset(r, r.fFloat), DB_FLOAT),
        def("Dbl", MemberOffset(r, r.dDouble), DB_DOUBLE),
        def("Txt", MemberOffset(r, r.strText), DB_STRING),
        def("Chars", MemberOffset(r, r.szChars), DB_CHAR_ARRAY, -1, sizeof(r.szChars)),
        def("Bin", MemberOffset(r, r.pBlob), DB_BLOB, MemberOffset(r, r.nBlobLen)),
        def("Guid", MemberOffset(r, r.guid), DB_GUID),
        def("Path", MemberOffset(r, r.strFile), DB_FILE_PATH),
    };
}

// A small exam record: Id, Name and Size, in table "Exam".
inline const UTableFieldDef kExamColumns[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Size", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kExamTable = {"Exam", kExamColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                     nullptr, nullptr, nullptr, 0};

inline const char* kCreateExam = "CREATE TABLE Exam (Id INTEGER, Name TEXT, Size INTEGER);";

struct ExamData
{
    std::int32_t nId = 0;
    std::string strName;
    std::int32_t nSize = 0;
};

// The field table of ExamData in database "main". Every member is inserted
// and updated unless the flags leave Name out of the insert or Size out of
// the update.
inline std::vector<UPersistFieldDef> ExamDefs(bool b_insert_name = true, bool b_update_size = true)
{
    ExamData d;
    return {
        UPersistFieldDef(&kExamTable, "Id", MemberOffset(d, d.nId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kExamTable, "Name", MemberOffset(d, d.strName), DB_STRING, b_insert_name, true, -1,
                         false, "main"),
        UPersistFieldDef(&kExamTable, "Size", MemberOffset(d, d.nSize), DB_INT, true, b_update_size, -1, false,
                         "main"),
    };
}

// A database file in a temporary folder, its manager and a session on it.
class PersistTestDb
{
public:
    PersistTestDb() : m_strPath(m_Folder.File("persist.db"))
    {
        m_Manager->OpenDatabase(m_strPath.c_str(), nullptr, 0);
        m_pSession = std::make_unique<UDBSession>(m_Manager.Get(), nullptr);
    }
    ~PersistTestDb()
    {
        m_pSession.reset();
        m_Manager->CloseDatabase();
    }
    PersistTestDb(const PersistTestDb&) = delete;
    PersistTestDb& operator=(const PersistTestDb&) = delete;

    UDBManage* Manager() { return m_Manager.Get(); }
    UDBSession* Session() { return m_pSession.get(); }
    const std::string& Path() const { return m_strPath; }
    const TempFolder& Folder() const { return m_Folder; }

    bool Exec(const std::string& sql) { return m_Manager->ExecDML(sql.c_str(), nullptr, nullptr) == 0; }
    // The first column of every row, as the sqlite3 program prints it (one
    // line each), read from the file by that program.
    std::string Cli(const std::string& sql) { return RunSqliteCli(m_strPath, sql).output; }

private:
    TempFolder m_Folder;
    std::string m_strPath;
    ManagerHolder m_Manager;
    std::unique_ptr<UDBSession> m_pSession;
};
