#pragma once

#include "UObjectReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UDBManage;
class UDBStatement;

// The writable record of one table row, addressed by its SQLite row id:
// inserted, updated and deleted through compiled statements that the
// database keeps under the record class's statement ids. Fields of type
// DB_FILE_PATH name files that belong to the row: a save checks that they
// exist, and a delete removes them once the row's delete is committed.
class ZUF_BASE_EXPORT UPersistObject : public UObjectReader
{
public:
    // The caller's field table; relative addresses refer to p_buffer.
    UPersistObject(const UPersistFieldDef* p_field_def, std::int32_t n_field_num, void* p_buffer)
        : UObjectReader(p_field_def, n_field_num, p_buffer), m_pInsertStmtID(nullptr), m_pUpdateStmtID(nullptr)
    {
        InitLinkFieldBuffer();
    }
    // A record with an owned field table of capacity 10.
    UPersistObject();
    UPersistObject(const UPersistObject& other);
    UPersistObject& operator=(const UPersistObject& other);
    ~UPersistObject() override = default;

    // SELECT <every column>,rowid FROM <db><table>.
    const char* CreateSelectSQL() override;
    // True when every linked file exists.
    bool OnPreSave() override;
    // Lets the delete go ahead: the linked files are removed after the row's
    // delete commits, so that a row that stays or comes back never loses them.
    bool OnPreDelete() override;
    bool OnPreUpdate() override;
    bool OnSave(const UString& str_sql, UDBSession* p_session) override;
    // Executes the insert through the insert statement id and stores the new
    // row id.
    bool OnSave(const char* sz_sql, UDBSession* p_session) override;
    // A plain record whose insert statement is compiled on the session's
    // connection runs it as OnSave would; derived classes (which may save
    // otherwise) never take this way.
    bool SaveByKeptInsert(UDBSession* p_session, bool& b_saved) override;
    // Deletes the row by its row id; its linked files go when that commits
    // (at once outside a transaction).
    bool OnDelete(UDBSession* p_session) override;
    // Updates the fields marked for update in the row of the row id.
    bool OnUpdate(UDBSession* p_session) override;
    const char* CreateInsertSQL() override;

    // The row was never stored (row id 0).
    virtual bool IsNewData() const;
    // A copy of the derived record; null here.
    virtual UPersistObject* Clone() const;
    // File hooks for derived classes; the templates do not call them.
    // OnSave checks the linked files as OnPreSave does, OnUpdate calls
    // OnSave with null, OnDelete removes the linked files now.
    virtual bool OnSave(void* p_data);
    virtual bool OnUpdate(void* p_data);
    virtual bool OnDelete(void* p_data);

    void SetStmtID(std::int32_t* p_insert_id, std::int32_t* p_update_id)
    {
        m_pInsertStmtID = p_insert_id;
        m_pUpdateStmtID = p_update_id;
    }
    void GetStmtID(std::int32_t*& p_insert_id, std::int32_t*& p_update_id) const;

    // Row ids are 64-bit, as SQLite's are.
    void SetRowData(std::int64_t n_row_id) { m_nRowData = n_row_id; }
    std::int64_t GetRowData() const { return m_nRowData; }

protected:
    // The caller's field table; the record itself is the buffer.
    UPersistObject(const UPersistFieldDef* p_field_def, std::int32_t n_field_num);

    // Lists the DB_FILE_PATH fields of the table, in table order.
    void InitLinkFieldBuffer();
    // The paths of the linked files, in field order, skipping empty ones;
    // false (and the walk stops) at the first path that names no file.
    bool GetLinkedFiles(std::vector<std::string>& vec_files) const;
    // When every linked file exists, deletes them in order and stops at the
    // first failure; true when nothing was left undeleted.
    bool DeleteLinkedFiles() const;

    std::int32_t* m_pInsertStmtID;
    std::int32_t* m_pUpdateStmtID;
    // Made only for a table that has such fields: a record is read by the
    // ten thousand, and most tables have none (the record stays smaller).
    std::unique_ptr<std::vector<const UPersistFieldDef*>> m_pLinkFields;

private:
    // OnSave's steps once the insert statement is found or compiled.
    bool RunInsert(UDBStatement* p_stmt, UDBSession* p_session, UDBManage* p_manage);

    friend class UDBSession;
    friend struct UPersistTestAccess;

    // Reads the session's current row into the members and moves to the
    // next row.
    virtual bool Get(UDBSession* p_session);
};
