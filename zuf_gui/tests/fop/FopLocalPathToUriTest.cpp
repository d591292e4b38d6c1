// Local paths in report XML turned into file URIs: the cases of the rules,
// random paths against uri.py (a Python reading of the same rules), the walk
// over the document and files that cannot be parsed.

#include "UFopLocalPathToURI.h"
#include "UReportFileUri.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each byte becomes two lower-case digits, so a path of any bytes takes one line of plain ASCII on
// its way to the Python script: "/ a" travels as "2f2061".
std::string UriTestHex(const std::string& bytes)
{
    std::string hex;
    char two[3];
    // The bytes are read as unsigned because a negative char would widen to a negative int: 0xE8
    // would print as "ffffffe8", and the three-byte buffer would keep just "ff".
    for (unsigned char c : bytes)
    {
        std::snprintf(two, sizeof(two), "%02x", c);
        hex += two;
    }
    return hex;
}

// The inverse of UriTestHex, for the script's answers. Adding 1 to i, rather than subtracting from
// the size, keeps the bound right for an empty string, which gives an empty result. An odd digit
// at the end is dropped.
std::string UriTestUnhex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}
// The text in the process code page (GBK in tests), as the parser hands
// attribute values out.
std::string GbkText(const std::string& utf8)
{
    std::string out;
    UGlobalCharsetCodec::Convert("UTF-8", "GBK", out, utf8);
    return out;
}
} // namespace

TEST(FopLocalPathToUriTest, TheRulesCases)
{
    const struct
    {
        const char* path;
        const char* uri;
    } cases[] = {
        {"D:\\report\\img 1.bmp", "file:///D:/report/img 1.bmp"},
        {"C:\\a%b#c{d}e^f.png", "file:///C:/a%25b%23c%7bd%7de%5ef.png"},
        {"file://host/x", "file:///file://host/x"},
        {"/tmp/pics/echo 1.png", "file:///tmp/pics/echo 1.png"},
        {"/tmp/a\\b%#{}^.png", "file:///tmp/a\\b%25%23%7b%7d%5e.png"},
        // The escape "%23" brought in for "#" is not escaped again.
        {"x#%", "file:///x%23%25"},
        {"图片/超声.jpg", "file:///图片/超声.jpg"},
    };
    UFopLocalPathToURI converter;
    for (const auto& c : cases)
        EXPECT_EQ(converter.LocalPathToURI(c.path), c.uri) << c.path;
}

TEST(FopLocalPathToUriTest, RandomPathsAgreeWithThePythonReading)
{
    const std::vector<std::string> pieces = {"a", "Z", "9", "/", "\\", " ", "%", "#", "{", "}", "^", "%25",
                                             "%7b", ".", "..", ":", "file:///", "file://", "超声", "\xE2\x82\xAC"};
    // The seed is fixed and the standard lays down the generator's sequence, so a path that fails
    // comes back on the next run. The plain "%" below keeps it so; the standard's distributions
    // may differ between libraries.
    std::mt19937 random(124);
    std::vector<std::string> paths;
    for (int i = 0; i < 400; ++i)
    {
        // Every second path starts at the root, which gives the check of the way back enough to
        // work on. With 0 to 11 pieces, an odd round can also give an empty path.
        std::string path = i % 2 == 0 ? "/" : "";
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k)
            path += pieces[random() % pieces.size()];
        paths.push_back(path);
    }
    ScopedTempDir dir;
    std::string listing;
    for (const std::string& p : paths)
        listing += UriTestHex(p) + "\n";
    // One line per path, in order. An empty path leaves an empty line, so the script's n-th answer
    // still belongs to the n-th path.
    WriteWholeFile(dir / "paths.txt", listing);
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("fop/uri.py"), dir / "paths.txt"}, output), 0);
    std::istringstream lines(output);
    UFopLocalPathToURI converter;
    std::string line;
    size_t i = 0;
    for (; std::getline(lines, line) && i < paths.size(); ++i)
    {
        const std::string uri = converter.LocalPathToURI(paths[i]);
        EXPECT_EQ(uri, UriTestUnhex(line)) << paths[i];
        // A path from the root comes back whole from its URI.
        if (!paths[i].empty() && paths[i][0] == '/')
        {
            EXPECT_EQ(UReportFileUri::UriToLocalPath(uri), paths[i]);
        }
    }
    // The loop also ends when the script's output runs out, so this count is what catches a script
    // that answered fewer than 400 paths.
    EXPECT_EQ(i, paths.size());
}

