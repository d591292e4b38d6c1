/*
 * Feeds the XML parser strings and files written to a temporary folder, and checks the tree read
 * back through the wrappers. A parser owns one document: a good parse replaces it, while a failed
 * parse or a reset leaves it and the node pointers taken from it usable. Text comes out in the
 * current code page, so the charset tests switch that global setting through a scoped guard. The
 * later tests point documents at outside files, a pipe and a local socket and look for traces of
 * access, then try entity expansion limits and very deep nesting.
 */
#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UXmlText.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

using xmltest::TempDir;

namespace
{
// Joins the values of the root's direct children without going deeper. It yields a marker text
// when there is no tree, so a comparison fails with a readable message instead of a null
// dereference.
std::string RootText(UXMLParser& parser)
{
    UXmlDocument* doc = parser.GetDocument();
    if (doc == nullptr || doc->GetRootNode() == nullptr)
        return "<no document>";
    std::string all;
    UXmlNodeList* list = doc->GetRootNode()->GetChildNodes();
    for (uint64_t i = 0; i < list->GetCount(); ++i)
        all += list->GetNode(static_cast<int32_t>(i))->GetNodeValue();
    return all;
}
} // namespace

TEST(XmlParser, EmptyOrNullPathIsFalseWithoutLogLine)
{
    ScopedCaptureLog log;
    UXMLParser parser;
    EXPECT_FALSE(parser.Parse(""));
    EXPECT_FALSE(parser.Parse(nullptr));
    EXPECT_EQ(parser.GetDocument(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Comes after the log check, so the rule of no log line is tested for the two Parse calls
    // only.
    EXPECT_FALSE(parser.ParseString(nullptr));
    EXPECT_EQ(parser.GetDocument(), nullptr);
}

TEST(XmlParser, ParsesAFileAndNamesTheRoot)
{
    TempDir dir;
    const std::string path = dir.File("events.xml");
    xmltest::WriteFile(path, "<?xml version=\"1.0\"?>\n<log><event id=\"1\"/></log>\n");
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(path.c_str()));
    ASSERT_NE(parser.GetDocument(), nullptr);
    ASSERT_NE(parser.GetDocument()->GetRootNode(), nullptr);
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetNodeName(), "log");
    // The document wrapper answers with its root's name, not with the "#document" of the DOM
    // standard.
    EXPECT_EQ(parser.GetDocument()->GetNodeName(), "log");
}

TEST(XmlParser, MissingFileOrFolderIsFalse)
{
    TempDir dir;
    UXMLParser parser;
    EXPECT_FALSE(parser.Parse(dir.File("none.xml").c_str()));
    EXPECT_FALSE(parser.Parse(dir.Path().c_str()));
    EXPECT_EQ(parser.GetDocument(), nullptr);
}

TEST(XmlParser, MalformedDocumentsFailAndKeepThePreviousDocument)
{
    // No entry holds a NUL byte, so the string route through c_str() and the file route see the
    // same bytes. In the GBK entry 0x81 opens a two-byte character, but the '<' after it (0x3C) is
    // below the lowest trail byte 0x40, so the pair cannot be decoded.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a><b></a>",
        "<a/><b/>",
        "text only",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&undefined;</a>",
        "<a>\xFF\xFE</a>",
        "<?xml version=\"1.0\"?><a><![CDATA[open</a>",
        "<a><!-- open </a>",
        "<?xml version=\"1.0\" encoding=\"NO-SUCH-CODE\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"GBK\"?><a>\x81</a>",
        "<!DOCTYPE a [<!ENTITY x \"&x;\">]><a>&x;</a>",
    };
    TempDir dir;
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<good><kept/></good>"));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    // Taken once, before the failures. If a failed parse freed or rebuilt the old tree, this
    // pointer would dangle when it is read in the loop.
    UXmlNode* kept = root->GetChildNodes()->GetNode(0);
    for (std::size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(parser.ParseString(bad[i].c_str()));
        const std::string path = dir.File("bad" + std::to_string(i) + ".xml");
        xmltest::WriteFile(path, bad[i]);
        EXPECT_FALSE(parser.Parse(path.c_str()));
        // The previous document and its wrappers are still there.
        EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetNodeName(), "good");
        EXPECT_EQ(kept->GetNodeName(), "kept");
    }
}

TEST(XmlParser, AnotherParseReplacesTheDocument)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<first/>"));
    // Read only before the next parse, which replaces the document this pointer belongs to.
    UXmlDocument* first = parser.GetDocument();
    EXPECT_EQ(first->GetRootNode()->GetNodeName(), "first");
    ASSERT_TRUE(parser.ParseString("<second><x/></second>"));
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetNodeName(), "second");
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetChildNodes()->GetCount(), 1u);
}

