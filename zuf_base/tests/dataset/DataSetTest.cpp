// Tagged data sets: the byte format against a fixed example and files that a
// Python script writes independently, thresholds and elements left in the
// file, tree operations, copies, and truncated and hostile files.

#include "DataSetTestSupport.h"

#include "CaptureLogOutput.h"
#include "DataSetFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using dataset_fuzz::MemoryFile;

// Takes numbers rather than a literal so that zero bytes are kept; a string built from a plain
// literal would end at the first one.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Most significant byte first, the order of the format's tags and lengths: 258 gives 00 00 01 02.
std::string BE32(uint32_t v)
{
    return Bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}

// The format's own example: tag 7 holding 41 42, then group 1 holding tag 2
// with the byte 05.
const std::string kExample = Bytes({0, 0, 0, 7, 0, 0, 0, 2, 0x41, 0x42, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2,
                                    0, 0, 0, 1, 5, 0, 0, 0, 1, 0, 0, 0, 0});

// Callers pass temporary tags that are gone after the calling statement, so the element has to
// keep a copy of its own for the later checks to read. The result is a raw pointer that the caller
// hands on to a group or set.
USingleElement* Data(IDTAG_TYPE kind, const UIDTag& tag, const std::string& bytes)
{
    auto* e = new USingleElement(kind, nullptr, 0);
    EXPECT_EQ(e->SetElement(&tag, static_cast<uint32_t>(bytes.size()), bytes.data()), 1);
    return e;
}

// A group has no byte count of its own at this point; kGroupLength in the length field marks it as
// one, the FF FF FF FF in kExample. Its children are added afterwards.
UGroupElement* Group(IDTAG_TYPE kind, const UIDTag& tag)
{
    return new UGroupElement(kind, &tag, UElement::kGroupLength, ENTITY_ELEMENT);
}

// Members are destroyed in reverse order and after the locals of the test body, so the pools,
// declared first, outlive the data sets a test creates.
class DataSetTest : public ::testing::Test
{
protected:
    // What `set` reads from `bytes`, described; the read's result in `result`.
    static std::string ReadDescribed(const std::string& bytes, IDTAG_TYPE kind, ELEMENT_TYPE mode, int32_t& result,
                                     int32_t threshold = UGroupElement::kDefaultThreshold)
    {
        MemoryFile file(bytes);
        UDataSet set(kind, mode);
        // Must come before Read, which decides for an element as it meets it whether the bytes are
        // loaded or left in the file.
        set.SetElementThreshold(threshold);
        result = set.Read(&file);
        // Described after a failed read too, so a test can check that nothing half read stays in
        // the set.
        return Describe(set);
    }

    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_F(DataSetTest, ExampleIsWrittenByteForByteAndReadBack)
{
    UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
    set.InsertElement(Data(INT_IDTAG, UIntIDTag(7), "AB"));
    UGroupElement* group = Group(INT_IDTAG, UIntIDTag(1));
    group->InsertElement(Data(INT_IDTAG, UIntIDTag(2), "\x05"));
    set.InsertElement(group);
    // The first element is 4 + 4 + 2 = 10 bytes, the group's start 8, its child 4 + 4 + 1 = 9 and
    // the group's end 8, together 35. The data length counts the bodies alone: 2 + 1 = 3.
    EXPECT_EQ(set.GetLength(), 35u);
    EXPECT_EQ(set.GetDataLength(), 3u);

    const std::string path = m_Dir / "example.ds";
    {
        // The block ends the writer's life before the file is read back below.
        OpenFile out(path, kCreateForWriting);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(set.Write(&out.file), 1);
    }
    EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(kExample));

    OpenFile in(path);
    ASSERT_TRUE(in.ok);
    UDataSet back(INT_IDTAG, ENTITY_ELEMENT);
    EXPECT_EQ(back.Read(&in.file), 1);
    EXPECT_EQ(Describe(back), "7=4142 1{2=05}");
}

