// The IMT curve interface: which graphs each layout type makes and in
// which slots, the empty graph of a side without data, the tables with
// and without preview, the selector boxes and their captions, the op
// choice, the caption of a qualifier choice, and the automatic IMT graphs
// by the number of stored side texts (also without a layout function).

#include "TrendFixture.h"

#include "UIMTCurveInterfaceForApp.h"
#include "UIMTGraphDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

// Values stored under these two ids belong to op 113268, the first of the four ops, so an
// interface opened on them starts with that op as the current one.
constexpr int32_t kIMTCurveMean = 9903;
constexpr int32_t kIMTCurveMax = 9901;

// The three numbers go in as side (1 left, 2 right), wall (1 Near, 2 Far) and angle. Stored and
// requested values meet through this text, so the tests build it in one place.
std::string CurveIMTText(int n_loc, int n_wall, int n_angle)
{
    return Qualifier({{QUAL_LOC, n_loc}, {QUAL_WALL, n_wall}, {QUAL_ANGLE, n_angle}});
}

struct IMTItems : OwnedItems<IMT_CURVE_ITEM_INFO>
{
    // Gives the slot ids in the order in which the graphs were added, so a comparison checks the
    // order as well as the choice of slots.
    std::vector<int32_t> Slots() const
    {
        std::vector<int32_t> vec_slots;
        for (const IMT_CURVE_ITEM_INFO* p_item : vec)
            vec_slots.push_back(p_item->id);
        return vec_slots;
    }
};

// The slot number moves the x position alone: slot 0 starts at 10, slot 1 at 510 and slot 2 at
// 1010, which leaves a gap of 20 beside a width of 480.
void CurveLayout(int n_slot, TREND_LAYOUT_STYLE* p_style)
{
    p_style->itemPos = UPoint(static_cast<int16_t>(10 + n_slot * 500), 20);
    p_style->itemWidth = 480;
    p_style->itemHeight = 360;
    p_style->plotTopLeft = UPoint(60, 70);
    p_style->plotBottomRight = UPoint(460, 330);
    p_style->originOffset = UPoint(4, 6);
    // Box 0 selects the side and box 1 the wall. Box 2, the angle, is left as it arrives; the
    // first test relies on that when it expects a width of 0.
    p_style->boxRects[0] = {UPoint(5, 5), 0, 80, 24};
    p_style->boxRects[1] = {UPoint(95, 5), 0, 80, 24};
}

class IMTCurveInterfaceTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        // The birthday is packed with the year above bit 16, the month in the next byte and the
        // day in the lowest one. It is set after the base SetUp and followed by RemakeLive, the
        // same pair of steps that takes the birthday away in a later test. Without a birthday the
        // interface makes no graphs.
        m_info.m_nBirthday = 1970 * 65536 + 5 * 256 + 15;
        RemakeLive();
    }
};

