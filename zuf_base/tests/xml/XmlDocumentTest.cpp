#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlComment.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNameNodeMap.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"
#include "UXmlText.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <random>
#include <string>
#include <vector>

namespace
{
// Reaches the DOM node behind a wrapper, to make wrappers of our own.
struct Peek : UXmlNode
{
    static xercesc::DOMNode* Of(UXmlNode* n) { return DOMNodeOf(n); }
};

const char* const kPreset =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<preset name=\"Cardiac\" version=\"3\">\n"
    "  <!-- probes first -->\n"
    "  <probe id=\"P1\" freq=\"3.5\"/>\n"
    "  <probe id=\"P2\" freq=\"7.5\">linear</probe>\n"
    "  <group name=\"calc\">\n"
    "    <item key=\"EF\" unit=\"%\"/>\n"
    "    <item key=\"SV\" unit=\"ml\"/>\n"
    "    <![CDATA[a < b && c]]>\n"
    "  </group>\n"
    "</preset>\n";

class XmlDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Parser.ParseString(kPreset)); }

    UXmlElement* Root() { return m_Parser.GetDocument()->GetRootNode(); }

    // The element children of a node, as the system's readers find them.
    static std::vector<UXmlNode*> Elements(UXmlNode* node)
    {
        std::vector<UXmlNode*> out;
        UXmlNodeList* list = node->GetChildNodes();
        for (uint64_t i = 0; i < list->GetCount(); ++i)
        {
            UXmlNode* n = list->GetNode(static_cast<int32_t>(i));
            if (n->GetNodeName() == "#text" || n->GetNodeName() == "#comment")
                continue;
            out.push_back(n);
        }
        return out;
    }

    UXMLParser m_Parser;
};
} // namespace

TEST_F(XmlDocumentTest, ReadersWalkChildrenAndAttributes)
{
    UXmlElement* root = Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNodeName(), "preset");
    EXPECT_EQ(root->GetAttribute("name"), "Cardiac");
    EXPECT_EQ(root->GetAttribute("version"), "3");

    const std::vector<UXmlNode*> entries = Elements(root);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetNodeName(), "probe");
    EXPECT_EQ(entries[0]->GetAttribute("freq"), "3.5");
    EXPECT_EQ(entries[1]->GetAttribute("id"), "P2");
    EXPECT_EQ(entries[2]->GetNodeName(), "group");

    const std::vector<UXmlNode*> items = Elements(entries[2]);
    ASSERT_EQ(items.size(), 3u); // two items and the CDATA section
    EXPECT_EQ(items[0]->GetAttribute("key"), "EF");
    EXPECT_EQ(items[1]->GetAttribute("unit"), "ml");
    EXPECT_EQ(items[2]->GetNodeName(), "#cdata-section");
    EXPECT_EQ(items[2]->GetNodeValue(), "a < b && c");
}

TEST_F(XmlDocumentTest, WrapperKindsFollowTheWrapperClass)
{
    UXmlNodeList* list = Root()->GetChildNodes();
    // Text, comment, text, element...
    UXmlNode* text = list->GetNode(0);
    UXmlNode* comment = list->GetNode(1);
    UXmlNode* probe = list->GetNode(3);
    EXPECT_EQ(text->GetNodeType(), UXmlNode::TEXT_NODE);
    EXPECT_NE(dynamic_cast<UXmlText*>(text), nullptr);
    EXPECT_EQ(comment->GetNodeType(), UXmlNode::NODE);
    EXPECT_EQ(comment->GetNodeName(), "#comment");
    EXPECT_EQ(comment->GetNodeValue(), " probes first ");
    EXPECT_EQ(probe->GetNodeType(), UXmlNode::ELEMENT_NODE);
    EXPECT_NE(dynamic_cast<UXmlElement*>(probe), nullptr);
    EXPECT_EQ(m_Parser.GetDocument()->GetNodeType(), UXmlNode::DOCUMENT_NODE);

    // A plain wrapper of an element reports 0 but still names its tag.
    UXmlNode* plain = Root()->GetNextSibling();
    EXPECT_EQ(plain, nullptr);
    UXmlNode* first = list->GetNode(3)->GetParentNode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNodeType(), UXmlNode::NODE);
    EXPECT_EQ(first->GetNodeName(), "preset");
}

