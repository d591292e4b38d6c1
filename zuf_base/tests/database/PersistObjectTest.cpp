/*
 * Checks the record layer from field definitions through SQL texts to loaded rows. A definition
 * ties a column to a table, a type and an address; the address is an offset into the reader's
 * buffer or, if flagged, a pointer. The makers turn a list of definitions into SQL, and Load
 * writes the current row of a record set through the same addresses, so the offsets and the buffer
 * must belong together. The last tests cover records that add a second list of tree fields, copied
 * pair by pair between two objects. Bad input is expected to be reported as a logged assertion,
 * which the tests count by its condition text, while the data stays as it was.
 */
#include "CaptureLogOutput.h"
#include "DBUtf8Convert.h"
#include "PersistTestSupport.h"
#include "UDMLSQLMaker.h"
#include "UMultiFieldDef.h"
#include "UMultiPersistObject.h"
#include "UQueryExpression.h"
#include "UMTableSelectSQLMaker.h"
#include "UObjectReader.h"
#include "UPersistObject.h"
#include "UString.h"
#include "USTableSelectSQLMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A record whose select text building can be counted.
class CountingObject : public UPersistObject
{
public:
    CountingObject(const UPersistFieldDef* defs, int n, void* buffer) : UPersistObject(defs, n, buffer) {}
    // GetSelectSQL gets here only when it has to build a text, so the counter tells a built text
    // from one taken out of a shared context.
    const char* CreateSelectSQL() override
    {
        ++m_nBuilt;
        return UPersistObject::CreateSelectSQL();
    }
    int m_nBuilt = 0;
};

// A record that is its own buffer: its members are its fields.
class SelfRecord : public UPersistObject
{
public:
    // Handed out by mutable reference because the member addresses are filled in later. Records
    // keep a pointer to the elements, so the vector must not be resized.
    static std::vector<UPersistFieldDef>& Defs()
    {
        // An address of -1 marks a field with no place yet; it resolves to a null pointer until
        // PrepareSelfRecordDefs has measured the members.
        static std::vector<UPersistFieldDef> s_defs = {
            UPersistFieldDef(&kExamTable, "Id", -1, DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(&kExamTable, "Name", -1, DB_STRING, true, true, -1, false, "main"),
        };
        return s_defs;
    }
    // No buffer is passed: the record itself serves as the buffer, which is why its offsets count
    // from the UObjectReader part.
    SelfRecord() : UPersistObject(Defs().data(), static_cast<int>(Defs().size())) {}
    std::int32_t m_nId = 0;
    std::string m_strName;
};

// Must run before fields of a SelfRecord are looked up. One probe is enough, since the distance
// from base to member is the same in all instances.
void PrepareSelfRecordDefs()
{
    SelfRecord probe;
    // The cast goes to UObjectReader first, so that the offsets start where that base subobject
    // lies and not merely where SelfRecord begins.
    const char* base = reinterpret_cast<const char*>(static_cast<UObjectReader*>(&probe));
    SelfRecord::Defs()[0].m_nAddress = reinterpret_cast<const char*>(&probe.m_nId) - base;
    SelfRecord::Defs()[1].m_nAddress = reinterpret_cast<const char*>(&probe.m_strName) - base;
}
} // namespace

// ---- Field tables of a reader ---------------------------------------------

