// Building widget trees from descriptions: creators by type name, refused
// positions and types, failing applies and children, substitutes and
// placeholders, and the round trip back to the description.

#include "BuilderTestSupport.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "RecordingParentWidget.h"
#include "UGraphObject.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoPreprocessToolBase.h"
#include "WidgetInfoFuzz.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Ids of the requests a preprocess tool sends to the parent. The tests use them both to set the
// parent's answers and to look up what it was asked.
constexpr int kReqSubstitute = 0x10020D6;
constexpr int kReqPlaceholder = 0x10020D7;

// The built children of an object, in the order they were built.
std::vector<BuildTestWidget*> BuiltChildren(UGraphObject* object)
{
    std::vector<BuildTestWidget*> out;
    // The lambda captures nothing and gets the list through the data pointer, as the callback
    // takes a plain void pointer.
    object->AntiForEach(
        [](UObjectData* child, void* data) {
            // Children of other classes are skipped, so the counts in the tests cover only
            // BuildTestWidgets.
            if (auto* w = dynamic_cast<BuildTestWidget*>(child))
                static_cast<std::vector<BuildTestWidget*>*>(data)->push_back(w);
        },
        &out);
    return out;
}

// Refuses descriptions of one type name.
class RefusingTool : public UWidgetInfoPreprocessToolBase
{
public:
    explicit RefusingTool(std::string refused) : m_Refused(std::move(refused)) {}
    bool CanCreatWidget(const UNewWidgetInfo& info, UGraphObject*) override
    {
        // Counts accepted descriptions too, so a test can tell how many nodes the build asked
        // about.
        ++m_Asked;
        return m_Refused != info.GetWidgetType().CStr();
    }
    std::string m_Refused;
    int m_Asked = 0;
};

long long AsLParam(const void* p)
{
    // Gives a pointer the form in which requests carry it, for setting answers and comparing
    // lParam.
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// Each test gets a recording parent to build under and two registered types: BuildBox accepts its
// description, BuildStubborn refuses it. Both count into m_Made.
class WidgetBuildToolTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        // The base setup runs before the parent widget is made, and TearDown goes the other way
        // round.
        MainTaskTest::SetUp();
        m_pParent = std::make_unique<RecordingParentWidget>();
        m_Creators.Add("BuildBox", false, &m_Made);
        m_Creators.Add("BuildStubborn", true, &m_Made);
    }
    void TearDown() override
    {
        // The parent has to go while the environment of MainTaskTest still stands; left to the
        // member's destructor, it would outlive the base TearDown.
        m_pParent.reset();
        MainTaskTest::TearDown();
    }

    std::unique_ptr<RecordingParentWidget> m_pParent;
    // Unregisters its types when the fixture is destroyed, which is after TearDown, so the types
    // stay known while the parent is taken down.
    ScopedBuildCreators m_Creators;
    UWidgetBuildTool m_Tool;
    int m_Made = 0;
};

