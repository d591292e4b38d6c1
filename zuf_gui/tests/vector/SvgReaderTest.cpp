// The SVG reader against scene dumps that a script derives from the same
// files with a separate XML reader, and the path-data tokenizer.

#include "U2DVectorScene.h"
#include "U2DVectorSvgParser.h"
#include "USvgStringParse.h"
#include "UXMLParser.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string SvgDir()
{
    return std::string(TEST_DATA_DIR) + "/vector/svg";
}

// Adding 0.0 turns a negative zero into a plain one, so the dump reads 0.000000 and not -0.000000.
// A tiny negative value such as -1e-9 still prints its sign.
std::string SvgNum(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v + 0.0);
    return text;
}

// Writes a head line for each path and an indented line of command, x and y for each vertex. The
// text is compared as a whole with the .dump files, so a change of spacing, order or precision
// here needs new dumps.
std::string SvgDump(const U2DVectorScene& scene)
{
    std::ostringstream out;
    char head[128];
    for (size_t i = 0; i < scene.PathCount(); ++i)
    {
        const U2DVectorPathAttributes& a = *scene.AttributesAt(i);
        std::snprintf(head, sizeof head, "path %zu fill %d %08X stroke %d %08X width ", i, a.fill ? 1 : 0,
                      a.fillColour, a.stroke ? 1 : 0, a.strokeColour);
        out << head << SvgNum(a.strokeWidth) << " transform " << SvgNum(a.transform.sx) << ' '
            << SvgNum(a.transform.shy) << ' ' << SvgNum(a.transform.shx) << ' ' << SvgNum(a.transform.sy) << ' '
            << SvgNum(a.transform.tx) << ' ' << SvgNum(a.transform.ty) << '\n';
        const U2DVectorPath& path = *scene.PathAt(i);
        for (size_t k = 0; k < path.VertexCount(); ++k)
        {
            const U2DVectorVertex v = path.VertexAt(k);
            out << "  " << v.command << ' ' << SvgNum(v.x) << ' ' << SvgNum(v.y) << '\n';
        }
    }
    return out.str();
}

std::string SvgReadFile(const std::string& path)
{
    // Binary mode keeps line ends and zero bytes as they are, which the dump comparison and the
    // fuzz inputs need. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(VectorSvgReaderTest, FixturesMatchTheirExpectedDumps)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SvgDir()))
    {
        if (entry.path().extension() != ".svg")
            continue;
        ++files;
        // Created anew for each file, so Count() below belongs to that file alone.
        ScopedAssertRecorder asserts; // malformed numbers are reported
        U2DVectorScene scene;
        U2DVectorSvgParser parser(&scene);
        EXPECT_TRUE(parser.ParseFile(entry.path().c_str())) << entry.path();
        std::filesystem::path expected = entry.path();
        expected.replace_extension(".dump");
        EXPECT_EQ(SvgDump(scene), SvgReadFile(expected.string())) << entry.path();
        // This fixture alone must report, exactly ten times; a single report from another file
        // fails the test.
        const bool malformed = entry.path().filename() == "malformed_numbers.svg";
        EXPECT_EQ(asserts.Count(), malformed ? 10u : 0u) << entry.path();
        for (const std::string& condition : asserts.Reported())
            EXPECT_EQ(condition, "number present");
    }
    // Keeps the test from passing on a folder that has lost its fixtures.
    EXPECT_GE(files, 13);
}

