/*
 * Checks items that hold a tag and their own copy of some bytes, and that pass both through a
 * UChunk. Write needs an item with data and a chunk with enough room, and replaces the chunk's
 * size, its room until then, with the number of bytes written. Read needs an equal tag and usable
 * bytes, and a refused read also drops what the item held. One helper supplies a writable chunk
 * with guard bytes behind its room, the other a chunk over given bytes for reading.
 */
#include "UChunk.h"
#include "UStorable.h"
#include "UStorableText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A chunk over a buffer of the test's, filled with a marker so that bytes
// written past the announced room would show.
struct TestChunk
{
    // The chunk announces room bytes while the buffer has guard more, so an overrun lands in
    // memory the test owns and changes a '#'. The '?' tag shows whether a refused write touched
    // the tag.
    explicit TestChunk(uint32_t room, size_t guard = 8) : buffer(room + guard, '#')
    {
        std::memset(chunk.tag, '?', sizeof(chunk.tag));
        chunk.size = room;
        chunk.data = buffer.data();
    }
    std::string Bytes(size_t n) const { return std::string(buffer.data(), n); }
    // chunk.data points into this vector, so it must not be resized, and a copied TestChunk would
    // still point at the source's buffer.
    std::vector<char> buffer;
    UChunk chunk{};
};

// A storable of another kind, for tag mismatches.
class StorablePictureItem : public UStorable
{
public:
    StorablePictureItem() { SetTag("PIC"); }
};

// Tags longer than three letters are cut so the terminator always fits.
class LongTagItem : public UStorable
{
public:
    LongTagItem() { SetTag("PICTURE"); }
};

// The chunk borrows the bytes, which must outlive it. The tag copy is limited to the field's size,
// so a tag that fills the field has no terminator.
UChunk MakeChunk(const char* tag, const char* bytes, uint32_t size)
{
    UChunk c{};
    std::memcpy(c.tag, tag, std::min<size_t>(std::strlen(tag) + 1, sizeof(c.tag)));
    c.size = size;
    c.data = const_cast<char*>(bytes);
    return c;
}
} // namespace

TEST(StorableTest, TextItemHoldsACopyWithItsTerminator)
{
    char source[] = "abc";
    UStorableText text(source);
    EXPECT_STREQ(text.GetTag(), "TXT");
    // Three letters and the terminator.
    EXPECT_EQ(text.GetSize(), 4);
    ASSERT_NE(text.GetData(), nullptr);
    EXPECT_NE(text.GetData(), source);
    source[0] = 'x';
    EXPECT_STREQ(text.GetData(), "abc");

    UStorableText empty("");
    EXPECT_EQ(empty.GetSize(), 1);
    EXPECT_STREQ(empty.GetData(), "");
}

TEST(StorableTest, NullTextAndBaseItemAreEmptyAndCannotBeWritten)
{
    UStorableText nullText(nullptr);
    EXPECT_EQ(nullText.GetSize(), 0);
    EXPECT_EQ(nullText.GetData(), nullptr);
    EXPECT_STREQ(nullText.GetTag(), "TXT");

    UStorable base;
    EXPECT_EQ(base.GetSize(), 0);
    EXPECT_EQ(base.GetData(), nullptr);
    EXPECT_STREQ(base.GetTag(), "");

    for (UStorable* item : {static_cast<UStorable*>(&nullText), &base})
    {
        // There is room for 4 bytes, so the refusal comes from the item having no data and not
        // from a lack of space.
        TestChunk out(4);
        EXPECT_FALSE(item->Write(out.chunk));
        EXPECT_EQ(out.chunk.size, 4u);
        EXPECT_EQ(out.Bytes(12), std::string(12, '#'));
    }
}

TEST(StorableTest, WriteCopiesTagAndBytesIntoAnExactBuffer)
{
    UStorableText text("abc");
    TestChunk out(4);
    ASSERT_TRUE(text.Write(out.chunk));
    EXPECT_EQ(std::string(out.chunk.tag, 4), std::string("TXT\0", 4));
    EXPECT_EQ(out.chunk.size, 4u);
    EXPECT_EQ(out.Bytes(4), std::string("abc\0", 4));
    EXPECT_EQ(out.Bytes(12).substr(4), std::string(8, '#'));
}