TEST(PersistObjectReader, OwnedTableGrowsBeforeItIsFull)
{
    // The table doubles as soon as an added field fills it, so a free slot remains: with room for
    // 1, the first field makes it 2 and the second makes it 4.
    UObjectReader one(1);
    EXPECT_EQ(one.GetFieldCapacity(), 1);
    one.AddFieldDef(&kExamTable, "Id", 0, DB_INT, -1, false, "main");
    EXPECT_EQ(one.GetFieldCapacity(), 2);
    one.AddFieldDef(&kExamTable, "Name", 8, DB_STRING, -1, false, "main");
    EXPECT_EQ(one.GetFieldCapacity(), 4);
    EXPECT_EQ(one.GetFieldDefNum(), 2);
    EXPECT_STREQ(one.GetFieldName(0), "Id");
    EXPECT_STREQ(one.GetFieldName(1), "Name");

    // A table made with no room still takes fields (never written past).
    UObjectReader none(0);
    // The addresses 0, 4, 8 and so on differ per entry, so an entry lost or mixed up while the
    // table grows would show in the second loop.
    for (int i = 0; i < 20; ++i)
        none.AddFieldDef(&kExamTable, "Id", i * 4, DB_INT, -1, false, "main");
    EXPECT_EQ(none.GetFieldDefNum(), 20);
    EXPECT_GT(none.GetFieldCapacity(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(none.GetFieldDef()[i].m_nAddress, i * 4);
}

TEST(PersistObjectReader, AddedFieldsAreInsertedNotUpdated)
{
    // Member address 16 and blob length address 24 differ, so a swap of the two arguments would be
    // noticed. The absolute flag is passed on as given, while the insert and update flags are set
    // by AddFieldDef itself.
    UObjectReader reader(4);
    reader.AddFieldDef(&kExamTable, "Id", 16, DB_INT64, 24, true, "main");
    const UPersistFieldDef& def = reader.GetFieldDef()[0];
    EXPECT_EQ(def.m_pTableDef, &kExamTable);
    EXPECT_TRUE(def.m_bInsert);
    EXPECT_FALSE(def.m_bUpdate);
    EXPECT_TRUE(def.m_bAbsoluteAddr);
    EXPECT_EQ(def.m_nAddress, 16);
    EXPECT_EQ(def.m_nBlobLenAddress, 24);
    EXPECT_EQ(def.m_tFieldType, DB_INT64);
    EXPECT_STREQ(def.m_szDBName, "main.");
}

TEST(PersistObjectReader, AddFieldDefNeedsAnOwnedTable)
{
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData data;
    // This reader works on the caller's table and owns none. Adding to it is reported and refused,
    // so the count stays at 3 and the caller's array is not written past its end.
    UObjectReader reader(defs.data(), 3, &data);
    ScopedCaptureLog capture;
    reader.AddFieldDef(&kExamTable, "Extra", 0, DB_INT, -1, false, "main");
    EXPECT_EQ(capture.AssertCount("NULL != m_pTempFieldDef"), 1);
    EXPECT_EQ(reader.GetFieldDefNum(), 3);
}

TEST(PersistObjectReader, DatabaseNamesKeepTheirBound)
{
    struct Case
    {
        const char* name;
        const char* stored;
        int asserts;
    };
    // The stored form is the name plus a dot, ready to stand before a table name. 13 characters
    // pass the asserted condition and 14 fail it, so s_nDBNameLen is 16; the longest name takes 13
    // + 1 + 1 = 15 bytes with dot and terminator. An empty name gets no dot, as ".Exam" would not
    // be valid SQL.
    const Case cases[] = {
        {"main", "main.", 0},
        {"abcdefghijklm", "abcdefghijklm.", 0},          // 13 characters: the longest
        {"abcdefghijklmn", "abcdefghijklm.", 1},         // 14: reported and cut
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklm.", 1},
        {"", "", 0},
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog capture;
        UObjectReader reader(2);
        reader.AddFieldDef(&kExamTable, "Id", 0, DB_INT, -1, false, c.name);
        EXPECT_STREQ(reader.GetFieldDef()[0].m_szDBName, c.stored) << c.name;
        reader.SetDBName(c.name);
        EXPECT_STREQ(reader.GetDBName(), c.stored) << c.name;
        // The name goes through AddFieldDef and SetDBName, and both check it, hence two reports
        // for one name that is too long.
        EXPECT_EQ(capture.AssertCount("strlen(sz_db_name) < UPersistFieldDef::s_nDBNameLen-2"), 2 * c.asserts)
            << c.name;
    }
    UObjectReader fresh(1);
    EXPECT_STREQ(fresh.GetDBName(), "");
    // A null name is accepted without a database prefix, the same as an empty one.
    fresh.SetDBName(nullptr);
    EXPECT_STREQ(fresh.GetDBName(), "");
    fresh.SetDBName(UString("temp"));
    EXPECT_STREQ(fresh.GetDBName(), "temp.");
}

TEST(PersistObjectReader, NamesGivenAsUStringOutliveTheCaller)
{
    UObjectReader reader(2);
    {
        UString name("PatientName");
        UString db("main");
        reader.AddFieldDef(&kExamTable, name, 0, DB_STRING, -1, false, db);
    }
    // The caller's texts are gone; the definition still names the column.
    EXPECT_STREQ(reader.GetFieldName(0), "PatientName");
    EXPECT_STREQ(reader.GetFieldDef()[0].m_szDBName, "main.");
}

TEST(PersistObjectReader, FieldLookupsResolveAddresses)
{
    std::vector<UPersistFieldDef> defs = ExamDefs();
    std::int32_t n_absolute = 0;
    // For an absolute field the address is the pointer itself, stored as an integer. It lands at
    // index 3, and the field without an address at index 4.
    defs.push_back(UPersistFieldDef(&kExamTable, "Abs", reinterpret_cast<std::intptr_t>(&n_absolute), DB_INT, true,
                                    true, -1, true, "main"));
    defs.push_back(UPersistFieldDef(&kExamTable, "None", -1, DB_INT, true, true, -1, false, "main"));
    ExamData data;
    UObjectReader reader(defs.data(), static_cast<int>(defs.size()), &data);
    EXPECT_EQ(reader.GetFieldValue(0), &data.nId);
    EXPECT_EQ(reader.GetFieldValue(1), &data.strName);
    EXPECT_EQ(reader.GetFieldValue(2), &data.nSize);
    EXPECT_EQ(reader.GetFieldValue(3), &n_absolute);
    EXPECT_EQ(reader.GetFieldValue(4), nullptr);
    // Both ends of the range are tried: with five fields, 5 is the first index past the end. Such
    // lookups give null instead of reading outside the table.
    EXPECT_EQ(reader.GetFieldValue(-1), nullptr);
    EXPECT_EQ(reader.GetFieldValue(5), nullptr);
    EXPECT_EQ(reader.GetFieldName(5), nullptr);
    EXPECT_EQ(reader.GetFieldName(-1), nullptr);
    EXPECT_STREQ(reader.GetFieldName(3), "Abs");
    EXPECT_EQ(reader.GetTableDef(), &kExamTable);
    EXPECT_STREQ(reader.GetTableName(), "Exam");
    // Without a buffer only absolute members resolve.
    reader.SetBufferData(nullptr);
    EXPECT_EQ(reader.GetFieldValue(0), nullptr);
    EXPECT_EQ(reader.GetFieldValue(3), &n_absolute);

    // Room for three fields is not the same as having fields: index 0 is refused, and with no
    // field there is no table to name either.
    UObjectReader empty(3);
    EXPECT_EQ(empty.GetFieldValue(0), nullptr);
    EXPECT_EQ(empty.GetTableDef(), nullptr);
    EXPECT_EQ(empty.GetTableName(), nullptr);
}

TEST(PersistObjectReader, CopiesNeverShareAnOwnedTable)
{
    // Created on the heap so that it can be destroyed before the copies are used; a copy that had
    // kept the original's table pointer would then read freed memory.
    auto* original = new UObjectReader(1);
    original->AddFieldDef(&kExamTable, "Id", 0, DB_INT, -1, false, "main");
    original->AddFieldDef(&kExamTable, "Name", 8, DB_STRING, -1, false, "main");
    original->SetJoinType(DB_JOIN_LEFT);
    original->SetDistinctAttri(true);
    original->SetDBName("aux");

    UObjectReader copy(*original);
    UObjectReader assigned(5);
    // The target already owns a table with another field, so the assignment has to replace old
    // content and not just fill an empty reader.
    assigned.AddFieldDef(&kExamTable, "Other", 0, DB_INT, -1, false, "main");
    assigned = *original;
    delete original; // the copies must not depend on the original's table

    for (UObjectReader* r : {&copy, &assigned})
    {
        ASSERT_EQ(r->GetFieldDefNum(), 2);
        EXPECT_STREQ(r->GetFieldName(0), "Id");
        EXPECT_STREQ(r->GetFieldName(1), "Name");
        // The capacity travels with the copy: the original went from 1 to 2 to 4 with its two
        // fields. The third field added below therefore still fits without growing.
        EXPECT_EQ(r->GetFieldCapacity(), 4);
        EXPECT_EQ(r->GetJoinType(), DB_JOIN_LEFT);
        EXPECT_TRUE(r->GetDistinctAttri());
        EXPECT_STREQ(r->GetDBName(), "aux.");
        r->AddFieldDef(&kExamTable, "Size", 16, DB_INT, -1, false, "main");
        EXPECT_EQ(r->GetFieldDefNum(), 3);
    }
    // Self-assignment keeps everything.
    UObjectReader& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.GetFieldDefNum(), 3);
    EXPECT_STREQ(copy.GetFieldName(2), "Size");

    // A reader over a caller's table shares that table and its buffer.
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData data;
    UObjectReader over(defs.data(), 3, &data);
    UObjectReader over_copy(over);
    EXPECT_EQ(over_copy.GetFieldDef(), defs.data());
    EXPECT_EQ(over_copy.GetBufferData(), reinterpret_cast<unsigned char*>(&data));
    EXPECT_EQ(over_copy.GetFieldCapacity(), 0);

    // A reader whose own table has taken no field yet: its copies keep the
    // capacity and take fields of their own.
    UObjectReader fresh(3);
    UObjectReader fresh_copy(fresh);
    // Starts on a borrowed table, so the assignment from fresh must also switch it to a table of
    // its own; otherwise the AddFieldDef below would be refused.
    UObjectReader fresh_assigned(over);
    fresh_assigned = fresh;
    for (UObjectReader* r : {&fresh_copy, &fresh_assigned})
    {
        EXPECT_EQ(r->GetFieldCapacity(), 3);
        r->AddFieldDef(&kExamTable, "Id", 0, DB_INT, -1, false, "main");
        ASSERT_EQ(r->GetFieldDefNum(), 1);
        EXPECT_STREQ(r->GetFieldName(0), "Id");
    }
    // The fields added to the copies did not reach the source, which confirms that the empty table
    // was not shared.
    EXPECT_EQ(fresh.GetFieldDefNum(), 0);
}

TEST(PersistObjectReader, ACopyOfASelfBufferedRecordIsItsOwnBuffer)
{
    PrepareSelfRecordDefs();
    SelfRecord a;
    a.m_nId = 7;
    a.m_strName = "seven";
    // Copying the buffer pointer as it stands would leave b reading and writing the members of a.
    // The copy has to point at itself, and the assignment to c below has to do the same.
    SelfRecord b(a);
    EXPECT_EQ(b.GetFieldValue(0), &b.m_nId);
    EXPECT_EQ(b.GetFieldValue(1), &b.m_strName);
    SelfRecord c;
    c = a;
    EXPECT_EQ(c.GetFieldValue(0), &c.m_nId);
}

// ---- Texts -------------------------------------------------------------------

TEST(PersistObjectText, InsertNumbersParametersByPosition)
{
    ExamData data;
    struct Case
    {
        bool insert_name;
        const char* db;
        const char* expected;
    };
    // A parameter's number is the field's position in the table plus one, not a running count of
    // the inserted columns. With Name left out, Id keeps ?1 and Size keeps ?3, so a value can be
    // bound by its field index without knowing which fields were skipped.
    const Case cases[] = {
        {true, "main", "INSERT INTO main.Exam (Id,Name,Size ) VALUES(?1,?2,?3);"},
        {false, "main", "INSERT INTO main.Exam (Id,Size ) VALUES(?1,?3);"},
        {false, nullptr, "INSERT INTO Exam (Id,Size ) VALUES(?1,?3);"},
    };
    for (const Case& c : cases)
    {
        std::vector<UPersistFieldDef> defs = ExamDefs(c.insert_name);
        UPersistObject obj(defs.data(), 3, &data);
        // The insert takes its database from the object and not from the definitions: a null name
        // gives plain "Exam".
        obj.SetDBName(c.db);
        EXPECT_STREQ(obj.CreateInsertSQL(), c.expected);
        UObjectReader reader(defs.data(), 3, &data);
        reader.SetDBName(c.db);
        EXPECT_STREQ(reader.CreateInsertSQL(), c.expected);
    }
}

// The insert text is kept between calls, so a change of the fields, the database name or the whole
// table must make it be built anew. A stale text would name the wrong columns or parameters.
TEST(PersistObjectText, TheKeptInsertTextFollowsItsInputs)
{
    ExamData data;
    UObjectReader reader(2);
    reader.SetBufferData(&data);
    reader.AddFieldDef(&kExamTable, "Id", 0, DB_INT, -1, false, "main");
    EXPECT_STREQ(reader.CreateInsertSQL(), "INSERT INTO Exam (Id ) VALUES(?1);");
    reader.AddFieldDef(&kExamTable, "Size", 8, DB_INT, -1, false, "main");
    EXPECT_STREQ(reader.CreateInsertSQL(), "INSERT INTO Exam (Id,Size ) VALUES(?1,?2);");
    reader.SetDBName("aux");
    EXPECT_STREQ(reader.CreateInsertSQL(), "INSERT INTO aux.Exam (Id,Size ) VALUES(?1,?2);");
    std::vector<UPersistFieldDef> defs = ExamDefs(false);
    // Replaces the reader's own table by the caller's. The database name "aux" belongs to the
    // reader and stays; the numbers become ?1 and ?3 because Name sits between the two at position
    // 2 and is not inserted.
    reader.SetPersistFieldDef(defs.data(), 3);
    EXPECT_STREQ(reader.CreateInsertSQL(), "INSERT INTO aux.Exam (Id,Size ) VALUES(?1,?3);");
    UObjectReader copy(reader);
    EXPECT_STREQ(copy.CreateInsertSQL(), "INSERT INTO aux.Exam (Id,Size ) VALUES(?1,?3);");
}

TEST(PersistObjectText, SelectTexts)
{
    ExamData data;
    std::vector<UPersistFieldDef> defs = ExamDefs();
    // A persist object takes the prefix from SetDBName and adds rowid after its fields, so that
    // Load can fetch the row's identity as well.
    UPersistObject obj(defs.data(), 3, &data);
    EXPECT_STREQ(obj.CreateSelectSQL(), "SELECT Id,Name,Size,rowid FROM Exam");
    obj.SetDBName("main");
    EXPECT_STREQ(obj.CreateSelectSQL(), "SELECT Id,Name,Size,rowid FROM main.Exam");
    EXPECT_STREQ(obj.GetSelectSQL(), "SELECT Id,Name,Size,rowid FROM main.Exam");

    // A reader joins the tables of its fields and has no row id column.
    UObjectReader reader(defs.data(), 2, &data);
    // "main." shows up although SetDBName was not called on the reader: its select is prefixed
    // from the field definitions.
    EXPECT_STREQ(reader.CreateSelectSQL(), "SELECT Id,Name FROM  main.Exam ");
    reader.SetDistinctAttri(true);
    EXPECT_STREQ(reader.CreateSelectSQL(), "SELECT DISTINCT Id,Name FROM  main.Exam ");
}

TEST(PersistObjectText, ObjectsSharingAContextBuildTheSelectOnce)
{
    ExamData data;
    std::vector<UPersistFieldDef> defs = ExamDefs();
    // The context is the caller's string, handed over by pointer. The first object writes its
    // select there, and the second finds it filled and skips building. It must outlive both, and
    // sharing it makes sense only for objects with the same fields and database.
    std::string context;
    CountingObject first(defs.data(), 3, &data);
    CountingObject second(defs.data(), 3, &data);
    first.SetSQLContext(&context);
    second.SetSQLContext(&context);
    EXPECT_STREQ(first.GetSelectSQL(), "SELECT Id,Name,Size,rowid FROM Exam");
    EXPECT_EQ(first.m_nBuilt, 1);
    EXPECT_EQ(context, "SELECT Id,Name,Size,rowid FROM Exam");
    EXPECT_EQ(first.GetSQLContext(), context);
    EXPECT_STREQ(second.GetSelectSQL(), "SELECT Id,Name,Size,rowid FROM Exam");
    EXPECT_EQ(second.m_nBuilt, 0);
    // Without a context every object builds its own text.
    CountingObject alone(defs.data(), 3, &data);
    EXPECT_EQ(alone.GetSQLContext(), "");
    alone.GetSelectSQL();
    EXPECT_EQ(alone.m_nBuilt, 1);
}

TEST(PersistObjectText, LongTextsAreCutAtTheirAreaBound)
{
    // A table name of 63 characters and 60 fields of 70-character names make
    // a select far beyond 4095 characters: the makers report it and give the
    // empty text; the record's area never holds more than 4095.
    static std::vector<std::string> names;
    names.clear();
    // The suffix runs from 10 to 69 and so has two digits throughout: 68 + 2 = 70 characters. 60
    // such names come to 4200 characters before a single comma.
    for (int i = 0; i < 60; ++i)
        names.push_back(std::string(68, 'c') + std::to_string(10 + i));
    // Definitions are made only after the list of names is complete, because further growth of
    // that vector would invalidate pointers taken from c_str().
    std::vector<UPersistFieldDef> defs;
    for (const std::string& n : names)
        defs.push_back(UPersistFieldDef(&kExamTable, n.c_str(), 0, DB_INT, true, true, -1, false, "main"));
    ExamData data;
    UPersistObject obj(defs.data(), static_cast<int>(defs.size()), &data);
    ScopedCaptureLog capture;
    const char* sql = obj.CreateSelectSQL();
    EXPECT_LE(std::strlen(sql), 4095u);
    EXPECT_GE(capture.AssertCount(), 1);
}

// ---- Reading rows ----------------------------------------------------------

namespace
{
// Runs a query through the manager and returns its record set (the
// manager's shared one), standing on the first row.
UDBRecordSet* Query(PersistTestDb& db, const std::string& sql)
{
    // The caller does not own the result and must not delete it. As the set is shared, finish with
    // its rows before running the next query.
    return db.Manager()->ExecQuery(sql.c_str(), false);
}
} // namespace

TEST(PersistObjectLoad, EveryTypeRoundTripsFromARow)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kAllTypesCreate));
    // The values test the conversions: a Flag other than 0 or 1, a Short beyond 16 bits, a Big
    // beyond 32 bits, an escaped quote, and a blob that starts with a zero byte.
    ASSERT_TRUE(db.Exec("INSERT INTO AllTypes VALUES(7, -70000, -123456, 9000000000123, 1.5, 2.25, 'it''s', "
                        "'chars', x'00FF10', '0123ABCD-4567-89AB-CDEF-0123456789AB', '/tmp/none');"));
    ASSERT_TRUE(db.Exec("INSERT INTO AllTypes VALUES(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                        "'00000000-0000-0000-0000-000000000000', NULL);"));
    std::vector<UPersistFieldDef> defs = AllTypesDefs();
    AllTypes r;
    UObjectReader reader(defs.data(), static_cast<int>(defs.size()), &r);
    // The columns stand in the order of the definitions, with rowid after them; Bin, for example,
    // is the ninth column and the blob is the definition at index 8.
    UDBRecordSet* rs = Query(db, "SELECT Flag,Short,Int,Big,Fl,Dbl,Txt,Chars,Bin,Guid,Path,rowid FROM AllTypes "
                                 "ORDER BY rowid");
    ASSERT_NE(rs, nullptr);
    reader.Load(rs, false);
    EXPECT_TRUE(r.bFlag);                                   // 7 is stored as true
    // -70000 does not fit: keeping the low 16 bits gives -70000 + 65536 = -4464. The loader
    // truncates and does not clamp to -32768.
    EXPECT_EQ(r.nShort, static_cast<std::int16_t>(-70000)); // cut to 16 bits
    EXPECT_EQ(r.nInt, -123456);
    EXPECT_EQ(r.nBig, 9000000000123LL);
    EXPECT_FLOAT_EQ(r.fFloat, 1.5f);
    EXPECT_DOUBLE_EQ(r.dDouble, 2.25);
    EXPECT_EQ(r.strText, "it's");
    EXPECT_STREQ(r.szChars, "chars");
    // The first byte is 0x00, so the content can be measured only by the separate length and not
    // by looking for a terminator.
    EXPECT_EQ(r.Blob(), (std::vector<unsigned char>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(r.nBlobLen, 3);
    EXPECT_EQ(r.guid, UGUID("0123ABCD-4567-89AB-CDEF-0123456789AB"));
    EXPECT_EQ(r.strFile, "/tmp/none");

    // NULL columns give the defaults: 0, "" and an empty blob.
    unsigned char* first_blob = r.pBlob;
    // Load reads the current row and does not move on, so the step to the second row is the
    // caller's job.
    rs->StepRow();
    reader.Load(rs, false);
    EXPECT_FALSE(r.bFlag);
    EXPECT_EQ(r.nShort, 0);
    EXPECT_EQ(r.nInt, 0);
    EXPECT_EQ(r.nBig, 0);
    EXPECT_EQ(r.fFloat, 0.0f);
    EXPECT_EQ(r.dDouble, 0.0);
    EXPECT_EQ(r.strText, "");
    EXPECT_STREQ(r.szChars, "");
    EXPECT_EQ(r.nBlobLen, 0);
    // Even for NULL the record gets an array, so an empty blob has to be recognised by its length
    // of 0 and not by a null pointer.
    EXPECT_NE(r.pBlob, nullptr);
    EXPECT_EQ(r.guid, UGUID(0));
    delete[] first_blob; // the record's owner releases replaced arrays
}

TEST(PersistObjectLoad, ASetAtItsEndChangesNothing)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER, Name TEXT, Size INTEGER);"
                        "INSERT INTO Exam VALUES(1, 'one', 10);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData data;
    data.nId = 99;
    data.strName = "keep";
    data.nSize = 5;
    UPersistObject obj(defs.data(), 3, &data);
    // A row id that no row here has, so it would be noticed if Load reset the id while leaving the
    // fields alone.
    obj.SetRowData(1234);
    UDBRecordSet* rs = Query(db, "SELECT Id,Name,Size,rowid FROM Exam");
    ASSERT_NE(rs, nullptr);
    // The table holds one row and the set already stands on it, so a single step reaches the end.
    rs->StepRow();
    ASSERT_TRUE(rs->AtEnd());
    obj.Load(rs, false);
    EXPECT_EQ(data.nId, 99);
    EXPECT_EQ(data.strName, "keep");
    EXPECT_EQ(data.nSize, 5);
    EXPECT_EQ(obj.GetRowData(), 1234);

    ScopedCaptureLog capture;
    // A null record set is reported once and then treated like a finished one: the fields keep
    // their values.
    obj.Load(nullptr, false);
    EXPECT_EQ(capture.AssertCount("NULL != p_record"), 1);
    EXPECT_EQ(data.nId, 99);
}