TEST(XmlParser, ResetKeepsTheDocumentWrapper)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a b=\"c\"/>"));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    parser.Reset();
    ASSERT_NE(parser.GetDocument(), nullptr);
    // Compares pointers, not names: the reset must leave the very same root wrapper in place, not
    // build an equal one.
    EXPECT_EQ(parser.GetDocument()->GetRootNode(), root);
    EXPECT_EQ(root->GetAttribute("b"), "c");
    // The parser still parses after a reset.
    ASSERT_TRUE(parser.ParseString("<d/>"));
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetNodeName(), "d");
}

TEST(XmlParser, TextWithoutDeclarationIsUtf8)
{
    ScopedGbkCodePage codePage;
    // "中文" as UTF-8 bytes, read in the GBK code page: GBK bytes come out.
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a v=\"\xE4\xB8\xAD\xE6\x96\x87\"/>"));
    // Two characters of three bytes become two of two bytes: E4 B8 AD turns into D6 D0, and E6 96
    // 87 into CE C4.
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), "\xD6\xD0\xCE\xC4");
    // GBK bytes without a declaration are not UTF-8: refused.
    EXPECT_FALSE(parser.ParseString("<a v=\"\xD6\xD0\xCE\xC4\"/>"));
}

namespace
{
struct EncodedCase
{
    // Goes unchanged into the declaration and also names the test file.
    const char* declared;
    std::string value; // in the declared encoding
};
} // namespace

TEST(XmlParser, ChineseNationalEncodingsAreReadInBothCodePages)
{
    ScopedGbkCodePage codePage;
    // "中文超声" in GBK / GB2312 bytes; U+20BB7 plus "中" in GB18030.
    const std::string gbk = "\xD6\xD0\xCE\xC4\xB3\xAC\xC9\xF9";
    const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE8\xB6\x85\xE5\xA3\xB0";
    // The same bytes under four labels: the name must match in any letter case, and GB2312 and
    // CP936 must be accepted beside GBK.
    const std::vector<EncodedCase> cases = {{"GBK", gbk}, {"gbk", gbk}, {"GB2312", gbk}, {"CP936", gbk}};
    TempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.declared);
        const std::string doc = std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\n<a v=\"" +
                                c.value + "\">" + c.value + "</a>";
        UXMLParser parser;
        ASSERT_TRUE(parser.ParseString(doc.c_str()));
        EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), gbk);
        EXPECT_EQ(RootText(parser), gbk);
        // These files stay in the folder for the second loop, which writes none of its own.
        const std::string path = dir.File(std::string(c.declared) + ".xml");
        xmltest::WriteFile(path, doc);
        ASSERT_TRUE(parser.Parse(path.c_str()));
        EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), gbk);
    }

    // Switches the output from GBK to UTF-8, so the same files must now give the utf8 string. The
    // guard at the top of the test is still in scope here.
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.declared);
        const std::string path = dir.File(std::string(c.declared) + ".xml");
        UXMLParser parser;
        ASSERT_TRUE(parser.Parse(path.c_str()));
        EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), utf8);
        EXPECT_EQ(RootText(parser), utf8);
    }
    // GB18030 four-byte characters come through whole.
    UXMLParser parser;
    // The four bytes 95 34 B2 35 are one character. Counted in GB18030 order they lie 68535 places
    // past 90 30 81 30, which stands for U+10000, and 65536 + 68535 = 134071 = 0x20BB7. The second
    // and fourth bytes are the ASCII digits 4 and 5, so a two-byte GBK reading would tear the
    // character apart.
    ASSERT_TRUE(parser.ParseString("<?xml version='1.0' encoding='GB18030'?><a v='\x95\x34\xB2\x35\xD6\xD0'/>"));
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), "\xF0\xA0\xAE\xB7\xE4\xB8\xAD");
}

TEST(XmlParser, LongGbkFileIsReadWhole)
{
    ScopedGbkCodePage codePage;
    // Longer than the part looked at for the declaration.
    std::string doc = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<list>";
    // Entries take 15 to 18 bytes each, about 34,900 bytes in all. A reader that converted just
    // the first block would lose entries or cut a two-byte character in half.
    for (int i = 0; i < 2000; ++i)
        doc += "<i n=\"" + std::to_string(i) + "\">\xD6\xD0</i>";
    doc += "</list>";
    TempDir dir;
    const std::string path = dir.File("long.xml");
    xmltest::WriteFile(path, doc);
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(path.c_str()));
    UXmlNodeList* list = parser.GetDocument()->GetRootNode()->GetChildNodes();
    ASSERT_EQ(list->GetCount(), 2000u);
    EXPECT_EQ(list->GetNode(1999)->GetAttribute("n"), "1999");
    // The cast is unchecked and relies on the first child of each entry being its text node.
    EXPECT_EQ(static_cast<UXmlText*>(list->GetNode(1999)->GetChildNodes()->GetNode(0))->GetData(), "\xD6\xD0");
}