TEST_F(XmlDocumentTest, FirstChildGivesANewWrapperEachCall)
{
    UXmlNode* a = Root()->GetFirstChildNode();
    UXmlNode* b = Root()->GetFirstChildNode();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetNodeName(), "#text");
    EXPECT_EQ(b->GetNodeName(), "#text");
    UXmlNode* next = a->GetNextSibling();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetNodeName(), "#comment");
    UXmlNode* parent = next->GetParentNode();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetNodeName(), "preset");
    // The document node above the root.
    UXmlNode* top = parent->GetParentNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetNodeName(), "#document");
    EXPECT_EQ(top->GetParentNode(), nullptr);
}

TEST_F(XmlDocumentTest, ListReturnsTheSameWrapperForTheSameNode)
{
    UXmlNodeList* list = Root()->GetChildNodes();
    UXmlNode* a = list->GetNode(3);
    EXPECT_EQ(list->GetNode(3), a);
    EXPECT_EQ(list->GetNode(0), list->GetNode(0));
    // Another list gives its own wrappers.
    UXmlNodeList* other = Root()->GetChildNodes();
    EXPECT_NE(other, list);
    EXPECT_NE(other->GetNode(3), a);
    EXPECT_EQ(other->GetNode(3)->GetAttribute("id"), "P1");
}

TEST_F(XmlDocumentTest, IndexOutsideTheListIsReportedAndGivesNull)
{
    UXmlNodeList* list = Root()->GetChildNodes();
    const int32_t count = static_cast<int32_t>(list->GetCount());
    EXPECT_EQ(count, 9);
    ScopedCaptureLog log;
    EXPECT_EQ(list->GetNode(count), nullptr);
    EXPECT_EQ(list->GetNode(-1), nullptr);
    EXPECT_EQ(log.AssertCount("p_dom_node"), 2);
}

TEST_F(XmlDocumentTest, ListIsLiveWhileWrappersStayWithTheirNodes)
{
    UXmlNode* group = Elements(Root())[2];
    UXmlNodeList* list = group->GetChildNodes();
    const uint64_t before = list->GetCount();
    UXmlNode* firstItem = list->GetNode(1);
    ASSERT_EQ(firstItem->GetAttribute("key"), "EF");

    ASSERT_TRUE(group->RemoveChild(firstItem));
    EXPECT_EQ(list->GetCount(), before - 1);
    // The wrapper still speaks for the removed node; index 1 is another node now.
    EXPECT_EQ(firstItem->GetAttribute("key"), "EF");
    EXPECT_NE(list->GetNode(1), firstItem);
}