TEST(PersistObjectLoad, RowIdsAreReadWithAll64Bits)
{
    PersistTestDb db;
    // 8589934597 is 2 * 4294967296 + 5, so an id passed through a 32-bit integer would come back
    // as 5.
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER, Name TEXT, Size INTEGER);"
                        "INSERT INTO Exam(rowid, Id, Name, Size) VALUES(8589934597, 1, 'big', 2);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData data;
    UPersistObject obj(defs.data(), 3, &data);
    EXPECT_TRUE(obj.IsNewData());
    // The object's own select ends in rowid. Loading from it fills the row data, and that turns
    // IsNewData from true to false.
    UDBRecordSet* rs = Query(db, obj.GetSelectSQL());
    ASSERT_NE(rs, nullptr);
    obj.Load(rs, false);
    EXPECT_EQ(obj.GetRowData(), 8589934597LL);
    EXPECT_FALSE(obj.IsNewData());
    EXPECT_EQ(data.strName, "big");

    // A reader's own select has no row id column: the row id reads 0.
    UObjectReader reader(defs.data(), 3, &data);
    UDBRecordSet* rs2 = Query(db, reader.CreateSelectSQL());
    ASSERT_NE(rs2, nullptr);
    reader.Load(rs2, false);
    EXPECT_EQ(data.nId, 1);
}