TEST_F(WidgetBuildToolTest, BuildsTheTreeThroughTheCreatorsRegisteredByTypeName)
{
    UNewWidgetInfo root = BuildDesc("BuildBox", 10, 20, 200, 100, {{"caption", "Root"}});
    // The blanks around the type name are deliberate: the creator must still be found.
    root.m_children.push_back(BuildDesc(" BuildBox\t", 5, 6, 50, 40, {{"caption", "A"}}));
    root.m_children.push_back(BuildDesc("BuildBox", 60, 6, 50, 40, {{"caption", "B"}}));
    // Added through the index after both children are in place, so the node goes below B. With the
    // root, two children and this one, the creators are called four times.
    root.m_children[1].m_children.push_back(BuildDesc("BuildBox", 1, 2, 3, 4, {{"caption", "B1"}}));

    UGraphObject* built = m_Tool.CreatWidget(root, m_pParent.get(), nullptr);
    auto* widget = dynamic_cast<BuildTestWidget*>(built);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(m_Made, 4);
    EXPECT_STREQ(widget->GetCaption(), "Root");
    EXPECT_EQ(widget->Parent(), static_cast<UObjectData*>(m_pParent.get()));
    // The built widget is editable but stays hidden; building does not show it.
    EXPECT_TRUE(widget->IsEditable());
    EXPECT_FALSE(widget->IsVisible());
    EXPECT_EQ(widget->GetWidth(), 200);
    EXPECT_EQ(widget->GetHeight(), 100);

    const std::vector<BuildTestWidget*> children = BuiltChildren(widget);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_STREQ(children[0]->GetCaption(), "A");
    EXPECT_STREQ(children[1]->GetCaption(), "B");
    UPoint relative;
    // The position in a description is relative to the parent, so 60, 6 comes back without the
    // root's 10, 20 added.
    children[1]->GetRelativePosi(relative);
    EXPECT_EQ(relative.GetX(), 60);
    EXPECT_EQ(relative.GetY(), 6);
    const std::vector<BuildTestWidget*> grand = BuiltChildren(children[1]);
    ASSERT_EQ(grand.size(), 1u);
    EXPECT_STREQ(grand[0]->GetCaption(), "B1");
    EXPECT_TRUE(grand[0]->IsEditable());
    // Every widget keeps its id registered, each a different one.
    for (UWidget* w : {static_cast<UWidget*>(widget), static_cast<UWidget*>(children[0]),
                       static_cast<UWidget*>(children[1]), static_cast<UWidget*>(grand[0])})
    {
        // An id that was released or never registered during the build would show up here.
        EXPECT_TRUE(UID::GetInstance()->Exist(w->GetId()));
    }
    EXPECT_NE(children[0]->GetId(), children[1]->GetId());
}

TEST_F(WidgetBuildToolTest, AMalformedPositionOrAnUnknownTypeBuildsNothingAndKeepsNoId)
{
    // In turn: too few numbers, a letter, too many numbers, no text, a width of 70000 that does
    // not fit the short the creators take, and a readable position with an unknown type.
    const struct
    {
        const char* type;
        const char* position;
    } cases[] = {
        {"BuildBox", "10 20 30"},      {"BuildBox", "a 0 1 1"},     {"BuildBox", "1 2 3 4 5"},
        {"BuildBox", ""},              {"BuildBox", "0 0 70000 5"}, {"NoSuchCreatorType", "0 0 10 10"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " / " + c.position);
        UNewWidgetInfo info = BuildDesc(c.type, 0, 0, 1, 1);
        // BuildDesc can only write a well-formed position, so the text is replaced afterwards.
        info.m_globalProperties[UString("position")] = UString(c.position);
        // A good child below the bad root: it must not be built either, which the zero in m_Made
        // shows.
        info.m_children.push_back(BuildDesc("BuildBox", 0, 0, 5, 5));
        // The id the registry would hand out next. If the failed build kept an id, the number
        // after it would differ.
        const int before = NextFreeLocalId();
        ScopedAssertRecorder asserts;
        EXPECT_EQ(m_Tool.CreatWidget(info, m_pParent.get(), nullptr), nullptr);
        EXPECT_GE(asserts.Count(), 1u);
        EXPECT_EQ(NextFreeLocalId(), before);
        EXPECT_FALSE(UID::GetInstance()->Exist(before));
        EXPECT_EQ(m_Made, 0);
        EXPECT_TRUE(BuiltChildren(m_pParent.get()).empty());
    }
}

