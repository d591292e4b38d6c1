/*
 * Checks the typed preset items, which take and return their values through untyped pointers with
 * a size, and their storage in the CommonData table. The meaning of the size depends on the class:
 * a byte count for numbers, a choice between std::string (0) and characters (1) for texts, and a
 * buffer capacity for blobs. Buffers filled with a canary show how far a read writes. The database
 * tests use a fixture with a session on a fresh file, and the round trip reopens that file so that
 * its values must come from disk.
 */
#include "PresetTransferFixtures.h"
#include "UDBSession.h"
#include "UPresetFrameworkTables.h"
#include "UPresetItem.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Differs from the bytes that the items write in these tests, so a position still holding it was
// not touched.
constexpr unsigned char kCanary = 0xCD;

// A buffer filled with a canary, so that writes beyond what a read may touch
// show up.
Bytes Canaries(std::size_t n)
{
    // Parentheses matter here: with braces the compiler would see a list of two elements instead
    // of a count and a fill value.
    return Bytes(n, kCanary);
}

std::unique_ptr<UPresetItem> Make(DB_DATA_TYPE type)
{
    // The caller owns the item; it is null for types that have no item class. The factory itself
    // is gone on return.
    UPresetItemFactory factory;
    return std::unique_ptr<UPresetItem>(factory.Create(type));
}
} // namespace

TEST(PresetItemTest, TypeNamesWidthsAndFactoryClasses)
{
    // Size and class are independent: DB_STRING and DB_BLOB have size 0 because their length
    // varies, yet the factory makes items for them.
    struct Case
    {
        DB_DATA_TYPE type;
        const char* name;
        unsigned size;
        bool made;
    };
    const Case cases[] = {
        {DB_BOOL, "bool", 1, true},        {DB_SHORT, "short", 2, true},     {DB_INT, "int", 4, true},
        {DB_INT64, "int64", 0, false},     {DB_FLOAT, "float", 4, true},     {DB_DOUBLE, "double", 8, true},
        {DB_STRING, "charstr", 0, true},   {DB_CHAR_ARRAY, "string", 1, true}, {DB_BLOB, "binary", 0, true},
        {DB_GUID, "guid", 0, false},       {DB_NODE, "data", 0, false},      {DB_ARRAY, "array", 0, false},
        {DB_FILE_PATH, "link", 0, false},  {DB_NO_VALUE, "undefined", 0, false},
        {static_cast<DB_DATA_TYPE>(7), "undefined", 0, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UPresetItem::GetTypeString(c.type), c.name) << c.type;
        EXPECT_EQ(UPresetItem::GetTypeSize(c.type), c.size) << c.type;
        const auto item = Make(c.type);
        // A null item is right for some types, so the test compares it with the expectation before
        // using it.
        ASSERT_EQ(item != nullptr, c.made) << c.type;
        if (!item)
            continue;
        EXPECT_EQ(item->GetTypeId(), c.type);
        EXPECT_EQ(item->GetType(), c.name);
        EXPECT_EQ(item->GetTag(), 0);
        EXPECT_EQ(item->GetMemo(), "");
        item->SetTag(12);
        item->SetMemo("CursorSize");
        // Clone returns the base type. The cast yields null if the clone is not a preset item, and
        // the pointer frees it at the end of the round.
        const std::unique_ptr<UPresetItem> clone(dynamic_cast<UPresetItem*>(item->Clone()));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetTypeId(), c.type);
        EXPECT_EQ(clone->GetTag(), 12);
        EXPECT_EQ(clone->GetMemo(), "CursorSize");
    }
}