TEST_F(IMTCurveInterfaceTest, ALeftSideOnlyGivesLayoutOneAnEmptyRightGraphOfBothSides)
{
    reportmgr_test::ReportNlsTable nls({{"Right", "R"}, {"Left", "L"}});
    // The text is a left one (side 1), while slot 0 shows the right side. The graph is still made,
    // so that the user can switch to the side that has data.
    History(2, UDate(2020, 1, 1), {{kIMTCurveMean, CurveIMTText(1, 2, 3), 0, 3002, 0.7f}});
    UIMTCurveInterfaceForApp curves(Open());
    curves.SetLayoutFunction(CurveLayout);
    IMTItems items;
    curves.GetIMTCurveInfo(items.vec, 1);
    ASSERT_EQ(items.Slots(), std::vector<int32_t>{0});
    const IMT_CURVE_ITEM_INFO& item = *items.vec[0];
    EXPECT_TRUE(item.elements.empty());
    EXPECT_TRUE(item.tableRows.empty());
    EXPECT_TRUE(item.tagTitles.empty());
    // An ASSERT, because at() throws on a missing key and would hide the real failure.
    ASSERT_EQ(item.selectors.count(0), 1U);
    // The caption of the box names the side shown, here right, while the options below list left
    // first.
    EXPECT_EQ(item.selectors.at(0).caption, "R");
    ASSERT_EQ(item.selectors.at(0).options.size(), 2U);
    EXPECT_EQ(item.selectors.at(0).options[0].caption, "L");
    // The box keeps its x of 5 although the graph itself starts at 10, so box positions are passed
    // on without adding itemPos.
    EXPECT_EQ(item.selectors.at(0).x, 5);
    EXPECT_EQ(item.selectors.at(0).width, 80);
    EXPECT_TRUE(item.selectors.at(0).flag);
    // The angle box has no rectangle in the layout: a zero one.
    EXPECT_EQ(item.selectors.at(2).width, 0);
    // The rectangle and the title box.
    EXPECT_EQ(item.x, 10);
    EXPECT_EQ(item.width, 480);
    // None of the four title numbers is set in CurveLayout; the interface works them out.
    EXPECT_EQ(item.titleLeft, 200);
    EXPECT_EQ(item.titleTop, 32);
    EXPECT_EQ(item.titleRight, 400);
    EXPECT_EQ(item.titleBottom, 67);
}

TEST_F(IMTCurveInterfaceTest, LayoutTypesChooseTheSlotsAndTablesFollowPreview)
{
    // Right: Far wall at angles 2 and 5 (two texts); left: one text.
    History(2, UDate(2020, 1, 1),
            {{kIMTCurveMean, CurveIMTText(2, 2, 2), 0, 3002, 0.7f},
             {kIMTCurveMean, CurveIMTText(2, 1, 5), 0, 3002, 0.6f},
             {kIMTCurveMax, CurveIMTText(1, 2, 3), 0, 3002, 0.9f}});
    // The second exam repeats the two right texts and has no left one, so a right graph has two
    // exams and the left graph one.
    History(3, UDate(2022, 1, 1),
            {{kIMTCurveMean, CurveIMTText(2, 2, 2), 0, 3002, 0.75f},
             {kIMTCurveMean, CurveIMTText(2, 1, 5), 0, 3002, 0.65f}});
    // The tables flag is compared for each graph made, so it has no effect in a case with no
    // slots, such as layout 3.
    struct Case
    {
        int layout;
        bool preview;
        std::vector<int32_t> slots;
        bool tables;
    };
    // Layout 4 stands here twice because its tables depend on preview, while layouts 1 and 2 have
    // tables without it. Slot 1 is the left side's; slots 0 and 2 both belong to the right side,
    // which has two texts.
    const Case cases[] = {{1, false, {0}, true},          {2, false, {0, 1}, true}, {4, false, {0, 1, 2}, false},
                          {4, true, {0, 1, 2}, true},      {3, false, {}, false}};
    for (const Case& c : cases)
    {
        // A new interface for each case keeps the wall and angle picked for one layout from
        // reaching the next. The layout function and the preview state are set before the graphs
        // are asked for.
        UIMTCurveInterfaceForApp curves(Open());
        curves.SetLayoutFunction(CurveLayout);
        curves.SetPreviewState(c.preview);
        IMTItems items;
        curves.GetIMTCurveInfo(items.vec, c.layout);
        EXPECT_EQ(items.Slots(), c.slots) << c.layout << c.preview;
        for (const IMT_CURVE_ITEM_INFO* p_item : items.vec)
            EXPECT_EQ(!p_item->tableRows.empty(), c.tables) << c.layout << c.preview << p_item->id;
        // The size check is needed because the slot comparison above is an EXPECT and lets the
        // test run on after a failure, when index 2 might not exist.
        if (c.layout != 4 || items.vec.size() < 3)
            continue;
        // Slot 0: the right side's largest wall (Far, 2 exams of angle 2);
        // slot 2: its smallest wall (Near) at the only angle there.
        EXPECT_EQ(items.vec[0]->selectors.at(1).selectedIndex, 1);
        // The index counts in the options sorted by wall value: Near (1) is at 0 and Far (2) at 1.
        EXPECT_EQ(items.vec[2]->selectors.at(1).selectedIndex, 0);
        // All three titles are listed although the right side has stored means alone.
        EXPECT_EQ(items.vec[2]->tagTitles, "Max;Min;Mean");
        if (c.preview)
        {
            // One header row plus the exams of 2020 and 2022, which both have the text of side 2,
            // wall 2, angle 2.
            ASSERT_EQ(items.vec[0]->tableRows.size(), 3U);
            EXPECT_EQ(items.vec[0]->tableRows[0].headerFlag, 1);
            EXPECT_EQ(items.vec[0]->tableRows[0].cells,
                      (std::vector<std::string>{"Exam Date", "Max IMT", "Min IMT", "Mean IMT", "SD"}));
            // A value the exam lacks becomes an empty cell and not a zero; 0.7 is written with two
            // decimals.
            EXPECT_EQ(items.vec[0]->tableRows[1].cells,
                      (std::vector<std::string>{"20200101", "", "", "0.70", ""}));
        }
    }
}