// The chunk's size is the room of the caller's buffer: a smaller buffer is
// refused untouched, a larger one receives only the item's bytes and learns
// how many were written.
TEST(StorableTest, WriteNeverGoesPastTheAnnouncedRoom)
{
    UStorableText text("hello");
    struct Case
    {
        uint32_t room;
        bool ok;
        uint32_t sizeAfter;
    } cases[] = {{0, false, 0}, {1, false, 1}, {5, false, 5}, {6, true, 6}, {7, true, 6}, {64, true, 6}};
    for (const Case& c : cases)
    {
        TestChunk out(c.room);
        EXPECT_EQ(text.Write(out.chunk), c.ok) << c.room;
        EXPECT_EQ(out.chunk.size, c.sizeAfter) << c.room;
        const std::string all = out.Bytes(c.room + 8);
        if (c.ok)
        {
            EXPECT_EQ(all.substr(0, 6), std::string("hello\0", 6)) << c.room;
            EXPECT_EQ(all.substr(6), std::string(c.room + 8 - 6, '#')) << c.room;
        }
        else
        {
            EXPECT_EQ(all, std::string(c.room + 8, '#')) << c.room;
            EXPECT_EQ(std::string(out.chunk.tag, 4), "????") << c.room;
        }
    }

    // A size without a buffer is refused before the tag is written.
    UChunk noBuffer{};
    noBuffer.size = 100;
    EXPECT_FALSE(text.Write(noBuffer));
    EXPECT_EQ(noBuffer.tag[0], '\0');
}

TEST(StorableTest, ReadTakesACopyOfMatchingChunks)
{
    char bytes[] = {'x', 'y', '\0'};
    UStorableText text("old");
    ASSERT_TRUE(text.Read(MakeChunk("TXT", bytes, 3)));
    EXPECT_EQ(text.GetSize(), 3);
    ASSERT_NE(text.GetData(), bytes);
    bytes[0] = 'q';
    EXPECT_STREQ(text.GetData(), "xy");

    // A base item with the same (empty) tag takes any bytes as they are.
    const char raw[] = {1, 2, 3};
    UStorable base;
    ASSERT_TRUE(base.Read(MakeChunk("", raw, 3)));
    ASSERT_EQ(base.GetSize(), 3);
    EXPECT_EQ(std::string(base.GetData(), 3), std::string(raw, 3));
}

TEST(StorableTest, RefusedReadsLeaveTheItemEmpty)
{
    const char text[] = "abc";
    const char unterminated[] = {'a', 'b', 'c'};
    struct Case
    {
        const char* name;
        UChunk chunk;
    } cases[] = {
        {"other tag", MakeChunk("PIC", text, 4)},
        {"longer tag", MakeChunk("TXTX", text, 4)},
        {"shorter tag", MakeChunk("TX", text, 4)},
        {"no data", MakeChunk("TXT", nullptr, 4)},
        {"size 0", MakeChunk("TXT", text, 0)},
        {"no terminator", MakeChunk("TXT", unterminated, 3)},
    };
    for (const Case& c : cases)
    {
        // Starts with contents, so the checks below show that a refused read clears them. "TXTX"
        // and "TX" show that the whole tag is compared and not a prefix.
        UStorableText item("held");
        EXPECT_FALSE(item.Read(c.chunk)) << c.name;
        EXPECT_EQ(item.GetSize(), 0) << c.name;
        EXPECT_EQ(item.GetData(), nullptr) << c.name;
    }

    StorablePictureItem picture;
    EXPECT_FALSE(picture.Read(MakeChunk("TXT", text, 4)));
    // The same unterminated bytes that a text item refuses are accepted here: the terminator is a
    // rule of the text item alone.
    EXPECT_TRUE(picture.Read(MakeChunk("PIC", unterminated, 3)));
    EXPECT_EQ(picture.GetSize(), 3);
}

TEST(StorableTest, WrittenChunkReadsBackIntoAnotherItem)
{
    UStorableText from("round trip");
    TestChunk out(static_cast<uint32_t>(from.GetSize()));
    ASSERT_TRUE(from.Write(out.chunk));
    UStorableText to(nullptr);
    // Write left the tag and the exact length in the chunk, so it can be read back unchanged.
    ASSERT_TRUE(to.Read(out.chunk));
    EXPECT_EQ(to.GetSize(), from.GetSize());
    EXPECT_STREQ(to.GetData(), "round trip");
}

TEST(StorableTest, LongTagsAreCutToThreeLetters)
{
    LongTagItem item;
    EXPECT_STREQ(item.GetTag(), "PIC");
    const char raw[] = {5};
    EXPECT_TRUE(item.Read(MakeChunk("PIC", raw, 1)));
    // Just the item's own tag is cut. A longer tag in a chunk is compared as it stands and does
    // not match.
    EXPECT_FALSE(item.Read(MakeChunk("PICT", raw, 1)));
}