// A child list remembers its last position so that a walk by index is not
// quadratic. Model: the library's own positional look-up of a fresh list,
// after random runs of reads (next, same, back, anywhere, past the end) and
// of insertions and removals anywhere, before and after the remembered
// node, by the library and through the wrappers.
TEST_F(XmlDocumentTest, ChildListReadsMatchTheLibrarysPositionsWhateverChanges)
{
    UXmlElement* root = Root();
    xercesc::DOMNode* dom = Peek::Of(root);
    xercesc::DOMDocument* doc = dom->getOwnerDocument();
    UXmlNodeList* list = root->GetChildNodes();
    std::mt19937 rng(73);
    const XMLCh tag[] = {u'n', 0};
    ScopedCaptureLog log; // reads past the end are reported
    int32_t at = 0;
    int made = 0;
    for (int step = 0; step < 4000; ++step)
    {
        const XMLSize_t count = dom->getChildNodes()->getLength();
        const unsigned pick = rng() % 16;
        if (pick == 0)
        {
            // Insert before a random node (or at the end).
            xercesc::DOMNode* before = dom->getChildNodes()->item(rng() % (count + 1));
            dom->insertBefore(doc->createElement(tag), before);
            ++made;
            continue;
        }
        if (pick == 1 && count > 0)
        {
            dom->removeChild(dom->getChildNodes()->item(rng() % count))->release();
            continue;
        }
        if (pick == 2 && count > 0)
        {
            // Through the wrappers: the removed node's wrapper stays with
            // the list.
            ASSERT_TRUE(root->RemoveChild(list->GetNode(static_cast<int32_t>(rng() % count))));
            continue;
        }
        if (pick < 10)
            ++at;
        else if (pick == 10 && at > 0)
            --at;
        else if (pick >= 11 && pick < 14)
            at = static_cast<int32_t>(rng() % (count + 2));
        if (static_cast<XMLSize_t>(at) >= count)
        {
            EXPECT_EQ(list->GetNode(at), nullptr) << "step " << step;
            at = 0;
            continue;
        }
        UXmlNode* got = list->GetNode(at);
        ASSERT_NE(got, nullptr) << "step " << step;
        ASSERT_EQ(Peek::Of(got), dom->getChildNodes()->item(static_cast<XMLSize_t>(at))) << "step " << step;
    }
    EXPECT_GT(made, 100);
}

// Lists that are not a node's children never step by sibling: the next
// element by tag name is often no sibling at all.
TEST_F(XmlDocumentTest, ElementsByTagNameReadsInOrderAcrossLevels)
{
    UXmlNodeList* all = m_Parser.GetDocument()->GetElementsByTagName("*");
    const uint64_t count = all->GetCount();
    ASSERT_GE(count, 6u);
    std::vector<std::string> names;
    for (uint64_t i = 0; i < count; ++i)
        names.push_back(all->GetNode(static_cast<int32_t>(i))->GetNodeName());
    EXPECT_EQ(names, (std::vector<std::string>{"preset", "probe", "probe", "group", "item", "item"}));
}

TEST_F(XmlDocumentTest, AttributeReadsOnOtherNodesAreEmpty)
{
    UXmlNode* text = Root()->GetChildNodes()->GetNode(0);
    EXPECT_EQ(text->GetAttribute("name"), "");
    EXPECT_EQ(Root()->GetAttribute("missing"), "");
    // Writes on a node that is not an element do nothing.
    text->SetAttribute("a", "b");
    EXPECT_EQ(text->GetAttribute("a"), "");
}

TEST_F(XmlDocumentTest, AttributeMapListsAndFindsAttributes)
{
    UXmlNameNodeMap* map = Root()->GetAttributes();
    ASSERT_EQ(map->GetLength(), 2u);
    std::vector<std::string> names;
    for (uint64_t i = 0; i < map->GetLength(); ++i)
    {
        UXmlNode* a = map->Item(i);
        ASSERT_NE(a, nullptr);
        names.push_back(a->GetNodeName() + "=" + a->GetNodeValue());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"name=Cardiac", "version=3"}));
    EXPECT_NE(map->Item(0), map->Item(0));
    EXPECT_EQ(map->Item(2), nullptr);
    EXPECT_EQ(map->GetItemTextContent("version"), "3");
    EXPECT_EQ(map->GetItemTextContent("none"), "");

    // A text node has no attributes: its map has nothing to work on.
    UXmlNameNodeMap* none = Root()->GetChildNodes()->GetNode(0)->GetAttributes();
    ScopedCaptureLog log;
    EXPECT_EQ(none->GetLength(), 0u);
    EXPECT_EQ(none->Item(0), nullptr);
    EXPECT_EQ(log.AssertCount("mNodeMap"), 2);
}

TEST_F(XmlDocumentTest, ElementNavigationSkipsOtherNodes)
{
    UXmlElement* root = Root();
    EXPECT_EQ(root->GetChildElementCount(), 3);
    UXmlElement* first = root->GetFirstElementChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTagName(), "probe");
    UXmlElement* second = first->GetNextElementSibling();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetAttribute("id"), "P2");
    UXmlElement* third = second->GetNextElementSibling();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetTagName(), "group");
    EXPECT_EQ(third->GetNextElementSibling(), nullptr);
    EXPECT_EQ(first->GetFirstElementChild(), nullptr);
}

