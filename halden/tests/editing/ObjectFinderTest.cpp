// The search for editable touch-panel controls in a widget tree (topmost
// first, by button id or point) and the queries over widget descriptions.

#include "UCmdTouchPadButton.h"
#include "UCycleLightingTouchPadButton.h"
#include "UGraphicObjectFinder.h"
#include "ULabel.h"
#include "UWidgetInfoCommonTool.h"
#include "UWidgetInfoOpCommonStratgy.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A command button that notes being put into edit mode.
class EditCountingButton : public UCmdTouchPadButton
{
public:
    EditCountingButton(UObject* parent, short x, short y, short w, short h, const char* id)
        : UCmdTouchPadButton(parent, 0, x, y, w, h)
    {
        SetButtonId(id);
    }
    void EnterEditMode() override { ++entered; }

    int entered = 0;
};

class ObjectFinderTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        touchtest::TouchPadScene::SetUp();
        root = std::make_unique<UWidget>(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
    }
    void TearDown() override
    {
        root.reset();
        touchtest::TouchPadScene::TearDown();
    }

    // The point in the coordinates of the controls' cover regions.
    UPoint At(UGraphObject* object, int dx, int dy) const
    {
        const URect& box = object->GetCoverRegion().GetBoundRect();
        return UPoint(static_cast<short>(box.Left() + dx), static_cast<short>(box.Top() + dy));
    }

    std::unique_ptr<UWidget> root;
};

UNewWidgetInfo TypedInfo(const char* name)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(name);
    return info;
}

std::string InfoType(const UNewWidgetInfo* info)
{
    return info == nullptr ? std::string("<none>") : std::string(info->GetWidgetType().CStr());
}

std::string InfoTypes(const std::vector<UNewWidgetInfo>& infos)
{
    std::string names;
    for (const UNewWidgetInfo& info : infos)
        names += (names.empty() ? "" : ",") + InfoType(&info);
    return names;
}
} // namespace

TEST_F(ObjectFinderTest, TopmostOfOverlappingControlsAndTheOtherWhenSkipped)
{
    auto* lower = new EditCountingButton(root.get(), 10, 10, 60, 40, "lower");
    auto* upper = new EditCountingButton(root.get(), 30, 20, 60, 40, "upper");
    root->Show();
    const UPoint both = At(upper, 5, 5);
    EXPECT_EQ(UGraphicObjectFinder::RFindByPoint(root.get(), nullptr, both), upper);
    EXPECT_EQ(UGraphicObjectFinder::RFindByPoint(root.get(), upper, both), lower);
    // Only the lower one lies under its own top-left corner.
    EXPECT_EQ(UGraphicObjectFinder::RFindByPoint(root.get(), nullptr, At(lower, 0, 0)), lower);
    EXPECT_EQ(UGraphicObjectFinder::RFindById(root.get(), UString("lower")), lower);
    EXPECT_EQ(UGraphicObjectFinder::RFindById(root.get(), UString("upper")), upper);
    EXPECT_EQ(UGraphicObjectFinder::RFindById(root.get(), UString("neither")), nullptr);
}

TEST_F(ObjectFinderTest, RightAndBottomEdgesAreOutside)
{
    auto* button = new EditCountingButton(root.get(), 10, 10, 60, 40, "b");
    root->Show();
    const URect& box = button->GetCoverRegion().GetBoundRect();
    ASSERT_EQ(box.Right() - box.Left(), 60);
    ASSERT_EQ(box.Bottom() - box.Top(), 40);
    struct Case
    {
        int dx, dy;
        bool inside;
    };
    const Case cases[] = {{0, 0, true}, {59, 39, true}, {60, 0, false}, {0, 40, false}, {-1, 5, false}};
    for (const Case& c : cases)
    {
        UGraphObject* found = UGraphicObjectFinder::RFindByPoint(root.get(), nullptr, At(button, c.dx, c.dy));
        EXPECT_EQ(found == button, c.inside) << c.dx << "," << c.dy;
    }
}

TEST_F(ObjectFinderTest, ANonControlIsNeverAResult)
{
    auto* button = new EditCountingButton(root.get(), 10, 10, 60, 40, "same");
    auto* label = new ULabel(root.get(), 0, 10, 10, 60, 40);
    root->Show();
    // The label lies on top of the button at every point.
    EXPECT_EQ(UGraphicObjectFinder::RFindByPoint(root.get(), nullptr, At(label, 5, 5)), button);
    EXPECT_EQ(UGraphicObjectFinder::RFindById(root.get(), UString("same")), button);
    EXPECT_FALSE(UGraphicObjectFinder::IsGraphObjNeedFind(label));
    // The root is not a result even when it is a control itself.
    auto* lone = new EditCountingButton(root.get(), 100, 60, 40, 30, "lone");
    EXPECT_EQ(UGraphicObjectFinder::RFindById(lone, UString("lone")), nullptr);
}

TEST_F(ObjectFinderTest, EveryControlOfTheSubtreeEntersEditMode)
{
    auto* first = new EditCountingButton(root.get(), 0, 0, 20, 20, "a");
    auto* inner = new UWidget(root.get(), 0, 30, 0, 80, 60);
    auto* nested = new EditCountingButton(inner, 0, 0, 20, 20, "b");
    new ULabel(root.get(), 0, 0, 40, 20, 20);
    UGraphicObjectFinder::SetChildrenEnterEditMode(root.get());
    EXPECT_EQ(first->entered, 1);
    EXPECT_EQ(nested->entered, 1);
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UGraphicObjectFinder::IsGraphObjNeedFind(nullptr));
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "graph_obj");
}