TEST(FopLocalPathToUriTest, EverySourceBelowTheRootIsRewrittenOnce)
{
    // Must be in force while the document is parsed: attribute values come out in GBK, and the
    // Chinese path is compared with GbkText's conversion.
    ScopedGbkCodePage codePage;
    ScopedTempDir dir;
    const std::string file = dir / "report.xml";
    WriteWholeFile(file, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<report src=\"/top.png\">\r\n"
                         "  <uspicture><image src=\"C:\\p\\a.png\"/>text<image src=\"\"/><image/></uspicture>\r\n"
                         "  <deep><deeper><deepest src=\"/a b/#1.png\">x</deepest></deeper></deep>\r\n"
                         "  <kept src=\"file:///C:\\already\\there.png\"/>\r\n"
                         "  <chinese src=\"/图片/超声%.png\"/>\r\n"
                         "</report>\r\n");
    UFopLocalPathToURI().ConvertFile(file);
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(file.c_str()));
    std::vector<std::string> sources;
    // A std::function, so that the lambda can call itself. It lists an element before its children
    // and passes over text, which makes the list follow document order.
    std::function<void(UXmlElement*)> walk = [&](UXmlElement* element) {
        sources.push_back(element->GetTagName() + "=" + element->GetAttribute("src"));
        for (UXmlElement* child = element->GetFirstElementChild(); child != nullptr;
             child = child->GetNextElementSibling())
            walk(child);
    };
    walk(parser.GetDocument()->GetRootNode());
    const std::vector<std::string> expected = {
        "report=file:///top.png", "uspicture=", "image=file:///C:/p/a.png", "image=", "image=", "deep=", "deeper=",
        "deepest=file:///a b/%231.png", "kept=file:///C:\\already\\there.png", "chinese=" + GbkText("file:///图片/超声%25.png")};
    EXPECT_EQ(sources, expected);
    // Elements without a source, or with an empty one, get none.
    const std::string text = ReadWholeFile(file);
    // The walk above cannot show this, as an empty and an absent attribute both read as "". The
    // file's text tells them apart.
    EXPECT_NE(text.find("<image src=\"\"/>"), std::string::npos);
    EXPECT_NE(text.find("<image/>"), std::string::npos);
}

TEST(FopLocalPathToUriTest, DeepNestingIsWalkedWithoutRecursion)
{
    ScopedTempDir dir;
    const std::string file = dir / "deep.xml";
    // Deep enough that a walk calling itself once per level would risk running out of stack. The
    // result is therefore searched as text and not with the recursive walk of the test before.
    const int depth = 20000;
    std::string xml = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < depth; ++i)
        xml += "<n>";
    xml += "<p src=\"/in the depth.png\"/>";
    for (int i = 0; i < depth; ++i)
        xml += "</n>";
    WriteWholeFile(file, xml);
    UFopLocalPathToURI().ConvertFile(file);
    EXPECT_NE(ReadWholeFile(file).find("src=\"file:///in the depth.png\""), std::string::npos);
}

TEST(FopLocalPathToUriTest, AFileThatCannotBeParsedIsLeftAsItIs)
{
    ScopedAssertRecorder asserts;
    ScopedTempDir dir;
    const std::string file = dir / "broken.xml";
    // The picture element is never closed, so the parse fails although a source that could be
    // converted stands in the text.
    const std::string broken = "<report><picture src=\"C:\\a.png\"></report>";
    WriteWholeFile(file, broken);
    UFopLocalPathToURI().ConvertFile(file);
    EXPECT_EQ(ReadWholeFile(file), broken);
    UFopLocalPathToURI().ConvertFile(dir / "missing.xml");
    EXPECT_FALSE(FileExists(dir / "missing.xml"));
    // One report for the broken file and one for the missing one.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0", "0"}));
}