TEST(PresetItemTest, ScalarReadsAndWritesFollowTheCallerSize)
{
    UPresetItemInt n;
    // 258 is 0x0102, so its little-endian bytes are 2, 1, 0, 0. Two different low bytes make a
    // shortened or shifted copy visible.
    const std::int32_t v = 258;
    n.SetValue(&v, 0);
    struct Case
    {
        const char* what;
        bool hasSize;
        unsigned size;
        Bytes expect; // the first bytes of a 10-byte canary buffer afterwards
    };
    const Case cases[] = {
        {"size 2 takes the low bytes", true, 2, {2, 1, kCanary}},
        {"size 8 zero-fills past the value", true, 8, {2, 1, 0, 0, 0, 0, 0, 0, kCanary}},
        {"no size writes exactly the width", false, 0, {2, 1, 0, 0, kCanary}},
        {"size 0 writes exactly the width", true, 0, {2, 1, 0, 0, kCanary}},
    };
    for (const Case& c : cases)
    {
        Bytes buf = Canaries(10);
        // A copy for each case, because GetValue takes a pointer to it and the check below
        // compares it with the original.
        unsigned size = c.size;
        EXPECT_TRUE(n.GetValue(buf.data(), c.hasSize ? &size : nullptr)) << c.what;
        // The last expected byte is a canary, which marks where writing must have stopped: at
        // index 2 for size 2 and at index 8 for size 8.
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + c.expect.size()), c.expect) << c.what;
        EXPECT_EQ(size, c.size) << c.what << ": the size is not written back";
    }

    UPresetItemDouble d;
    // Four bytes for an eight-byte value: the rest is set to zero. The check goes by bytes because
    // the number they form has no meaning.
    const unsigned char four[] = {1, 2, 3, 4};
    d.SetValue(four, 4);
    Bytes out = Canaries(8);
    d.GetValue(out.data(), nullptr);
    EXPECT_EQ(out, (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));

    UPresetItemBool b;
    const bool on = true;
    b.SetValue(&on, 1);
    Bytes flag = Canaries(5);
    // A one-byte bool read into four bytes gets zeros behind it, so a caller may keep the flag in
    // a 32-bit integer.
    unsigned four_bytes = 4;
    b.GetValue(flag.data(), &four_bytes);
    EXPECT_EQ(flag, (Bytes{1, 0, 0, 0, kCanary}));

    // A null source leaves the value as it was.
    n.SetValue(nullptr, 4);
    std::int32_t back = 0;
    n.GetValue(&back, nullptr);
    EXPECT_EQ(back, 258);
}

TEST(PresetItemTest, TextReadsIntoBuffersAndStrings)
{
    UPresetItemStr s;
    // The 1 says that the pointer leads to characters; 0 would mean a std::string object.
    s.SetValue("Trace", 1);
    std::string text;
    unsigned zero = 0;
    EXPECT_TRUE(s.GetValue(&text, &zero));
    EXPECT_EQ(text, "Trace");
    char buf[8] = {};
    // This is the character form again and not a capacity: the text and its terminator take six
    // bytes although the size says 1.
    unsigned one = 1;
    EXPECT_TRUE(s.GetValue(buf, &one));
    EXPECT_STREQ(buf, "Trace");

    s.SetValue(nullptr, 1);
    EXPECT_TRUE(s.GetValue(&text, nullptr));
    EXPECT_EQ(text, "Trace") << "a null character string leaves the value";
    s.SetValue(nullptr, 0);
    EXPECT_TRUE(s.GetValue(&text, nullptr));
    EXPECT_EQ(text, "") << "a null text object empties the value";

    UPresetItemStr moved_from;
    const std::string source = "Auto";
    moved_from.SetValue(&source, 0);
    // The move must leave its source empty but usable, because the source is read again below.
    UPresetItemStr moved(std::move(moved_from));
    EXPECT_TRUE(moved.GetValue(&text, nullptr));
    EXPECT_EQ(text, "Auto");
    EXPECT_TRUE(moved_from.GetValue(&text, nullptr));
    EXPECT_EQ(text, "");
}

// A stored text of any length read into a character buffer stops at 255
// characters and the terminator: callers size their buffers for 256 bytes.
TEST(PresetItemTest, TextReadIntoCharacterBufferIsBounded)
{
    // The lengths lie just below, at and above the limit of 255, with one far beyond it.
    for (const std::size_t length : {std::size_t{254}, std::size_t{255}, std::size_t{256}, std::size_t{1000}})
    {
        UPresetItemStr s;
        const std::string long_text(length, 'x');
        s.SetValue(&long_text, 0);
        Bytes buf = Canaries(1100);
        unsigned one = 1;
        EXPECT_TRUE(s.GetValue(buf.data(), &one));
        // 254 and 255 are kept whole, while 256 and 1000 are cut to 255. The terminator follows at
        // index kept, so the canary is expected one further on.
        const std::size_t kept = std::min<std::size_t>(length, 255);
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(buf.data())), kept) << length;
        EXPECT_EQ(buf[kept + 1], kCanary) << length << ": nothing written after the terminator";
    }
}

TEST(PresetItemTest, CharacterArrayKeepsAtMost255Characters)
{
    UPresetItemCharStr c;
    const std::string long_text(300, 'y');
    c.SetValue(long_text.c_str(), 0);
    Bytes buf = Canaries(300);
    EXPECT_TRUE(c.GetValue(buf.data(), nullptr));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf.data())), std::string(255, 'y'));
    EXPECT_EQ(buf[255], 0);
    EXPECT_EQ(buf[256], kCanary) << "exactly 256 bytes are written";

    c.SetValue("ab", 0);
    buf = Canaries(300);
    c.GetValue(buf.data(), nullptr);
    // Two letters, 254 zeros and then the canary: a short value is padded to the full width, so a
    // caller needs 256 bytes even for "ab".
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 257), [] {
        Bytes e(256, 0);
        e[0] = 'a';
        e[1] = 'b';
        e.push_back(kCanary);
        return e;
    }());
    // A null source leaves the array as it was, so "ab" is read once more.
    c.SetValue(nullptr, 0);
    c.GetValue(buf.data(), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(buf.data()), "ab");
}