// Files made by a separate writer of the format read back as expected, and
// write out again to the same bytes.
TEST_F(DataSetTest, FilesWrittenByPythonReadBackAndRewriteIdentically)
{
    // Needs python3 on the machine. The script puts its files into the test's own folder, and the
    // cases below have nothing to read if it fails.
    ASSERT_EQ(RunProgram({"python3", std::string(TEST_DATA_DIR) + "/dataset/make_datasets.py", m_Dir.Path()}), 0);
    std::string bytes200;
    // A body of the byte values 0 to 199, so zeros and values above 127 have to come through
    // unchanged.
    for (int i = 0; i < 200; ++i)
        bytes200 += Hex(std::string(1, static_cast<char>(i)));
    // Expected texts are in the notation of Describe: tag=hex for data, tag{...} for a group. The
    // tags -3 and -1 show that integer tags are signed, and the tag of 255 L's is the longest text
    // the reader takes.
    const struct
    {
        const char* file;
        IDTAG_TYPE kind;
        std::string expected;
    } cases[] = {
        {"int.ds", INT_IDTAG, "7=4142 1{2=05 -3{2147483647=78797a}} -1=" + bytes200},
        {"text.ds", STR_IDTAG, "'alpha'=0102 'grp'{''=ff '" + std::string(255, 'L') + "'=6c6f6e67}"},
        {"pair.ds", COMBINE_IDTAG, "16:32=706174 65535:1{0:0=000000000000}"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = m_Dir / c.file;
        UDataSet set(c.kind, ENTITY_ELEMENT);
        {
            OpenFile in(path);
            ASSERT_TRUE(in.ok);
            EXPECT_EQ(set.Read(&in.file), 1);
        }
        EXPECT_EQ(Describe(set), c.expected);
        const std::string original = ReadWholeFile(path);
        // The length worked out from the tree has to equal the file's real size, group ends
        // included.
        EXPECT_EQ(set.GetLength(), original.size());
        const std::string again = m_Dir / (std::string(c.file) + ".again");
        {
            OpenFile out(again, kCreateForWriting);
            ASSERT_TRUE(out.ok);
            EXPECT_EQ(set.Write(&out.file), 1);
        }
        EXPECT_EQ(Hex(ReadWholeFile(again)), Hex(original));
    }
}

TEST_F(DataSetTest, ThresholdChoosesBetweenMemoryAndFile)
{
    // The threshold itself already counts as too long: with 10, a body of 9 is loaded and one of
    // 10 stays in the file. In index mode even a single byte stays there.
    const struct
    {
        ELEMENT_TYPE mode;
        int32_t threshold;
        uint32_t length;
        ELEMENT_TYPE expected;
    } cases[] = {
        {ENTITY_ELEMENT, 10, 9, ENTITY_ELEMENT}, {ENTITY_ELEMENT, 10, 10, INDEX_ELEMENT},
        {ENTITY_ELEMENT, 10, 11, INDEX_ELEMENT}, {INDEX_ELEMENT, 10, 1, INDEX_ELEMENT},
        {ENTITY_ELEMENT, 5, 4, ENTITY_ELEMENT},  {ENTITY_ELEMENT, 5, 5, INDEX_ELEMENT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.threshold) + "/" + std::to_string(c.length));
        // Two elements, so the second one's offset shows the first was skipped.
        MemoryFile file(BE32(1) + BE32(c.length) + std::string(c.length, 'x') + BE32(2) + BE32(1) + "y");
        UDataSet set(INT_IDTAG, c.mode);
        set.SetElementThreshold(c.threshold);
        EXPECT_EQ(set.Read(&file), 1);
        UIntIDTag first(1);
        UIntIDTag second(2);
        ASSERT_NE(set.FindElement(&first), nullptr);
        ASSERT_NE(set.FindElement(&second), nullptr);
        EXPECT_EQ(set.FindElement(&first)->GetElementType(), c.expected);
        // The cast gives null for an element held in memory, which has no offset to check.
        if (auto* index = dynamic_cast<UIndexElement*>(set.FindElement(&first)))
        {
            EXPECT_EQ(index->GetOffset(), 8);
        }
        // The second body is one byte, below both thresholds, so this is reached in the index mode
        // case, where the offset is 16 + 1 = 17.
        if (auto* index = dynamic_cast<UIndexElement*>(set.FindElement(&second)))
        {
            EXPECT_EQ(index->GetOffset(), 16 + c.length);
        }
    }
}

