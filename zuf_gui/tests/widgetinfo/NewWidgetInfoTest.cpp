// The description record, its stores and the tree helpers over it.

#include "ScopedAssertRecorder.h"
#include "UNewWidgetInfo.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using C = UWidgetInfoConstants;

std::string NewWidgetInfoText(const UString& s)
{
    return s.CStr();
}

// Type goes into the global map and the caption into special pair 0, an index the copy test relies
// on. No position is set, so a test that needs one adds it itself.
UNewWidgetInfo NewWidgetInfoNode(const char* type, const char* name)
{
    UNewWidgetInfo info;
    info.ReSetWidgetType(UString(type));
    info.m_specialProperties.emplace_back(UString(C::P_CAPTION), UString(name));
    return info;
}

// Captions serve as node identities, so one comparison checks both which nodes came out and in
// what order.
std::vector<std::string> NewWidgetInfoCaptions(const std::vector<UNewWidgetInfo>& infos)
{
    std::vector<std::string> out;
    for (const UNewWidgetInfo& info : infos)
        out.push_back(NewWidgetInfoText(info.GetPropertyValue(UString(C::P_CAPTION))));
    return out;
}

} // namespace

TEST(NewWidgetInfoTest, StoredKeysAndTypeNamesKeepTheirTexts)
{
    // These texts are stored in layout files; a changed spelling loses
    // every stored layout's value.
    const std::pair<const char*, const char*> table[] = {
        {C::P_ERROR, "error value"},
        {C::P_TYPE, "type"},
        {C::P_POSITION, "position"},
        {C::P_CTRL_FACTORY, "ctrl_factory"},
        {C::P_H_ALIGN, "text_h_align"},
        {C::P_FONTNAME, "text_font"},
        {C::P_CAN_BE_DELETE, "can_be_delete"},
        {C::P_TRANSPARENTTOPARENT, "transparent_to_parent"},
        {C::P_FORCEPAINTBACKGROUND, "force_paint_background"},
        {C::P_IS_SHOW_USER_STRING, "is_show_string"},
        {C::P_IS_EDITAEBL, "is_editable"},
        {C::P_IS_LEAF_WIDGET, "is_leaf_widget"},
        {C::V_YES, "yes"},
        {C::T_TOUCHPADEDITPLACEHOLDER, "UNewTouchpadEditPlaceholder"},
        {C::T_TOUCHPAD_ADJUSTBUTTON, "UTouchImgAdjustButton"},
        {C::T_TOUCHPAD_TGCADJUSTPANEL, "UTGCAdjustPanel"},
    };
    for (const auto& [constant, text] : table)
    {
        EXPECT_STREQ(constant, text);
    }
}

TEST(NewWidgetInfoTest, RequiredGlobalsReportWhenMissing)
{
    ScopedAssertRecorder asserts;
    UNewWidgetInfo info;
    EXPECT_FALSE(info.IsValid());
    EXPECT_EQ(NewWidgetInfoText(info.GetWidgetType()), "error value");
    EXPECT_EQ(NewWidgetInfoText(info.GetPosition()), "error value");
    // The control factory is optional: when missing it reads as "" and reports nothing. That is
    // why the count below is two, one each for type and position, although three getters ran.
    EXPECT_EQ(NewWidgetInfoText(info.GetCtrlFactory()), "");
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "false");
    EXPECT_EQ(asserts.Reported()[1], "false");

    // Dropping the two reports lets the zero count further down speak for the filled record alone.
    asserts.Clear();
    info.ReSetWidgetType(UString(C::T_WIDGET));
    info.ReSetPosition(10, -20, 100, 30);
    info.m_globalProperties[UString(C::P_CTRL_FACTORY)] = UString("pad");
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(NewWidgetInfoText(info.GetWidgetType()), "UWidget");
    EXPECT_EQ(NewWidgetInfoText(info.GetPosition()), "10 -20 100 30");
    EXPECT_EQ(NewWidgetInfoText(info.GetCtrlFactory()), "pad");
    // Setting the position again overwrites the entry. The map therefore stays at three keys:
    // type, position and ctrl_factory.
    info.ReSetPosition(1, 2, 3, 4);
    EXPECT_EQ(NewWidgetInfoText(info.GetPosition()), "1 2 3 4");
    EXPECT_EQ(info.m_globalProperties.size(), 3u);
    EXPECT_EQ(asserts.Count(), 0u);

    // A child and a special pair are added first so that Init has something to clear in each
    // container. IsValid turning false again shows that the required globals did not survive
    // either.
    info.m_children.push_back(NewWidgetInfoNode(C::T_WIDGET, "c"));
    info.m_specialProperties.emplace_back(UString("k"), UString("v"));
    info.Init();
    EXPECT_TRUE(info.m_children.empty());
    EXPECT_TRUE(info.m_specialProperties.empty());
    EXPECT_FALSE(info.IsValid());
}