// The size given to a blob read is the capacity of the caller's buffer: a
// longer value is not copied, its length comes back and the read fails.
TEST(PresetItemTest, BlobReadsRespectTheCallerCapacity)
{
    UPresetItemBlob blob;
    const Bytes stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    blob.SetValue(stored.data(), static_cast<unsigned>(stored.size()));
    ASSERT_EQ(blob.GetSize(), 10u);

    unsigned length = 0;
    EXPECT_TRUE(blob.GetValue(nullptr, &length)) << "a null buffer asks for the length";
    EXPECT_EQ(length, 10u);

    struct Case
    {
        unsigned capacity;
        bool ok;
    };
    // The stored value has 10 bytes: 0, 4 and 9 are too small, 10 fits exactly and 16 leaves room.
    for (const Case c : {Case{0, false}, Case{4, false}, Case{9, false}, Case{10, true}, Case{16, true}})
    {
        Bytes buf = Canaries(32);
        // Goes in as the capacity and comes back as the stored length, on failure as well, so a
        // caller can learn the needed size and try again.
        unsigned size = c.capacity;
        EXPECT_EQ(blob.GetValue(buf.data(), &size), c.ok) << c.capacity;
        EXPECT_EQ(size, 10u) << c.capacity;
        const Bytes head(buf.begin(), buf.begin() + 10);
        // A failed read copies nothing, not even the part that would have fitted.
        EXPECT_EQ(head, c.ok ? stored : Canaries(10)) << c.capacity;
        EXPECT_EQ(buf[10], kCanary) << c.capacity;
    }
    Bytes buf = Canaries(32);
    EXPECT_FALSE(blob.GetValue(buf.data(), nullptr)) << "no size means no known capacity";
    EXPECT_EQ(buf, Canaries(32));

    // Copies own their bytes; destroying both frees two buffers.
    {
        UPresetItemBlob copy(blob);
        EXPECT_NE(copy.GetValuePtr(), blob.GetValuePtr());
        const std::unique_ptr<UPersistObject> clone(blob.Clone());
        EXPECT_NE(dynamic_cast<UPresetItemBlob&>(*clone).GetValuePtr(), blob.GetValuePtr());
        // The copy already holds a buffer of its own, which the assignment has to release before
        // it takes new bytes.
        copy = blob;
        EXPECT_EQ(copy.GetSize(), 10u);
    }
    // For a blob, a null source empties the value whatever size is given, whereas a number keeps
    // its old value.
    blob.SetValue(nullptr, 5);
    EXPECT_EQ(blob.GetValuePtr(), nullptr);
    EXPECT_EQ(blob.GetSize(), 0u);
}

namespace
{
class PresetItemDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFile = m_Folder.File("System.db");
        m_pSession = std::make_unique<UDBSession>(m_strFile.c_str());
        // The items store their values in this table, so it has to exist before a test saves or
        // inserts a row.
        ASSERT_TRUE(m_pSession->CreateTable(&g_CommonDataTable));
    }

    // Reads the row of a tag into the item.
    bool Read(UPresetItem& item, int tag)
    {
        UQueryExpression query;
        query.And(UQueryExpression::EqualExp("Tag", tag));
        // The result is passed on so that a test can tell a missing row from a row with an empty
        // value.
        return m_pSession->Get(&query, item);
    }

    TempFolder m_Folder;
    std::string m_strFile;
    std::unique_ptr<UDBSession> m_pSession;
};
} // namespace

