/*
 * Checks UDataTree, a named tree of typed elements and sub-trees that is written to bytes or a
 * file and read back. Large elements take a second path: their bytes go to a raw-data file passed
 * in by the caller, while the tree keeps their place and length. The RoundTrip tests call Write to
 * make both files and then load them; the others build small trees and check answers, untouched
 * destinations or exact bytes. Damaged input is made by cutting or changing good bytes, or by
 * hand, and must load as null. Loaded trees refuse changes, trees built in place accept them.
 */
#include "SqliteFileTestSupport.h"
#include "UDataTree.h"
#include "UFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned short kRawWrite = 0x302; // read and write, created anew
constexpr unsigned short kRawRead = 0;

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Truncates, so a test can write the same path again and again. The size is passed on
    // explicitly, which lets zero bytes through.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A tree with an element of every type at the edges of its range, nested
// sub-trees and large elements in a raw-data file.
struct RoundTrip : ::testing::Test {
    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order of declaration.
    TempFolder folder;
    std::string treePath = folder.File("result.vave");
    std::string rawPath = folder.File("result.bin");
    // Negative zero is in the list because it equals 0.0f in a comparison and differs only in its
    // bits.
    std::vector<float> curve{0.5f, -1.25f, 3.0e10f, -0.0f};
    std::vector<std::int32_t> map{-1, -2, 7, std::numeric_limits<std::int32_t>::max()};