TEST_F(IMTCurveInterfaceTest, NothingWithoutABirthdayOrAManager)
{
    History(2, UDate(2020, 1, 1), {{kIMTCurveMean, CurveIMTText(2, 2, 2), 0, 3002, 0.7f}});
    // The value -1 stands for a missing birthday. RemakeLive has to follow before Open, as in
    // SetUp.
    m_info.m_nBirthday = -1;
    RemakeLive();
    UIMTCurveInterfaceForApp without_birthday(Open());
    EXPECT_FALSE(without_birthday.IsSupportIMTCurvePrint());
    IMTItems items;
    without_birthday.GetIMTCurveInfo(items.vec, 2);
    without_birthday.GetIMTPrintCurveInfo(0, 113268, 2, 2, 2, items.vec, 2);
    EXPECT_TRUE(items.vec.empty());
    // With a null manager the calls must return without touching the list, and the queries fall
    // back to plain answers.
    UIMTCurveInterfaceForApp without_manager(nullptr);
    without_manager.GetIMTCurveInfo(items.vec, 2);
    without_manager.GetRIMTCurveInfo(items.vec);
    without_manager.GetXHTMLSnippet(items.vec, {0, 1, 0}, {2, 2, 2}, 2, "", "", "");
    EXPECT_TRUE(items.vec.empty());
    EXPECT_TRUE(without_manager.GetIMTOpIdVector().empty());
    EXPECT_FALSE(without_manager.IsOpDataEmpty(0));
    // The op part stays empty without a manager, although 113268 is a known op, while side and
    // wall still get their untranslated words.
    EXPECT_EQ(without_manager.GetCaptionByQualifer(113268, 1, 1, 1), "_Left_Near_");
}

// The name reads the other way round: true when the op has results.
TEST_F(IMTCurveInterfaceTest, OpDataAndThePrintGraphOfAChosenOp)
{
    // The id 9913 is the mean of op 113269, the one at index 1. That makes index 0 the op without
    // results and index 1 the op with them.
    History(2, UDate(2020, 1, 1), {{9913, CurveIMTText(2, 2, 2), 0, 3002, 0.7f}});
    UIMTCurveInterfaceForApp curves(Open());
    EXPECT_EQ(curves.GetIMTOpIdVector(), (std::vector<int>{113268, 113269, 113270, 113271}));
    EXPECT_FALSE(curves.IsOpDataEmpty(0));
    EXPECT_TRUE(curves.IsOpDataEmpty(1));
    EXPECT_EQ(curves.GetProvider()->GetMeanId(), 9913);
    IMTItems items;
    // The first argument becomes the slot id of the graph. The second call asks for the left side,
    // which has no exams: it adds nothing and leaves the graph of the first call in the list.
    curves.GetIMTPrintCurveInfo(3, 113269, 2, 2, 2, items.vec, 2);
    curves.GetIMTPrintCurveInfo(4, 113269, 1, 2, 2, items.vec, 2);
    ASSERT_EQ(items.Slots(), std::vector<int32_t>{3});
    EXPECT_EQ(items.vec[0]->elements.count(2), 0U);
    ASSERT_EQ(items.vec[0]->elements.count(0), 1U);
    // A single exam is drawn as a scatter point; the selector test below has two exams and gets a
    // trend point.
    EXPECT_EQ(items.vec[0]->elements.at(0).kind, "scatter point");
    EXPECT_EQ(items.vec[0]->elements.at(0).series, 2);
    // The display op by index: the CCA op has no data.
    curves.SetIMTDisOpID(0);
    // A new list, so that the graph made above cannot be taken for a result of the op at index 0.
    IMTItems none;
    curves.GetIMTCurveInfo(none.vec, 2);
    EXPECT_TRUE(none.vec.empty());
}