TEST_F(XmlDocumentTest, ElementsByTagNameInDocumentOrder)
{
    UXmlNodeList* items = m_Parser.GetDocument()->GetElementsByTagName("item");
    ASSERT_EQ(items->GetCount(), 2u);
    EXPECT_EQ(items->GetNode(0)->GetAttribute("key"), "EF");
    EXPECT_EQ(items->GetNode(1)->GetAttribute("key"), "SV");
    EXPECT_EQ(m_Parser.GetDocument()->GetElementsByTagName("none")->GetCount(), 0u);
}

TEST_F(XmlDocumentTest, ReleaseChildNodesFreesOnlyItsOwnLists)
{
    UXmlNodeList* list = Root()->GetChildNodes();
    UXmlNodeList* foreign = Elements(Root())[2]->GetChildNodes();
    Root()->ReleaseChildNodes(foreign); // not the root's: left alone
    EXPECT_EQ(foreign->GetNode(1)->GetAttribute("key"), "EF");
    Root()->ReleaseChildNodes(list);
    Root()->ReleaseChildNodes(nullptr);
    // The root still hands out new lists.
    EXPECT_EQ(Root()->GetChildNodes()->GetCount(), 9u);
}

TEST_F(XmlDocumentTest, TextDataInBothForms)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a>probe &amp; gain</a>"));
    UXmlNode* n = parser.GetDocument()->GetRootNode()->GetChildNodes()->GetNode(0);
    auto* text = dynamic_cast<UXmlText*>(n);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetData(), "probe & gain");
    EXPECT_EQ(text->GetDataU(), u"probe & gain");
}

TEST_F(XmlDocumentTest, DestroyingAParentFreesWhatItHandedOutAndKeepsTheDocument)
{
    const std::string before = xmltest::Dump(m_Parser.GetDocument());
    UXmlNode* groupNode = Root()->GetChildNodes()->GetNode(7);
    ASSERT_EQ(groupNode->GetNodeName(), "group");

    // A wrapper of our own over the group element.
    auto* group = new UXmlElement(static_cast<xercesc::DOMElement*>(Peek::Of(groupNode)));
    UXmlNodeList* list = group->GetChildNodes();
    ASSERT_EQ(list->GetNode(1)->GetAttribute("key"), "EF");
    group->GetAttributes()->Item(0);
    UXmlNode* first = group->GetFirstChildNode();
    first->GetNextSibling()->GetNextSibling();
    group->GetParentNode()->GetChildNodes()->GetNode(0);
    group->GetFirstElementChild()->GetNextElementSibling();
    // Everything above dies with the wrapper (the leak checker sees it).
    delete group;

    EXPECT_EQ(xmltest::Dump(m_Parser.GetDocument()), before);
    EXPECT_EQ(groupNode->GetChildNodes()->GetNode(1)->GetAttribute("key"), "EF");
}

TEST(XmlDocumentBuild, MissingNodeIsReported)
{
    ScopedCaptureLog log;
    UXmlNode empty(nullptr);
    EXPECT_EQ(empty.GetNodeName(), "");
    EXPECT_EQ(empty.GetNodeValue(), "");
    EXPECT_EQ(empty.GetAttribute("a"), "");
    EXPECT_EQ(empty.GetChildNodes(), nullptr);
    EXPECT_EQ(empty.GetFirstChildNode(), nullptr);
    EXPECT_FALSE(empty.AppendChild(nullptr));
    EXPECT_EQ(log.AssertCount("m_pNode"), 6);

    UXmlDocument noDocument(nullptr);
    EXPECT_EQ(noDocument.CreateElement("a"), nullptr);
    EXPECT_EQ(noDocument.GetRootNode(), nullptr);
    EXPECT_EQ(log.AssertCount("m_pDocument"), 1);

    UXmlNodeList noList(nullptr);
    EXPECT_EQ(noList.GetCount(), 0u);
    EXPECT_EQ(log.AssertCount("m_pPrivate->m_pNodeList"), 1);
}

