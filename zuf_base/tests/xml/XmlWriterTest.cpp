#include "CaptureLogOutput.h"
#include "KilledAtFileChange.h"
#include "ScopedGbkCodePage.h"
#include "UFile.h"
#include "UGlobalCharsetCodec.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using xmltest::TempDir;

namespace
{
// Documents with attributes, nesting, CDATA, comments, entities and texts in
// both encodings the system stores.
const std::vector<std::pair<std::string, std::string>> kDocuments = {
    {"nested.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<measurements version=\"2\">\n"
     "  <!-- one calculation package -->\n"
     "  <package name=\"OB\" id=\"12\">\n"
     "    <item key=\"BPD\" unit=\"mm\" min=\"0\" max=\"120\"><formula>a &lt; b &amp;&amp; c &gt; d</formula></item>\n"
     "    <item key=\"HC\" unit=\"mm\"><![CDATA[<raw> & \"quoted\" ]]></item>\n"
     "    <empty/>\n"
     "  </package>\n"
     "  <note lang=\"zh\">\xE8\xB6\x85\xE5\xA3\xB0\xE6\xA3\x80\xE6\x9F\xA5 \xF0\xA0\xAE\xB7</note>\n"
     "</measurements>\n"},
    {"gbk.xml",
     "<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
     "<layout title=\"\xB3\xAC\xC9\xF9\">\n"
     "  <!-- \xD6\xD0\xCE\xC4 comment -->\n"
     "  <region name=\"\xD6\xD0\xCE\xC4\" x=\"1\" y=\"2\"><![CDATA[\xB3\xAC & \xC9\xF9]]></region>\n"
     "  <region name='quote \"inside\"'>tab&#9;and&#10;newline</region>\n"
     "</layout>\n"},
    {"attributes.xml",
     "<?xml version=\"1.0\"?>\n"
     "<font-group a=\"&lt;&gt;&amp;&quot;&apos;\" b=\"line&#10;break\" c=\"\" d=\"  spaced  \">"
     "<f size=\"12\"/><f size=\"14\"/></font-group>"},
};
} // namespace

