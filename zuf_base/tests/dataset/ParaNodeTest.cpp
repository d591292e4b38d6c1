// Parameter trees: typed leaves and their texts (also under a locale whose
// decimal mark is a comma), byte leaves, group search and copies.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ParaNodeWords.h"
#include "RunProgram.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Joins the stored type and text into one string, so a single comparison checks both. A leaf built
// from a name alone has neither and gives ":".
std::string ValueText(const USingleParaNode& leaf)
{
    std::string name;
    std::string value;
    std::string type;
    leaf.GetElement(name, value, type);
    return type + ":" + value;
}

TEST(ParaNodeTest, LeavesKeepTheirValueAsTypedText)
{
    // Each entry holds its leaf by value, and the casts and suffixes pick the constructor:
    // int32_t(42) is stored as "int", int16_t(-1) as "short". Floating values keep six decimals,
    // so 1e-7f is stored as "0.000000" and its magnitude is lost. The entry with three arguments
    // names its type itself, and its text is kept as given.
    const struct
    {
        USingleParaNode leaf;
        const char* text;
    } cases[] = {
        {USingleParaNode("a", int32_t(42)), "int:42"},
        {USingleParaNode("a", int16_t(-1)), "short:-1"},
        {USingleParaNode("a", 1.5f), "float:1.500000"},
        {USingleParaNode("a", 1e-7f), "float:0.000000"},
        {USingleParaNode("a", -2.25), "double:-2.250000"},
        {USingleParaNode("a", true), "bool:true"},
        {USingleParaNode("a", false), "bool:false"},
        {USingleParaNode("a", "text"), "string:text"},
        {USingleParaNode("a", "7", "int"), "int:7"},
        {USingleParaNode("a"), ":"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueText(c.leaf), c.text);
}

// Any magnitude gets its whole "%f" text, with no fixed-size buffer.
TEST(ParaNodeTest, HugeFloatingValuesGetTheirWholeText)
{
    const USingleParaNode leaf("big", DBL_MAX);
    // Cuts off the seven characters of "double:", leaving the number text alone.
    const std::string text = ValueText(leaf).substr(std::strlen("double:"));
    // DBL_MAX is about 1.797e308, so it has 309 digits before the point; the other 7 characters
    // are ".000000".
    EXPECT_EQ(text.size(), 309u + 7u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
    double back = 0;
    EXPECT_TRUE(leaf.GetData(back));
    EXPECT_EQ(back, DBL_MAX);
    // FLT_MAX is about 3.4e38, which makes 39 digits; the minus sign is counted with the prefix.
    EXPECT_EQ(ValueText(USingleParaNode("f", -FLT_MAX)).size(), std::strlen("float:-") + 39 + 7);
}

TEST(ParaNodeTest, ValuesReadOnlyAsTheirOwnType)
{
    // The stored type decides which read succeeds: an "int" leaf refuses a short or a float even
    // though 42 would fit both. A refused read leaves the caller's variable alone, so i16 keeps 5
    // and f keeps 3.
    const USingleParaNode i("i", int32_t(42));
    int32_t i32 = 0;
    int16_t i16 = 5;
    float f = 3;
    EXPECT_TRUE(i.GetData(i32));
    EXPECT_EQ(i32, 42);
    EXPECT_FALSE(i.GetData(i16));
    EXPECT_FALSE(i.GetData(f));
    EXPECT_EQ(i16, 5);
    EXPECT_EQ(f, 3);

    // Numbers are read leniently: leading blanks and trailing letters are skipped (" 12abc" gives
    // 12), text without a number gives 0 and still succeeds, and a short wraps (70000 - 65536 =
    // 4464). Booleans are strict: just the lower-case words "true" and "false" are taken, so
    // "TRUE" and "1" fail.
    const struct
    {
        const char* text;
        const char* type;
        bool ok;
        double value;
    } cases[] = {
        {"-1", "short", true, -1},       {"70000", "short", true, 70000 - 65536}, {" 12abc", "int", true, 12},
        {"abc", "int", true, 0},          {"1.500000", "float", true, 1.5},       {"2.25xyz", "double", true, 2.25},
        {"0.000000", "float", true, 0},   {"true", "bool", true, 1},              {"false", "bool", true, 0},
        {"TRUE", "bool", false, -9},      {"1", "bool", false, -9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        const USingleParaNode leaf("n", c.text, c.type);
        // -9 marks a value that was never written; it is not the expected result of a successful
        // read in the table.
        double got = -9;
        bool ok = false;
        if (std::strcmp(c.type, "short") == 0)
        {
            int16_t v = -9;
            ok = leaf.GetData(v);
            got = v;
        }
        else if (std::strcmp(c.type, "int") == 0)
        {
            int32_t v = -9;
            ok = leaf.GetData(v);
            got = v;
        }
        else if (std::strcmp(c.type, "float") == 0)
        {
            float v = -9;
            ok = leaf.GetData(v);
            got = v;
        }
        else if (std::strcmp(c.type, "double") == 0)
        {
            double v = -9;
            ok = leaf.GetData(v);
            got = v;
        }
        else
        {
            bool v = false;
            ok = leaf.GetData(v);
            // A bool cannot hold the -9 marker, so a failed read is turned into it here.
            got = ok ? v : -9;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(got, c.value);
    }
}

TEST(ParaNodeTest, TextAndByteBuffersMustHoldTheWholeValue)
{
    const USingleParaNode text("t", "abcd");
    char buffer[8] = "zzzzzzz";
    // "abcd" needs five bytes with its terminator. A size of 4 is refused outright and the buffer
    // keeps its old text, with no shortened copy; 5 is just enough.
    EXPECT_FALSE(text.GetData(buffer, 4));
    EXPECT_STREQ(buffer, "zzzzzzz");
    EXPECT_TRUE(text.GetData(buffer, 5));
    EXPECT_STREQ(buffer, "abcd");

    const unsigned char bytes[3] = {1, 2, 3};
    USingleParaNode block("b", bytes, 3);
    EXPECT_TRUE(block.IsByteData());
    unsigned char out[3] = {};
    // Byte leaves have no terminator, so exactly three bytes are enough, while two bytes or a null
    // target are refused.
    EXPECT_FALSE(block.GetData(out, 2));
    EXPECT_FALSE(block.GetData(static_cast<unsigned char*>(nullptr), 3));
    EXPECT_TRUE(block.GetData(out, 3));
    EXPECT_EQ(std::memcmp(out, bytes, 3), 0);

    const unsigned char other[2] = {9, 8};
    // The new bytes may have another length than the old ones: the leaf goes from three bytes to
    // two and keeps its name and its "byte" type.
    EXPECT_TRUE(block.ResetByteData(other, 2));
    std::string name;
    std::string type;
    const unsigned char* held = nullptr;
    int32_t length = 0;
    block.GetElement(name, held, length, type);
    EXPECT_EQ(name, "b");
    EXPECT_EQ(type, "byte");
    // Stops the test on a wrong length, as the next line reads the second byte through the
    // returned pointer.
    ASSERT_EQ(length, 2);
    EXPECT_EQ(held[1], 8);

    // Only a byte leaf can be given new bytes; a string leaf refuses them and keeps its type and
    // text.
    USingleParaNode stringLeaf("s", "v");
    EXPECT_FALSE(stringLeaf.ResetByteData(other, 2));
    EXPECT_FALSE(stringLeaf.IsByteData());
    EXPECT_EQ(ValueText(stringLeaf), "string:v");
}

TEST(ParaNodeTest, BrokenArgumentsAreReported)
{
    // The capture has to exist before the broken calls, since their reports are counted from it.
    // AssertCount looks a report up by the text of the failed condition, so the strings below must
    // match those conditions to the blank; rewording a condition in the node classes means
    // changing its string here too.
    ScopedCaptureLog log;
    USingleParaNode noType("n", "v", nullptr);
    USingleParaNode noBytes("n", static_cast<const unsigned char*>(nullptr), 3);
    EXPECT_FALSE(noBytes.IsByteData());
    UGroupParaNode group("g");
    EXPECT_FALSE(group.AddNode(nullptr));
    // A group holding itself would make the tree a cycle, which a recursive search could not
    // leave.
    EXPECT_FALSE(group.AddNode(&group));
    group.SetItem(nullptr);
    UGroupParaNode noPairs("g", UNode::AttrPairs());
    group.AddAttrPair(nullptr, "v");
    std::string name;
    std::string value;
    std::string type;
    const unsigned char bytes[1] = {1};
    // This overload returns text, so calling it on a byte leaf is reported; the overload with a
    // pointer and a length is the one for bytes.
    USingleParaNode(  "b", bytes, 1).GetElement(name, value, type);
    EXPECT_EQ(log.AssertCount("NULL!=p_value && NULL!=type"), 1);
    EXPECT_EQ(log.AssertCount("NULL!=p_value && n_length>0"), 1);
    EXPECT_EQ(log.AssertCount("NULL!=node"), 1);
    EXPECT_EQ(log.AssertCount("this != node"), 1);
    EXPECT_EQ(log.AssertCount("NULL!=item"), 1);
    EXPECT_EQ(log.AssertCount("!v_data.empty()"), 1);
    EXPECT_EQ(log.AssertCount("str_attr_name"), 1);
    EXPECT_EQ(log.AssertCount("0 != m_strType.compare(str_BYTE)"), 1);
    // The refused nodes were not added, and the null name did not replace "g".
    EXPECT_TRUE(group.GetNodeList().empty());
    EXPECT_EQ(group.GetElementItem(), "g");
}

// A tree: root{ x, inner{ deep{ x }, y }, x2{ y } , y }.
std::unique_ptr<UGroupParaNode> Tree()
{
    auto root = std::make_unique<UGroupParaNode>("root");
    auto* inner = new UGroupParaNode("inner");
    auto* deep = new UGroupParaNode("deep");
    // The group takes the new node over: no test deletes a child, and destroying the root is
    // expected to free the whole tree.
    deep->AddNode(new USingleParaNode("x", int32_t(3)));
    inner->AddNode(deep);
    inner->AddNode(new USingleParaNode("y", int32_t(2)));
    root->AddNode(new USingleParaNode("x", int32_t(1)));
    root->AddNode(inner);
    // This group bears the name "y", like the leaf inside it and the leaf added last, so a search
    // for "y" meets a group as well as leaves.
    auto* x2 = new UGroupParaNode("y");
    x2->AddNode(new USingleParaNode("y", int32_t(5)));
    root->AddNode(x2);
    root->AddNode(new USingleParaNode("y", int32_t(4)));
    return root;
}

// Gives -1 for a null node, a group or a leaf that is not an "int", so a failed search shows up as
// a wrong number and not as a crash.
int32_t IntOf(const UNode* node)
{
    int32_t v = -1;
    auto* leaf = dynamic_cast<const USingleParaNode*>(node);
    return leaf != nullptr && leaf->GetData(v) ? v : -1;
}

TEST(ParaNodeTest, FindNodePrefersDirectChildren)
{
    auto root = Tree();
    // The direct child y (a group) before the deeper leaves of that name.
    UNode* y = root->FindNode("y");
    ASSERT_NE(y, nullptr);
    EXPECT_FALSE(y->IsSingleNode());
    // The direct leaf x (1) wins over the x (3) two groups further down.
    EXPECT_EQ(IntOf(root->FindNode("x")), 1);
    EXPECT_NE(root->FindNode("deep"), nullptr);
    EXPECT_EQ(root->FindNode("none"), nullptr);

    // The list starts with one entry to show that the search appends. The count returned is the
    // size of the whole list, 1 + 3 = 4, not the number of new matches.
    std::vector<UNode*> found = {root.get()};
    // inner's y (2); the group y is a match, so its own y is not searched;
    // then the last y (4).
    EXPECT_EQ(root->FindNode("y", found), 4);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(IntOf(found[1]), 2);
    EXPECT_EQ(found[2], y);
    EXPECT_EQ(IntOf(found[3]), 4);

    // Each call removes one match, in the order FindNode would find them: first the direct x (1),
    // then the x (3) inside deep, and the third call finds none.
    EXPECT_TRUE(root->RemoveANode("x"));
    EXPECT_EQ(IntOf(root->FindNode("x")), 3);
    EXPECT_TRUE(root->RemoveANode("x"));
    EXPECT_FALSE(root->RemoveANode("x"));
}

TEST(ParaNodeTest, CopiesOfGroupsCloneTheirChildren)
{
    auto root = Tree();
    // The number is stored as text, which is why the copies are compared with "3" below.
    root->AddAttrPair("version", int32_t(3));
    UGroupParaNode copy(*root);
    UGroupParaNode assigned("other");
    // Gives the target a child and a name of its own; the equal list sizes and the name "root"
    // below show that the assignment replaced both.
    assigned.AddNode(new USingleParaNode("old", int32_t(0)));
    assigned = *root;

    const auto originals = root->GetNodeList();
    for (UGroupParaNode* c : {&copy, &assigned})
    {
        const auto nodes = c->GetNodeList();
        ASSERT_EQ(nodes.size(), originals.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_NE(nodes[i], originals[i]);
        // Compares nodes two levels down, where a copy that cloned only the direct children would
        // still share them.
        EXPECT_NE(c->FindNode("deep"), root->FindNode("deep"));
        EXPECT_EQ(c->GetDataPairs(), (UNode::AttrPairs{{"version", "3"}}));
        EXPECT_EQ(c->GetElementItem(), "root");
    }
    root.reset(); // the sanitiser catches a node the copies still share
    EXPECT_EQ(IntOf(copy.FindNode("x")), 1);
    std::vector<UNode*> xs;
    EXPECT_EQ(assigned.FindNode("x", xs), 2);
    EXPECT_EQ(IntOf(xs[1]), 3);

    // A group assigned a copy of one of its own subgroups.
    UGroupParaNode self(copy);
    // The source lies inside the target. The assignment has to copy it before the old children are
    // freed, or it would read a destroyed group.
    self = *static_cast<UGroupParaNode*>(self.FindNode("inner"));
    EXPECT_EQ(self.GetElementItem(), "inner");
    EXPECT_EQ(IntOf(self.FindNode("y")), 2);
}

// The process locale, changed for one test to one whose decimal mark is a
// comma (made with localedef into a temporary folder) and put back after.
class ScopedCommaDecimalLocale
{
public:
    ScopedCommaDecimalLocale()
    {
        // A failure of localedef leaves Switched() false and m_SavedNumeric empty.
        if (RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", m_Dir / "de_DE.UTF-8"}) != 0)
            return;
        const char* oldLocPath = std::getenv("LOCPATH");
        m_bHadLocPath = oldLocPath != nullptr;
        m_SavedLocPath = m_bHadLocPath ? oldLocPath : "";
        // With a null name setlocale only asks for the current locale. The answer is copied into a
        // string because a later setlocale call may overwrite it.
        m_SavedNumeric = std::setlocale(LC_NUMERIC, nullptr);
        ::setenv("LOCPATH", m_Dir.Path().c_str(), 1);
        // The C library looks for this name below LOCPATH, so LOCPATH must be set first and the
        // folder made by localedef must bear the same name.
        m_bSwitched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~ScopedCommaDecimalLocale()
    {
        // Empty means that the constructor returned early and never changed the locale.
        if (!m_SavedNumeric.empty())
            std::setlocale(LC_NUMERIC, m_SavedNumeric.c_str());
        if (m_bHadLocPath)
            ::setenv("LOCPATH", m_SavedLocPath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    bool Switched() const { return m_bSwitched; }

private:
    // Members are destroyed after the destructor's body, so the folder with the locale files
    // outlives the switch back.
    ScopedTempDir m_Dir;
    bool m_bSwitched = false;
    bool m_bHadLocPath = false;
    std::string m_SavedLocPath;
    std::string m_SavedNumeric;
};

TEST(ParaNodeTest, NumberTextsIgnoreTheProcessLocale)
{
    ScopedCommaDecimalLocale comma;
    ASSERT_TRUE(comma.Switched());
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale must make the test meaningful";

    EXPECT_EQ(ValueText(USingleParaNode("f", 1.5f)), "float:1.500000");
    EXPECT_EQ(ValueText(USingleParaNode("d", -0.125)), "double:-0.125000");
    double d = 0;
    // Reading must not follow the locale either: a parser expecting a comma would stop at the
    // point and give 2.
    EXPECT_TRUE(USingleParaNode("d", "2.25", "double").GetData(d));
    EXPECT_EQ(d, 2.25);
    float f = 0;
    EXPECT_TRUE(USingleParaNode("f", 3.75f).GetData(f));
    EXPECT_EQ(f, 3.75f);
}
} // namespace