// Every item class stores its value with its own storage class and reads it
// back from the file.
TEST_F(PresetItemDbTest, ItemsRoundTripThroughCommonData)
{
    const bool on = true;
    const std::int16_t sh = -7;
    const std::int32_t in = 70000;
    const float fl = 1.5f;
    const double db = 2.25;
    const std::string text = "Trace";
    const Bytes bytes = {0, 255, 7};
    // The storage text is what SQLite's typeof reports for the saved column, which shows that a
    // value was stored by its own kind and not as text throughout.
    struct Case
    {
        DB_DATA_TYPE type;
        const void* value;
        unsigned size;
        const char* storage;
    };
    const Case cases[] = {
        {DB_BOOL, &on, 1, "integer"},      {DB_SHORT, &sh, 2, "integer"}, {DB_INT, &in, 4, "integer"},
        {DB_FLOAT, &fl, 4, "real"},        {DB_DOUBLE, &db, 8, "real"},   {DB_STRING, &text, 0, "text"},
        {DB_CHAR_ARRAY, "Auto", 1, "text"}, {DB_BLOB, bytes.data(), 3, "blob"},
    };
    std::string expect_types;
    // Tags run from 1 to 8 in the order of the cases, so sorting by Tag lines the rows up with the
    // expected text.
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto item = Make(cases[i].type);
        item->SetTag(static_cast<int>(i + 1));
        item->SetMemo("m" + std::to_string(i));
        item->SetValue(cases[i].value, cases[i].size);
        ASSERT_TRUE(m_pSession->Save(item.get())) << cases[i].type;
        // The first line becomes 1|integer|m0|bool.
        expect_types += std::to_string(i + 1) + "|" + cases[i].storage + "|m" + std::to_string(i) + "|" +
                        UPresetItem::GetTypeString(cases[i].type) + "\n";
    }
    m_pSession.reset();
    EXPECT_EQ(Sql(m_strFile, "SELECT Tag, typeof(NValue), Memo, Type FROM CommonData ORDER BY Tag;"), expect_types);
    // quote shows the stored value itself. The blob begins with a zero byte, which would cut it to
    // nothing if it were handled as a character string.
    EXPECT_EQ(Sql(m_strFile, "SELECT quote(NValue) FROM CommonData ORDER BY Tag;"),
              "1\n-7\n70000\n1.5\n2.25\n'Trace'\n'Auto'\nX'00FF07'\n");

    // A new session and newly made items, so the values below can come only from the file.
    m_pSession = std::make_unique<UDBSession>(m_strFile.c_str());
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto item = Make(cases[i].type);
        ASSERT_TRUE(Read(*item, static_cast<int>(i + 1))) << cases[i].type;
        EXPECT_EQ(item->GetMemo(), "m" + std::to_string(i));
        std::array<unsigned char, 256> out{};
        std::string out_text;
        // A blob read needs the capacity of the buffer. The others reuse the size they were set
        // with, which for the two text types selects the form.
        unsigned size = cases[i].type == DB_BLOB ? 256 : cases[i].size;
        // Size 0 makes the text item write into a std::string object, so raw bytes must not be
        // passed for it.
        void* dst = cases[i].type == DB_STRING ? static_cast<void*>(&out_text) : out.data();
        ASSERT_TRUE(item->GetValue(dst, &size)) << cases[i].type;
        if (cases[i].type == DB_STRING)
            EXPECT_EQ(out_text, text);
        else if (cases[i].type == DB_CHAR_ARRAY)
            EXPECT_STREQ(reinterpret_cast<const char*>(out.data()), "Auto");
        else
            EXPECT_EQ(std::memcmp(out.data(), cases[i].value, cases[i].size), 0) << cases[i].type;
    }
}

// A text longer than the array written by another program is cut to the
// array's 256 bytes when read.
TEST_F(PresetItemDbTest, CharacterArrayColumnIsReadWithItsBound)
{
    // Inserted with plain SQL, because the item would cut the text on setting it and the read
    // would then have nothing to shorten.
    Sql(m_strFile, "INSERT INTO CommonData VALUES (5, '" + std::string(400, 'z') + "', 'long', 'string');");
    UPresetItemCharStr item;
    ASSERT_TRUE(Read(item, 5));
    Bytes buf = Canaries(300);
    ASSERT_TRUE(item.GetValue(buf.data(), nullptr));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf.data())), std::string(255, 'z'));
    // The memo stands behind the long value in the row and must still arrive whole.
    EXPECT_EQ(item.GetMemo(), "long");
}

// Reading a row into a blob item replaces the bytes it held (the old ones are
// freed, which the leak checker watches) and an empty column empties it.
TEST_F(PresetItemDbTest, BlobReadReplacesHeldBytes)
{
    Sql(m_strFile, "INSERT INTO CommonData VALUES (1, x'0102', '', 'binary'), (2, NULL, '', 'binary');");
    UPresetItemBlob item;
    const Bytes held = {9, 9, 9, 9};
    // Four bytes are held before a row of two is read, so bytes or a length left from the old
    // value would show.
    item.SetValue(held.data(), 4);
    ASSERT_TRUE(Read(item, 1));
    ASSERT_EQ(item.GetSize(), 2u);
    EXPECT_EQ(Bytes(item.GetValuePtr(), item.GetValuePtr() + 2), (Bytes{1, 2}));
    // The NULL column must clear the two bytes of the row before, giving length 0 and a null
    // pointer.
    ASSERT_TRUE(Read(item, 2));
    EXPECT_EQ(item.GetSize(), 0u);
    EXPECT_EQ(item.GetValuePtr(), nullptr);
}