TEST_F(WidgetBuildToolTest, ARootThatRefusesItsDescriptionStandsAlone)
{
    // The root refuses in ApplyWidgetInfo. It is still returned and editable, but its two children
    // are never built, so only one widget is made.
    UNewWidgetInfo root = BuildDesc("BuildStubborn", 0, 0, 100, 100, {{"caption", "R"}});
    root.m_children.push_back(BuildDesc("BuildBox", 0, 0, 10, 10));
    root.m_children.push_back(BuildDesc("BuildBox", 10, 0, 10, 10));
    auto* widget = dynamic_cast<BuildTestWidget*>(m_Tool.CreatWidget(root, m_pParent.get(), nullptr));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->m_Applied, 1);
    EXPECT_TRUE(widget->IsEditable());
    EXPECT_TRUE(BuiltChildren(widget).empty());
    EXPECT_EQ(m_Made, 1);
}

TEST_F(WidgetBuildToolTest, AFailingChildLeavesItsSiblings)
{
    UNewWidgetInfo root = BuildDesc("BuildBox", 0, 0, 100, 100);
    root.m_children.push_back(BuildDesc("BuildBox", 0, 0, 10, 10, {{"caption", "first"}}));
    // No creator has this name, so this child is dropped and the ones after it are still built.
    root.m_children.push_back(BuildDesc("Unregistered", 10, 0, 10, 10, {{"caption", "lost"}}));
    root.m_children.push_back(BuildDesc("BuildBox", 20, 0, 10, 10, {{"caption", "third"}}));
    root.m_children.push_back(BuildDesc("BuildStubborn", 30, 0, 10, 10, {{"caption", "alone"}}));
    // Sits below the child that refuses its description, so it must not appear.
    root.m_children.back().m_children.push_back(BuildDesc("BuildBox", 0, 0, 1, 1));
    // Takes the report that the unknown type causes.
    ScopedAssertRecorder asserts;
    UGraphObject* widget = m_Tool.CreatWidget(root, m_pParent.get(), nullptr);
    ASSERT_NE(widget, nullptr);
    const std::vector<BuildTestWidget*> children = BuiltChildren(widget);
    // Three of the four children remain, in their old order with the gap closed. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_STREQ(children[0]->GetCaption(), "first");
    EXPECT_STREQ(children[1]->GetCaption(), "third");
    EXPECT_STREQ(children[2]->GetCaption(), "alone");
    EXPECT_TRUE(BuiltChildren(children[2]).empty());
}

TEST_F(WidgetBuildToolTest, ARefusedDescriptionIsBuiltAsTheParentsSubstitute)
{
    // Made directly and not through a creator, so it does not count in m_Made.
    auto* substitute = new BuildTestWidget(m_pParent.get(), 0, 0, 0, 30, 30, "Sub", false);
    // The parent answers the substitute request with this widget's address.
    m_pParent->m_Answers[kReqSubstitute] = AsLParam(substitute);
    RefusingTool tool("Refused");
    UNewWidgetInfo root = BuildDesc("Refused", 1, 1, 10, 10, {{"caption", "in place"}});
    root.m_children.push_back(BuildDesc("BuildBox", 0, 0, 5, 5, {{"caption", "below"}}));

    UGraphObject* built = m_Tool.CreatWidget(root, m_pParent.get(), &tool);
    EXPECT_EQ(built, substitute);
    // One question for the refused root and one for the child below it; the substitute itself is
    // not asked about.
    EXPECT_EQ(tool.m_Asked, 2);
    const auto asked = m_pParent->EventsOf(kReqSubstitute);
    ASSERT_EQ(asked.size(), 1u);
    // The request carries the address of the caller's own description, not of a copy.
    EXPECT_EQ(asked[0].lParam, AsLParam(&root));
    // The substitute is treated as the built widget: editable, given the
    // description and its children.
    EXPECT_TRUE(substitute->IsEditable());
    EXPECT_STREQ(substitute->GetCaption(), "in place");
    const std::vector<BuildTestWidget*> below = BuiltChildren(substitute);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_STREQ(below[0]->GetCaption(), "below");
    // Only the child came from a creator.
    EXPECT_EQ(m_Made, 1);
    // The short-lived asker is gone again.
    EXPECT_EQ(BuiltChildren(m_pParent.get()).size(), 1u);
}

