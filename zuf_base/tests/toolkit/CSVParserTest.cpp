#include "UCSVParser.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const UCSVSection kColumns[] = {UCSVSection(0), UCSVSection(1), UCSVSection(2), UCSVSection(3)};

std::vector<std::vector<std::string>> Columns(UCSVParser& parser, uint32_t width)
{
    std::vector<std::vector<std::string>> lines;
    UCSVLineContents& contents = parser.GetContent();
    for (uint32_t i = 0; i < contents.Size(); ++i)
    {
        const UCSVLineContent line = contents.At(i);
        std::vector<std::string> fields;
        for (uint32_t c = 0; c < width; ++c)
            fields.push_back(line.GetContent(kColumns[c]).CStr());
        lines.push_back(fields);
    }
    return lines;
}

using Lines = std::vector<std::vector<std::string>>;
} // namespace

TEST(CSVParserTest, SkipsCommentsAndEmptyLinesAndKeepsEmptyFields)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "menu.csv", "; a comment\n// another\n\nOpen,12,,x\n");
    UCSVParser parser;
    ASSERT_TRUE(parser.Parse((dir / "menu.csv").c_str(), kColumns, 4));
    EXPECT_EQ(Columns(parser, 4), (Lines{{"Open", "12", "", "x"}}));
}

// Each file's bytes and the columns the parser must make of them.
TEST(CSVParserTest, LineEndsAndFieldsAreTakenAsWritten)
{
    const struct
    {
        const char* name;
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"crlf", "a,b,c,d\r\ne,f,g,h\r\n", {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}}},
        {"no final line feed", "a,b\ne,f", {{"a", "b", "", ""}, {"e", "f", "", ""}}},
        {"blank CR LF line is empty", "a\r\n\r\nb\r\n", {{"a", "", "", ""}, {"b", "", "", ""}}},
        {"only the CR before LF goes", "a\rb,c\r\r\n", {{"a\rb", "c\r", "", ""}}},
        {"spaces stay", " a , b ,c\n", {{" a ", " b ", "c", ""}}},
        {"quotes are not special", "\"x,y\",z\n", {{"\"x", "y\"", "z", ""}}},
        {"trailing comma gives an empty field", "a,b,\n", {{"a", "b", "", ""}}},
        {"comment after first column is data", "a;b,/c\n", {{"a;b", "/c", "", ""}}},
        {"indented comment is data", " ;x\n", {{" ;x", "", "", ""}}},
        {"byte-order mark", "\xEF\xBB\xBF" "a,b\n", {{"a", "b", "", ""}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        WriteWholeFile(dir / "f.csv", c.bytes);
        UCSVParser parser;
        ASSERT_TRUE(parser.Parse((dir / "f.csv").c_str(), kColumns, 4));
        EXPECT_EQ(Columns(parser, 4), c.expected);
    }
}

TEST(CSVParserTest, PathMustEndInLowerCaseCsv)
{
    ScopedTempDir dir;
    const struct
    {
        std::string name;
        bool result;
    } cases[] = {{"menu.CSV", false}, {"menu.txt", false}, {"menu", false},      {"menu.csv.bak", false},
                 {"menu.csvx", false}, {"menu.csv", true},  {"missing.csv", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.name != "missing.csv")
            WriteWholeFile(dir / c.name, "Open,1\n");
        UCSVParser parser;
        EXPECT_EQ(parser.Parse((dir / c.name).c_str(), kColumns, 4), c.result);
        EXPECT_EQ(parser.GetContent().Size(), c.name == "menu.csv" ? 1u : 0u);
    }
    UCSVParser parser;
    EXPECT_FALSE(parser.Parse(nullptr, kColumns, 4));
    EXPECT_FALSE(parser.Parse("", kColumns, 4));
}

TEST(CSVParserTest, UnreadableFileGivesTrueAndNoLines)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "folder.csv").c_str(), 0755), 0);
    UCSVParser parser;
    EXPECT_TRUE(parser.Parse((dir / "folder.csv").c_str(), kColumns, 4));
    EXPECT_EQ(parser.GetContent().Size(), 0u);
}

TEST(CSVParserTest, LinesOfSeveralFilesAccumulateInOrder)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "one.csv", "a,1\nb,2\n");
    WriteWholeFile(dir / "two.csv", "c,3\n");
    UCSVParser parser;
    ASSERT_TRUE(parser.Parse((dir / "one.csv").c_str(), kColumns, 2));
    ASSERT_TRUE(parser.Parse((dir / "two.csv").c_str(), kColumns, 2));
    EXPECT_EQ(Columns(parser, 2), (Lines{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST(CSVParserTest, FieldsBeyondTheColumnsAreReportedAndDropped)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "wide.csv", "a,b,c,d\n");
    ScopedCaptureLog capture;
    UCSVParser parser;
    ASSERT_TRUE(parser.Parse((dir / "wide.csv").c_str(), kColumns, 2));
    EXPECT_EQ(capture.AssertCount("index < count"), 2);
    EXPECT_EQ(Columns(parser, 4), (Lines{{"a", "b", "", ""}}));
}

TEST(CSVParserTest, FuncIdComparesColumnZeroExactly)
{
    UCSVLineContent line;
    line.Insert(UCSVSection(0), "Open");
    line.Insert(UCSVSection(1), "12");
    EXPECT_EQ(line.GetFuncId("Open"), 0);
    EXPECT_EQ(line.GetFuncId("open"), -10);
    EXPECT_EQ(line.GetFuncId("Open "), -10);

    UCSVLineContent noColumnZero;
    noColumnZero.Insert(UCSVSection(1), "Open");
    EXPECT_EQ(noColumnZero.GetFuncId("Open"), -10);

    UCSVLineContent emptyColumnZero;
    emptyColumnZero.Insert(UCSVSection(0), "");
    EXPECT_EQ(emptyColumnZero.GetFuncId(""), -10);

    ScopedCaptureLog capture;
    EXPECT_EQ(line.GetFuncId(nullptr), -10);
    EXPECT_EQ(capture.AssertCount("p_str"), 1);
}

TEST(CSVParserTest, LinesAreCopiedDeeply)
{
    UCSVLineContent line;
    line.Insert(UCSVSection(2), "first");
    UCSVLineContents contents;
    contents.PushBack(line);
    line.Insert(UCSVSection(2), "second");
    EXPECT_EQ(contents.At(0).GetContent(UCSVSection(2)), "first");

    UCSVLineContents copy = contents;
    copy.PushBack(line);
    EXPECT_EQ(contents.Size(), 1u);
    EXPECT_EQ(copy.Size(), 2u);
    EXPECT_EQ(copy.At(1).GetContent(UCSVSection(2)), "second");

    UCSVLineContent assigned;
    assigned = line;
    line.Insert(UCSVSection(2), "third");
    EXPECT_EQ(assigned.GetContent(UCSVSection(2)), "second");
}

TEST(CSVParserTest, IndexOutOfRangeIsReported)
{
    UCSVLineContents contents;
    ScopedCaptureLog capture;
    EXPECT_EQ(contents.At(0).GetContent(UCSVSection(0)), "");
    EXPECT_EQ(capture.AssertCount("index < Size()"), 1);
}