TEST(PersistObjectLoad, ConvertedTextsComeBackFromUtf8)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER, Name TEXT, Size INTEGER);"
                        "INSERT INTO Exam VALUES(1, 'plain', 2);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData converted;
    ExamData raw;
    UObjectReader a(defs.data(), 3, &converted);
    UObjectReader b(defs.data(), 3, &raw);
    UDBRecordSet* rs = Query(db, "SELECT Id,Name,Size FROM Exam");
    ASSERT_NE(rs, nullptr);
    // Both readers can load the same row because Load leaves the set where it is. They differ only
    // in the second argument, which asks for conversion from UTF-8.
    a.Load(rs, true);
    b.Load(rs, false);
    EXPECT_EQ(raw.strName, "plain");
    // The expected text goes through the same conversion, so the check does not depend on the
    // local encoding.
    EXPECT_EQ(converted.strName, ConvertFromUTF8("plain"));
}

TEST(PersistObjectLoad, AZeroLengthBlobGivesAnEmptyArray)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kAllTypesCreate));
    ASSERT_TRUE(db.Exec("INSERT INTO AllTypes(Bin) VALUES(x'');"));
    std::vector<UPersistFieldDef> defs = AllTypesDefs();
    AllTypes r;
    // Starting with three bytes makes both effects visible: the pointer must change and the length
    // must drop from 3 to 0. As with NULL, the replaced array stays with the caller, who deletes
    // it at the end.
    r.SetBlob({1, 2, 3});
    unsigned char* previous = r.pBlob;
    UObjectReader reader(&defs[8], 1, &r); // the blob field alone
    UDBRecordSet* rs = Query(db, "SELECT Bin FROM AllTypes");
    ASSERT_NE(rs, nullptr);
    reader.Load(rs, false);
    EXPECT_NE(r.pBlob, nullptr);
    EXPECT_NE(r.pBlob, previous);
    EXPECT_EQ(r.nBlobLen, 0);
    delete[] previous;
}

