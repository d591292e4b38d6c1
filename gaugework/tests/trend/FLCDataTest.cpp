// The automatic follicle curves: one curve per follicle position and item
// over the cycle window, day means of values brought to the unit's
// decimals, no point for a place only another item filled; the palette;
// and the follicle handler: the side and item choice, colours, legend,
// buttons, the report items of a side, and what it does without an LMP, a
// provider or a record.

#include "TrendFixture.h"

#include "ScopedAssertRecorder.h"
#include "UFLCDataHandler.h"
#include "UFLCGraphDataProvider.h"
#include "UMeasReportData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

// Day zero for the exams below, whose dates are offsets from it. The fixture's open exam,
// 2024-03-20, is day 19 and so inside the cycle window, which is why values stored with Live show
// up in the curves.
const UDate kFollicleLmp(2024, 3, 1);

// Builds the qualifier text under which a follicle value is stored and looked up. Positions count
// from 0 here and map to property 31 + n, so position 4 becomes 35; the curve captions count from
// 1.
std::string FollicleAt(int n_side, int n_position)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_POSITION, 32);
    qualifier.SetPositionPropertyQualifier(31 + n_position);
    return qualifier.GetQualifier();
}

// Size is item 131855 in unit 3001 (cm), Volume is item 131856 in unit 6000 (cm3). The provider
// and handler are asked for curves by these same item ids.
Stored Size(int n_side, int n_position, float f_cm) { return {131855, FollicleAt(n_side, n_position), 0, 3001, f_cm}; }
Stored Volume(int n_side, int n_position, float f_cm3) { return {131856, FollicleAt(n_side, n_position), 0, 6000, f_cm3}; }

class FLCDataTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        // The LMP is packed as year, month and day in one integer: 2024-03-01 gives 132644864 +
        // 768 + 1 = 132645633. RemakeLive has to follow each change of m_info, as it does in the
        // tests that set the date to -1.
        m_info.m_nGenLMPDate = kFollicleLmp.Year() * 65536 + kFollicleLmp.Month() * 256 + kFollicleLmp.Day();
        RemakeLive();
    }
    // The current manager is static state shared by all handlers. It is cleared before the base
    // teardown so that a handler in a later test can't pick up this test's manager.
    void TearDown() override
    {
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        TrendFixture::TearDown();
    }
    // For the handler tests: a UFLCDataHandler gets no manager passed in and depends on the static
    // current one, so this runs before the handler is built. Tests of the provider alone pass
    // Open() directly.
    UReportDataManagerV2* OpenCurrent()
    {
        UReportDataManagerV2* p_manager = Open();
        URptDataHandlerBase::SetCurrentReportDataManager(p_manager);
        return p_manager;
    }
};

