// Split records whose key text comes from outside (a patient name, a series
// id read from a file): saving, updating and deleting one record must touch
// its own rows only, whatever the text holds and however long it is.
//
// The input is the shared key text (as C text: it ends at a NUL, as every
// stored text does). Three records are written: two share the text and differ
// by their owner, and a third has the text with one more character. After an
// update of one and a save and a delete of another, each record still left
// must read back exactly its own values.

#include "UDBSession.h"
#include "UPlainFieldDef.h"
#include "USplitPersistFieldDef.h"
#include "USplitPersistObject.h"
#include "UTableDef.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const UTableFieldDef kColumns[] = {
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"SeriesUid", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Owner", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kTable = {"SeriesValue", kColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0,
                          nullptr,       nullptr,  nullptr, 0};

struct Values
{
    std::int32_t nHeight = 0;
    std::string strNote;
};

struct Key
{
    std::string strUid;
    std::int32_t nOwner = 0;
};

std::int64_t Offset(const void* base, const void* member)
{
    return static_cast<const char*>(member) - static_cast<const char*>(base);
}

struct Record
{
    Values values;
    Key key;
    USplitPersistFieldDef split[2];
    UPlainFieldDef plain[2];
    USplitPersistObject obj;

    Record(const std::string& uid, std::int32_t n_owner, std::int32_t n_height, const char* sz_note)
        : split{USplitPersistFieldDef(Offset(&values, &values.nHeight), DB_INT, 1),
                USplitPersistFieldDef(Offset(&values, &values.strNote), DB_STRING, 2)},
          plain{UPlainFieldDef("SeriesUid", false, Offset(&key, &key.strUid), DB_STRING, 2),
                UPlainFieldDef("Owner", false, Offset(&key, &key.nOwner), DB_INT, 3)},
          obj(&kTable, &values, &key, split, 2, plain, 2)
    {
        values.nHeight = n_height;
        values.strNote = sz_note;
        key.strUid = uid;
        key.nOwner = n_owner;
    }
};

void Check(bool b_ok, const char* sz_what)
{
    if (b_ok)
        return;
    std::fprintf(stderr, "split record property broken: %s\n", sz_what);
    std::abort();
}

UDBSession& Session()
{
    static UDBSession* s_session = [] {
        auto* p = new UDBSession(":memory:");
        Check(p->IsDBOpenSuccess(), "in-memory database opens");
        Check(p->ExecDML("CREATE TABLE SeriesValue (Tag INTEGER, Data, SeriesUid TEXT, Owner INTEGER);"),
              "table created");
        return p;
    }();
    return *s_session;
}

// The rows of one owner as "tag=data;..." in tag order, and how many there
// are, read with the key compared by its length and owner only, so that the
// check does not lean on the condition text under test.
std::string RowsOf(std::int32_t n_owner, std::size_t n_len)
{
    const std::string sql = "SELECT group_concat(Tag || '=' || Data, ';') FROM (SELECT * FROM SeriesValue "
                            "WHERE Owner=" + std::to_string(n_owner) +
                            " AND length(CAST(SeriesUid AS BLOB))=" + std::to_string(n_len) + " ORDER BY Tag);";
    std::string str_rows;
    if (!Session().Get(&str_rows, DB_STRING, sql.c_str()))
        return "<none>";
    return str_rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string uid(reinterpret_cast<const char*>(data), size);
    const std::string key(uid.c_str()); // stored texts end at a NUL
    UDBSession& s = Session();
    Check(s.ExecDML("DELETE FROM SeriesValue;"), "table emptied");

    Record a(key, 1, 10, "a");
    Record b(key, 2, 20, "b");
    Record c(key + "x", 1, 30, "c");
    Check(a.obj.Save(&s) && b.obj.Save(&s) && c.obj.Save(&s), "records saved");

    b.values.nHeight = 21;
    b.values.strNote = "b2";
    Check(b.obj.Update(&s), "update");
    a.values.nHeight = 11;
    Check(a.obj.Save(&s), "save again");
    Check(RowsOf(1, key.size()) == "1=11;2=a", "the saved record's own rows");
    Check(a.obj.Delete(&s), "delete");

    const std::string str_gone = RowsOf(1, key.size());
    Check(str_gone == "<none>" || str_gone.empty(), "the deleted record's rows are gone");
    Check(RowsOf(2, key.size()) == "1=21;2=b2", "the record sharing the text keeps its rows");
    Check(RowsOf(1, key.size() + 1) == "1=30;2=c", "the record with the longer text keeps its rows");
    return 0;
}