// ---- Makers' object forms ------------------------------------------------------

TEST(PersistObjectMakers, ObjectFormsWriteTheDefinitionsTexts)
{
    ExamData data;
    std::vector<UPersistFieldDef> defs = ExamDefs(false); // Name is not inserted
    defs[2].m_bUpdate = false;                            // Size is not updated
    UPersistObject obj(defs.data(), 3, &data);
    obj.SetDBName("main");
    UQueryExpression exp;
    // The three fields own the numbers 1 to 3 by position, so 4 is the first one free for a
    // condition.
    exp.And(UQueryExpression::SqlExp("ROWID=?4"));
    const char* extra[] = {"ParentId", "ChildId"};

    UDMLSQLMaker dml("Exam");
    EXPECT_STREQ(dml.MakeInsertSQL(static_cast<const UObjectReader&>(obj)),
                 "INSERT INTO main.Exam (Id,Size ) VALUES(?1,?3);");
    // Extra columns are numbered after the whole field table, not after the inserted fields: with
    // three definitions they get ?4 and ?5, although just two fields are written.
    EXPECT_STREQ(dml.MakeInsertSQL(obj, extra, 2),
                 "INSERT INTO main.Exam (Id,Size,ParentId,ChildId ) VALUES(?1,?3,?4,?5);");
    EXPECT_STREQ(dml.MakeUpdateSQL(obj, &exp), "UPDATE main.Exam SET Id=?1,Name=?2 WHERE (ROWID=?4)");
    // Without an expression there is no WHERE at all, so running this text would change all rows
    // of the table.
    EXPECT_STREQ(dml.MakeUpdateSQL(obj, nullptr), "UPDATE main.Exam SET Id=?1,Name=?2");
    // The condition is made of the fields marked for update: Name is there although it is not
    // inserted, and Size is missing although it is. The database comes from the argument alone;
    // the call below without one gives plain "Exam" even though the object is set to "main".
    EXPECT_STREQ(dml.MakeDeleteDataSQL(obj, "aux"), "DELETE FROM aux.Exam WHERE Id=?1 AND Name=?2");
    EXPECT_STREQ(dml.MakeDeleteDataSQL(obj), "DELETE FROM Exam WHERE Id=?1 AND Name=?2");

    USTableSelectSQLMaker select("Exam");
    // A select lists the fields regardless of their insert and update flags, so Name and Size both
    // appear.
    EXPECT_STREQ(select.MakePersistObjSelectSQL(obj, nullptr, nullptr), "SELECT Id,Name,Size,rowid FROM main.Exam");
    EXPECT_STREQ(select.MakePersistObjSelectSQL(obj, &exp, nullptr),
                 "SELECT Id,Name,Size,rowid FROM main.Exam WHERE (ROWID=?4)");

    UMTableSelectSQLMaker join;
    UObjectReader reader(defs.data(), 3, &data);
    EXPECT_STREQ(join.MakeSelectFieldsSQL(reader), "SELECT Id,Name,Size FROM  main.Exam ");
    reader.SetDistinctAttri(true);
    EXPECT_STREQ(join.MakeSelectFieldsSQL(reader, &exp, nullptr),
                 "SELECT DISTINCT Id,Name,Size FROM  main.Exam  WHERE (ROWID=?4)");
}