TEST_F(FLCDataTest, CurvesByPositionDayMeansAndTheCycleWindow)
{
    // Positions 0 and 2 measured, 1 not; two exams on day 5; day 31 left out.
    History(2, kFollicleLmp.AddDays(5), {Size(1, 0, 1.2f), Size(1, 2, 0.8f), Volume(1, 0, 2.346f)});
    // Same day as exam 2, so the two sizes at position 0 merge into one point: (1.2 + 1.4) / 2 =
    // 1.3.
    History(3, kFollicleLmp.AddDays(5), {Size(1, 0, 1.4f)});
    History(4, kFollicleLmp.AddDays(9), {Size(1, 0, 1.7f)});
    // Position 1 is measured only in this exam. If day 31 were let in, index 1 would appear below
    // and curve 0 would get a third point.
    History(5, kFollicleLmp.AddDays(31), {Size(1, 0, 2.5f), Size(1, 1, 2.0f)});
    UFLCGraphDataProvider provider(Open());
    EXPECT_EQ(provider.GetLMP(), kFollicleLmp);
    std::map<int32_t, UFLCCurveData> map_curves;
    provider.GetSideFollicleCurves(1, map_curves);
    ASSERT_EQ(map_curves.size(), 2U);
    const UFLCCurveData& sizes = map_curves.at(131855);
    // The lists run in parallel: curves[i] belongs to indexes[i] and captions[i]. The unmeasured
    // position 1 leaves no gap, so position 2 sits in slot 1 with the caption "3".
    EXPECT_EQ(sizes.indexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(sizes.captions, (std::vector<std::string>{"1", "3"}));
    ASSERT_EQ(sizes.curves[0].size(), 2U);
    // x is the date's Julian day, not the days since the LMP. Exact comparison works because the
    // expected value goes through the same cast to float.
    EXPECT_EQ(sizes.curves[0][0].x, static_cast<float>(kFollicleLmp.AddDays(5).GetJulian()));
    EXPECT_FLOAT_EQ(sizes.curves[0][0].y, 1.3f);
    EXPECT_FLOAT_EQ(sizes.curves[0][1].y, 1.7f);
    // A volume of 2.346 cm3 is drawn with the unit's two decimals. The
    // volume list holds no placeholder points for the sizes of exams 3
    // and 4 (a point at day 0 with the value 0 before).
    const UFLCCurveData& volumes = map_curves.at(131856);
    ASSERT_EQ(volumes.curves.size(), 1U);
    ASSERT_EQ(volumes.curves[0].size(), 1U);
    EXPECT_FLOAT_EQ(volumes.curves[0][0].y, 2.35f);
    EXPECT_EQ(volumes.indexes, std::vector<int32_t>{0});
    std::map<int32_t, UFLCCurveData> map_right;
    provider.GetSideFollicleCurves(2, map_right);
    // A side without values still gets its entry for the item, with no curves in it; at() would
    // throw if the entry were missing.
    EXPECT_TRUE(map_right.at(131855).curves.empty());
}

TEST_F(FLCDataTest, NoLMPNoCurvesAndTheOpenExamWithItsText)
{
    History(2, kFollicleLmp.AddDays(5), {Size(2, 4, 1.2f)});
    ASSERT_TRUE(Live(131855, FollicleAt(2, 4), 1.6f, 3001));
    UFLCGraphDataProvider provider(Open());
    std::vector<UReportHistValue> vec_values;
    provider.GetItemValues(FollicleAt(2, 4), 131855, vec_values);
    ASSERT_EQ(vec_values.size(), 2U);
    // The stored exam comes first and the open one last, recognised by its series index.
    EXPECT_EQ(vec_values[1].m_nSeriesIndex, kOpenSeries);
    EXPECT_FALSE(vec_values[1].m_strText.empty());
    EXPECT_FLOAT_EQ(static_cast<float>(std::stod(vec_values[1].m_strText)), 1.6f);
    m_info.m_nGenLMPDate = -1;
    RemakeLive();
    // A second provider over a newly opened manager is needed to see the changed LMP. Side 2 still
    // holds sizes in exam 2 and in the open exam, so the empty curves below come from the missing
    // date alone.
    UFLCGraphDataProvider without_lmp(Open());
    EXPECT_EQ(without_lmp.GetLMP().GetJulian(), 0);
    std::map<int32_t, UFLCCurveData> map_curves;
    without_lmp.GetSideFollicleCurves(2, map_curves);
    EXPECT_TRUE(map_curves.at(131855).curves.empty());
}

TEST_F(FLCDataTest, WithoutReportAccessorOnlyTheOpenExam)
{
    History(2, kFollicleLmp.AddDays(5), {Size(1, 1, 1.2f)});
    ASSERT_TRUE(Live(131855, FollicleAt(1, 1), 1.6f, 3001));
    UFLCGraphDataProvider provider(Open());
    // Removed only after the provider is built, so it is the curve query itself that meets the
    // missing accessor. The 1.2 of exam 2 drops out and the open exam's 1.6 remains.
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    std::map<int32_t, UFLCCurveData> map_curves;
    provider.GetSideFollicleCurves(1, map_curves);
    const UFLCCurveData& sizes = map_curves.at(131855);
    ASSERT_EQ(sizes.curves.size(), 1U);
    ASSERT_EQ(sizes.curves[0].size(), 1U);
    EXPECT_FLOAT_EQ(sizes.curves[0][0].y, 1.6f);
    EXPECT_EQ(sizes.captions, std::vector<std::string>{"2"});
}

TEST_F(FLCDataTest, PaletteFillsOnlyAnEmptyMap)
{
    std::map<int32_t, std::string> map_colours;
    InitCurveColorMap(map_colours);
    ASSERT_EQ(map_colours.size(), 20U);
    EXPECT_EQ(map_colours.at(0), "#E2246B");
    EXPECT_EQ(map_colours.at(3), "#EB6100");
    EXPECT_EQ(map_colours.at(19), "#6EFCAB");
    // One entry is enough to keep the palette out: the map isn't topped up to 20 colours.
    std::map<int32_t, std::string> map_own{{7, "#123456"}};
    InitCurveColorMap(map_own);
    EXPECT_EQ(map_own, (std::map<int32_t, std::string>{{7, "#123456"}}));
}

// Fixed geometry behind the positions checked below: the record's x of 10 and height of 420 are
// the values set here. The first parameter is ignored.
void FollicleLayout(int, TREND_LAYOUT_STYLE* p_style)
{
    p_style->itemPos = UPoint(10, 10);
    p_style->itemWidth = 600;
    p_style->itemHeight = 420;
    p_style->plotTopLeft = UPoint(60, 40);
    p_style->plotBottomRight = UPoint(540, 300);
    p_style->areaBottomRight = UPoint(580, 400);
}

TEST_F(FLCDataTest, HandlerColoursLegendButtonsAndSides)
{
    reportmgr_test::ReportNlsTable nls({{"Print", "P"}});
    // Position 0 gets two days and position 3 only one, which decides the kind of element: a curve
    // with two points is a "trend point", a single point a "scatter point".
    History(2, kFollicleLmp.AddDays(5), {Size(1, 0, 1.2f), Size(1, 3, 0.9f), Volume(1, 3, 0.4f)});
    History(3, kFollicleLmp.AddDays(8), {Size(1, 0, 1.5f)});
    OpenCurrent();
    UFLCDataHandler handler;
    handler.SetFLCLayoutFunction(FollicleLayout);
    EXPECT_TRUE(handler.HasFLCData());
    // Side 5 is served as side 1.
    FLC_CURVE_ITEM_INFO info;
    handler.GetFLCCurveInfo(&info, 5, 131855);
    ASSERT_EQ(info.elements.count(1), 1U);
    ASSERT_EQ(info.elements.count(2), 1U);
    EXPECT_EQ(info.elements.count(3), 0U);
    EXPECT_EQ(info.elements.at(1).colour, "#E2246B");
    // Elements are numbered by curve from 1, but colour and label follow the position: the second
    // curve is position 3, so it takes palette entry 3 and the label "4".
    EXPECT_EQ(info.elements.at(2).colour, "#EB6100");
    EXPECT_EQ(info.elements.at(1).labels, "1");
    EXPECT_EQ(info.elements.at(2).labels, "4");
    EXPECT_EQ(info.elements.at(1).kind, "trend point");
    EXPECT_EQ(info.elements.at(2).kind, "scatter point");
    EXPECT_EQ(info.elements.at(32).title, "cm");
    EXPECT_EQ(info.x, 10);
    EXPECT_EQ(info.height, 420);
    const FLC_CONTROL_GROUP& items = info.groups.at(1);
    EXPECT_EQ(items.names, (std::vector<std::string>{"Follicle Size", "Follicle Volume"}));
    EXPECT_EQ(items.ids, (std::vector<int32_t>{131855, 131856}));
    EXPECT_EQ(items.caption, "Follicle Size");
    EXPECT_EQ(items.x, 20);
    const FLC_CONTROL_GROUP& legend = info.groups.at(2);
    ASSERT_EQ(legend.items.size(), 20U);
    std::vector<bool> vec_enabled;
    for (const FLC_CONTROL_ITEM& item : legend.items)
        vec_enabled.push_back(item.enabled);
    // The legend enables as many entries as there are curves, counted from the front: positions 0
    // and 3 give entries 0 and 1, not 0 and 3.
    EXPECT_EQ(vec_enabled, (std::vector<bool>{true, true, false, false, false, false, false, false, false, false,
                                              false, false, false, false, false, false, false, false, false, false}));
    // Ten entries to a row, 52 apart: entry 9 ends the first row at x = 528, and entry 10 starts
    // again at 60, 40 lower.
    EXPECT_EQ(legend.items[9].x, 60 + 52 * 9);
    EXPECT_EQ(legend.items[9].y, 270);
    EXPECT_EQ(legend.items[10].x, 60);
    EXPECT_EQ(legend.items[10].y, 310);
    EXPECT_EQ(legend.items[10].text, "11");
    const FLC_CONTROL_GROUP& buttons = info.groups.at(3);
    ASSERT_EQ(buttons.items.size(), 2U);
    EXPECT_EQ(buttons.items[0].text, "P");
    EXPECT_TRUE(buttons.items[0].enabled);
    EXPECT_FALSE(buttons.items[1].enabled);
    // The volume graph: print disabled; an unknown item is the size.
    FLC_CURVE_ITEM_INFO volume;
    handler.GetFLCCurveInfo(&volume, 1, 131856);
    EXPECT_EQ(volume.groups.at(1).caption, "Follicle Volume");
    EXPECT_FALSE(volume.groups.at(3).items[0].enabled);
    // The two bytes are the UTF-8 form of the superscript three.
    EXPECT_EQ(volume.elements.at(32).title, "cm\xC2\xB3");
    FLC_CURVE_ITEM_INFO unknown;
    handler.GetFLCCurveInfo(&unknown, 1, 4242);
    EXPECT_EQ(unknown.groups.at(1).caption, "Follicle Size");
    // The right side has no curves: the record is left as it was.
    FLC_CURVE_ITEM_INFO right;
    handler.GetFLCCurveInfo(&right, 2, 131855);
    EXPECT_TRUE(right.groups.empty());
    EXPECT_TRUE(right.elements.empty());
    // A null record must be accepted; the check is that the call returns.
    handler.GetFLCCurveInfo(nullptr, 1, 131855);
}

TEST_F(FLCDataTest, TableRecordAndReportItemsOfASide)
{
    OpenCurrent();
    UFLCDataHandler handler;
    handler.SetFLCLayoutFunction(FollicleLayout);
    FLC_CURVE_ITEM_INFO table;
    handler.GetFLCTableInfo(&table, 2);
    const FLC_CONTROL_GROUP& sides = table.groups.at(0);
    EXPECT_EQ(sides.names, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(sides.ids, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(sides.caption, "Right");
    EXPECT_EQ(sides.x, 500);
    // The table record has its own element 31 and none of the curve elements, and it is filled
    // although no follicle was stored.
    EXPECT_EQ(table.elements.count(31), 1U);
    EXPECT_EQ(table.elements.count(1), 0U);
    FLC_CURVE_ITEM_INFO other;
    handler.GetFLCTableInfo(&other, 7);
    EXPECT_EQ(other.groups.at(0).caption, "Left");

    // Makes a report node for a side; with nullptr the node has no side property at all and must
    // match neither side.
    const auto node = [](const char* sz_side)
    {
        auto* p_node = new UMeasReportData();
        if (sz_side != nullptr)
            p_node->AddProperty("LeftRightProp", sz_side);
        return p_node;
    };
    auto* p_tree1 = new UMeasReportData();
    UMeasReportData* p_left1 = node("left");
    p_tree1->AddSubItem(p_left1);
    p_tree1->AddSubItem(node("right"));
    auto* p_tree2 = new UMeasReportData();
    UMeasReportData* p_left2 = node("left");
    UMeasReportData* p_right2 = node("right");
    // The capital letter matters: "Left" is not taken for "left", so this node is missing from the
    // result.
    p_tree2->AddSubItem(node("Left"));
    p_tree2->AddSubItem(p_left2);
    p_tree2->AddSubItem(node(nullptr));
    p_tree2->AddSubItem(p_right2);
    handler.SetReportTrees(p_tree1, p_tree2);
    // Starts with a foreign entry to show that the list is replaced, not appended to.
    std::vector<UMeasReportData*> vec_items{p_tree1};
    handler.GetFLCItemList(vec_items, 1);
    // Items of the second tree come before those of the first.
    EXPECT_EQ(vec_items, (std::vector<UMeasReportData*>{p_left2, p_left1}));
    // An unknown side is served as side 1, again two items.
    handler.GetFLCItemList(vec_items, 9);
    EXPECT_EQ(vec_items.size(), 2U);
    handler.GetFLCItemList(vec_items, 2);
    ASSERT_EQ(vec_items.size(), 2U);
    // The first tree's right node has no variable of its own, so it is covered by the size check
    // only.
    EXPECT_EQ(vec_items[0], p_right2);
}

// Without an LMP the curve record stays untouched; without a report data
// manager there is no provider (one was built over the missing manager
// before), so nothing is drawn and there is no follicle data.
TEST_F(FLCDataTest, NoLMPNoManagerNoStore)
{
    History(2, kFollicleLmp.AddDays(5), {Size(1, 0, 1.2f)});
    m_info.m_nGenLMPDate = -1;
    RemakeLive();
    OpenCurrent();
    {
        UFLCDataHandler handler;
        FLC_CURVE_ITEM_INFO info;
        // A marker value: it survives only if the handler returns before writing the layout into
        // the record.
        info.x = 77;
        handler.GetFLCCurveInfo(&info, 1, 131855);
        EXPECT_EQ(info.x, 77);
        EXPECT_TRUE(info.groups.empty());
        EXPECT_FALSE(handler.HasFLCData());
    }
    URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
    UFLCDataHandler without_manager;
    EXPECT_EQ(without_manager.GetProvider(), nullptr);
    EXPECT_FALSE(without_manager.HasFLCData());
    FLC_CURVE_ITEM_INFO info;
    // Both calls must cope with the missing provider, and the table record stays empty too, unlike
    // the one filled without any values above.
    without_manager.GetFLCTableInfo(&info, 1);
    without_manager.InitFLCData();
    EXPECT_TRUE(info.groups.empty());
    std::vector<UMeasReportData*> vec_items;
    without_manager.GetFLCItemList(vec_items, 1);
    EXPECT_TRUE(vec_items.empty());
}
} // namespace