namespace
{
// Serialises a document through the writer and reads the file back.
std::string WriteAndRead(UXMLWriter& writer, UXmlDocument* doc, const xmltest::TempDir& dir)
{
    const std::string path = dir.File("out.xml");
    if (!writer.Write(doc, path.c_str()))
        return "<write failed>";
    return xmltest::ReadFile(path);
}
} // namespace

TEST(XmlDocumentBuild, BuildingPatternMakesTheTree)
{
    xmltest::TempDir dir;
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetRootNode(), nullptr);

    UXmlElement* root = doc->CreateElement("log");
    UXmlElement* entry = doc->CreateElement("event");
    entry->SetAttributeEx("id", 7);
    entry->SetAttributeEx("level", std::string("warn"));
    entry->SetAttributeEx("delta", -17);
    entry->SetTextContent("probe lost");
    UXmlElement* empty = doc->CreateElement("empty");
    empty->SetAttribute("note", "");
    EXPECT_TRUE(root->AppendChild(entry));
    EXPECT_TRUE(root->AppendChild(empty));
    EXPECT_TRUE(doc->AppendChild(root));

    // A document wrapper keeps no node even after its root was appended.
    EXPECT_EQ(doc->GetRootNode(), nullptr);

    const std::string text = WriteAndRead(writer, doc, dir);
    EXPECT_NE(text.find("<log><event delta=\"-17\" id=\"7\" level=\"warn\">probe lost</event><empty note=\"\"/></log>"),
              std::string::npos)
        << text;
    delete doc;
}

TEST(XmlDocumentBuild, AppendChildConsumesOnlyAcceptedKinds)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a><!--c--><b/>text</a>"));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    UXmlNodeList* list = root->GetChildNodes();
    UXmlNode* comment = list->GetNode(0);
    ASSERT_EQ(comment->GetNodeName(), "#comment");

    // A comment is refused and stays usable.
    EXPECT_FALSE(root->AppendChild(comment));
    EXPECT_EQ(comment->GetNodeValue(), "c");
    EXPECT_FALSE(root->AppendChild(nullptr));

    // A wrapper owned by the list moves its node but stays with the list.
    UXmlNode* b = list->GetNode(1);
    EXPECT_TRUE(root->AppendChild(b));
    EXPECT_EQ(b->GetNodeName(), "b");
    EXPECT_EQ(list->GetNode(2), b);
    // A text node is accepted as well.
    UXmlNode* text = list->GetNode(1);
    ASSERT_EQ(text->GetNodeName(), "#text");
    EXPECT_TRUE(root->AppendChild(text));
    EXPECT_EQ(list->GetNode(2), text);
}

TEST(XmlDocumentBuild, RejectedAppendStillConsumesTheWrapper)
{
    UXMLWriter writer;
    UXmlDocument* one = writer.CreateDocument();
    UXMLWriter other;
    UXmlDocument* two = other.CreateDocument();
    UXmlElement* root = one->CreateElement("root");
    UXmlElement* stranger = two->CreateElement("stranger");
    // A node of another document: the library refuses, the wrapper is gone
    // all the same (the leak checker would see it otherwise).
    EXPECT_ANY_THROW(root->AppendChild(stranger));
    UXmlElement* again = two->CreateElement("stranger");
    EXPECT_ANY_THROW(one->AppendChild(again));

    // A comment is not a root element: refused, kept.
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a><!--c--></a>"));
    UXmlNode* comment = parser.GetDocument()->GetRootNode()->GetChildNodes()->GetNode(0);
    EXPECT_FALSE(one->AppendChild(comment));
    EXPECT_EQ(comment->GetNodeValue(), "c");

    EXPECT_TRUE(one->AppendChild(root));
    // A second root element is the library's error, passed on.
    UXmlElement* second = one->CreateElement("second");
    EXPECT_ANY_THROW(one->AppendChild(second));
    delete one;
    delete two;
}