// Path and points numbers read as the C library's atof reads each token:
// plain decimals of up to fifteen digits and beyond, signs, lone points,
// exponents, hexadecimal numbers and a second decimal point; then random
// decimals. Coordinates are compared bit for bit.
TEST(VectorSvgReaderTest, NumbersReadAsTheCLibraryReadsThem)
{
    std::vector<std::string> tokens = {"12", "-0", "+.5", "5.", "0.1", "123456789012345", "1234567890123456",
                                       "0.30000000000000004", "9007199254740993", "1e3", "-2.5E-3", "0x10",
                                       "00012.5000", "3.14159265358979", ".", "-", "+", "1.2.3", "7e", "1e+",
                                       "-.0", "0.000000000000001", "999999999999999.9", "-123456.789012345"};
    std::mt19937 random(73);
    for (int i = 0; i < 600; ++i)
    {
        // A quarter of the tokens get a minus and a fifth of the others a plus.
        std::string t = random() % 4 == 0 ? "-" : (random() % 5 == 0 ? "+" : "");
        const int digits = 1 + static_cast<int>(random() % 18);
        // Ranges from -1 to digits. For three digits, 0 gives .ddd and 2 gives dd.d; 3 is never
        // reached by the loop below, so it also means no point.
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d)
        {
            if (d == point)
                t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        tokens.push_back(t);
    }
    // A points list ends a number at a sign: its tokens carry signs in front
    // only.
    std::vector<std::string> pointTokens;
    // Searching from index 1 allows a leading sign but drops tokens such as -2.5E-3 and 1e+.
    for (const std::string& t : tokens)
        if (t.find_first_of("+-", 1) == std::string::npos)
            pointTokens.push_back(t);
    // Tokens are used as x and y pairs, so a list of odd length gets one more.
    for (std::vector<std::string>* list : {&tokens, &pointTokens})
        if (list->size() % 2 != 0)
            list->push_back("1");
    // The scene adds its offset, 0 for absolute points, which drops the
    // sign of a zero.
    auto sameBits = [](double a, double b) {
        a += 0.0;
        b += 0.0;
        // Comparing bytes catches a difference in the last bit, which a comparison with a
        // tolerance would let through.
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (const bool points : {false, true})
    {
        const std::vector<std::string>& list = points ? pointTokens : tokens;
        std::string text = points ? "<svg><polyline points=\"" : "<svg><path d=\"M";
        // The path starts as "M x y" and goes on with " L x y"; the points list is the bare
        // numbers separated by spaces.
        for (size_t i = 0; i < list.size(); i += 2)
            text += (points || i == 0 ? " " : " L ") + list[i] + ' ' + list[i + 1];
        text += "\"/></svg>";
        UXMLParser xml;
        ASSERT_TRUE(xml.ParseString(text.c_str()));
        U2DVectorScene scene;
        U2DVectorSvgParser parser(&scene);
        ASSERT_TRUE(parser.ParseDocument(xml.GetDocument()));
        // Must be an ASSERT, as PathAt(0) is dereferenced next.
        ASSERT_EQ(scene.PathCount(), 1u);
        const U2DVectorPath& path = *scene.PathAt(0);
        // One vertex per pair and the stop that ends the path.
        ASSERT_EQ(path.VertexCount(), list.size() / 2 + 1) << (points ? "points" : "path");
        for (size_t i = 0; i < list.size(); i += 2)
        {
            const U2DVectorVertex v = path.VertexAt(i / 2);
            // atof reads the longest valid start of a token: 1.2.3 gives 1.2, 7e gives 7, 0x10
            // gives 16, and a lone point or sign gives 0.
            EXPECT_TRUE(sameBits(v.x, std::atof(list[i].c_str()))) << list[i] << " read as " << v.x;
            EXPECT_TRUE(sameBits(v.y, std::atof(list[i + 1].c_str()))) << list[i + 1] << " read as " << v.y;
        }
    }
}

TEST(VectorSvgReaderTest, FilesWithoutADocumentGiveFalse)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_BINARY_DIR) / "svg_reader";
    std::filesystem::create_directories(dir);
    struct Case
    {
        const char* name;
        const char* content; // null: no file
        bool parsed;
        size_t paths;
    } cases[] = {
        {"missing.svg", nullptr, false, 0},
        {"broken.svg", "<svg><rect", false, 0},
        {"empty.svg", "", false, 0},
        {"other.svg", "<doc><rect width='1' height='1'/></doc>", true, 0},
    };
    for (const Case& c : cases)
    {
        const std::string path = (dir / c.name).string();
        // An interrupted run may have left files behind, and missing.svg must really be absent.
        std::filesystem::remove(path);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the parser opens it.
        if (c.content != nullptr)
            std::ofstream(path) << c.content;
        ScopedAssertRecorder asserts;
        U2DVectorScene scene;
        U2DVectorSvgParser parser(&scene);
        EXPECT_EQ(parser.ParseFile(path.c_str()), c.parsed) << c.name;
        EXPECT_EQ(scene.PathCount(), c.paths) << c.name;
        if (!c.parsed)
        {
            // A failed parse reports once, with the condition "result". A well-formed document
            // with another root, as in other.svg, is no failure and merely yields no paths.
            ASSERT_EQ(asserts.Count(), 1u) << c.name;
            EXPECT_EQ(asserts.Reported()[0], "result");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(VectorSvgReaderTest, GroupTransformAccumulatesOverTheDocument)
{
    U2DVectorScene scene;
    U2DVectorSvgParser parser(&scene);
    ASSERT_TRUE(parser.ParseFile((SvgDir() + "/group_translate.svg").c_str()));
    // translate(10,0) then matrix (unused) then translate(1-5): "1-5" is
    // the one number 1.
    EXPECT_EQ(parser.GroupTransform().tx, 11);
    EXPECT_EQ(parser.GroupTransform().ty, 0);
}

TEST(VectorSvgReaderTest, ColoursAndNumberLists)
{
    // Digits are read as hexadecimal with or without a leading #. Six digits leave the top byte 0,
    // eight fill it, and text that does not start as a number gives 0.
    struct ColourCase
    {
        const char* text;
        uint32_t colour;
    } colours[] = {{"#FF0000", 0x00FF0000}, {"#FFFF0000", 0xFFFF0000}, {"red", 0}, {"", 0},
                   {"#", 0},         {"12ab", 0x12AB},         {" #1", 0}, {"0x10", 0x10}};
    for (const ColourCase& c : colours)
        EXPECT_EQ(U2DVectorSvgParser::ParseColor(c.text), c.colour) << c.text;

    struct ListCase
    {
        const char* text;
        int most;
        int count;
        // Slots without an initialiser are 0, which is also what the reader must store for numbers
        // it did not find.
        float values[6];
    } lists[] = {
        {"translate(10,0)", 2, 2, {10, 0}},
        {"translate(10-5)", 2, 1, {10, 0}},
        {"translate(3", 2, 1, {3, 0}},
        {"translate 3 4", 2, 0, {0, 0}},
        {"matrix(1 2 3 4 5 6 7)", 6, 6, {1, 2, 3, 4, 5, 6}},
        {"matrix(1.5e1,-.5) 9", 6, 2, {15, -0.5f}},
        {"translate(1e400)", 2, 1, {INFINITY, 0}},
    };
    for (const ListCase& c : lists)
    {
        // Filled with 9 so that the loop below can tell a slot set to 0 from one left untouched.
        float out[6] = {9, 9, 9, 9, 9, 9};
        // Numbers count from the opening bracket up to the closing one or the limit. "translate 3
        // 4" has no bracket and gives none, the seventh number of the matrix is ignored, and so is
        // the 9 after its bracket.
        EXPECT_EQ(U2DVectorSvgParser::ParseNumberList(c.text, out, c.most), c.count) << c.text;
        for (int i = 0; i < c.most; ++i)
            EXPECT_EQ(out[i], c.values[i]) << c.text << " #" << i;
    }
}

TEST(VectorSvgStringParseTest, ReadsCommandsAndNumbersToTheEnd)
{
    USvgStringParse parse("M10,20 l-5 6e1Z");
    // Next() answers true once the text is used up, so it is false here and again while the Z is
    // still unread.
    EXPECT_FALSE(parse.Next());
    EXPECT_EQ(parse.GetCommand(), 'M');
    EXPECT_EQ(parse.GetNum(), 10);
    EXPECT_EQ(parse.GetNum(), 20);
    EXPECT_EQ(parse.GetCommand(), 'l');
    EXPECT_EQ(parse.GetNum(), -5);
    // The e belongs to the number, 6e1 = 60, and is not taken for a command.
    EXPECT_EQ(parse.GetNum(), 60);
    EXPECT_FALSE(parse.Next());
    EXPECT_EQ(parse.GetCommand(), 'Z');
    EXPECT_TRUE(parse.Next());

    // Masks can be replaced; a copy keeps its positions.
    USvgStringParse points;
    points.SetString("1;2|3");
    points.SetSepMask(";|");
    points.SetNumMask("0123456789");
    // The bar is a separator and a command at once: GetNum may step over it, yet GetCommand still
    // returns it.
    points.SetComMask("|");
    EXPECT_EQ(points.GetNum(), 1);
    // The copy reads on to 2 and the bar, while points afterwards still reads its own 2.
    USvgStringParse copy = points;
    EXPECT_EQ(copy.GetNum(), 2);
    EXPECT_EQ(copy.GetCommand(), '|');
    EXPECT_EQ(points.GetNum(), 2);
}

TEST(VectorSvgStringParseTest, MissingNumbersAndCommandsAnswerZero)
{
    struct Case
    {
        const char* text;
        int numbers; // read before the missing one
    } cases[] = {{"", 0}, {"M", 0}, {"M 1", 1}, {"L 1,2,", 2}, {"  ,,", 0}, {"Z z", 0}};
    for (const Case& c : cases)
    {
        USvgStringParse parse(c.text);
        for (int i = 0; i < c.numbers; ++i)
            parse.GetNum();
        // Looking for a number that is not there passes over the rest, commands included: in "Z z"
        // both letters are skipped. The parser then stands at the end, and asking again changes
        // nothing.
        EXPECT_EQ(parse.GetNum(), 0) << c.text;
        EXPECT_TRUE(parse.Next()) << c.text;
        EXPECT_EQ(parse.GetNum(), 0) << c.text;
        EXPECT_TRUE(parse.Next()) << c.text;

        USvgStringParse commands(c.text);
        // Ends because GetCommand skips numbers and answers 0 when no command is left.
        while (commands.GetCommand() != 0)
        {
        }
        EXPECT_TRUE(commands.Next()) << c.text;
        EXPECT_EQ(commands.GetCommand(), 0) << c.text;
    }
}

#include "FuzzReplay.h"
#include "SvgReaderFuzz.h"
#include "SvgStringParseFuzz.h"

TEST(VectorSvgReaderTest, FuzzInputsReplay)
{
    // Fuzz inputs may be malformed, so reports are collected here and deliberately not counted.
    ScopedAssertRecorder quiet;
    // The same scratch path is passed for each SVG input and is removed after the loop.
    const std::string path = std::string(TEST_BINARY_DIR) + "/svg_fuzz_replay.svg";
    const auto files =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("SvgReaderFuzz"), fuzz_replay::DataFolder("vector/svgfuzz")});
    // A lower bound, so that new inputs can be added freely while an empty folder still fails.
    EXPECT_GE(files.size(), 11u);
    for (const std::string& file : files)
    {
        const std::string bytes = SvgReadFile(file);
        // The size is passed along because an input may contain zero bytes.
        svg_fuzz::CheckOneInput(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::remove(path.c_str());
    const auto texts = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("SvgStringParseFuzz")});
    EXPECT_GE(texts.size(), 3u);
    for (const std::string& file : texts)
    {
        const std::string bytes = SvgReadFile(file);
        svg_string_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}