    // Leaves both files closed and complete for the test that called it. A failing ASSERT here
    // returns from Write alone, so the caller goes on and has to check its own load.
    void Write()
    {
        UFile raw;
        ASSERT_TRUE(raw.Open(rawPath.c_str(), kRawWrite));
        UDataTree tree("VaveAnalyzeResult", treePath.c_str());
        EXPECT_EQ(tree.GetFilePath(), treePath);
        // The C++ type of the argument decides the type of the element: a literal becomes text,
        // true a bool, a plain int an int32. Reading must use the same type, which is why the
        // 64-bit values are spelled with std::int64_t.
        EXPECT_TRUE(tree.AddElement("Version:", "1.0"));
        EXPECT_TRUE(tree.AddElement("IntMin", std::numeric_limits<std::int32_t>::min()));
        EXPECT_TRUE(tree.AddElement("IntMax", std::numeric_limits<std::int32_t>::max()));
        EXPECT_TRUE(tree.AddElement("True", true));
        EXPECT_TRUE(tree.AddElement("False", false));
        EXPECT_TRUE(tree.AddElement("Float", -2.5f));
        EXPECT_TRUE(tree.AddElement("Tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(tree.AddElement("Inf", std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(tree.AddElement("Int64Min", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(tree.AddElement("Int64", std::int64_t{212345678901234}));
        EXPECT_TRUE(tree.AddElement("Empty", std::string()));
        EXPECT_TRUE(tree.AddElement("Utf8", std::string("Zoë \xE6\x97\xA5")));
        // The length of 3 keeps the zero byte and the b after it; built from the pointer alone,
        // the string would end after the a. Text must therefore be stored by length.
        EXPECT_TRUE(tree.AddElement("Zero", std::string("a\0b", 3)));
        UDataTree* image = tree.AddSubTree("USImage");
        ASSERT_NE(image, nullptr);
        UDataTree* files = image->AddSubTree("DcmFilesInfo");
        ASSERT_NE(files, nullptr);
        EXPECT_TRUE(files->AddElement("DcmFilesCount", 1));
        EXPECT_TRUE(files->AddElement("DcmFile0", "/data/PATIENTDATA/a.dcm"));
        EXPECT_NE(image->AddSubTree("ExclusiveFramesInfo"), nullptr); // empty sub-tree
        UDataTree* roi = tree.AddSubTree("LocalROI0");
        ASSERT_NE(roi, nullptr);
        EXPECT_TRUE(roi->AddLargeRawDataElement("ArrayForTIC", curve.data(),
                                                static_cast<std::int64_t>(curve.size() * sizeof(float)), &raw));
        // A null pointer is accepted when the length is 0, and nothing is added to the raw-data
        // file.
        EXPECT_TRUE(roi->AddLargeRawDataElement("Nothing", nullptr, 0, &raw));
        EXPECT_TRUE(tree.AddLargeRawDataElement("Map", map.data(),
                                                static_cast<std::int64_t>(map.size() * sizeof(std::int32_t)), &raw));
        EXPECT_TRUE(raw.Close());
        EXPECT_TRUE(tree.SaveToFile(treePath.c_str()));
    }
};

TEST_F(RoundTrip, EveryTypeAndNestedTreesReadBackAsWritten)
{
    Write();
    const UDataTree* tree = UDataTree::LoadFromFile(treePath.c_str());
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsReadOnly());
    EXPECT_EQ(tree->GetName(), "VaveAnalyzeResult");
    EXPECT_EQ(tree->GetFilePath(), treePath);

    std::string text;
    EXPECT_TRUE(tree->GetElement("Version:", text));
    EXPECT_EQ(text, "1.0");
    std::int32_t i32 = 0;
    EXPECT_TRUE(tree->GetElement("IntMin", i32));
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(tree->GetElement("IntMax", i32));
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::max());
    bool flag = false;
    EXPECT_TRUE(tree->GetElement("True", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(tree->GetElement("False", flag));
    EXPECT_FALSE(flag);
    float real = 0.0f;
    EXPECT_TRUE(tree->GetElement("Float", real));
    EXPECT_EQ(real, -2.5f);
    EXPECT_TRUE(tree->GetElement("Tiny", real));
    EXPECT_EQ(real, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(tree->GetElement("Inf", real));
    EXPECT_TRUE(std::isinf(real));
    std::int64_t i64 = 0;
    EXPECT_TRUE(tree->GetElement("Int64Min", i64));
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(tree->GetElement("Int64", i64));
    EXPECT_EQ(i64, 212345678901234);
    EXPECT_TRUE(tree->GetElement("Empty", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(tree->GetElement("Utf8", text));
    EXPECT_EQ(text, "Zoë \xE6\x97\xA5");
    EXPECT_TRUE(tree->GetElement("Zero", text));
    EXPECT_EQ(text, std::string("a\0b", 3));

    const UDataTree* image = tree->GetSubTree("USImage");
    ASSERT_NE(image, nullptr);
    const UDataTree* files = image->GetSubTree("DcmFilesInfo");
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->GetElement("DcmFilesCount", i32));
    EXPECT_EQ(i32, 1);
    EXPECT_TRUE(files->GetElement("DcmFile0", text));
    EXPECT_EQ(text, "/data/PATIENTDATA/a.dcm");
    const UDataTree* exclusive = image->GetSubTree("ExclusiveFramesInfo");
    ASSERT_NE(exclusive, nullptr);
    EXPECT_TRUE(exclusive->GetChildNames().empty());
    // Only direct children count: thirteen plain elements, the sub-trees USImage and LocalROI0,
    // and the large element Map.
    EXPECT_EQ(tree->GetChildNames().size(), 16u);

    UFile raw;
    ASSERT_TRUE(raw.Open(rawPath.c_str(), kRawRead));
    const UDataTree* roi = tree->GetSubTree("LocalROI0");
    ASSERT_NE(roi, nullptr);
    // Filled with a value that does not occur in curve, so a read that copies nothing cannot pass.
    std::vector<float> curve_read(curve.size(), 9.0f);
    EXPECT_TRUE(roi->GetLargeRawDataElement("ArrayForTIC", curve_read.data(),
                                            static_cast<std::int64_t>(curve.size() * sizeof(float)), &raw));
    // Compared as bytes, since == would take 0.0f for the stored -0.0f.
    EXPECT_EQ(std::memcmp(curve_read.data(), curve.data(), curve.size() * sizeof(float)), 0);
    EXPECT_TRUE(roi->GetLargeRawDataElement("Nothing", nullptr, 0, &raw));
    // Read in another order than written: each element knows its own place.
    std::vector<std::int32_t> map_read(map.size(), 0);
    EXPECT_TRUE(tree->GetLargeRawDataElement("Map", map_read.data(),
                                             static_cast<std::int64_t>(map.size() * sizeof(std::int32_t)), &raw));
    EXPECT_EQ(map_read, map);
    // The raw-data file holds the elements' bytes back to back, in the
    // order written.
    EXPECT_EQ(raw.GetLength(), static_cast<std::int64_t>(curve.size() * sizeof(float) + map.size() * 4));
    raw.Close();
}

TEST_F(RoundTrip, LoadedTreesStayAndAreReadOnly)
{
    Write();
    const UDataTree* first = UDataTree::LoadFromFile(treePath.c_str());
    const UDataTree* second = UDataTree::LoadFromFile(treePath.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Loading the same path twice gives two separate trees, not one that is shared by path.
    EXPECT_NE(first, second);
    // A later save does not change a tree already loaded.
    UDataTree other("Other", nullptr);
    ASSERT_TRUE(other.AddElement("Version:", "2.0"));
    ASSERT_TRUE(other.SaveToFile(treePath.c_str()));
    std::string text;
    EXPECT_TRUE(first->GetElement("Version:", text));
    EXPECT_EQ(text, "1.0");

    // The const is cast away to reach the adding methods: being read-only has to hold at run time
    // as well, and in the sub-trees too.
    UDataTree* writable = const_cast<UDataTree*>(first);
    EXPECT_EQ(writable->AddSubTree("New"), nullptr);
    EXPECT_FALSE(writable->AddElement("New", 1));
    UFile raw;
    ASSERT_TRUE(raw.Open(rawPath.c_str(), 0x2));
    const char bytes[] = "abc";
    EXPECT_FALSE(writable->AddLargeRawDataElement("New", bytes, 3, &raw));
    EXPECT_FALSE(writable->GetSubTree("USImage")->AddElement("New", 1));
    raw.Close();
    // The refused large element must not have left its three bytes in the raw-data file, which
    // still has its 32.
    EXPECT_EQ(ReadBytes(rawPath).size(), curve.size() * sizeof(float) + map.size() * 4);
}

TEST(DataTree, FailedReadsLeaveTheDestinationAndDefaultsApply)
{
    UDataTree tree("T", nullptr);
    ASSERT_TRUE(tree.AddElement("Int", 5));
    ASSERT_TRUE(tree.AddElement("Text", "Hello"));
    ASSERT_TRUE(tree.AddElement("Float", 1.5f));
    ASSERT_NE(tree.AddSubTree("Sub"), nullptr);

    // Three ways to find no element: an unknown name, a null name, and a name that belongs to a
    // sub-tree.
    struct Case {
        const char* name;
    } cases[] = {{"Missing"}, {nullptr}, {"Sub"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        std::int32_t i32 = 77;
        EXPECT_FALSE(tree.GetElement(c.name, i32));
        EXPECT_EQ(i32, 77);
        // A default is stored in the destination when nothing is found, but the answer stays
        // false, so a caller can still tell. Without a default, as above, the destination keeps
        // its value.
        EXPECT_FALSE(tree.GetElement(c.name, i32, -3));
        EXPECT_EQ(i32, -3);
        float real = 7.0f;
        EXPECT_FALSE(tree.GetElement(c.name, real, 0.25f));
        EXPECT_EQ(real, 0.25f);
        std::string text = "kept";
        EXPECT_FALSE(tree.GetElement(c.name, text));
        EXPECT_EQ(text, "kept");
        EXPECT_FALSE(tree.GetElement(c.name, text, 32, "1.000000"));
        EXPECT_EQ(text, "1.000000");
        // A null default counts as empty text and still overwrites what the destination held.
        EXPECT_FALSE(tree.GetElement(c.name, text, 32, nullptr));
        EXPECT_EQ(text, "");
    }
    // Another type's element is no match either.
    std::int64_t i64 = 9;
    // Values are not converted between types: an int32 is not widened to int64 and is not read as
    // a bool or a float.
    EXPECT_FALSE(tree.GetElement("Int", i64));
    EXPECT_EQ(i64, 9);
    bool flag = true;
    EXPECT_FALSE(tree.GetElement("Int", flag));
    EXPECT_TRUE(flag);
    float real = 2.0f;
    EXPECT_FALSE(tree.GetElement("Int", real));
    EXPECT_EQ(real, 2.0f);
    std::int32_t i32 = 0;
    EXPECT_FALSE(tree.GetElement("Float", i32));
    EXPECT_EQ(tree.GetSubTree("Int"), nullptr);
    // Found values win over defaults.
    EXPECT_TRUE(tree.GetElement("Int", i32, -1));
    EXPECT_EQ(i32, 5);
    EXPECT_TRUE(tree.GetElement("Float", real, -1.0f));
    EXPECT_EQ(real, 1.5f);
}

TEST(DataTree, TextReadsAreCutToTheMaximumOnCharacterBoundaries)
{
    UDataTree tree("T", nullptr);
    ASSERT_TRUE(tree.AddElement("Name", std::string("ab\xC3\xA9z"))); // "abéz", é two bytes
    // The maximum counts bytes, and the name has five: a, b, C3, A9, z. A maximum of 3 would split
    // the two-byte character, so the text ends before it as "ab"; 4 takes it in whole. A text that
    // was cut still counts as found.
    struct Case {
        std::size_t max;
        const char* expected;
    } cases[] = {{0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab\xC3\xA9"}, {5, "ab\xC3\xA9z"}, {64, "ab\xC3\xA9z"}};
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(tree.GetElement("Name", text, c.max, "default"));
        EXPECT_EQ(text, c.expected) << c.max;
    }
    std::string text;
    EXPECT_FALSE(tree.GetElement("Missing", text, 3, "default"));
    // The default is cut by the same maximum, from "default" to "def".
    EXPECT_EQ(text, "def");
}

TEST(DataTree, NamesAreUniqueWithinATree)
{
    UDataTree tree("T", nullptr);
    ASSERT_TRUE(tree.AddElement("A", 1));
    // A name is taken whatever the type of the second element, and the first value stays, as the
    // read below shows.
    EXPECT_FALSE(tree.AddElement("A", 2));
    EXPECT_FALSE(tree.AddElement("A", "text"));
    EXPECT_EQ(tree.AddSubTree("A"), nullptr);
    UDataTree* sub = tree.AddSubTree("S");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(tree.AddSubTree("S"), nullptr);
    // GetSubTree hands out the very object AddSubTree returned, so both pointers change the same
    // sub-tree.
    EXPECT_EQ(tree.GetSubTree("S"), sub);
    // The same name in a sub-tree is another element.
    EXPECT_TRUE(sub->AddElement("A", 3));
    EXPECT_FALSE(tree.AddElement(nullptr, 1));
    EXPECT_FALSE(tree.AddElement("Null", static_cast<const char*>(nullptr)));
    std::int32_t value = 0;
    EXPECT_TRUE(tree.GetElement("A", value));
    EXPECT_EQ(value, 1);
    // The refused calls above have left no child behind.
    EXPECT_EQ(tree.GetChildNames(), (std::vector<std::string>{"A", "S"}));
}

TEST(DataTree, NestingIsBoundedAlikeWhenAddingAndReading)
{
    TempFolder folder;
    const std::string path = folder.File("deep.vave");
    UDataTree root("Deep", nullptr);
    UDataTree* tree = &root;
    // The root does not count as a level, so s_nMaxDepth sub-trees fit below it and the next one
    // is refused.
    for (std::int32_t depth = 1; depth <= UDataTree::s_nMaxDepth; ++depth) {
        tree = tree->AddSubTree("s");
        ASSERT_NE(tree, nullptr) << depth;
    }
    EXPECT_EQ(tree->AddSubTree("s"), nullptr);
    // The limit holds for sub-trees only; the deepest one still takes elements.
    ASSERT_TRUE(tree->AddElement("Bottom", 128));
    ASSERT_TRUE(root.SaveToFile(path.c_str()));
    // A file at exactly the limit must load, or a tree that could be built and saved could not be
    // read again.
    const UDataTree* loaded = UDataTree::LoadFromFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    for (std::int32_t depth = 1; depth <= UDataTree::s_nMaxDepth; ++depth) {
        loaded = loaded->GetSubTree("s");
        ASSERT_NE(loaded, nullptr) << depth;
    }
    std::int32_t bottom = 0;
    EXPECT_TRUE(loaded->GetElement("Bottom", bottom));
    EXPECT_EQ(bottom, 128);
}

TEST(DataTree, LargeElementsCheckLengthAndFile)
{
    TempFolder folder;
    const std::string raw_path = folder.File("raw.bin");
    // The element has to be put behind these six bytes, so its stored place is 6 and not 0.
    WriteFile(raw_path, "HEADER"); // bytes before the first element
    UFile raw;
    ASSERT_TRUE(raw.Open(raw_path.c_str(), 0x2));
    UDataTree tree("T", nullptr);
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(tree.AddLargeRawDataElement("Eight", bytes, 8, &raw));
    // A name already taken, a negative length, null bytes with a length and a missing file are
    // each refused. The comparison of the whole file below shows that none of them wrote anything.
    EXPECT_FALSE(tree.AddLargeRawDataElement("Eight", bytes, 8, &raw));
    EXPECT_FALSE(tree.AddLargeRawDataElement("Negative", bytes, -1, &raw));
    EXPECT_FALSE(tree.AddLargeRawDataElement("NullBytes", nullptr, 4, &raw));
    EXPECT_FALSE(tree.AddLargeRawDataElement("NoFile", bytes, 8, nullptr));
    ASSERT_TRUE(tree.AddElement("Plain", 1));
    EXPECT_EQ(ReadFile(raw_path), std::string("HEADER") + std::string(reinterpret_cast<const char*>(bytes), 8));

    // One byte longer than the element, so that a read running past its end would show in the last
    // byte. 0xEE does not occur in the element.
    unsigned char buffer[9];
    std::memset(buffer, 0xEE, sizeof(buffer));
    // Wrong lengths, a missing or plain element, no file: nothing read.
    EXPECT_FALSE(tree.GetLargeRawDataElement("Eight", buffer, 7, &raw));
    EXPECT_FALSE(tree.GetLargeRawDataElement("Eight", buffer, 9, &raw));
    // Four bytes is the size of the int32 value, yet a plain element is not readable as a large
    // one.
    EXPECT_FALSE(tree.GetLargeRawDataElement("Plain", buffer, 4, &raw));
    EXPECT_FALSE(tree.GetLargeRawDataElement("Missing", buffer, 0, &raw));
    EXPECT_FALSE(tree.GetLargeRawDataElement("Eight", buffer, 8, nullptr));
    EXPECT_FALSE(tree.GetLargeRawDataElement("Eight", nullptr, 8, &raw));
    for (unsigned char b : buffer)
        EXPECT_EQ(b, 0xEE);
    ASSERT_TRUE(tree.GetLargeRawDataElement("Eight", buffer, 8, &raw));
    EXPECT_EQ(std::memcmp(buffer, bytes, 8), 0);
    EXPECT_EQ(buffer[8], 0xEE);
    // Its place in the file, for a reader that maps it; none for a plain or
    // missing element.
    std::int64_t offset = -1, count = -1;
    ASSERT_TRUE(tree.GetLargeRawDataPlace("Eight", offset, count));
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(count, 8);
    offset = count = -1;
    EXPECT_FALSE(tree.GetLargeRawDataPlace("Plain", offset, count));
    EXPECT_FALSE(tree.GetLargeRawDataPlace("Missing", offset, count));
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(count, -1);

    // A raw-data file cut short: the element no longer lies inside it.
    ASSERT_TRUE(raw.Truncate(10));
    std::memset(buffer, 0xEE, sizeof(buffer));
    // The element covers bytes 6 to 13, of which the cut to 10 leaves four. The read is refused as
    // a whole and does not hand out the part that remains.
    EXPECT_FALSE(tree.GetLargeRawDataElement("Eight", buffer, 8, &raw));
    EXPECT_EQ(buffer[0], 0xEE);
    raw.Close();
}

TEST(DataTree, SavedBytesFollowTheDocumentedLayout)
{
    UDataTree tree("R", nullptr);
    ASSERT_TRUE(tree.AddElement("i", -2));
    ASSERT_NE(tree.AddSubTree("s"), nullptr);
    ASSERT_TRUE(tree.GetSubTree("s")->AddElement("b", true));
    // Numbers are stored lowest byte first. A child is its kind byte, the length of its name in
    // four bytes, the name and the value; the value of a sub-tree is its child count followed by
    // the children. The size of 48 is given because the literal is full of zero bytes. The literal
    // is split before the last b because that letter is a hex digit and would otherwise be read as
    // part of the \x00 in front of it.
    const std::string expected("UDTREE\r\n"
                               "\x01\x00\x00\x00"         // version
                               "\x01\x00\x00\x00R"        // root name
                               "\x02\x00\x00\x00"         // two children
                               "\x01\x01\x00\x00\x00i"    // int32 "i"
                               "\xFE\xFF\xFF\xFF"         // -2
                               "\x00\x01\x00\x00\x00s"    // sub-tree "s"
                               "\x01\x00\x00\x00"         // one child
                               "\x02\x01\x00\x00\x00"     // bool "b"
                               "b\x01",
                               48);
    EXPECT_EQ(tree.ToBytes(), expected);
}

TEST(DataTree, DamagedFilesAreRefused)
{
    UDataTree tree("R", nullptr);
    ASSERT_TRUE(tree.AddElement("Text", "value"));
    UDataTree* sub = tree.AddSubTree("Sub");
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->AddElement("Flag", true));
    ASSERT_TRUE(sub->AddElement("Time", std::int64_t{42}));
    const std::string good = tree.ToBytes();
    ASSERT_NE(UDataTree::LoadFromBytes(good.data(), good.size()), nullptr);

    // Every cut of the file short of its end.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_EQ(UDataTree::LoadFromBytes(good.data(), size), nullptr) << size;

    auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    // The first child's kind byte, at offset 21: behind 8 bytes of magic, 4 of version, 4 of name
    // length, the 1 byte name R and 4 of child count.
    const std::size_t kind_of_text = 8 + 4 + 4 + 1 + 4;
    std::string deep;
    {
        // Nesting beyond the limit, built by hand: each level one sub-tree.
        std::string body = std::string("\x00\x00\x00\x00", 4);
        for (int level = 0; level < UDataTree::s_nMaxDepth + 1; ++level)
            body = std::string("\x01\x00\x00\x00", 4) + std::string("\x00\x01\x00\x00\x00s", 6) + body;
        // These 17 bytes end with the root's name, since body already begins with the root's child
        // count.
        deep = std::string("UDTREE\r\n\x01\x00\x00\x00\x01\x00\x00\x00R", 17) + body;
    }
    // The offsets follow from the layout. Offset 17 is the root's child count, and kind_of_text +
    // 4 the highest byte of the name length, which makes it more than two billion. The bool is
    // counted from the end: 8 bytes of the Time value, 4 of its name, 4 of the name's length and 1
    // kind byte lie behind it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"bad magic", with(0, 'X')},
        {"newer version", with(8, 2)},
        {"trailing byte", good + "x"},
        {"unknown kind", with(kind_of_text, 9)},
        {"child count past the end", with(8 + 4 + 4 + 1, 100)},
        {"huge name length", with(kind_of_text + 1 + 3, '\x7F')},
        {"bool other than 0 or 1", with(good.size() - 8 - 4 - 4 - 1 - 1, 2)},
        {"duplicate name", [&] {
             UDataTree twice("R", nullptr);
             EXPECT_TRUE(twice.AddElement("A", 1));
             EXPECT_TRUE(twice.AddElement("B", 2));
             std::string bytes = twice.ToBytes();
             // The last child ends with its one-letter name and four bytes of value, so the fifth
             // byte from the end is the B. Renaming it in the bytes is needed because AddElement
             // refuses a name that is already taken.
             bytes[bytes.size() - 5] = 'A';
             return bytes;
         }()},
        {"nesting too deep", deep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UDataTree::LoadFromBytes(c.bytes.data(), c.bytes.size()), nullptr) << c.what;

    // The same through files, with a missing and an empty file.
    TempFolder folder;
    EXPECT_EQ(UDataTree::LoadFromFile(folder.File("missing.vave").c_str()), nullptr);
    WriteFile(folder.File("empty.vave"), "");
    EXPECT_EQ(UDataTree::LoadFromFile(folder.File("empty.vave").c_str()), nullptr);
    // The first case, with the wrong magic, stands for the damaged ones here.
    WriteFile(folder.File("bad.vave"), cases[0].bytes);
    EXPECT_EQ(UDataTree::LoadFromFile(folder.File("bad.vave").c_str()), nullptr);
    EXPECT_EQ(UDataTree::LoadFromFile(nullptr), nullptr);
    EXPECT_EQ(UDataTree::LoadFromFile(""), nullptr);
    EXPECT_EQ(UDataTree::LoadFromFile(folder.Path().c_str()), nullptr); // a folder
    EXPECT_EQ(UDataTree::LoadFromBytes(nullptr, 0), nullptr);
}

// Names are asked for as C strings, so a name holding a zero byte in a file
// could only be answered by the child named by its part before the zero:
// such files are refused, whichever name holds it and wherever it lies.
TEST(DataTree, NamesHoldingAZeroByteAreRefused)
{
    // Each tree is written with '~' where the zero byte goes.
    struct Case {
        const char* what;
        const char* root;
        std::vector<const char*> names; // children of the root; "S/..." lies in sub-tree "S"
    };
    // A name with the zero byte is tried before and after the child whose name is its beginning,
    // and also with no such child, so the refusal cannot depend on a clash between the two.
    const Case cases[] = {
        {"element after its prefix", "R", {"a", "a~b"}},
        {"element before its prefix", "R", {"a~b", "a"}},
        {"element alone", "R", {"~"}},
        {"sub-tree name", "R", {"S~", "S"}},
        {"element in a sub-tree", "R", {"x", "S/a~b", "S/a"}},
        {"root name", "R~oot", {"a"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UDataTree tree(c.root, nullptr);
        std::int32_t next = 1;
        for (const std::string name : c.names) {
            // This check has to come before the one for a plain S, because "S/a" starts with S as
            // well and would be added as a sub-tree of that name.
            if (name.rfind("S/", 0) == 0) {
                UDataTree* sub = tree.GetSubTree("S");
                // The sub-tree is made at the first name that needs it and used again for the
                // next.
                if (sub == nullptr)
                    sub = tree.AddSubTree("S");
                ASSERT_NE(sub, nullptr);
                ASSERT_TRUE(sub->AddElement(name.substr(2).c_str(), next++));
            } else if (name.rfind("S", 0) == 0) {
                ASSERT_NE(tree.AddSubTree(name.c_str()), nullptr);
            } else {
                ASSERT_TRUE(tree.AddElement(name.c_str(), next++));
            }
        }
        const std::string placeholder = tree.ToBytes();
        // With another byte in its place the tree reads whole.
        std::unique_ptr<UDataTree> read = UDataTree::LoadFromBytes(placeholder.data(), placeholder.size());
        ASSERT_NE(read, nullptr);
        // The tree with the placeholder must load, which shows that the refusal below is due to
        // the zero byte alone.
        EXPECT_EQ(read->GetChildNames(), tree.GetChildNames());

        std::string bytes = placeholder;
        ASSERT_NE(bytes.find('~'), std::string::npos);
        // Replacing one byte by another keeps the stored name lengths right. The values are small
        // numbers from 1 up, so no byte of theirs can be mistaken for a '~'.
        for (char& byte : bytes)
            if (byte == '~')
                byte = '\0';
        EXPECT_EQ(UDataTree::LoadFromBytes(bytes.data(), bytes.size()), nullptr);
        const std::string path = folder.File("zero.vave");
        WriteFile(path, bytes);
        EXPECT_EQ(UDataTree::LoadFromFile(path.c_str()), nullptr);
    }
}

TEST(DataTree, AFailedSaveKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("tree.vave");
    UDataTree first("First", nullptr);
    ASSERT_TRUE(first.AddElement("N", 1));
    ASSERT_TRUE(first.SaveToFile(path.c_str()));
    const std::string before = ReadFile(path);
    // The missing folders are not created for the caller; the save just answers false, as it does
    // for a null or an empty path.
    EXPECT_FALSE(first.SaveToFile(folder.File("no/such/folder/tree.vave").c_str()));
    EXPECT_FALSE(first.SaveToFile(nullptr));
    EXPECT_FALSE(first.SaveToFile(""));
    UDataTree second("Second", nullptr);
    ASSERT_TRUE(second.AddElement("N", 2));
    // A save over an existing file replaces it as a whole: what loads afterwards is the second
    // tree under its own name.
    ASSERT_TRUE(second.SaveToFile(path.c_str()));
    EXPECT_NE(ReadFile(path), before);
    const UDataTree* loaded = UDataTree::LoadFromFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Second");
}

} // namespace

// The narrower integers, double and the arrays: extremes survive the bytes,
// another type or count is refused, and their encodings are the documented
// ones.
TEST(DataTree, NarrowIntegersDoublesAndArraysReadBackAsWritten)
{
    // Both arrays hold values with the top bit set, which would come back changed if signed and
    // unsigned were mixed up.
    const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 7};
    const std::uint32_t uints[] = {0u, 1u, 0x80000000u, std::numeric_limits<std::uint32_t>::max()};
    UDataTree tree("R", nullptr);
    ASSERT_TRUE(tree.AddElement("u", std::numeric_limits<std::uint32_t>::max()));
    ASSERT_TRUE(tree.AddElement("s", std::numeric_limits<std::int16_t>::min()));
    ASSERT_TRUE(tree.AddElement("s2", std::int16_t{-2}));
    ASSERT_TRUE(tree.AddElement("c", std::int8_t{-128}));
    ASSERT_TRUE(tree.AddElement("d", -1.0e300));
    ASSERT_TRUE(tree.AddElement("ai", ints, 4));
    ASSERT_TRUE(tree.AddElement("au", uints, 4));
    // Counts are in elements, not bytes. Null with a count of 0 is an empty array that reads back
    // as found, while a negative count, or null with a count of 2, is refused.
    ASSERT_TRUE(tree.AddElement("none", static_cast<const std::uint32_t*>(nullptr), 0));
    EXPECT_FALSE(tree.AddElement("neg", uints, -1));
    EXPECT_FALSE(tree.AddElement("null", static_cast<const std::int32_t*>(nullptr), 2));

    // Read from bytes and not from the tree itself, so the values really pass through their stored
    // form.
    const std::string bytes = tree.ToBytes();
    const std::unique_ptr<UDataTree> back = UDataTree::LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(back, nullptr);
    std::uint32_t u = 0;
    std::int16_t s = 0, s2 = 0;
    std::int8_t c = 0;
    double d = 0;
    EXPECT_TRUE(back->GetElement("u", u));
    EXPECT_EQ(u, std::numeric_limits<std::uint32_t>::max());
    EXPECT_TRUE(back->GetElement("s", s));
    EXPECT_EQ(s, std::numeric_limits<std::int16_t>::min());
    EXPECT_TRUE(back->GetElement("s2", s2));
    EXPECT_EQ(s2, -2);
    EXPECT_TRUE(back->GetElement("c", c));
    EXPECT_EQ(c, -128);
    EXPECT_TRUE(back->GetElement("d", d));
    EXPECT_EQ(d, -1.0e300);
    std::int32_t gotInts[4] = {};
    std::uint32_t gotUints[4] = {};
    EXPECT_TRUE(back->GetElement("ai", gotInts, 4));
    EXPECT_TRUE(std::equal(std::begin(ints), std::end(ints), gotInts));
    EXPECT_TRUE(back->GetElement("au", gotUints, 4));
    EXPECT_TRUE(std::equal(std::begin(uints), std::end(uints), gotUints));
    EXPECT_TRUE(back->GetElement("none", gotUints, 0));

    // Another type, another count: refused, destination untouched.
    std::int32_t i = 5;
    // A uint32 is not read as an int32, nor an int16 as the wider int32, although an int16 takes
    // four bytes in the file as well.
    EXPECT_FALSE(back->GetElement("u", i));
    EXPECT_FALSE(back->GetElement("s", i));
    EXPECT_EQ(i, 5);
    std::uint32_t three[3] = {9, 9, 9};
    // The count asked for must be the stored one: three of the four values are not handed out as a
    // shorter array.
    EXPECT_FALSE(back->GetElement("au", three, 3));
    EXPECT_FALSE(back->GetElement("ai", three, 4 - 1));
    std::uint32_t four[4] = {9, 9, 9, 9};
    EXPECT_FALSE(back->GetElement("ai", four, 4)); // an int32 array is not a uint32 one
    EXPECT_EQ(four[0], 9u);
    float f = 1.0f;
    // A double is not narrowed to a float, which could not hold 1e300 anyway.
    EXPECT_FALSE(back->GetElement("d", f));
    EXPECT_EQ(f, 1.0f);
}

TEST(DataTree, NarrowIntegerAndArrayEncodings)
{
    struct Case {
        const char* label;
        // A plain function pointer, which a lambda converts to only if it captures nothing. The
        // array is therefore reached through the static pointer below, which needs no capture.
        void (*add)(UDataTree&);
        std::string value; // the bytes after the kind byte and the name "x"
    };
    const std::uint32_t two[] = {1u, 0xFFFFFFFEu};
    static const std::uint32_t* s_two = two;
    // Values are stored lowest byte first, so 0x01020304 gives 04 03 02 01. An int16 takes four
    // bytes with the upper two zero, even for a negative one: -2 is FE FF 00 00. An int8 takes one
    // byte, -3 being FD. A double is its eight IEEE bytes, and an array is its element count
    // followed by the elements.
    const Case cases[] = {
        {"uint32", [](UDataTree& t) { t.AddElement("x", std::uint32_t{0x01020304}); }, std::string("\x07\x04\x03\x02\x01", 5)},
        {"int16", [](UDataTree& t) { t.AddElement("x", std::int16_t{-2}); }, std::string("\x08\xFE\xFF\x00\x00", 5)},
        {"int8", [](UDataTree& t) { t.AddElement("x", std::int8_t{-3}); }, std::string("\x09\xFD", 2)},
        {"double", [](UDataTree& t) { t.AddElement("x", 1.0); }, std::string("\x0A\x00\x00\x00\x00\x00\x00\xF0\x3F", 9)},
        {"uint32 array", [](UDataTree& t) { t.AddElement("x", s_two, 2); },
         std::string("\x0C\x02\x00\x00\x00\x01\x00\x00\x00\xFE\xFF\xFF\xFF", 13)},
    };
    for (const Case& c : cases) {
        UDataTree tree("R", nullptr);
        c.add(tree);
        const std::string prefix("UDTREE\r\n\x01\x00\x00\x00\x01\x00\x00\x00R\x01\x00\x00\x00", 21);
        // The first byte of the case's value is the kind, and the name goes between it and the
        // rest. For the int8 this gives 09, the length 1 in four bytes, x, then FD.
        const std::string kindAndName = c.value.substr(0, 1) + std::string("\x01\x00\x00\x00x", 5);
        EXPECT_EQ(tree.ToBytes(), prefix + kindAndName + c.value.substr(1)) << c.label;
    }
}

TEST(DataTree, DamagedNarrowValuesAndArraysAreRefused)
{
    // A sound beginning that announces one child, so the child put behind it is the only reason
    // for a refusal.
    const std::string head("UDTREE\r\n\x01\x00\x00\x00\x01\x00\x00\x00R\x01\x00\x00\x00", 21);
    // The int16 bytes 00 00 01 00 make 65536, and its upper half has to be zero. The first array
    // announces two values and brings one; the second announces over four billion and brings none.
    // The double has three of its eight bytes.
    const std::string cases[] = {
        std::string("\x08\x01\x00\x00\x00x\x00\x00\x01\x00", 10),                 // int16 beyond 16 bits
        std::string("\x0B\x01\x00\x00\x00x\x02\x00\x00\x00\x01\x00\x00\x00", 14), // array shorter than its count
        std::string("\x0C\x01\x00\x00\x00x\xFF\xFF\xFF\xFF", 10),                 // huge count
        std::string("\x0A\x01\x00\x00\x00x\x00\x00\x00", 9),                      // double cut short
        std::string("\x0D\x01\x00\x00\x00x\x00", 7),                              // unknown kind
    };
    for (const std::string& child : cases) {
        const std::string bytes = head + child;
        EXPECT_EQ(UDataTree::LoadFromBytes(bytes.data(), bytes.size()), nullptr) << child.size();
    }
}