TEST_F(WidgetBuildToolTest, SubstituteAndPlaceholderRequestsReachTheParentWithTheDescription)
{
    auto* placeholder = new BuildTestWidget(m_pParent.get(), 0, 0, 0, 30, 30, "Place", false);
    m_pParent->m_Answers[kReqPlaceholder] = AsLParam(placeholder);
    UWidgetInfoPreprocessToolBase tool;
    const UNewWidgetInfo info = BuildDesc("BuildBox", 0, 0, 10, 10);
    // Accepting a description sends no request to the parent, which is why only two events are
    // expected below.
    EXPECT_TRUE(tool.CanCreatWidget(info, m_pParent.get()));
    EXPECT_EQ(tool.CreatPlacehoderWidget(info, m_pParent.get()), placeholder);
    // Unanswered, the substitute request yields no widget.
    m_pParent->m_PassOn = false;
    EXPECT_EQ(tool.CreatSubstituteWidget(info, m_pParent.get()), nullptr);
    ASSERT_EQ(m_pParent->m_Events.size(), 2u);
    EXPECT_EQ(m_pParent->m_Events[0].id, kReqPlaceholder);
    EXPECT_EQ(m_pParent->m_Events[1].id, kReqSubstitute);
    for (const auto& e : m_pParent->m_Events)
        EXPECT_EQ(e.lParam, AsLParam(&info));
    // Only the placeholder made above is left under the parent, so neither request leaves a helper
    // widget behind.
    EXPECT_EQ(BuiltChildren(m_pParent.get()).size(), 1u);
}