TEST_F(IMTCurveInterfaceTest, ASelectorChangeRebuildsTheSlotWithItsTexts)
{
    History(2, UDate(2020, 1, 1),
            {{kIMTCurveMean, CurveIMTText(2, 2, 2), 0, 3002, 0.7f}, {kIMTCurveMean, CurveIMTText(2, 1, 5), 0, 3002, 0.5f}});
    History(3, UDate(2021, 1, 1), {{kIMTCurveMean, CurveIMTText(2, 1, 5), 0, 3002, 0.55f}});
    UIMTCurveInterfaceForApp curves(Open());
    curves.SetLayoutFunction(CurveLayout);
    IMTItems first;
    curves.GetIMTCurveInfo(first.vec, 2);
    // Layout 2 has room for both sides, but with right texts alone just slot 0 is made.
    ASSERT_EQ(first.Slots(), std::vector<int32_t>{0});
    // The user picks the Near wall in box 1 of slot 0: its smallest angle
    // follows.
    IMTItems items;
    // The first list starts with the slot and the box that changed; the second is the choice of
    // side, wall and angle. Angle 7 is not stored: after a change of wall the angle is picked
    // anew, and 5 is the one that Near has.
    curves.GetXHTMLSnippet(items.vec, {0, 1, 9}, {2, 1, 7}, 2, "Side", "Wall", "Near");
    ASSERT_EQ(items.Slots(), std::vector<int32_t>{0});
    EXPECT_EQ(curves.GetProvider()->GetWall(), 1);
    EXPECT_EQ(curves.GetProvider()->GetAngle(), 5);
    const IMT_CURVE_ITEM_INFO& item = *items.vec[0];
    EXPECT_EQ(item.selectors.at(0).caption, "Side");
    EXPECT_EQ(item.selectors.at(1).caption, "Wall");
    EXPECT_EQ(item.selectors.at(1).selectedText, "Near");
    // The selected text goes to the box that changed, box 1, and the side box stays without one.
    EXPECT_TRUE(item.selectors.at(0).selectedText.empty());
    ASSERT_EQ(item.elements.count(0), 1U);
    EXPECT_EQ(item.elements.at(0).kind, "trend point");
    // The header and the exams of 2020 and 2021, which both have Near at angle 5.
    EXPECT_EQ(item.tableRows.size(), 3U);
    // A choice without exams gives nothing.
    IMTItems none;
    // This time box 2 changed, and wall 3 with angle 3 matches no stored text.
    curves.GetXHTMLSnippet(none.vec, {0, 2, 0}, {2, 3, 3}, 2, "", "", "");
    EXPECT_TRUE(none.vec.empty());
}