TEST(XmlDocumentBuild, InvalidNamesRaiseTheLibrarysError)
{
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    EXPECT_ANY_THROW(delete doc->CreateElement("1bad"));
    // An empty name reaches the library as an empty text, never as null.
    EXPECT_ANY_THROW(delete doc->CreateElement(""));
    UXmlElement* e = doc->CreateElement("ok");
    EXPECT_ANY_THROW(e->SetAttribute("bad name", "v"));
    EXPECT_ANY_THROW(e->SetAttributeEx("", "v"));
    delete e;
    delete doc;
}

TEST(XmlDocumentBuild, RemoveChildOfANonChildRaises)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a><b/><c><d/></c></a>"));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    UXmlNode* c = root->GetChildNodes()->GetNode(1);
    UXmlNode* d = c->GetChildNodes()->GetNode(0);
    EXPECT_ANY_THROW(root->RemoveChild(d));
    EXPECT_TRUE(c->RemoveChild(d));
    EXPECT_EQ(c->GetChildNodes()->GetCount(), 0u);
    EXPECT_FALSE(root->RemoveChild(nullptr));
}

TEST(XmlDocumentBuild, NodeValueAndTextContentReplaceContent)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a>old<b/>tail</a>"));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    UXmlNode* text = root->GetChildNodes()->GetNode(0);
    text->SetNodeValue("new");
    EXPECT_EQ(text->GetNodeValue(), "new");
    root->SetTextContent("only");
    UXmlNodeList* list = root->GetChildNodes();
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetNode(0)->GetNodeValue(), "only");
    root->SetTextContent("");
    EXPECT_EQ(root->GetChildNodes()->GetCount(), 0u);
}

// The texts of several attributes in one pass are those of one look-up
// each: present and absent names, a name given twice, character and entity
// references, normalised blanks, an attribute defaulted by the internal
// subset, and a text beyond ASCII in the GBK code page.
TEST(XmlDocumentBuild, SeveralAttributeTextsAsSingleLookUps)
{
    ScopedGbkCodePage codePage;
    const char* const text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE svg [<!ENTITY w \"2.5\"><!ATTLIST path cap CDATA \"round\">]>\n"
                             "<svg><path d=\"M1&#9;2\t&amp; L3\" fill=\"#FF&#x30;0\" stroke-width=\"&w;\"\n"
                             " title=\"\xE8\xB6\x85\xE5\xA3\xB0\" data-d=\"x\"/><g/>text</svg>";
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString(text));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    const char* const names[] = {"d", "fill", "stroke", "stroke-width", "cap", "title", "data-d", "fill", "D"};
    const char16_t* const wide[] = {u"d", u"fill", u"stroke", u"stroke-width", u"cap", u"title", u"data-d",
                                    u"fill", u"D"};
    constexpr size_t kCount = sizeof names / sizeof names[0];
    int elements = 0;
    UXmlNode* textNode = nullptr;
    for (UXmlNode* child = root->GetFirstChildNode(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetNodeName() == "#text")
        {
            textNode = child;
            continue;
        }
        ++elements;
        UXmlNameNodeMap* map = child->GetAttributes();
        std::string texts[kCount];
        map->GetItemTextContents(wide, kCount, texts);
        for (size_t k = 0; k < kCount; ++k)
            EXPECT_EQ(texts[k], map->GetItemTextContent(names[k])) << names[k];
    }
    EXPECT_EQ(elements, 2);
    // The values themselves, so that both forms cannot agree on nothing.
    UXmlNameNodeMap* map = root->GetFirstChildNode()->GetAttributes();
    std::string texts[kCount];
    map->GetItemTextContents(wide, kCount, texts);
    EXPECT_EQ(texts[0], "M1\t2 & L3"); // a character reference is not normalised
    EXPECT_EQ(texts[1], "#FF00");
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[3], "2.5");
    EXPECT_EQ(texts[4], "round");
    EXPECT_EQ(texts[5], "\xB3\xAC\xC9\xF9");

    // A node without attributes reports once per name, as single look-ups
    // do, and gives empty texts.
    ASSERT_NE(textNode, nullptr);
    UXmlNameNodeMap* none = textNode->GetAttributes();
    ScopedCaptureLog log;
    for (std::string& t : texts)
        t = "stale";
    none->GetItemTextContents(wide, kCount, texts);
    EXPECT_EQ(log.AssertCount("mNodeMap"), static_cast<int>(kCount));
    for (const std::string& t : texts)
        EXPECT_EQ(t, "");
}