// ---- Nothing is fetched -------------------------------------------------

namespace
{
// Watches a path for any open or read through inotify.
class AccessWatch
{
public:
    explicit AccessWatch(const std::string& path)
    {
        // Non-blocking, so that Touched() returns at once when no event is queued instead of
        // waiting for one.
        m_Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_Fd >= 0)
            m_Watch = ::inotify_add_watch(m_Fd, path.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~AccessWatch()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    // Must be asserted before Touched() is trusted: with a failed watch the read there fails as
    // well, which looks just like an untouched path.
    bool Ready() const { return m_Fd >= 0 && m_Watch >= 0; }
    // True when the path was opened or read since the watch began.
    bool Touched() const
    {
        // The kernel writes inotify_event records into this buffer, hence the alignment. Reading
        // takes the events off the queue, so a second call may return false after a first one
        // returned true.
        alignas(inotify_event) char buf[4096];
        const ssize_t n = ::read(m_Fd, buf, sizeof(buf));
        return n > 0;
    }

private:
    int m_Fd = -1;
    int m_Watch = -1;
};

// Pairs a label for the failure trace with a function that builds a document naming the target. In
// each document the root's text is "[]" once the outside reference contributes nothing.
struct EntityCase
{
    const char* name;
    std::string (*make)(const std::string& target);
};

std::string GeneralEntity(const std::string& t)
{
    // The brackets mark where the entity's content would land: text read from the target would
    // show up between them.
    return "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"" + t + "\">]><a>[&x;]</a>";
}
std::string GeneralEntityUri(const std::string& t)
{
    return "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + t + "\">]><a>[&x;]</a>";
}
std::string ParameterEntity(const std::string& t)
{
    // The reference %p; stands inside the DTD, so a fetch would happen while the DTD is parsed,
    // before any content. That is a different path from &x; in the text.
    return "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY % p SYSTEM \"" + t + "\"> %p;]><a>[]</a>";
}
std::string ExternalDtd(const std::string& t)
{
    return "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"" + t + "\"><a>[]</a>";
}
std::string PublicDtd(const std::string& t)
{
    return "<?xml version=\"1.0\"?><!DOCTYPE a PUBLIC \"-//X//Y//EN\" \"" + t + "\"><a>[]</a>";
}
std::string SchemaHint(const std::string& t)
{
    // No DTD at all here: the attribute is a hint that matters to a parser loading schemas by
    // itself.
    return "<?xml version=\"1.0\"?><a xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"" +
           t + "\">[]</a>";
}

const EntityCase kEntityCases[] = {
    {"general entity", GeneralEntity}, {"general entity as URI", GeneralEntityUri},
    {"parameter entity", ParameterEntity}, {"external DTD", ExternalDtd},
    {"public DTD", PublicDtd}, {"schema location", SchemaHint},
};

const char kSecret[] = "SECRET-CONTENT-7f3a";
} // namespace

TEST(XmlParserSafety, ExternalEntitiesNamingAFileAreNeverRead)
{
    TempDir dir;
    const std::string secret = dir.File("secret.txt");
    xmltest::WriteFile(secret, kSecret);
    // An access time older than the change time: any read would move it.
    const timespec times[2] = {{946684800, 0}, {0, UTIME_OMIT}};
    // UTIME_OMIT leaves the modification time alone, so just the access time is moved back.
    ASSERT_EQ(::utimensat(AT_FDCWD, secret.c_str(), times, 0), 0);

    for (const auto& c : kEntityCases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case and after the secret file was written, so the test's own open
        // does not count as an event.
        AccessWatch watch(secret);
        ASSERT_TRUE(watch.Ready());
        const std::string doc = c.make(secret);
        UXMLParser parser;
        ASSERT_TRUE(parser.ParseString(doc.c_str()));
        EXPECT_EQ(RootText(parser).find(kSecret), std::string::npos);
        const std::string path = dir.File("doc.xml");
        xmltest::WriteFile(path, doc);
        ASSERT_TRUE(parser.Parse(path.c_str()));
        EXPECT_EQ(RootText(parser), "[]");
        // A relative name next to the document is not read either.
        xmltest::WriteFile(path, c.make("secret.txt"));
        ASSERT_TRUE(parser.Parse(path.c_str()));
        EXPECT_EQ(RootText(parser), "[]");

        EXPECT_FALSE(watch.Touched());
        // stat() reads metadata and raises neither of the watched events, so checking the time
        // does not disturb the file.
        struct stat st = {};
        ASSERT_EQ(::stat(secret.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, 946684800);
    }
}

TEST(XmlParserSafety, ExternalEntityNamingAFifoLeavesItUntouched)
{
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading and writing, so that a reader would not block
    // the test; the bytes in it must still be there afterwards.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // The length leaves out the terminating NUL. The zero-filled buffer further down supplies it
    // again for the string comparison.
    ASSERT_EQ(::write(fd, kSecret, sizeof(kSecret) - 1), static_cast<ssize_t>(sizeof(kSecret) - 1));
    // Starts after the test's own open and write. The closing read comes after Touched() for the
    // same reason: it would be recorded as an access.
    AccessWatch watch(fifo);
    ASSERT_TRUE(watch.Ready());

    for (const auto& c : kEntityCases)
    {
        SCOPED_TRACE(c.name);
        UXMLParser parser;
        ASSERT_TRUE(parser.ParseString(c.make(fifo).c_str()));
        EXPECT_EQ(RootText(parser), "[]");
    }
    EXPECT_FALSE(watch.Touched());
    char buf[64] = {};
    EXPECT_EQ(::read(fd, buf, sizeof(buf)), static_cast<ssize_t>(sizeof(kSecret) - 1));
    EXPECT_STREQ(buf, kSecret);
    ::close(fd);
}

TEST(XmlParserSafety, ExternalEntitiesNamingTheNetworkConnectNowhere)
{
    // A listening socket on the loopback: a connection attempt would land in
    // its backlog even without accept.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the initialisation, so the kernel picks a free one.
    // getsockname() then reads it back for the URL.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(s, 8), 0);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x.dtd";

    for (const auto& c : kEntityCases)
    {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "general entity as URI")
            continue;
        UXMLParser parser;
        ASSERT_TRUE(parser.ParseString(c.make(url).c_str()));
        EXPECT_EQ(RootText(parser), "[]");
    }
    // With an empty backlog a non-blocking accept fails with EAGAIN. A connection attempt would
    // make it return a descriptor instead.
    EXPECT_LT(::accept(s, nullptr, nullptr), 0);
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(s);
}

TEST(XmlParserSafety, EntityExpansionIsBounded)
{
    // Nested entities that would expand to 10^8 characters.
    const char* bomb =
        "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]><a>&g;</a>";
    // Entity a holds 10 characters and every further level repeats the one before ten times: b
    // gives 100, c gives 1000, and so on up to g.
    UXMLParser parser;
    EXPECT_FALSE(parser.ParseString(bomb));
    EXPECT_EQ(parser.GetDocument(), nullptr);
    // Many references to characters and predefined entities are fine.
    std::string many = "<a>";
    // Makes 40000 references, each giving one character. A limit that counted these like declared
    // entities could refuse ordinary escaped text.
    for (int i = 0; i < 20000; ++i)
        many += "&amp;&#65;";
    many += "</a>";
    ASSERT_TRUE(parser.ParseString(many.c_str()));
}

TEST(XmlParserSafety, InternalEntitiesStillExpand)
{
    UXMLParser parser;
    // The entity is used in an attribute and in the text. Its value is checked in the attribute,
    // while the text needs only to parse.
    ASSERT_TRUE(parser.ParseString("<!DOCTYPE a [<!ENTITY who \"sonographer\">]><a v=\"&who;\">&who;</a>"));
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetAttribute("v"), "sonographer");
}

// Walking down a deeply nested document leaves a chain of wrappers as long
// as the document is deep, each owning the list that holds the next; freeing
// that chain must not take stack in proportion to the depth.
TEST(XmlParser, DeepDocumentWalkedToTheBottomIsFreed)
{
    const int depth = 50000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString(text.c_str()));
    ASSERT_NE(parser.GetDocument(), nullptr);
    UXmlNode* node = parser.GetDocument()->GetRootNode();
    // Starts at 1 for the root and grows by one per step down, so 49999 steps give 50000. The walk
    // is a loop because recursion would itself use stack for every level.
    int levels = 1;
    for (;;)
    {
        UXmlNodeList* children = node->GetChildNodes();
        // The innermost element still returns a list, an empty one, and that ends the walk.
        if (children->GetCount() == 0)
            break;
        node = children->GetNode(0);
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // The parser goes at the end of the scope, and every wrapper with it.
}