TEST(PersistObjectMakers, ReaderJoinOverTwoTables)
{
    static const char* const kImageKeys[] = {"ExamId"};
    static const char* const kExamRef[] = {"Exam"};
    // This reference from Image to Exam, together with the key column ExamId, is where
    // USING(ExamId) in the join text comes from. The table definition holds plain pointers, so the
    // arrays are static to stay valid with it.
    static const UForeignKeyRef kImageRefs[] = {{1, kExamRef, nullptr}};
    static const UTableFieldDef kImageColumns[] = {{"ExamId", DB_INT, false, 0, nullptr, 0.0f, false, false},
                                                   {"File", DB_STRING, false, 0, nullptr, 0.0f, false, false}};
    static const UTableDef kImageTable = {"Image", kImageColumns, 2,       kImageKeys, 1,       kImageRefs, nullptr,
                                          nullptr, 0,             nullptr, nullptr,    nullptr, 0};
    UObjectReader reader(4);
    reader.AddFieldDef(&kExamTable, "Name", 0, DB_STRING, -1, false, "main");
    reader.AddFieldDef(&kImageTable, "File", 32, DB_STRING, -1, false, "main");
    reader.SetJoinType(DB_JOIN_LEFT);
    // The table of the first field leads the FROM clause and the other is joined to it. No buffer
    // is set yet, as building the text does not touch member addresses.
    EXPECT_STREQ(reader.CreateSelectSQL(),
                 "SELECT Name,File FROM  main.Exam   LEFT JOIN main.Image  USING(ExamId)");
    // The text runs on a real database with those tables.
    PersistTestDb db;
    // USING needs the column in both tables, so Exam has ExamId here too. Its value 5 differs from
    // Id 1, so a join on the wrong column would find no image.
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER, ExamId INTEGER, Name TEXT);"
                        "CREATE TABLE Image (ExamId INTEGER, File TEXT);"
                        "INSERT INTO Exam VALUES(1, 5, 'e');INSERT INTO Image VALUES(5, 'f.dcm');"));
    struct Row
    {
        std::string name;
        std::string file;
    } row;
    // The first reader had made-up offsets, good for the text alone. Loading needs real ones, so
    // this reader takes them from row and is given row as its buffer before Load.
    UObjectReader bound(4);
    bound.AddFieldDef(&kExamTable, "Name", MemberOffset(row, row.name), DB_STRING, -1, false, "main");
    bound.AddFieldDef(&kImageTable, "File", MemberOffset(row, row.file), DB_STRING, -1, false, "main");
    bound.SetJoinType(DB_JOIN_LEFT);
    bound.SetBufferData(&row);
    UDBRecordSet* rs = db.Manager()->ExecQuery(bound.CreateSelectSQL(), false);
    ASSERT_NE(rs, nullptr);
    bound.Load(rs, false);
    EXPECT_EQ(row.name, "e");
    EXPECT_EQ(row.file, "f.dcm");
}