TEST(WidgetInfoToolTest, FilterKeepsListOrder)
{
    UWidgetInfoCommonTool tool;
    UWidgetInfoOpSingleData data{{TypedInfo("a"), TypedInfo("bb"), TypedInfo("c"), TypedInfo("dd")},
                                 [](UNewWidgetInfo* info) { return InfoType(info).size() == 2; }};
    EXPECT_TRUE(tool.ExecuteStratgy(&data).empty());
    tool.SetWidgetInfoStratgy(new UWidgetInfoOpCommonStratgy);
    EXPECT_EQ(InfoTypes(tool.ExecuteStratgy(&data)), "bb,dd");

    ScopedAssertRecorder asserts;
    data.mFunc = nullptr;
    EXPECT_TRUE(tool.ExecuteStratgy(&data).empty());
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "data != NULL && data->mFunc != NULL");
}

TEST(WidgetInfoToolTest, SubtractionWithEmptyLists)
{
    UWidgetInfoCommonTool tool;
    tool.SetWidgetInfoStratgy(new UWidgetInfoOpCommonStratgy);
    const auto same = [](UNewWidgetInfo* a, UNewWidgetInfo* b) { return InfoType(a) == InfoType(b); };
    struct Case
    {
        std::vector<const char*> first;
        std::vector<const char*> second;
        const char* rest;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {}, "a,b,c"},
        {{}, {"a"}, ""},
        {{"a", "b", "c", "b"}, {"b", "x"}, "a,c"},
        {{"a"}, {"a"}, ""},
    };
    for (const Case& c : cases)
    {
        UWidgetInfoOpData data;
        for (const char* n : c.first)
            data.m_vWidgetInfo.push_back(TypedInfo(n));
        for (const char* n : c.second)
            data.m_vOtherWidgetInfo.push_back(TypedInfo(n));
        data.mFunc = same;
        EXPECT_EQ(InfoTypes(tool.ExecuteStratgy(&data)), c.rest);
    }
}

TEST(WidgetInfoToolTest, TreeSearchReportsTheLastMatchAndItsOwnParent)
{
    UNewWidgetInfo root = TypedInfo("root");
    UNewWidgetInfo left = TypedInfo("left");
    left.m_children.push_back(TypedInfo("leaf"));
    UNewWidgetInfo right = TypedInfo("right");
    right.m_children.push_back(TypedInfo("other"));
    right.m_children.push_back(TypedInfo("leaf"));
    root.m_children.push_back(left);
    root.m_children.push_back(right);

    UWidgetInfoCommonTool tool;
    UWidgetInfoOpTreeData data;
    data.m_pRoot = &root;
    data.mFunc = [](UNewWidgetInfo* a, UNewWidgetInfo*) { return InfoType(a) == "leaf"; };
    {
        ScopedAssertRecorder asserts;
        tool.ExecuteStratgy(&data);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], "mStatgy");
        EXPECT_EQ(data.m_pFound, nullptr);
    }
    tool.SetWidgetInfoStratgy(new UWidgetInfoOpCommonStratgy);
    tool.ExecuteStratgy(&data);
    EXPECT_EQ(data.m_pFound, &root.m_children[1].m_children[1]);
    EXPECT_EQ(data.m_pFoundParent, &root.m_children[1]);

    // A match at the root keeps the parent the caller gave; its children
    // are not searched.
    UNewWidgetInfo given = TypedInfo("given");
    data.mFunc = [](UNewWidgetInfo* a, UNewWidgetInfo*) { return InfoType(a) != "x"; };
    data.m_pFound = nullptr;
    data.m_pFoundParent = &given;
    tool.ExecuteStratgy(&data);
    EXPECT_EQ(data.m_pFound, &root);
    EXPECT_EQ(data.m_pFoundParent, &given);

    data.mFunc = [](UNewWidgetInfo*, UNewWidgetInfo*) { return false; };
    data.m_pFound = nullptr;
    tool.ExecuteStratgy(&data);
    EXPECT_EQ(data.m_pFound, nullptr);
    EXPECT_EQ(data.m_pFoundParent, nullptr);
}

TEST(WidgetInfoToolTest, CopiesShareTheStrategyAndFreeItOnce)
{
    struct Counting : UWidgetInfoOpCommonStratgy
    {
        explicit Counting(int* deaths) : m_pDeaths(deaths) {}
        ~Counting() override { ++*m_pDeaths; }
        int* m_pDeaths;
    };
    int deaths = 0;
    {
        auto first = std::make_unique<UWidgetInfoCommonTool>();
        auto* strategy = new Counting(&deaths);
        first->SetWidgetInfoStratgy(strategy);
        first->SetWidgetInfoStratgy(strategy);
        UWidgetInfoCommonTool copy(*first);
        EXPECT_EQ(copy.GetWidgetInfoStratgy(), strategy);
        first.reset();
        EXPECT_EQ(deaths, 0);
        UWidgetInfoOpSingleData data{{TypedInfo("a")}, [](UNewWidgetInfo*) { return true; }};
        EXPECT_EQ(InfoTypes(copy.ExecuteStratgy(&data)), "a");
        copy.SetWidgetInfoStratgy(new Counting(&deaths));
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}
