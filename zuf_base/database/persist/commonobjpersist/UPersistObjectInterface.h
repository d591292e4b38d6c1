#pragma once

#include "UPersistFieldDef.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <string>

class UDBRecordSet;
class UDBSession;
class UString;
struct UTableDef;

// The base of every record kept in a database: its database name, its SQL
// texts and the three templates that write it through a session. Derived
// classes say which table and fields they have and how one row is inserted,
// updated, deleted and read back.
//
// The select text may be shared by every object of one class through an SQL
// context (a string owned by the caller), so that it is built once.
class ZUF_BASE_EXPORT UPersistObjectInterface
{
public:
    static constexpr int s_nMaxSQLLen = 4095;

    // Template: OnPreSave (its answer is not consulted), CreateInsertSQL,
    // OnSave. False without a session, a database or a table name; a failure
    // is logged with the insert text.
    virtual bool Save(UDBSession* p_session);
    // Template: false without a session, a database or a table name, or when
    // OnPreDelete refuses; else clears the database's last error and returns
    // OnDelete.
    virtual bool Delete(UDBSession* p_session);
    // Template: false without a session, a database or a table name; else
    // OnPreUpdate (not consulted) and OnUpdate.
    virtual bool Update(UDBSession* p_session);
    // Reads the current row of the record set into the members; the flag
    // asks for texts to be converted from UTF-8.
    virtual void Load(UDBRecordSet* p_record, bool b_convert) = 0;
    // The database name with its dot ("main."), or "".
    virtual const char* GetDBName() const;
    virtual std::int32_t GetFieldDefNum() const = 0;
    virtual const UTableDef* GetTableDef() const = 0;
    virtual const UPersistFieldDef* GetFieldDef() const = 0;
    virtual const char* GetTableName() const = 0;
    virtual ~UPersistObjectInterface() = default;
    // SELECT <every column>,rowid FROM <db><table>, kept in the select area.
    virtual const char* CreateSelectSQL();
    virtual bool OnPreSave();
    virtual bool OnPreDelete();
    virtual bool OnPreUpdate();
    virtual bool OnSave(const UString& str_sql, UDBSession* p_session) = 0;
    virtual bool OnSave(const char* sz_sql, UDBSession* p_session) = 0;
    virtual bool OnDelete(UDBSession* p_session) = 0;
    virtual bool OnUpdate(UDBSession* p_session) = 0;
    virtual const char* CreateInsertSQL() = 0;
    // Runs the insert on a statement the connection has already compiled for
    // it, without making its text; false when it cannot (Save then makes the
    // text and calls OnSave), else the insert's answer in `b_saved`.
    virtual bool SaveByKeptInsert(UDBSession* p_session, bool& b_saved);

    // Stores the name and its dot. A name of 14 characters or more is
    // reported and cut so that it still fits.
    void SetDBName(const char* sz_db_name);
    void SetDBName(const UString& str_db_name);

    // The shared select text of a class; not owned.
    void SetSQLContext(std::string* p_context) { m_pSQLContext = p_context; }
    std::string GetSQLContext() const { return m_pSQLContext != nullptr ? *m_pSQLContext : std::string(); }

    // The select text: built (and stored in the context) when the context is
    // missing or empty, else taken over from the context.
    const char* GetSelectSQL();

    bool GetNeedSaveSet() const { return m_bNeedSaveSet; }
    void SetNeedSaveSet(bool b_need) { m_bNeedSaveSet = b_need; }

protected:
    // Inline, as are the plain records' constructors and destructors: a
    // read makes and frees one record per row.
    UPersistObjectInterface()
        : m_bNeedSaveSet(false), m_szDBName{}, m_pSQLContext(nullptr), m_szSelectSQL{}, m_szInsertSQL{}
    {
    }
    UPersistObjectInterface(const UPersistObjectInterface& other);
    UPersistObjectInterface& operator=(const UPersistObjectInterface& other);

    // Reads column n_column of the current row into the member that `def`
    // describes, resolved against p_buffer. Fields without a member are
    // skipped, and so are relative fields when there is no buffer.
    void PickData(UDBRecordSet* p_record, std::int32_t n_column, void* p_buffer, const UPersistFieldDef& def,
                  bool b_convert);
    // PickData for fields 0 to n_num - 1 of p_defs from the columns of the
    // same numbers: a whole row in one call.
    static void PickFields(UDBRecordSet* p_record, const UPersistFieldDef* p_defs, std::int32_t n_num,
                           void* p_buffer, bool b_convert);

    // A text area of s_nMaxSQLLen + 1 bytes. Most records never build their
    // own SQL (a graph loads its nodes by the hundred thousand), so the area
    // is only allocated on first write access; until then it reads as "".
    class SQLArea
    {
    public:
        SQLArea() = default;
        SQLArea(const SQLArea&) = delete;
        SQLArea& operator=(const SQLArea&) = delete;

        // Write access: the area, allocated (and empty) on first use.
        operator char*()
        {
            if (!m_pText)
            {
                m_pText.reset(new char[s_nMaxSQLLen + 1]);
                m_pText[0] = '\0';
            }
            return m_pText.get();
        }
        operator const char*() const { return m_pText ? m_pText.get() : ""; }
        // Empties the text without allocating the area.
        void Clear()
        {
            if (m_pText)
                m_pText[0] = '\0';
            m_bKept = false;
        }
        // Whether CopySQLText left a text here since the last Clear: asked
        // without touching the area, which lies on a page of its own and
        // is cold when many objects save one after another.
        bool Kept() const { return m_bKept; }
        void SetKept(bool b_kept) { m_bKept = b_kept; }

    private:
        std::unique_ptr<char[]> m_pText;
        bool m_bKept = false;
    };

    // Copies at most s_nMaxSQLLen characters of sz_src into an SQL area.
    static void CopySQLText(char* sz_dst, const char* sz_src);
    // The same into a lazily allocated area; an empty text allocates nothing.
    static void CopySQLText(SQLArea& dst, const char* sz_src);

    bool m_bNeedSaveSet;
    char m_szDBName[UPersistFieldDef::s_nDBNameLen];
    std::string* m_pSQLContext;
    SQLArea m_szSelectSQL;
    SQLArea m_szInsertSQL;
};