TEST(NewWidgetInfoTest, PropertyLookupPrefersGlobalThenFirstSpecialPair)
{
    UNewWidgetInfo info;
    info.m_specialProperties = {{UString("k"), UString("special1")},
                                {UString("k"), UString("special2")},
                                {UString("only"), UString("s")}};
    // With the key stored twice the earlier pair answers, so "special2" cannot be reached through
    // this lookup.
    EXPECT_EQ(NewWidgetInfoText(info.GetPropertyValue(UString("k"))), "special1");
    // The same key in the global map now hides both special pairs, while "only", which has no
    // global entry, is still found among the pairs.
    info.m_globalProperties[UString("k")] = UString("global");
    EXPECT_EQ(NewWidgetInfoText(info.GetPropertyValue(UString("k"))), "global");
    EXPECT_EQ(NewWidgetInfoText(info.GetPropertyValue(UString("only"))), "s");
    EXPECT_EQ(NewWidgetInfoText(info.GetPropertyValue(UString("absent"))), "");
}

TEST(NewWidgetInfoTest, LeafFlagReadsOnlyTheFirstPair)
{
    struct Case
    {
        std::vector<const char*> values;
        bool leaf;
    };
    // The first is_leaf_widget pair decides alone: {"no", "yes"} is no leaf although a yes
    // follows, and {"yes", "no"} is one. The match is case-sensitive, so "Yes" does not count.
    const Case cases[] = {
        {{}, false},
        {{"yes"}, true},
        {{"Yes"}, false},
        {{"no", "yes"}, false},
        {{"yes", "no"}, true},
    };
    for (const Case& c : cases)
    {
        UNewWidgetInfo info;
        // This pair stands ahead of the flag with the value "yes". A check that looked at the
        // first pair of the list instead of the first pair with the right key would call every row
        // a leaf.
        info.m_specialProperties.emplace_back(UString("other"), UString("yes"));
        for (const char* value : c.values)
            info.m_specialProperties.emplace_back(UString(C::P_IS_LEAF_WIDGET), UString(value));
        EXPECT_EQ(info.IsLeafNode(), c.leaf) << c.values.size() << " pairs";
    }
}

TEST(NewWidgetInfoTest, CopyIsIndependentDownToGrandchildren)
{
    UNewWidgetInfo source = NewWidgetInfoNode(C::T_WIDGET, "root");
    UNewWidgetInfo child = NewWidgetInfoNode(C::T_WIDGET, "child");
    child.m_children.push_back(NewWidgetInfoNode(C::T_WIDGET, "grandchild"));
    source.m_children.push_back(child);

    UNewWidgetInfo copy(source);
    // The change is made two levels down, where a copy that shared its nested vectors would show
    // it in the source as well.
    copy.m_children[0].m_children[0].m_specialProperties[0].second = UString("changed");
    EXPECT_EQ(NewWidgetInfoText(source.m_children[0].m_children[0].GetPropertyValue(UString(C::P_CAPTION))),
              "grandchild");

    UNewWidgetInfo assigned;
    assigned = source;
    // The "X" has two uses: the source's child must not see it, and it later identifies that child
    // once it has been assigned over its own parent.
    assigned.m_children[0].m_globalProperties[UString(C::P_TYPE)] = UString("X");
    EXPECT_EQ(NewWidgetInfoText(source.m_children[0].GetWidgetType()), "UWidget");

    // Self-assignment keeps everything; assigning a node its own child
    // replaces it with that child.
    UNewWidgetInfo& alias = assigned;
    assigned = alias;
    ASSERT_EQ(assigned.m_children.size(), 1u);
    // The right-hand side lives inside the target's own m_children. An assignment that cleared the
    // target before taking the values would read a destroyed node, so the child's type "X" and its
    // one grandchild must both arrive intact.
    assigned = assigned.m_children[0];
    EXPECT_EQ(NewWidgetInfoText(assigned.GetWidgetType()), "X");
    ASSERT_EQ(assigned.m_children.size(), 1u);
    EXPECT_EQ(NewWidgetInfoText(assigned.m_children[0].GetPropertyValue(UString(C::P_CAPTION))), "grandchild");
}

TEST(NewWidgetInfoTest, SpecialPropertiesAreReplacedNeverAdded)
{
    UWidgetInfoTool tool;
    UNewWidgetInfo info;
    info.m_specialProperties = {{UString("a"), UString("1")}, {UString("b"), UString("2")},
                                {UString("a"), UString("3")}};
    // A key that no pair holds leaves the list alone, so the size stays at three.
    tool.SetSpecialProperties(info, UString("absent"), UString("x"));
    ASSERT_EQ(info.m_specialProperties.size(), 3u);
    // Every pair with the key is rewritten, not just the one a lookup would return: "1" and "3"
    // both become "9", and "b" between them keeps "2".
    tool.SetSpecialProperties(info, UString("a"), UString("9"));
    ASSERT_EQ(info.m_specialProperties.size(), 3u);
    EXPECT_EQ(NewWidgetInfoText(info.m_specialProperties[0].second), "9");
    EXPECT_EQ(NewWidgetInfoText(info.m_specialProperties[1].second), "2");
    EXPECT_EQ(NewWidgetInfoText(info.m_specialProperties[2].second), "9");

    // Unlike the special setter, the global one adds a missing key. The second call then replaces
    // the value, leaving one entry.
    tool.SetGlobalProperties(info, UString("g"), UString("1"));
    tool.SetGlobalProperties(info, UString("g"), UString("2"));
    ASSERT_EQ(info.m_globalProperties.size(), 1u);
    EXPECT_EQ(NewWidgetInfoText(info.m_globalProperties.begin()->second), "2");
}