TEST(XmlWriter, WritesToNewFoldersWithAUtf8Declaration)
{
    TempDir dir;
    const std::string path = dir.File("a/b/c/out.xml");
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* root = doc->CreateElement("log");
    ASSERT_TRUE(doc->AppendChild(root));
    ASSERT_TRUE(writer.Write(doc, path.c_str()));
    delete doc;
    const std::string text = xmltest::ReadFile(path);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
    const std::string declaration = text.substr(0, text.find("?>"));
    EXPECT_NE(declaration.find("encoding=\"UTF-8\""), std::string::npos) << text;
    EXPECT_EQ(xmltest::XmlLint(path), 0);
    // Nothing else is left in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File("a/b/c")))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST(XmlWriter, ParsedDocumentsRoundTripThroughTheWriter)
{
    ScopedGbkCodePage codePage;
    for (bool utf8CodePage : {false, true})
    {
        if (utf8CodePage)
            UGlobalCharsetCodec::Instance()->SetLanguage(0);
        for (const auto& [name, content] : kDocuments)
        {
            SCOPED_TRACE(name + (utf8CodePage ? " (UTF-8 code page)" : " (GBK code page)"));
            // Characters beyond the basic plane have no GBK form.
            if (!utf8CodePage && content.find("\xF0\xA0\xAE\xB7") != std::string::npos)
                continue;
            TempDir dir;
            const std::string in = dir.File(name);
            xmltest::WriteFile(in, content);
            ASSERT_EQ(xmltest::XmlLint(in), 0) << "fixture must be well-formed";

            UXMLParser parser;
            ASSERT_TRUE(parser.Parse(in.c_str()));
            const std::string tree = xmltest::Dump(parser.GetDocument());
            const std::string out = dir.File("written/" + name);
            UXMLWriter writer;
            ASSERT_TRUE(writer.Write(parser.GetDocument(), out.c_str()));
            // The text form is the file's bytes.
            std::string text = "left over";
            ASSERT_TRUE(writer.WriteToText(parser.GetDocument(), text));
            EXPECT_EQ(text, xmltest::ReadFile(out));

            // The real peer finds it well-formed and reads the same document.
            EXPECT_EQ(xmltest::XmlLint(out), 0);
            const std::string canonicalIn = xmltest::Canonical(in);
            ASSERT_FALSE(canonicalIn.empty());
            EXPECT_EQ(xmltest::Canonical(out), canonicalIn);

            // And it reads back to the same tree here.
            UXMLParser again;
            ASSERT_TRUE(again.Parse(out.c_str()));
            EXPECT_EQ(xmltest::Dump(again.GetDocument()), tree);
        }
    }
}

TEST(XmlWriter, BuiltDocumentRoundTrips)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    TempDir dir;
    const std::string path = dir.File("built.xml");
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* root = doc->CreateElement("presets");
    for (int i = 0; i < 3; ++i)
    {
        UXmlElement* p = doc->CreateElement("preset");
        p->SetAttributeEx("index", i);
        p->SetAttributeEx("name", std::string("\xE5\xBF\x83\xE8\x84\x8F ") + std::to_string(i));
        UXmlElement* q = doc->CreateElement("param");
        q->SetAttribute("gain", "<50 & \"dB\">");
        q->SetTextContent("depth > 12");
        ASSERT_TRUE(p->AppendChild(q));
        ASSERT_TRUE(root->AppendChild(p));
    }
    ASSERT_TRUE(doc->AppendChild(root));
    ASSERT_TRUE(writer.Write(doc, path.c_str()));
    delete doc;
    ASSERT_EQ(xmltest::XmlLint(path), 0);

    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(path.c_str()));
    EXPECT_EQ(xmltest::Dump(parser.GetDocument()),
              "presets\n"
              "  preset index=\"0\" name=\"\xE5\xBF\x83\xE8\x84\x8F 0\"\n"
              "    param gain=\"<50 & \"dB\">\"\n"
              "      #text=[depth > 12]\n"
              "  preset index=\"1\" name=\"\xE5\xBF\x83\xE8\x84\x8F 1\"\n"
              "    param gain=\"<50 & \"dB\">\"\n"
              "      #text=[depth > 12]\n"
              "  preset index=\"2\" name=\"\xE5\xBF\x83\xE8\x84\x8F 2\"\n"
              "    param gain=\"<50 & \"dB\">\"\n"
              "      #text=[depth > 12]\n");
}

TEST(XmlWriter, NullArgumentsGiveFalseWithoutEffect)
{
    {
        UXMLWriter writer;
        std::string text = "left over";
        EXPECT_FALSE(writer.WriteToText(nullptr, text));
        EXPECT_EQ(text, "");
    }
    TempDir dir;
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    const std::string path = dir.File("sub/none.xml");
    EXPECT_FALSE(writer.Write(nullptr, path.c_str()));
    EXPECT_FALSE(writer.Write(doc, nullptr));
    EXPECT_FALSE(std::filesystem::exists(dir.File("sub")));
    delete doc;
}

TEST(XmlWriter, FailedWriteLeavesThePreviousFile)
{
    TempDir dir;
    const std::string path = dir.File("keep.xml");
    xmltest::WriteFile(path, "<old/>");
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* root = doc->CreateElement("root");
    // A control character has no place in an XML 1.0 document.
    root->SetAttribute("bad", "a\x01z");
    ASSERT_TRUE(doc->AppendChild(root));
    EXPECT_FALSE(writer.Write(doc, path.c_str()));
    EXPECT_EQ(xmltest::ReadFile(path), "<old/>");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
    delete doc;
}