TEST_F(WidgetBuildToolTest, TheEditablePanelFormBuildsOnlyItsOwnType)
{
    ScopedBuildCreators panel;
    // Registered without a counter, so m_Made stays at 0 whatever this type builds.
    panel.Add("UEditablePanelCtrl");
    ScopedAssertRecorder asserts;
    // Another type is refused before any creator runs: one report, a null result and nothing made.
    EXPECT_EQ(m_Tool.CreatEditablePanelCtrl(BuildDesc("BuildBox", 0, 0, 5, 5), m_pParent.get(), nullptr), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "widget_info.GetWidgetType() == \"UEditablePanelCtrl\"");
    EXPECT_EQ(m_Made, 0);
    EXPECT_NE(m_Tool.CreatEditablePanelCtrl(BuildDesc("UEditablePanelCtrl", 0, 0, 5, 5), m_pParent.get(), nullptr),
              nullptr);
    // The touch pad form has no such limit on the type: it builds a BuildBox, and the report count
    // below stays at one.
    EXPECT_NE(m_Tool.CreatEditableTouchPadPagesPanel(BuildDesc("BuildBox", 0, 0, 5, 5), m_pParent.get(), nullptr),
              nullptr);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(WidgetBuildToolTest, TheProcessWideBuildToolIsMadeOnceUntilReleased)
{
    UWidgetBuildTool* tool = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(UWidgetBuildAndEditToolkit::GetWidgetBuildTool(), tool);
    // The shared tool finds the types of this fixture because creators are registered in the one
    // shared factory.
    EXPECT_NE(tool->CreatWidget(BuildDesc("BuildBox", 0, 0, 5, 5), m_pParent.get(), nullptr), nullptr);
}

namespace
{
// A random description tree of n nodes whose every property the test
// widgets write back: the type and position, a caption, a user text and
// free keys in the order widgets gather them.
UNewWidgetInfo RandomTree(std::mt19937& rng, int nodes)
{
    std::vector<UNewWidgetInfo*> all;
    // Positions may be negative and sizes may be zero, so the round trip covers both; all values
    // fit a short.
    std::uniform_int_distribution<int> coord(-50, 400);
    std::uniform_int_distribution<int> size(0, 300);
    // Four equal outcomes: a caption in three of four nodes, a user text in one of four, and zero
    // to three free keys.
    std::uniform_int_distribution<int> coin(0, 3);
    auto make = [&](int serial) {
        std::vector<std::pair<std::string, std::string>> pairs;
        if (coin(rng) != 0)
            pairs.emplace_back("caption", "node " + std::to_string(serial));
        if (coin(rng) == 0)
            pairs.emplace_back("user_data_str", "user" + std::to_string(serial));
        const int extra = coin(rng);
        for (int k = 0; k < extra; ++k)
            pairs.emplace_back("key" + std::to_string(k), std::to_string(rng() % 1000));
        // The compiler chooses the order in which these four arguments are drawn, so one seed may
        // give different trees on different platforms. The test compares a tree only with its own
        // round trip, so it does not rely on that order.
        return BuildDesc(serial % 3 == 0 ? "BuildBox" : "BuildLeaf", coord(rng), coord(rng), size(rng), size(rng),
                         pairs);
    };
    UNewWidgetInfo root = make(0);
    // Children are added by index path, since vectors move as they grow.
    std::vector<std::vector<size_t>> paths{{}};
    for (int serial = 1; serial < nodes; ++serial)
    {
        // Any node made so far can become the parent, so the tree grows both wide and deep.
        const std::vector<size_t> path = paths[rng() % paths.size()];
        UNewWidgetInfo* at = &root;
        for (size_t step : path)
            at = &at->m_children[step];
        at->m_children.push_back(make(serial));
        std::vector<size_t> child = path;
        // The new node was just appended, so its index is the last one in its parent's list.
        child.push_back(at->m_children.size() - 1);
        paths.push_back(child);
    }
    (void)all;
    return root;
}
} // namespace

TEST_F(WidgetBuildToolTest, GatheringABuiltRandomTreeGivesBackItsDescription)
{
    ScopedBuildCreators leaf;
    leaf.Add("BuildLeaf");
    for (unsigned seed : {1u, 7u, 2026u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const UNewWidgetInfo tree = RandomTree(rng, 200);
        // A fresh parent for each seed, so that gathering finds exactly one tree.
        auto holder = std::make_unique<RecordingParentWidget>();
        ASSERT_NE(m_Tool.CreatWidget(tree, holder.get(), nullptr), nullptr);
        UNewWidgetInfo gathered;
        // Gathers from the parent, so the root is described like any other child, as the only
        // entry in the list.
        UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(gathered, holder.get());
        ASSERT_EQ(gathered.m_children.size(), 1u);
        std::vector<std::string> expected;
        std::vector<std::string> actual;
        // Both trees become text lines, so a mismatch shows the node. Properties are compared in
        // order as well as by value.
        DescribeTree(tree, expected);
        DescribeTree(gathered.m_children[0], actual);
        ASSERT_EQ(actual.size(), 200u);
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(WidgetBuildToolTest, FuzzInputsBuildExactlyTheirBuildableDescriptions)
{
    ScopedAssertRecorder quiet;
    // A tree with good, bad and unknown children, nested.
    const std::string crafted = "P 1 2 30 40\nS caption=a\nC\nP 1 2\nC\nG type=Nothing\nP 0 0 5 5\nC\n"
                                "P 3 3 3 3\nC\nP 9 9 99999 9\nC\nP 4 4 4 4\n";
    // Built: the three containers the nesting makes and the three children
    // with a readable position of a view's size and no foreign type.
    EXPECT_EQ(widgetinfo_fuzz::CheckBuildInput(reinterpret_cast<const std::uint8_t*>(crafted.data()), crafted.size()),
              6u);
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("WidgetInfoFuzz")});
    // Makes a missing or empty corpus folder fail, since the loop would otherwise pass without
    // checking anything.
    EXPECT_GE(files.size(), 8u);
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        const std::string data = ReadWholeFile(file);
        // The expected number of widgets is not known for these files, so the returned count is
        // not compared. The length is passed along, so zero bytes in a file do not cut it short.
        widgetinfo_fuzz::CheckBuildInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
}