// ---- Multi-field record holder ----------------------------------------------

namespace
{
// The column getters tested below return these names in this order: id, parent id, tag, data, tree
// id.
const UTableFieldDef kGenericColumns[] = {
    {"Id", DB_INT64, false, 0, nullptr, 0.0f, true, true},
    {"ParentId", DB_INT64, false, 0, nullptr, 0.0f, false, false},
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"TreeId", DB_INT64, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kGenericTable = {"Generic", kGenericColumns, 5, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                 nullptr,   nullptr,         nullptr, 0};

// Holds one member for each type the tree copy handles, plus a double, for which it has no rule.
struct TreeData
{
    std::int32_t nCount = 0;
    float fScale = 0.0f;
    std::string strLabel;
    UGUID guid;
    double dOther = 0.0;
};

class MultiRecord : public UMultiPersistObject
{
public:
    explicit MultiRecord(const UTableDef* p_table = &kGenericTable)
        : UMultiPersistObject(Fields(), 1, p_table)
    {
    }
    // Static, because the result is passed to the base constructor before the members of
    // MultiRecord exist. The one fixed field is counted apart from the tree fields.
    static const UMultiFieldDef* Fields()
    {
        static const UMultiFieldDef s_fields[] = {UMultiFieldDef(0, DB_INT, -1, false, 1)};
        return s_fields;
    }
    // The buffer must point at this object's own data, since the offsets are measured from there.
    // The order of the calls matters as well: FillTreeFieldsFrom pairs the two lists by position.
    void AddAll()
    {
        m_pBufferData = reinterpret_cast<unsigned char*>(&data);
        AddFieldForTree("Count", DB_INT, MemberOffset(data, data.nCount), false);
        AddFieldForTree(UString("Scale"), DB_FLOAT, MemberOffset(data, data.fScale), false);
        AddFieldForTree("Label", DB_STRING, MemberOffset(data, data.strLabel), false);
        AddFieldForTree("Guid", DB_GUID, MemberOffset(data, data.guid), false);
    }
    void FillFrom(const MultiRecord& other) { FillTreeFieldsFrom(&other); }
    const char* At(int i) const { return GetFieldAt(i); }
    // Sets the buffer without adding fields, for tests that put together a list of their own.
    void Rebuffer() { m_pBufferData = reinterpret_cast<unsigned char*>(&data); }
    TreeData data;
};
} // namespace

TEST(MultiPersistObject, ColumnNamesOfTheGenericTable)
{
    MultiRecord r;
    EXPECT_STREQ(r.GetIDField(), "Id");
    EXPECT_STREQ(r.GetParentIDField(), "ParentId");
    EXPECT_STREQ(r.GetTagField(), "Tag");
    EXPECT_STREQ(r.GetDataField(), "Data");
    EXPECT_STREQ(r.GetTreeIdField(), "TreeId");
    EXPECT_EQ(r.GetID(), 0);
    EXPECT_EQ(r.GetFieldNum(), 1);

    ScopedCaptureLog capture;
    // With five columns, 5 is the first index past the end. An index out of range is reported and
    // gives null.
    EXPECT_EQ(r.At(5), nullptr);
    EXPECT_EQ(r.At(-1), nullptr);
    EXPECT_EQ(capture.AssertCount("n_index >= 0 && n_index < m_pTableDef->nFieldNum"), 2);
    // Construction without a table is possible but reported, and a later getter reports again and
    // returns null.
    MultiRecord no_table(nullptr);
    EXPECT_EQ(capture.AssertCount("p_tableDef"), 1);
    EXPECT_EQ(no_table.GetIDField(), nullptr);
    // Expecting 1 relies on AssertCount comparing the whole condition: the two index reports above
    // also contain m_pTableDef and would otherwise make it 3.
    EXPECT_EQ(capture.AssertCount("m_pTableDef"), 1);
}

TEST(MultiPersistObject, TreeFieldsCopyPairByPair)
{
    MultiRecord src;
    src.AddAll();
    src.data.nCount = 12;
    src.data.fScale = 0.5f;
    src.data.strLabel = "label";
    src.data.guid = UGUID("0123ABCD-4567-89AB-CDEF-0123456789AB");
    MultiRecord dst;
    dst.AddAll();
    dst.FillFrom(src);
    EXPECT_EQ(dst.data.nCount, 12);
    EXPECT_EQ(dst.data.fScale, 0.5f);
    EXPECT_EQ(dst.data.strLabel, "label");
    EXPECT_EQ(dst.data.guid, src.data.guid);
    // Source and target strings are the same object here, so the copy must not clear the target
    // before it has read the source.
    dst.FillFrom(dst); // the same strings: nothing to do
    EXPECT_EQ(dst.data.strLabel, "label");

    // Empty lists copy nothing.
    MultiRecord a;
    MultiRecord b;
    b.data.nCount = 3;
    b.FillFrom(a);
    EXPECT_EQ(b.data.nCount, 3);
}

TEST(MultiPersistObject, MismatchingTreeFieldsAreReported)
{
    ScopedCaptureLog capture;
    MultiRecord src;
    src.AddAll();
    // One tree field against four: the sizes are compared before copying starts, so even the
    // matching first pair is left alone and nCount stays 5.
    MultiRecord fewer;
    fewer.Rebuffer();
    fewer.AddFieldForTree("Count", DB_INT, 0, false);
    fewer.data.nCount = 5;
    fewer.FillFrom(src);
    EXPECT_EQ(capture.AssertCount("p_src_data->m_vTreeFields.size() == this->m_vTreeFields.size()"), 1);
    EXPECT_EQ(fewer.data.nCount, 5);

    // Both lists have four entries, so the size check passes and the pairs are judged one by one.
    // Count and Label are copied, Scale is reported because DB_INT meets DB_FLOAT, and Other is
    // reported for its type. A bad pair does not stop the ones after it, as Label shows.
    MultiRecord typed;
    typed.Rebuffer();
    typed.AddFieldForTree("Count", DB_INT, MemberOffset(typed.data, typed.data.nCount), false);
    typed.AddFieldForTree("Scale", DB_INT, MemberOffset(typed.data, typed.data.fScale), false);
    typed.AddFieldForTree("Label", DB_STRING, MemberOffset(typed.data, typed.data.strLabel), false);
    typed.AddFieldForTree("Other", DB_DOUBLE, MemberOffset(typed.data, typed.data.dOther), false);
    MultiRecord other;
    other.Rebuffer();
    other.AddFieldForTree("Count", DB_INT, MemberOffset(other.data, other.data.nCount), false);
    other.AddFieldForTree("Scale", DB_FLOAT, MemberOffset(other.data, other.data.fScale), false);
    other.AddFieldForTree("Label", DB_STRING, MemberOffset(other.data, other.data.strLabel), false);
    other.AddFieldForTree("Other", DB_DOUBLE, MemberOffset(other.data, other.data.dOther), false);
    other.data = TreeData{8, 1.0f, "L", UGUID(), 2.0};
    typed.FillFrom(other);
    EXPECT_EQ(capture.AssertCount("p_src_tree_field->db_Type == p_dst_tree_field->db_Type"), 1);
    EXPECT_EQ(capture.AssertCount("false"), 1); // DB_DOUBLE has no copy rule
    EXPECT_EQ(typed.data.nCount, 8);
    EXPECT_EQ(typed.data.strLabel, "L");
    // The source holds 2.0, so 0.0 proves that the reported pair was left uncopied.
    EXPECT_EQ(typed.data.dOther, 0.0);
}

TEST(MultiPersistObject, CopiesOwnTheirTreeFields)
{
    auto* original = new MultiRecord;
    original->AddAll();
    // 8589934593 is 2 * 4294967296 + 1; an id cut to 32 bits would read 1.
    original->SetID(8589934593LL);
    // Copies just the base part, so the TreeData member is not taken along. The checks therefore
    // look at the field list, the id and the column names, not at field values.
    UMultiPersistObject copy(*original);
    delete original;
    EXPECT_EQ(copy.GetTreeFieldNum(), 4u);
    EXPECT_EQ(copy.GetID(), 8589934593LL);
    EXPECT_STREQ(copy.GetTagField(), "Tag");
}