TEST_F(IMTCurveInterfaceTest, CaptionOfAQualifierChoice)
{
    reportmgr_test::ReportNlsTable nls({{"Left", "L"}, {"Right", "R"}, {"Far#2", "F"}, {"Near", "N"}});
    UIMTCurveInterfaceForApp curves(Open());
    // The caption is made of op, side and wall, each followed by an underscore. The angle, here 7,
    // leaves no trace in it.
    EXPECT_EQ(curves.GetCaptionByQualifer(113269, 1, 2, 7), "Bulb_IMT_L_F_");
    EXPECT_EQ(curves.GetCaptionByQualifer(113271, 2, 1, 0), "ECA_IMT_R_N_");
    // An unknown op leaves its part empty, and the unknown side 3 and wall 3 come out as right and
    // Near.
    EXPECT_EQ(curves.GetCaptionByQualifer(42, 3, 3, 0), "_R_N_");
}

TEST_F(IMTCurveInterfaceTest, CopiesShareTheProvider)
{
    // Held by pointer so that the original can be destroyed while the copy lives on; the copy must
    // still reach the shared provider afterwards.
    auto p_curves = std::make_unique<UIMTCurveInterfaceForApp>(Open());
    UIMTCurveInterfaceForApp copy(*p_curves);
    EXPECT_EQ(copy.GetProvider(), p_curves->GetProvider());
    p_curves.reset();
    EXPECT_EQ(copy.GetIMTOpIdVector().size(), 4U);
}

// One, two and three stored side texts of the automatic IMT mean.
TEST_F(IMTCurveInterfaceTest, AutomaticGraphsBySideTexts)
{
    reportmgr_test::ReportNlsTable nls({{"Left", "L"}, {"Right", "R"}});
    // In sides, 1 is left, 2 is right and 0 is a value stored without any qualifier. The other
    // three lists describe the graphs expected, in matching order.
    struct Case
    {
        std::vector<int> sides;
        std::vector<int32_t> slots;
        std::vector<int32_t> locations;
        std::vector<std::string> captions;
    };
    // With one or two side texts each side gets its own graph, right in slot 0 and left in slot 1.
    // The third text changes the result to a single graph in slot 0 with location -1 and no
    // caption.
    const Case cases[] = {{{1}, {1}, {1}, {"L"}},
                          {{2}, {0}, {2}, {"R"}},
                          {{1, 2}, {0, 1}, {2, 1}, {"R", "L"}},
                          {{1, 2, 0}, {0}, {-1}, {""}}};
    for (const Case& c : cases)
    {
        // Each case starts with an empty accessor; otherwise the side texts of earlier cases would
        // add up and change the number of graphs.
        m_pReports = std::make_unique<FileReportAccessor>();
        // The registry is given a bare pointer, so the new accessor is registered before the
        // interface is opened on it.
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReports.get());
        std::vector<Stored> vec_values;
        for (int n_side : c.sides)
            vec_values.push_back({Id("B.GEN.QIMT.Mean"), n_side == 0 ? Qualifier({}) : SideText(n_side), 0, 3002, 0.6f});
        History(2, UDate(2021, 1, 1), vec_values);
        UIMTCurveInterfaceForApp curves(Open());
        // No layout function: the all-zero layout, nothing thrown.
        IMTItems items;
        EXPECT_NO_THROW(curves.GetRIMTCurveInfo(items.vec));
        EXPECT_EQ(items.Slots(), c.slots);
        std::vector<int32_t> vec_locations;
        std::vector<std::string> vec_captions;
        for (const IMT_CURVE_ITEM_INFO* p_item : items.vec)
        {
            vec_locations.push_back(p_item->location);
            vec_captions.push_back(p_item->caption);
            EXPECT_EQ(p_item->tagTitles, "Mean");
            // An ASSERT, since the next check reads row 0.
            ASSERT_FALSE(p_item->tableRows.empty());
            EXPECT_EQ(p_item->tableRows[0].cells, (std::vector<std::string>{"Exam Date", "RIMT Mean", "SD", "ROI W"}));
            // The side box exists but has no options: an automatic graph offers nothing to choose.
            EXPECT_EQ(p_item->selectors.at(0).options.size(), 0U);
        }
        EXPECT_EQ(vec_locations, c.locations);
        EXPECT_EQ(vec_captions, c.captions);
    }
}
} // namespace