TEST_F(DataSetTest, ThresholdBelowFiveIsIgnored)
{
    UGroupElement group(INT_IDTAG, nullptr, UElement::kGroupLength, ENTITY_ELEMENT);
    EXPECT_EQ(group.GetElementThreshold(), 51200);
    // A value that is too small is dropped, not raised to 5: the earlier 51200 stays.
    group.SetElementThreshold(4);
    EXPECT_EQ(group.GetElementThreshold(), 51200);
    group.SetElementThreshold(5);
    EXPECT_EQ(group.GetElementThreshold(), 5);
}

// A seek past the end of a file succeeds, so an element whose bytes the file
// does not hold must be caught before it is skipped or allocated.
TEST_F(DataSetTest, ElementReachingPastTheEndFailsTheRead)
{
    // In the notation here, 1@8+2 is tag 1 with 2 bytes at offset 8. The read answers 1 if an
    // element was kept before the bad one, as at top, and 0 if none was. In the group case the 7
    // bytes claimed are "abcdef" and the first byte of the group's end; 7 of that record's 8 bytes
    // are left, too few for another header, so the open group is dropped. The huge length lies
    // just below its threshold, so it takes the in-memory way.
    const struct
    {
        const char* name;
        ELEMENT_TYPE mode;
        int32_t threshold;
        std::string bytes;
        int32_t result;
        std::string expected;
    } cases[] = {
        {"index at top", INDEX_ELEMENT, 51200, BE32(1) + BE32(2) + "ab" + BE32(2) + BE32(100) + "short", 1, "1@8+2"},
        {"index alone", INDEX_ELEMENT, 51200, BE32(2) + BE32(6) + "short", 0, ""},
        {"index exact", INDEX_ELEMENT, 51200, BE32(2) + BE32(5) + "short", 1, "2@8+5"},
        {"index in group", ENTITY_ELEMENT, 5, BE32(1) + BE32(0xFFFFFFFF) + BE32(2) + BE32(7) + "abcdef" + BE32(1) + BE32(0), 0,
         ""},
        {"huge in memory", ENTITY_ELEMENT, 0x7FFFFFFF, BE32(2) + BE32(0x7FFFFFF0) + "abc", 0, ""},
        {"memory one short", ENTITY_ELEMENT, 51200, BE32(2) + BE32(4) + "abc", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Neither of the two answers of Read, so a result that was not filled in would show.
        int32_t result = -1;
        EXPECT_EQ(ReadDescribed(c.bytes, INT_IDTAG, c.mode, result, c.threshold), c.expected);
        EXPECT_EQ(result, c.result);
    }
}

// The limit counts characters without the terminator: 255 are read, 256 fail the read and leave
// the set empty. An empty text is a valid tag.
TEST_F(DataSetTest, TextTagsUpTo255CharactersRead)
{
    const struct
    {
        size_t chars;
        int32_t result;
    } cases[] = {{0, 1}, {255, 1}, {256, 0}, {10000, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chars);
        const std::string tag(c.chars, 'T');
        int32_t result = -1;
        // The terminator is added as a counted string, since appending the literal "\0" would add
        // nothing.
        const std::string described =
            ReadDescribed(tag + std::string(1, '\0') + BE32(1) + "z", STR_IDTAG, ENTITY_ELEMENT, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(described, c.result == 1 ? "'" + tag + "'=7a" : "");
    }
    // A text that never ends.
    int32_t result = -1;
    // Without a terminator the end of the file has to stop the search for one.
    EXPECT_EQ(ReadDescribed("abc", STR_IDTAG, ENTITY_ELEMENT, result), "");
    EXPECT_EQ(result, 0);
}

// Opens the groups one inside the other, puts a single element in the innermost and closes them
// all. A depth of 1 gives 8 + 9 + 8 = 25 bytes.
std::string Nested(int depth)
{
    std::string bytes;
    for (int i = 0; i < depth; ++i)
        bytes += BE32(1) + BE32(0xFFFFFFFF);
    bytes += BE32(2) + BE32(1) + "x";
    for (int i = 0; i < depth; ++i)
        bytes += BE32(1) + BE32(0);
    return bytes;
}

// 1000 is the last depth accepted and 1001 the first refused. At 200000 the read has to give up at
// the limit, where one nested call per level could use up the stack.
TEST_F(DataSetTest, NestingDeeperThanAThousandGroupsFailsTheRead)
{
    const struct
    {
        int depth;
        int32_t result;
    } cases[] = {{1000, 1}, {1001, 0}, {200000, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depth);
        MemoryFile file(Nested(c.depth));
        UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
        EXPECT_EQ(set.Read(&file), c.result);
        if (c.result == 1)
        {
            EXPECT_EQ(set.GetDataLength(), 1u);
            // A group costs 8 bytes to open and 8 to close, and the innermost element takes 9:
            // 1000 * 16 + 9 = 16009.
            EXPECT_EQ(set.GetLength(), static_cast<uint32_t>(c.depth * 16 + 9));
        }
    }
}

TEST_F(DataSetTest, TruncatedFilesKeepTheElementsBeforeTheCut)
{
    for (size_t n = 0; n <= kExample.size(); ++n)
    {
        SCOPED_TRACE(n);
        int32_t result = -1;
        const std::string described = ReadDescribed(kExample.substr(0, n), INT_IDTAG, ENTITY_ELEMENT, result);
        // The first element ends at byte 10. From there on the read succeeds, but the group
        // appears only with its end record: at 27 bytes its child is complete, yet the group is
        // still open and is dropped whole.
        if (n < 10)
            EXPECT_EQ(described, "");
        else if (n < kExample.size())
            EXPECT_EQ(described, "7=4142");
        else
            EXPECT_EQ(described, "7=4142 1{2=05}");
        EXPECT_EQ(result, n < 10 ? 0 : 1);
    }
    // A group end at the top level ends the reading too.
    int32_t result = -1;
    // The record of tag 9 and length 0 closes a group although none is open. Reading stops there,
    // so the valid group behind it is not picked up.
    EXPECT_EQ(ReadDescribed(kExample.substr(0, 10) + BE32(9) + BE32(0) + kExample.substr(10), INT_IDTAG,
                            ENTITY_ELEMENT, result),
              "7=4142");
}

TEST_F(DataSetTest, ReadingAppendsToWhatTheSetHolds)
{
    MemoryFile file(kExample);
    UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
    set.InsertElement(Data(INT_IDTAG, UIntIDTag(99), "q"));
    EXPECT_EQ(set.Read(&file), 1);
    // The element inserted by hand keeps its place at the front; a caller who wants the file's
    // content alone has to call Clear first.
    EXPECT_EQ(Describe(set), "99=71 7=4142 1{2=05}");
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    MemoryFile empty;
    EXPECT_EQ(set.Read(&empty), 0);
}

TEST_F(DataSetTest, CopiesOfGroupsOwnTheirChildrenAndTags)
{
    // On the heap so that it can be destroyed before the copies are looked at.
    auto original = std::make_unique<UDataSet>(STR_IDTAG, ENTITY_ELEMENT);
    original->InsertElement(Data(STR_IDTAG, UStringIDTag("a"), "1"));
    UGroupElement* group = Group(STR_IDTAG, UStringIDTag("g"));
    group->InsertElement(Data(STR_IDTAG, UStringIDTag("b"), "22"));
    original->InsertElement(group);

    UDataSet copy(*original);
    UDataSet assigned(STR_IDTAG, ENTITY_ELEMENT);
    // Something for the assignment to replace: "old" must be gone afterwards, not joined by the
    // new elements.
    assigned.InsertElement(Data(STR_IDTAG, UStringIDTag("old"), "0"));
    assigned = *original;

    UStringIDTag g("g");
    UStringIDTag b("b");
    for (UDataSet* c : {&copy, &assigned})
    {
        UElement* inner = c->FindElement(&g);
        ASSERT_NE(inner, nullptr);
        EXPECT_NE(inner, group);
        // Compares addresses: a copied group needs a tag object of its own, or renaming one group
        // would rename the other.
        EXPECT_NE(inner->GetIDTag(), group->GetIDTag());
        EXPECT_NE(inner->FindElement(&b), group->FindElement(&b));
    }
    // Changing and then destroying the original leaves the copies whole (the
    // sanitiser catches any shared tag or child).
    static_cast<UStringIDTag*>(group->GetIDTag())->SetStrIDTag("changed");
    original.reset();
    EXPECT_EQ(Describe(copy), "'a'=31 'g'{'b'=3232}");
    EXPECT_EQ(Describe(assigned), "'a'=31 'g'{'b'=3232}");

    // A group assigned one of its own subgroups.
    UGroupElement self(*static_cast<UGroupElement*>(&copy));
    // The source lies inside the target. An assignment that freed its old children before copying
    // would read freed memory. The tag is taken over as well as the children.
    self = *static_cast<UGroupElement*>(self.FindElement(&g));
    EXPECT_EQ(TagText(self.GetIDTag()), "'g'");
    EXPECT_EQ(Describe(self), "'b'=3232");
}

TEST_F(DataSetTest, TagsCopyAndCompareByKind)
{
    UStringIDTag text("abc");
    UStringIDTag copy(text);
    // The cast selects the constructor that takes a base class pointer, a different way of copying
    // from the line above.
    UStringIDTag fromBase(static_cast<const UIDTag*>(&text));
    text.SetStrIDTag("zzz");
    EXPECT_STREQ(copy.GetString(), "abc");
    EXPECT_STREQ(fromBase.GetString(), "abc");
    // These are char pointers, so the check is that the two buffers are separate, not that the
    // texts differ.
    EXPECT_NE(copy.GetString(), fromBase.GetString());

    EXPECT_EQ(UIntIDTag(-1) < UIntIDTag(1), 1);
    EXPECT_EQ(UStringIDTag("\xC0") > UStringIDTag("a"), 1); // unsigned bytes
    const UStringIDTag noText, emptyText("");
    const UIDTag& emptyTag = emptyText; // through the base class, as the elements compare tags
    EXPECT_EQ(noText == emptyTag, 1);
    // The first number decides and the second counts when the first ones are equal: 1:65535 comes
    // before 2:0, and 2:1 after it.
    EXPECT_EQ(UGroupIDTag(1, 0xFFFF) < UGroupIDTag(2, 0), 1);
    EXPECT_EQ(UGroupIDTag(2, 1) > UGroupIDTag(2, 0), 1);
    // The length is what the tag takes up in the file, terminator included: 1 without text, 3 for
    // "ab".
    EXPECT_EQ(UStringIDTag().GetLength(), 1u);
    EXPECT_EQ(UStringIDTag("ab").GetLength(), 3u);

    ScopedCaptureLog log;
    // A tag of another kind is reported and leaves the value 0; the text is not converted.
    UIntIDTag wrongKind(static_cast<const UIDTag*>(&text));
    EXPECT_EQ(wrongKind.GetIntIDTag(), 0);
    EXPECT_EQ(log.AssertCount("pTag->GetIDType() == INT_IDTAG"), 1);
    (void)UIntIDTag(0).operator==(text);
    EXPECT_EQ(log.AssertCount("tag.GetIDType() == INT_IDTAG"), 1);
}

TEST_F(DataSetTest, CursorStepsThroughTheChildren)
{
    UGroupElement group(INT_IDTAG, nullptr, UElement::kGroupLength, ENTITY_ELEMENT);
    UGroupElement fresh(INT_IDTAG, nullptr, UElement::kGroupLength, ENTITY_ELEMENT);
    // Stepping in a group that has no children and no position yet gives null.
    EXPECT_EQ(fresh.NextElement(), nullptr);
    EXPECT_EQ(fresh.HeadElement(), nullptr);
    EXPECT_EQ(fresh.TailElement(), nullptr);
    EXPECT_TRUE(fresh.IsEmpty());

    UElement* e[3];
    for (int i = 0; i < 3; ++i)
    {
        e[i] = Data(INT_IDTAG, UIntIDTag(i), "v");
        group.InsertElement(e[i]);
    }
    EXPECT_EQ(group.HeadElement(), e[0]);
    EXPECT_TRUE(group.AtHead());
    // Stepping back from the head gives null but leaves the cursor there, so the next step forward
    // reaches e[1]. The tail behaves the same way below.
    EXPECT_EQ(group.PreElement(), nullptr);
    EXPECT_EQ(group.NextElement(), e[1]);
    EXPECT_EQ(group.NextElement(), e[2]);
    EXPECT_TRUE(group.AtTail());
    EXPECT_EQ(group.NextElement(), nullptr);
    EXPECT_EQ(group.PreElement(), e[1]);
    EXPECT_EQ(group.TailElement(), e[2]);

    UIntIDTag one(1);
    // Taken out but not destroyed: the element now belongs to the caller, who deletes it, while
    // DeleteElement does both. The cursor, last at the tail, is back at the head afterwards.
    UElement* picked = group.PickElement(&one);
    EXPECT_EQ(picked, e[1]);
    delete picked;
    EXPECT_TRUE(group.AtHead());
    UIntIDTag zero(0);
    UIntIDTag two(2);
    EXPECT_EQ(group.DeleteElement(&zero), 1);
    EXPECT_EQ(group.DeleteElement(&zero), 0);
    EXPECT_EQ(group.DeleteElement(&two), 1);
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(group.NextElement(), nullptr);
    // With no children left, the cursor is at no element, so not at the head either.
    EXPECT_FALSE(group.AtHead());
}

TEST_F(DataSetTest, LengthsAndChecksum)
{
    UDataSet ints(INT_IDTAG, ENTITY_ELEMENT);
    ints.InsertElement(Data(INT_IDTAG, UIntIDTag(1), std::string(10, 'x')));
    // 4 for the tag, 4 for the length and 10 of data. The text tag "ab" takes 3 bytes instead of
    // 4, which gives 17.
    EXPECT_EQ(ints.GetLength(), 18u);
    UDataSet texts(STR_IDTAG, ENTITY_ELEMENT);
    texts.InsertElement(Data(STR_IDTAG, UStringIDTag("ab"), std::string(10, 'x')));
    EXPECT_EQ(texts.GetLength(), 17u);

    // The using line makes the checksum callable from the test through a derived type.
    struct Checked : UGroupElement
    {
        Checked() : UGroupElement(INT_IDTAG, nullptr, kGroupLength, ENTITY_ELEMENT) {}
        using UGroupElement::CalcDataCheckSum;
    } group;
    group.InsertElement(Data(INT_IDTAG, UIntIDTag(1), "\x01\x02"));
    group.InsertElement(Data(INT_IDTAG, UIntIDTag(2), "\xFF"));
    group.InsertElement(Data(INT_IDTAG, UIntIDTag(3), "abcdef"));
    // 01 + 02 + FF = 0x102: the six bytes of "abcdef" add nothing to the sum. The four bytes of 10
    // in the subgroup add 0x40, giving 0x142, so the sum reaches into subgroups.
    EXPECT_EQ(group.CalcDataCheckSum(), 0x102u);
    UGroupElement* sub = Group(INT_IDTAG, UIntIDTag(4));
    sub->InsertElement(Data(INT_IDTAG, UIntIDTag(5), "\x10\x10\x10\x10"));
    group.InsertElement(sub);
    EXPECT_EQ(group.CalcDataCheckSum(), 0x142u);
}

TEST_F(DataSetTest, PlainElementsRefuseGroupOperations)
{
    ScopedCaptureLog log;
    USingleElement single(INT_IDTAG, nullptr, 0);
    UIntIDTag tag(1);
    EXPECT_EQ(single.InsertElement(nullptr), 0);
    EXPECT_EQ(single.FindElement(&tag), nullptr);
    EXPECT_EQ(single.DeleteElement(&tag), 0);
    // One for each of the three calls above, which otherwise answer with 0 or null and change
    // nothing.
    EXPECT_EQ(log.AssertCount("FALSE"), 3);
    // 9 is no known tag kind, so no tag object is made and the element is left without one.
    UElement unknown(static_cast<IDTAG_TYPE>(9), nullptr, 0);
    EXPECT_EQ(unknown.GetIDTag(), nullptr);
    EXPECT_EQ(log.AssertCount("mpIDTag"), 1);
    // With an unknown mode no element can be created, so the read fails at the first one it meets.
    UDataSet set(INT_IDTAG, static_cast<ELEMENT_TYPE>(7));
    MemoryFile file(kExample);
    EXPECT_EQ(set.Read(&file), 0);
    EXPECT_GE(log.AssertCount("p_new_element"), 1);
}

TEST_F(DataSetTest, StreamingWriteOfOneBody)
{
    const std::string path = m_Dir / "stream.ds";
    {
        OpenFile out(path, kCreateForWriting);
        ASSERT_TRUE(out.ok);
        UIntIDTag tag(7);
        // Announces a body of 5 bytes, which the following calls may deliver in pieces. Until 3 +
        // 2 bytes have arrived another header is refused; after that, more data is refused.
        EXPECT_EQ(USingleElement::WriteIDTag(&out.file, &tag, 5), 1);
        EXPECT_EQ(USingleElement::WriteIDTag(&out.file, &tag, 5), 0); // one body at a time
        EXPECT_EQ(USingleElement::WriteDataBody(&out.file, "abc", 3), 1);
        EXPECT_EQ(USingleElement::WriteDataBody(&out.file, "de", 2), 1);
        EXPECT_EQ(USingleElement::WriteDataBody(&out.file, "f", 1), 0); // closed
        UIntIDTag group(1);
        // A group is streamed as a header with kGroupLength, its children, and a header with
        // length 0, which closes it.
        EXPECT_EQ(UElement::Write(&out.file, &group, UElement::kGroupLength), 1);
        EXPECT_EQ(USingleElement::Write(&out.file, &tag, 1, "g"), 1);
        EXPECT_EQ(UElement::Write(&out.file, &group, 0), 1);
    }
    OpenFile in(path);
    UDataSet set(INT_IDTAG, ENTITY_ELEMENT);
    EXPECT_EQ(set.Read(&in.file), 1);
    EXPECT_EQ(Describe(set), "7=6162636465 1{7=67}");
}

TEST_F(DataSetTest, FuzzInputsReadCleanly)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DataSetFuzz")});
    // An empty folder would let the loop below pass without reading anything.
    EXPECT_FALSE(inputs.empty());
    for (const std::string& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        EXPECT_TRUE(dataset_fuzz::ReadBytes(fuzz_replay::Data(bytes), bytes.size()).consistent);
    }
}
} // namespace