TEST(XmlDocumentBuild, GbkTextsRoundTripInTheGbkCodePage)
{
    ScopedGbkCodePage codePage;
    // The process starts in GBK. "超声" and "中文" in GBK bytes.
    const std::string probe = "\xB3\xAC\xC9\xF9";
    const std::string chinese = "\xD6\xD0\xCE\xC4";
    xmltest::TempDir dir;
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* root = doc->CreateElement("root");
    root->SetAttributeEx("name", probe.c_str());
    root->SetAttribute("plain", chinese.c_str());
    root->SetTextContent(chinese.c_str());
    ASSERT_TRUE(doc->AppendChild(root));
    const std::string path = dir.File("gbk.xml");
    ASSERT_TRUE(writer.Write(doc, path.c_str()));
    delete doc;

    // Written as UTF-8.
    const std::string file = xmltest::ReadFile(path);
    EXPECT_NE(file.find("name=\"\xE8\xB6\x85\xE5\xA3\xB0\""), std::string::npos) << file;
    EXPECT_NE(file.find("plain=\"\xE4\xB8\xAD\xE6\x96\x87\""), std::string::npos) << file;
    EXPECT_EQ(xmltest::XmlLint(path), 0);

    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(path.c_str()));
    UXmlElement* back = parser.GetDocument()->GetRootNode();
    EXPECT_EQ(back->GetAttribute("name"), probe);
    EXPECT_EQ(back->GetAttribute("plain"), chinese);
    EXPECT_EQ(static_cast<UXmlText*>(back->GetChildNodes()->GetNode(0))->GetData(), chinese);
}

TEST(XmlDocumentBuild, Utf8CodePageKeepsEveryCharacterAndMapsSymbolCodes)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    // "超声", a character beyond the basic plane (U+20BB7) and the
    // framework's degree code 12.
    const std::string probe = "\xE8\xB6\x85\xE5\xA3\xB0";
    const std::string rare = "\xF0\xA0\xAE\xB7";
    xmltest::TempDir dir;
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* root = doc->CreateElement("root");
    root->SetAttributeEx("name", (probe + rare).c_str());
    root->SetAttribute("plain", (rare + probe).c_str());
    root->SetAttributeEx("temp", "37\x0C");
    ASSERT_TRUE(doc->AppendChild(root));
    const std::string path = dir.File("utf8.xml");
    ASSERT_TRUE(writer.Write(doc, path.c_str()));
    delete doc;
    EXPECT_EQ(xmltest::XmlLint(path), 0);

    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(path.c_str()));
    UXmlElement* back = parser.GetDocument()->GetRootNode();
    EXPECT_EQ(back->GetAttribute("name"), probe + rare);
    EXPECT_EQ(back->GetAttribute("plain"), rare + probe);
    // The symbol code became the degree sign.
    EXPECT_EQ(back->GetAttribute("temp"), "37\xC2\xB0");
}

TEST(XmlDocumentBuild, NullValueIsReportedAndSetsNothing)
{
    UXMLWriter writer;
    UXmlDocument* doc = writer.CreateDocument();
    UXmlElement* e = doc->CreateElement("e");
    ScopedCaptureLog log;
    e->SetAttributeEx("a", static_cast<const char*>(nullptr));
    EXPECT_EQ(e->GetAttribute("a"), "");
    EXPECT_EQ(log.AssertCount("NULL!=str"), 1);
    delete e;
    delete doc;
}
