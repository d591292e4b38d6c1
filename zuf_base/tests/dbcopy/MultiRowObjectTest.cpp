/*
 * Checks that an object spread over many rows of one table is saved and read back whole. Inner and
 * Outer describe their members by byte offset, type and tag, and the session reads and writes the
 * members through these descriptions. An object gets a row of its own; the rows of its fields,
 * array elements and nested objects point to that row by its id and carry a tag that tells them
 * apart. A tree value is repeated in each row, so that a whole object can be picked by it.
 */
#include "DBCopyTestSupport.h"
#include "UMultiFieldDef.h"
#include "UMultiPersistObject.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The byte distance of a member from a base address.
template <class R, class M>
std::int64_t OffsetOf(const R& base, const M& member)
{
    // Works for a member of the data struct and for a member of the object itself, depending on
    // the base passed in. The result is only meaningful if the member lies inside the same object
    // as the base.
    return reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&base);
}

// The data column is declared DB_NULL, as it takes integers, texts, blobs and doubles alike.
const UTableFieldDef kMultiColumns[] = {
    {s_szMulti_Id, DB_INT64, false, 0, nullptr, 0.0f, true, true},
    {s_szMulti_ParentId, DB_INT64, false, 0, nullptr, 0.0f, false, false},
    {s_szMulti_Tag, DB_INT, false, 0, nullptr, 0.0f, false, false},
    {s_szMulti_Data, DB_NULL, false, 0, nullptr, 0.0f, false, false},
    {s_szMulti_TreeId, DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kMultiTable = {"Multi", kMultiColumns, 5, nullptr, 0, nullptr, nullptr, nullptr, 0,
                               nullptr, nullptr,       nullptr, 0};

// A nested object: an integer and a text, and the tree field every row of
// its owner repeats.
class Inner : public UMultiPersistObject
{
public:
    struct Data
    {
        std::int32_t nValue = 0;
        std::string strText;
        std::int32_t nTree = 0;
    };

    Inner() : UMultiPersistObject(nullptr, 0, &kMultiTable)
    {
        // The offsets of plain fields count from this address. It can only be set in the body,
        // because data does not exist yet while the base constructor runs.
        m_pBufferData = reinterpret_cast<unsigned char*>(&data);
        m_vDefs = {UMultiFieldDef(OffsetOf(data, data.nValue), DB_INT, -1, false, 0),
                   UMultiFieldDef(OffsetOf(data, data.strText), DB_STRING, -1, false, 0)};
        // The base keeps a bare pointer into the vector, so m_vDefs must not grow or be replaced
        // after this line.
        m_pMultiFieldDef = m_vDefs.data();
        m_nFieldNum = static_cast<std::int32_t>(m_vDefs.size());
        // The tree field stays out of the list above: it gets no row of its own but fills a column
        // in each row.
        AddFieldForTree(s_szMulti_TreeId, DB_INT, OffsetOf(data, data.nTree), false);
    }
    // A copy would take over pointers to the other object's data and descriptions, so copying is
    // ruled out.
    Inner(const Inner&) = delete;
    Inner& operator=(const Inner&) = delete;

    Data data;

private:
    std::vector<UMultiFieldDef> m_vDefs;
};

// The object under test: plain fields, an array, a character array, a
// nested object, an array of nested objects and a blob, with tags given and
// running.
class Outer : public UMultiPersistObject
{
public:
    struct Data
    {
        std::int32_t nValue = 0;
        std::string strText;
        std::int32_t anArray[4] = {};
        char szChars[8] = {};
        // Owned by the object: SetBlob() allocates it and the destructor frees it.
        unsigned char* pBlob = nullptr;
        std::int32_t nBlobLen = 0;
        std::int32_t nTree = 0;
        double dRatio = 0.0;
    };

    Outer() : UMultiPersistObject(nullptr, 0, &kMultiTable)
    {
        m_pBufferData = reinterpret_cast<unsigned char*>(&data);
        // Nested objects lie outside data, so their offsets count from the base part of the object
        // itself.
        const UMultiPersistObject& self = *this;
        // The last tag argument is a given tag, or 0 for the next number after the one before. The
        // array is given 10, so the entries after it run 11, 12, 13, 14, and the double is given
        // 20. Moving an entry therefore changes the tags of those after it, and rows already
        // stored would no longer fit.
        m_vDefs = {
            UMultiFieldDef(OffsetOf(data, data.nValue), DB_INT, -1, false, 0),        // tag 1
            UMultiFieldDef(OffsetOf(data, data.strText), DB_STRING, -1, false, 0),    // tag 2
            UMultiFieldDef(OffsetOf(data, data.anArray), DB_INT, sizeof(std::int32_t), 4, -1, false, 10),
            UMultiFieldDef(OffsetOf(data, data.szChars), DB_CHAR_ARRAY, -1, false, 0, sizeof(data.szChars)), // 11
            UMultiFieldDef(OffsetOf(self, child), DB_NODE, -1, false, 0),             // tag 12
            UMultiFieldDef(OffsetOf(self, children), DB_NODE, sizeof(Inner), 2, -1, false, 0), // tag 13
            UMultiFieldDef(OffsetOf(data, data.pBlob), DB_BLOB, OffsetOf(data, data.nBlobLen), false, 0), // 14
            UMultiFieldDef(OffsetOf(data, data.dRatio), DB_DOUBLE, -1, false, 20),
        };
        m_pMultiFieldDef = m_vDefs.data();
        m_nFieldNum = static_cast<std::int32_t>(m_vDefs.size());
        AddFieldForTree(s_szMulti_TreeId, DB_INT, OffsetOf(data, data.nTree), false);
    }
    ~Outer() override { delete[] data.pBlob; }
    Outer(const Outer&) = delete;
    Outer& operator=(const Outer&) = delete;

    void SetBlob(const std::vector<unsigned char>& bytes)
    {
        delete[] data.pBlob;
        data.pBlob = new unsigned char[bytes.size()];
        std::memcpy(data.pBlob, bytes.data(), bytes.size());
        // The blob's description points at this field for the length, so it must change together
        // with the buffer.
        data.nBlobLen = static_cast<std::int32_t>(bytes.size());
    }
    std::vector<unsigned char> Blob() const
    {
        return data.pBlob ? std::vector<unsigned char>(data.pBlob, data.pBlob + data.nBlobLen)
                          : std::vector<unsigned char>();
    }

    Data data;
    Inner child;
    Inner children[2];

private:
    std::vector<UMultiFieldDef> m_vDefs;
};

class MultiRowObjectTest : public ::testing::Test
{
protected:
    MultiRowObjectTest() : m_path(m_dir.File("multi.db")), m_session(std::make_unique<UDBSession>(m_path.c_str()))
    {
    }
    void SetUp() override { ASSERT_TRUE(m_session->CreateTable(&kMultiTable)); }

    static void Fill(Outer& obj, std::int32_t n_seed)
    {
        // All values derive from the seed, so two objects differ in every number: seed 2 gives the
        // array 20 to 23, the tree value 72 and the ratio 2.25. The blob has a zero byte in the
        // middle, which would cut it short if it were treated as text.
        obj.data.nValue = n_seed;
        obj.data.strText = "text " + std::to_string(n_seed);
        for (int i = 0; i < 4; ++i)
            obj.data.anArray[i] = n_seed * 10 + i;
        std::strcpy(obj.data.szChars, "abc");
        obj.data.nTree = 70 + n_seed;
        obj.data.dRatio = n_seed + 0.25;
        obj.SetBlob({0x01, 0x00, static_cast<unsigned char>(n_seed)});
        obj.child.data = {n_seed + 100, "child", 0};
        obj.children[0].data = {n_seed + 200, "first", 0};
        obj.children[1].data = {n_seed + 300, "second", 0};
    }

    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<UDBSession> m_session;
};

TEST_F(MultiRowObjectTest, RowsCarryOwnerTagValueAndTreeField)
{
    Outer obj;
    Fill(obj, 1);
    // The 0 is the owner id that marks a top-level object, and the 5 is the tag of its row; both
    // show in the first line expected below.
    ASSERT_TRUE(m_session->Save(&obj, 0, 5));
    ASSERT_EQ(obj.GetID(), 1);
    // Ids in writing order: outer 1, its fields 2 to 9, the child 10 with its
    // fields 11 and 12, the array's elements 13 (14, 15) and 16 (17, 18),
    // then the blob and the double.
    EXPECT_EQ(Cli(m_path, "SELECT id, parentid, tag, quote(data), treeid FROM Multi ORDER BY id;"),
              "1|0|5|0|71\n"
              "2|1|1|1|71\n"
              "3|1|2|'text 1'|71\n"
              "4|1|10|10|71\n"
              "5|1|10|11|71\n"
              "6|1|10|12|71\n"
              "7|1|10|13|71\n"
              "8|1|11|'abc'|71\n"
              "9|1|12|0|71\n"
              "10|9|1|101|71\n"
              "11|9|2|'child'|71\n"
              "12|1|13|0|71\n"
              "13|12|1|201|71\n"
              "14|12|2|'first'|71\n"
              "15|1|13|0|71\n"
              "16|15|1|301|71\n"
              "17|15|2|'second'|71\n"
              "18|1|14|X'010001'|71\n"
              "19|1|20|1.25|71\n");
    // Saving also puts the new ids into the nested objects.
    EXPECT_EQ(obj.child.GetID(), 9);
    EXPECT_EQ(obj.children[1].GetID(), 15);
}

TEST_F(MultiRowObjectTest, SavedObjectsReadBackWhole)
{
    Outer first, second;
    Fill(first, 1);
    Fill(second, 2);
    ASSERT_TRUE(m_session->Save(&first, 0, 0));
    ASSERT_TRUE(m_session->Save(&second, 0, 0));

    // The second object is picked by its tree field; the nested objects take
    // the tree value of the object that reads them.
    UQueryExpression exp;
    // Picks the second object, whose tree value is 70 + 2. The cast selects the integer overload.
    exp.And(UQueryExpression::EqualExp(s_szMulti_TreeId, static_cast<std::int32_t>(72)));
    // Get() must not leave conditions of its own in the caller's expression, so its text is
    // compared before and after.
    const std::string before = exp.ToString();
    Outer back;
    // A value that differs from the stored 72 shows where the nested objects get theirs: they end
    // up with 5.
    back.data.nTree = 5;
    ASSERT_TRUE(m_session->Get(&back, &exp));
    EXPECT_EQ(exp.ToString(), before);
    EXPECT_EQ(back.GetID(), second.GetID());
    EXPECT_EQ(back.data.nValue, 2);
    EXPECT_EQ(back.data.strText, "text 2");
    EXPECT_EQ(std::vector<int>(back.data.anArray, back.data.anArray + 4), (std::vector<int>{20, 21, 22, 23}));
    EXPECT_STREQ(back.data.szChars, "abc");
    EXPECT_EQ(back.Blob(), (std::vector<unsigned char>{0x01, 0x00, 0x02}));
    EXPECT_DOUBLE_EQ(back.data.dRatio, 2.25);
    EXPECT_EQ(back.child.data.nValue, 102);
    EXPECT_EQ(back.child.data.strText, "child");
    EXPECT_EQ(back.child.data.nTree, 5);
    EXPECT_EQ(back.children[0].data.nValue, 202);
    EXPECT_EQ(back.children[0].data.strText, "first");
    EXPECT_EQ(back.children[1].data.nValue, 302);
    EXPECT_EQ(back.children[1].data.strText, "second");
    EXPECT_EQ(back.children[1].data.nTree, 5);

    // Without an expression the first top-level object is read; a nested
    // object's own row (owner id above 0) is never taken for one.
    Outer any;
    ASSERT_TRUE(m_session->Get(&any, nullptr));
    EXPECT_EQ(any.GetID(), first.GetID());
    EXPECT_EQ(any.data.nValue, 1);
}

TEST_F(MultiRowObjectTest, NothingFoundOrNothingStoredGivesFalse)
{
    Outer obj;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp(s_szMulti_TreeId, static_cast<std::int32_t>(1)));
    // The table exists but is empty, so both forms of reading find no object and report it by
    // false.
    EXPECT_FALSE(m_session->Get(&obj, &exp));
    EXPECT_FALSE(m_session->Get(&obj, nullptr));

    // A table that cannot take the rows: the save fails.
    ASSERT_TRUE(m_session->ExecDML("DROP TABLE Multi;"));
    // Filling the object first makes sure that there are rows to write when the table is gone.
    Fill(obj, 1);
    EXPECT_FALSE(m_session->Save(&obj, 0, 0));
}
} // namespace