TEST(XmlWriter, UnwritablePlacesGiveFalse)
{
    TempDir dir;
    xmltest::WriteFile(dir.File("plain"), "x");
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    ASSERT_TRUE(doc->AppendChild(doc->CreateElement("r")));
    // A folder in the way of the file, and a file in the way of a folder.
    std::filesystem::create_directory(dir.File("folder.xml"));
    EXPECT_FALSE(writer.Write(doc, dir.File("folder.xml").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.xml")));
    EXPECT_FALSE(writer.Write(doc, dir.File("plain/x.xml").c_str()));
    EXPECT_FALSE(writer.Write(doc, ""));
    delete doc;
}

TEST(XmlWriter, ReplacingKeepsTheFileModeAndFollowsLinks)
{
    TempDir dir;
    const std::string path = dir.File("mode.xml");
    xmltest::WriteFile(path, "<old/>");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string link = dir.File("link.xml");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);

    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    ASSERT_TRUE(doc->AppendChild(doc->CreateElement("new")));
    ASSERT_TRUE(writer.Write(doc, link.c_str()));
    delete doc;
    struct stat st = {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(xmltest::ReadFile(path).find("<new/>"), std::string::npos);
}

TEST(XmlWriter, SeveralDocumentsLiveUntilTheWriterGoes)
{
    TempDir dir;
    auto* writer = new UXMLWriter;
    UXmlDocument* first = writer->CreateDocument();
    UXmlDocument* second = writer->CreateDocument();
    ASSERT_TRUE(first->AppendChild(first->CreateElement("one")));
    ASSERT_TRUE(second->AppendChild(second->CreateElement("two")));
    // The earlier document is still usable after a newer one was made.
    ASSERT_TRUE(writer->Write(first, dir.File("1.xml").c_str()));
    ASSERT_TRUE(writer->Write(second, dir.File("2.xml").c_str()));
    delete writer;
    // Wrappers may be deleted after the writer.
    delete first;
    delete second;
    EXPECT_NE(xmltest::ReadFile(dir.File("1.xml")).find("<one/>"), std::string::npos);
    EXPECT_NE(xmltest::ReadFile(dir.File("2.xml")).find("<two/>"), std::string::npos);
}

// A write killed at each of its changes to the folder in turn (the rename
// that puts the new file in place among them) leaves the previous document
// or the new one, whole, and perhaps its temporary file; the next write
// that succeeds removes every such leftover of its file, and nothing else.
TEST(XmlWriter, TemporariesOfKilledWritesGoWithTheNextWrite)
{
    TempDir dir;
    const std::string path = dir.File("kept.xml");
    const std::string neighbour = dir.File("other.xml");
    const auto write = [](const std::string& to, const char* rootName) {
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> doc(writer.CreateDocument());
        return doc->AppendChild(doc->CreateElement(rootName)) && writer.Write(doc.get(), to.c_str());
    };
    ASSERT_TRUE(write(path, "old"));
    ASSERT_TRUE(write(neighbour, "other"));
    const auto names = [&dir] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    std::size_t leftovers = 0;
    for (int n_kill = 0;; ++n_kill)
    {
        SCOPED_TRACE(n_kill);
        ASSERT_LT(n_kill, 20) << "the write never finished";
        const kill_test::FileChangeRun run =
            kill_test::KillAtFileChange({}, [&] { return write(path, "new"); }, n_kill);
        const std::string text = xmltest::ReadFile(path);
        EXPECT_TRUE(text.find("<old/>") != std::string::npos || text.find("<new/>") != std::string::npos) << text;
        EXPECT_EQ(xmltest::XmlLint(path), 0);
        leftovers += names().size() - 2;
        if (run.bFinished)
        {
            EXPECT_TRUE(run.bStepOk);
            break;
        }
    }
    // A kill before the rename leaves the temporary file of its write.
    EXPECT_GT(leftovers, 0u);
    // Killed again, before the rename, so that leftovers are there now.
    ASSERT_FALSE(kill_test::KillAtFileChange({}, [&] { return write(path, "killed"); }, 0).bFinished);
    ASSERT_GT(names().size(), 2u);

    ASSERT_TRUE(write(path, "next"));
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.xml", "other.xml"}));
    EXPECT_NE(xmltest::ReadFile(path).find("<next/>"), std::string::npos);
    EXPECT_NE(xmltest::ReadFile(neighbour).find("<other/>"), std::string::npos);
}

// What killed writes of a file left goes when the file is next opened or
// written, whatever naming the writer used when it was killed: the
// temporary files of killed saves and those of the earlier naming
// ("<file>.<16 hex digits>.tmp"). Files of other names, another file's
// temporaries, a live save's file and links stay.
TEST(XmlWriter, LeftoversOfKilledWritesGoWhenTheFileIsOpenedOrWritten)
{
    TempDir dir;
    const std::string path = dir.File("kept.xml");
    const auto write = [](const std::string& to, const char* rootName) {
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> doc(writer.CreateDocument());
        return doc->AppendChild(doc->CreateElement(rootName)) && writer.Write(doc.get(), to.c_str());
    };
    const auto names = [&dir] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> kept = {"kept.xml",
                                           "kept.xml.0123456789abcdeg.tmp",
                                           "kept.xml.0123456789abcdef.tmp.old",
                                           "kept.xml.01234567.tmp",
                                           "kept.xml.aaaaaaaaaaaaaaaa.tmp",
                                           "other.xml.0123456789abcdef.tmp"};
    for (const bool byOpening : {true, false})
    {
        SCOPED_TRACE(byOpening ? "opened" : "written");
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        ASSERT_TRUE(write(path, "old"));
        // A save of today's naming killed before its rename.
        ASSERT_FALSE(kill_test::KillAtFileChange({}, [&] { return write(path, "killed"); }, 0).bFinished);
        ASSERT_EQ(names().size(), 2u);
        for (const char* name : {"kept.xml.0123456789abcdef.tmp", "kept.xml.fedcba9876543210.tmp"})
            xmltest::WriteFile(dir.File(name), "<killed");
        for (std::size_t i = 1; i < kept.size(); ++i)
            if (kept[i] != "kept.xml.aaaaaaaaaaaaaaaa.tmp")
                xmltest::WriteFile(dir.File(kept[i]), "<other");
        std::filesystem::create_symlink(dir.File("kept.xml.01234567.tmp"), dir.File("kept.xml.aaaaaaaaaaaaaaaa.tmp"));

        if (byOpening)
        {
            UXMLParser parser;
            ASSERT_TRUE(parser.Parse(path.c_str()));
        }
        else
        {
            ASSERT_TRUE(write(path, "next"));
        }
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected);
        EXPECT_NE(xmltest::ReadFile(path).find(byOpening ? "<old/>" : "<next/>"), std::string::npos);
    }
}

namespace
{
// Create or empty, write only (the file layer's open modes).
constexpr unsigned short kCreateForWriting = 0x0301;

bool WriteRoot(const std::string& to, const char* rootName)
{
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> doc(writer.CreateDocument());
    return doc->AppendChild(doc->CreateElement(rootName)) && writer.Write(doc.get(), to.c_str());
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The folder's marked temporary names: "zuf~" and 1 to 8 hex digits.
bool IsMarkedTemporary(const std::string& name)
{
    return name.rfind("zuf~", 0) == 0 && name.size() > 4 && name.size() <= 4 + 8 &&
           name.find_first_not_of("0123456789abcdef", 4) == std::string::npos;
}
} // namespace

// Beside a path so near the length limit that its temporary files take
// names of the folder's, the writer sweeps only names that carry its mark:
// a user's files named "~" and 8 hex digits (as the writer's once were) or
// only nearly marked stay, whether the file is opened or written, and a
// killed save's own temporary file goes, as does one of the mark the writer
// gave them before (".zuf~" and 8 digits).
TEST(XmlWriter, BesideAPathNearTheLimitOnlyTheWritersOwnTemporariesGo)
{
    TempDir dir;
    // The longest path the file layer takes, so that "~" and 8 digits more
    // would pass the limit.
    const std::string path = dir.File(std::string(UFile::kMaxPath - 1 - dir.Path().size() - 5, 'n') + ".xml");
    ASSERT_EQ(path.size(), static_cast<std::size_t>(UFile::kMaxPath - 1));
    const std::string name = std::filesystem::path(path).filename().string();
    const std::vector<std::string> users = {"~0badcafe", "~deadbeef", "zuf~",         "zuf~0BADCAFE",
                                            "zuf~0badcafe0", "zuf~0badcafg", "zuf~0badcafe.xml", "xzuf~0badcafe"};
    for (const bool byOpening : {true, false})
    {
        SCOPED_TRACE(byOpening ? "opened" : "written");
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        for (const std::string& user : users)
            xmltest::WriteFile(dir.File(user), "the user's own");
        ASSERT_TRUE(WriteRoot(path, "old"));
        // A save killed before its rename leaves its temporary file, under
        // the folder's marked name.
        ASSERT_FALSE(kill_test::KillAtFileChange({}, [&] { return WriteRoot(path, "killed"); }, 0).bFinished);
        std::vector<std::string> left = NamesIn(dir.Path());
        ASSERT_EQ(left.size(), users.size() + 2);
        const auto temporary = std::find_if(left.begin(), left.end(), IsMarkedTemporary);
        ASSERT_NE(temporary, left.end());
        EXPECT_EQ(temporary->size(), 4u + 8u);
        xmltest::WriteFile(dir.File(".zuf~0123abcd"), "<killed");

        if (byOpening)
        {
            UXMLParser parser;
            ASSERT_TRUE(parser.Parse(path.c_str()));
        }
        else
        {
            ASSERT_TRUE(WriteRoot(path, "next"));
        }
        std::vector<std::string> expected = users;
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(dir.Path()), expected);
        for (const std::string& user : users)
            EXPECT_EQ(xmltest::ReadFile(dir.File(user)), "the user's own");
        EXPECT_NE(xmltest::ReadFile(path).find(byOpening ? "<old/>" : "<next/>"), std::string::npos);
        EXPECT_EQ(xmltest::XmlLint(path), 0);
    }
}

// Every path the file layer takes is written, up to its limit: in folders
// whose paths leave room for no more than a name of 10 to 12 bytes
// ("report.xml" among them), each name that fits is written anew and
// rewritten, read back, and what a save killed there left goes with the
// next write.
TEST(XmlWriter, EveryPathTheFileLayerTakesIsWritten)
{
    TempDir dir;
    const std::size_t longest = static_cast<std::size_t>(UFile::kMaxPath) - 1;
    for (const std::size_t folderLength : {242u, 243u, 244u})
    {
        const std::string folder = dir.Path() + "/" + std::string(folderLength - dir.Path().size() - 1, 'f');
        ASSERT_EQ(folder.size(), folderLength);
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        // Names from the shortest whose "~" and 8 digits pass the limit to
        // the longest that fits.
        const std::size_t room = longest - 1 - folderLength;
        for (std::size_t nameLength = room - 8; nameLength <= room; ++nameLength)
        {
            const std::string name = nameLength == 10 ? "report.xml"
                                     : nameLength > 4 ? std::string(nameLength - 4, 'r') + ".xml"
                                                      : std::string(nameLength, 'r');
            const std::string path = folder + "/" + name;
            SCOPED_TRACE(path.size());
            // The file layer takes this path, and none a byte longer.
            UFile probe;
            ASSERT_TRUE(probe.Open(path.c_str(), kCreateForWriting)) << probe.GetErrorInfo();
            probe.Close();
            ASSERT_EQ(::unlink(path.c_str()), 0);
            if (nameLength == room)
            {
                UFile tooLong;
                EXPECT_FALSE(tooLong.Open((path + "x").c_str(), kCreateForWriting));
            }

            ASSERT_TRUE(WriteRoot(path, "first"));
            ASSERT_TRUE(WriteRoot(path, "second"));
            UXMLParser parser;
            ASSERT_TRUE(parser.Parse(path.c_str()));
            EXPECT_NE(xmltest::ReadFile(path).find("<second/>"), std::string::npos);
            EXPECT_EQ(xmltest::XmlLint(path), 0);
        }
        // A killed save leaves a marked name of as many digits as the folder
        // leaves room for; the next write takes it away.
        const std::string path = folder + "/report.xml";
        ASSERT_FALSE(kill_test::KillAtFileChange({}, [&] { return WriteRoot(path, "killed"); }, 0).bFinished);
        std::vector<std::string> left = NamesIn(folder);
        const auto temporary = std::find_if(left.begin(), left.end(), IsMarkedTemporary);
        ASSERT_NE(temporary, left.end());
        EXPECT_EQ(folder.size() + 1 + temporary->size(), longest);
        ASSERT_TRUE(WriteRoot(path, "after"));
        left = NamesIn(folder);
        EXPECT_EQ(std::count_if(left.begin(), left.end(), IsMarkedTemporary), 0);
        EXPECT_NE(xmltest::ReadFile(path).find("<after/>"), std::string::npos);
    }
}