TEST(NewWidgetInfoTest, QueryFillsOnlyAskedKeysFromSpecialPairs)
{
    UWidgetInfoTool tool;
    UNewWidgetInfo info;
    info.m_specialProperties = {{UString("a"), UString("first")}, {UString("a"), UString("second")},
                                {UString("c"), UString("c1")}};
    info.m_globalProperties[UString("b")] = UString("global b");
    // The keys already in the map are the question. "a" and "b" are asked for; "c" is not and must
    // not be added.
    std::map<UString, UString> values{{UString("a"), UString("old a")}, {UString("b"), UString("old b")}};
    tool.QueryWidgetInfoProperties(info, values);
    // The size is checked before the lookups below because operator[] would itself insert a
    // missing key.
    ASSERT_EQ(values.size(), 2u);
    // The old value is overwritten, and by the first of the two "a" pairs.
    EXPECT_EQ(NewWidgetInfoText(values[UString("a")]), "first");
    // "b" exists only among the globals, which the query does not read, so the caller's value
    // stays as a default.
    EXPECT_EQ(NewWidgetInfoText(values[UString("b")]), "old b");
}

TEST(NewWidgetInfoTest, TerminalWidgetsSkipExcludedTypesAndEmptyNodes)
{
    UWidgetInfoTool tool;
    UNewWidgetInfo root = NewWidgetInfoNode(C::T_PANELCTRL, "root");

    UNewWidgetInfo leaf = NewWidgetInfoNode(C::T_PANELCTRL, "leaf");
    // The flag ends the walk at this node: it comes out as one entry with its child still
    // attached, instead of being replaced by that child.
    leaf.m_specialProperties.emplace_back(UString(C::P_IS_LEAF_WIDGET), UString(C::V_YES));
    leaf.m_children.push_back(NewWidgetInfoNode(C::T_WIDGET, "inside leaf"));
    root.m_children.push_back(leaf);

    UNewWidgetInfo container = NewWidgetInfoNode(C::T_PANELCTRL, "container");
    container.m_children.push_back(NewWidgetInfoNode(C::T_TOUCHPADBUTTON, "button"));
    container.m_children.push_back(NewWidgetInfoNode(C::T_TOUCHPADEDITPLACEHOLDER, "placeholder"));
    // A record with nothing in it is dropped, while the next one, which lacks only a type, is
    // kept.
    container.m_children.push_back(UNewWidgetInfo());
    UNewWidgetInfo untyped;
    untyped.ReSetPosition(0, 0, 1, 1);
    untyped.m_specialProperties.emplace_back(UString(C::P_CAPTION), UString("untyped"));
    container.m_children.push_back(untyped);
    root.m_children.push_back(container);
    root.m_children.push_back(NewWidgetInfoNode(C::T_WIDGET, "last"));

    ScopedAssertRecorder asserts;
    std::vector<UNewWidgetInfo> out;
    // The walk is depth first. "leaf" comes out whole, "container" gives way to its children, of
    // which the placeholder is excluded and the empty record skipped, and "last" follows.
    tool.GenerateTerminalWidgetInfo(root, out, {UString(C::T_TOUCHPADEDITPLACEHOLDER)});
    EXPECT_EQ(NewWidgetInfoCaptions(out), (std::vector<std::string>{"leaf", "button", "untyped", "last"}));
    // The element access below needs a non-empty result, so the test stops here otherwise.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].m_children.size(), 1u);

    out.clear();
    // Excluding the panel type drops "leaf" but does not cut off "container": its button,
    // placeholder and untyped child still come out. Exclusion thus applies to the nodes that would
    // be listed, not to the branches walked through.
    tool.GenerateTerminalWidgetInfo(root, out, {UString(C::T_WIDGET), UString(C::T_PANELCTRL)});
    EXPECT_EQ(NewWidgetInfoCaptions(out), (std::vector<std::string>{"button", "placeholder", "untyped"}));
    // The count covers both walks. Meeting a node without a type must not raise the report that
    // GetWidgetType makes for a missing one.
    EXPECT_EQ(asserts.Count(), 0u);

    out.clear();
    // An empty root adds nothing, not even itself.
    tool.GenerateTerminalWidgetInfo(UNewWidgetInfo(), out, {});
    EXPECT_TRUE(out.empty());
}
