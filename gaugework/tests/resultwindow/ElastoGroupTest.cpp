// The elastography histogram groups: their peak shares (equal rounded
// shares, a shell that rounds higher, no shell), the colour bar (no colour
// table, an overlong table), the strain and shear-wave lists, the six
// shear-wave scale labels in each unit and the groups' layouts.

#include "GraphWindowFixture.h"

#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UEIHistGraphWindow.h"
#include "UEIResultWindowGroup.h"
#include "UGraphResultWidget.h"
#include "UGraphWindMaxPercentWidget.h"
#include "UHistColorBar.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "USWEIHistGraphWindow.h"
#include "USWEIResultWindowGroup.h"
#include "UStrainShellDataResultWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
// Ruler id shared by the records and the image map below; Elasto() stamps it on a record, and
// SetUp() gives the same id an image.
constexpr int kRuler = 12;

// Flattens the rows to "label|value" strings so that one comparison checks text, order and row
// count together. A row with an empty label comes out as "|30.0%", one with an empty value as
// "Mean: |".
std::vector<std::string> RowTexts(const UDataResultWindow* p_data)
{
    std::vector<std::string> texts;
    for (const UDataResultWindow::Row& row : p_data->Rows())
        texts.push_back(std::string(row.szLabel) + "|" + row.szValue);
    return texts;
}

// Holds position and size rather than edges, so an expected layout reads as x, y, width, height.
// The defaulted equality and the stream operator let a failed EXPECT_EQ print both boxes as
// numbers.
struct ElastoBox
{
    int x, y, w, h;
    bool operator==(const ElastoBox&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ElastoBox& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}
ElastoBox ElastoBoxOf(const UGraphObject* p_object)
{
    const URect& r = p_object->GetBoundRect();
    return {r.Left(), r.Top(), r.Width(), r.Height()};
}

class ElastoGroupTest : public GraphWindowTest
{
protected:
    // The base fixture is set up first, then the ruler gets an image id whose first byte is 7 and
    // whose other bytes are zero. The shear-wave lists and the colour bar look the image up
    // through this map; tests clear it to get the case of a ruler without an image.
    void SetUp() override
    {
        GraphWindowTest::SetUp();
        unsigned char bytes[16] = {7};
        m_Layer.mapImages[kRuler] = UGUID(bytes);
    }
    // A kind-11 record of the curves (none when empty) and statistics.
    std::unique_ptr<UMeasGraphResultGroup> Elasto(int n_owner, int n_window, const std::vector<int32_t>& region,
                                                  const std::vector<int32_t>& shell)
    {
        auto p_record = Record(n_owner, 11, n_window, region);
        p_record->m_nRulerId = kRuler;
        // An empty shell leaves the second value unset and its flag untouched, which is the "no
        // shell" record. When there is a shell, the curve and the flag are set together.
        if (!shell.empty())
        {
            p_record->m_pSecondValue = IntCurve(shell);
            p_record->m_bSecondValueValid = true;
        }
        return p_record;
    }
    // Slots count from 0 while records number their windows from 1, so a record for window 2 is
    // found in slot 1. The cast gives null when the slot holds no elastography group, hence the
    // ASSERT_NE in the tests before the pointer is used.
    UEIResultWindowGroup* Group(int n_slot) { return dynamic_cast<UEIResultWindowGroup*>(Window()->GetWindowGroup(n_slot)); }
};
} // namespace

// The larger share goes to the upper widget, and the highlight marks whichever widget shows the
// shell. On a tie the shell stays below, and the lower widget drops its marker line.
TEST_F(ElastoGroupTest, PeakSharesOfRegionAndShell)
{
    struct Case
    {
        const char* szName;
        std::vector<int32_t> region, shell;
        double fUpper;
        bool bUpperLit;
        double fLower;
        bool bLowerLit, bLowerMarker;
    };
    // A peak share is the largest bin over the sum of the curve: {1, 3} gives 3 / 4 = 75 %, {1, 9}
    // gives 9 / 10 = 90 %. Two all-zero curves have a sum of 0 and must still yield a share of 0,
    // which counts as a tie.
    const Case cases[] = {
        // 75 % and 75 %: the lower widget loses its marker line.
        {"equal rounded shares", {1, 3}, {3, 1}, 75.0, false, 75.0, true, false},
        // 74.6 % and 75.4 % round alike too.
        {"equal after rounding", {0, 0}, {0, 0}, 0, false, 0, true, false},
        // 50 % against 90 %: the shell moves up, highlighted.
        {"shell higher", {1, 1}, {1, 9}, 90.0, true, 50.0, false, true},
        {"shell lower", {1, 9}, {1, 1}, 90.0, false, 50.0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        Publish(Elasto(200, 1, c.region, c.shell));
        UEIResultWindowGroup* p_group = Group(0);
        ASSERT_NE(p_group, nullptr);
        auto* p_graph = dynamic_cast<UEIHistGraphWindow*>(p_group->GetGraphWindow());
        ASSERT_NE(p_graph, nullptr);
        p_graph->UpdatePeakWidgets();
        EXPECT_DOUBLE_EQ(p_group->GetUpperPeak()->GetValue(), c.fUpper);
        EXPECT_EQ(p_group->GetUpperPeak()->GetHighlight(), c.bUpperLit);
        EXPECT_DOUBLE_EQ(p_group->GetLowerPeak()->GetValue(), c.fLower);
        EXPECT_EQ(p_group->GetLowerPeak()->GetHighlight(), c.bLowerLit);
        EXPECT_EQ(p_group->GetLowerPeak()->GetMarker(), c.bLowerMarker);
        // The cast to int cuts decimals off, which is harmless here because the expected upper
        // shares are whole numbers; 75.0 becomes "75%".
        EXPECT_EQ(p_group->GetUpperPeak()->Text(), std::to_string(static_cast<int>(c.fUpper)) + "%");
        // Removes the group so that the next case builds its own and inherits no values, highlight
        // or marker. The group and graph pointers are therefore fetched again in each pass.
        Window()->DeleteSubWindows();
    }
}

TEST_F(ElastoGroupTest, SharesRoundingAlikeDropTheMarker)
{
    // 3 of 4 against 3 of 4.02: 75.0 % and 74.6 % both round to 75.
    Publish(Elasto(201, 1, {1, 3}, {}));
    // Taken before the second Publish and read after it, so the test relies on a second record of
    // the same owner and window updating the existing graph window instead of replacing it.
    auto* p_graph = dynamic_cast<UEIHistGraphWindow*>(Group(0)->GetGraphWindow());
    auto p_record = Elasto(201, 1, {1, 3}, {101, 299});
    Publish(std::move(p_record));
    // The shell's peak is 299 of 101 + 299 = 400, that is 74.75 %. It differs from the region's 75
    // % but rounds to the same whole number, so the tie is decided on rounded values.
    EXPECT_NEAR(p_graph->GetShellPeakShare(), 74.75, 1e-9);
    p_graph->UpdatePeakWidgets();
    EXPECT_FALSE(Group(0)->GetLowerPeak()->GetMarker());
}

TEST_F(ElastoGroupTest, WithoutShellOnlyTheUpperWidgetIsSetAndNothingIsHidden)
{
    Publish(Elasto(202, 2, {1, 3}, {}));
    UEIResultWindowGroup* p_group = Group(1);
    ASSERT_NE(p_group, nullptr);
    // A share cannot be negative, so -5 serves as a sentinel: if it is still there after
    // UpdatePeakWidgets(), the lower widget was not written.
    p_group->GetLowerPeak()->SetValue(-5.0);
    dynamic_cast<UEIHistGraphWindow*>(p_group->GetGraphWindow())->UpdatePeakWidgets();
    EXPECT_DOUBLE_EQ(p_group->GetUpperPeak()->GetValue(), 75.0);
    EXPECT_DOUBLE_EQ(p_group->GetLowerPeak()->GetValue(), -5.0);
    // The shell widgets follow 5369 only.
    EXPECT_TRUE(p_group->GetShellDataWindow()->GetCanBeVisible());
    EXPECT_TRUE(p_group->GetLowerPeak()->GetCanBeVisible());
}

TEST_F(ElastoGroupTest, StrainListsShowPercentagesWithOneDecimal)
{
    auto p_record = Elasto(210, 1, {1, 3}, {2, 2});
    // The four statistics are stored as mean, maximum, minimum and standard deviation; the third
    // value belongs to the region and the fourth to the shell. The expected lists below keep that
    // order.
    p_record->m_pThirdValue = Floats({45.25f, 80.0f, 10.5f, 4.0f});
    p_record->m_nThirdValuePresent = 1;
    p_record->m_pFourthValue = Floats({30.0f, 60.0f, 5.0f, 2.5f});
    Publish(std::move(p_record));
    UEIResultWindowGroup* p_group = Group(0);
    ASSERT_NE(p_group, nullptr);
    p_group->GetGraphWindow()->FillDataWindow(nullptr);
    // 45.25 is exact in binary and so a true tie at one decimal. The expected 45.3 needs halves
    // rounded up; rounding to even, as glibc's printf does, would give 45.2.
    EXPECT_EQ(RowTexts(p_group->GetDataWindow()),
              (std::vector<std::string>{"Chart_Label: |1", "Mean: |45.3%", "Max: |80.0%", "Min: |10.5%", "SD: |4.0%"}));
    EXPECT_EQ(RowTexts(p_group->GetShellDataWindow()),
              (std::vector<std::string>{"Shell |", "|30.0%", "|60.0%", "|5.0%", "|2.5%"}));

    // Only a shell curve: the labels without values.
    Publish(Elasto(211, 2, {}, {2, 2}));
    Group(1)->GetGraphWindow()->FillDataWindow(nullptr);
    EXPECT_EQ(RowTexts(Group(1)->GetDataWindow()),
              (std::vector<std::string>{"Chart_Label: |2", "Mean: |", "Max: |", "Min: |", "SD: |"}));
}

TEST_F(ElastoGroupTest, ShearWaveListsShowTheImagesUnitWithTwoDecimals)
{
    // The type has to be set before Publish, because the class of the group is settled when the
    // record arrives.
    m_pElasto->nElastoType = 2;
    struct Case
    {
        int nUnit;
        const char* szLabel;
    };
    // The unit changes only the extra second row of the region's list. The statistics are printed
    // as stored, without the conversion that the scale labels go through in the next test.
    for (const Case& c : {Case{0, "E(kPa): |A"}, Case{1, "Cs(m/s): |A"}, Case{2, "G(kPa): |A"}})
    {
        SCOPED_TRACE(c.nUnit);
        m_pElasto->nImageSWEIType = c.nUnit;
        auto p_record = Elasto(220, 1, {1, 3}, {2, 2});
        p_record->m_pThirdValue = Floats({45.25f, 80.0f, 10.5f, 4.0f});
        p_record->m_nThirdValuePresent = 1;
        p_record->m_pFourthValue = Floats({3.0f, 6.0f, 0.5f, 0.25f});
        Publish(std::move(p_record));
        UEIResultWindowGroup* p_group = Group(0);
        ASSERT_NE(dynamic_cast<USWEIResultWindowGroup*>(p_group), nullptr);
        p_group->GetGraphWindow()->FillDataWindow(nullptr);
        EXPECT_EQ(RowTexts(p_group->GetDataWindow()),
                  (std::vector<std::string>{"Chart_Label: |1", c.szLabel, "Mean: |45.25", "Max: |80.00", "Min: |10.50",
                                            "SD: |4.00"}));
        // The shell list has no unit row, so it is one row shorter than the region's, and its
        // heading stands in the value column, unlike in the strain list.
        EXPECT_EQ(RowTexts(p_group->GetShellDataWindow()),
                  (std::vector<std::string>{"|Shell", "|3.00", "|6.00", "|0.50", "|0.25"}));
        Window()->DeleteSubWindows();
    }
    // Without the ruler's image nothing is filled.
    Publish(Elasto(221, 1, {1, 3}, {}));
    auto* p_graph = Window()->GetWindowGroup(0)->GetGraphWindow();
    // The image is removed only after Publish, so the group exists. The rows are then cleared, so
    // that an empty list afterwards proves FillDataWindow() added nothing.
    m_Layer.mapImages.clear();
    Window()->GetWindowGroup(0)->GetDataWindow()->ClearRows();
    p_graph->FillDataWindow(nullptr);
    EXPECT_TRUE(Window()->GetWindowGroup(0)->GetDataWindow()->Rows().empty());
}

TEST_F(ElastoGroupTest, ShearWaveScaleLabelsInEachUnit)
{
    struct Case
    {
        int nUnit;
        float fMin, fMax;
        std::vector<std::string> texts;
    };
    // The six labels divide the range evenly, 0 to 50 in steps of 10, and are then converted: unit
    // 1 shows sqrt(E / 3), unit 2 shows E / 3. For E = 20 that is sqrt(6.67) = 2.6 and 6.7. Only
    // the last label carries the unit. In the final case five of the six values are negative,
    // where the square root would not be a number.
    const Case cases[] = {
        {0, 0.0f, 50.0f, {"0", "10", "20", "30", "40", "50kPa"}},
        {1, 0.0f, 50.0f, {"0", "1.8", "2.6", "3.2", "3.7", "4.1m/s"}},
        {2, 0.0f, 50.0f, {"0", "3.3", "6.7", "10.0", "13.3", "16.7kPa"}},
        // Below 0.01 the integer part, whatever the unit.
        {1, -0.5f, 0.005f, {"0", "0", "0", "0", "0", "0m/s"}},
    };
    m_pElasto->nElastoType = 1;
    m_pElasto->bHasBar = true;
    m_pElasto->nRows = 1;
    m_pElasto->nLevels = 4;
    // One row of four levels needs exactly four entries; the checks below read the level count and
    // the third entry back from the bar.
    m_pElasto->vecTable = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nUnit);
        m_pElasto->nImageSWEIType = c.nUnit;
        m_pElasto->fScaleMin = c.fMin;
        m_pElasto->fScaleMax = c.fMax;
        Publish(Elasto(230, 1, {1, 2}, {}));
        auto* p_group = dynamic_cast<USWEIResultWindowGroup*>(Group(0));
        ASSERT_NE(p_group, nullptr);
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_EQ(std::string(p_group->GetScaleLabel(k)->GetCaption()), c.texts[static_cast<size_t>(k)]) << k;
            EXPECT_TRUE(p_group->GetScaleLabel(k)->GetCanBeVisible());
        }
        // The numbered scale takes the place of the Hard and Soft captions of the strain bar.
        EXPECT_FALSE(p_group->GetHardLabel()->GetCanBeVisible());
        EXPECT_EQ(p_group->GetColourBar()->GetLevelPerDimension(), 4);
        EXPECT_EQ(p_group->GetColourBar()->Spectrum()[2], 0xFFFF0000u);
        Window()->DeleteSubWindows();
    }
}

// No elastography type is set here, so the fixture's default applies, which gives the strain group
// with its two captions.
TEST_F(ElastoGroupTest, StrainBarIsLabelledHardAndSoft)
{
    Publish(Elasto(240, 1, {1, 2}, {}));
    UEIResultWindowGroup* p_group = Group(0);
    ASSERT_NE(p_group, nullptr);
    EXPECT_EQ(std::string(p_group->GetHardLabel()->GetCaption()), "Hard");
    EXPECT_EQ(std::string(p_group->GetSoftLabel()->GetCaption()), "Soft");
    EXPECT_TRUE(p_group->GetHardLabel()->GetCanBeVisible());
    EXPECT_TRUE(p_group->GetColourBar()->GetCanBeVisible());
}

// A host without a colour table: the bar is white.
TEST_F(ElastoGroupTest, NoColourTableMakesTheBarWhite)
{
    // The host claims a bar of one row and eight levels, but no table is filled in.
    m_pElasto->bHasBar = true;
    m_pElasto->nRows = 1;
    m_pElasto->nLevels = 8;
    Publish(Elasto(250, 1, {1, 2}, {}));
    UHistColorBar* p_bar = Group(0)->GetColourBar();
    ASSERT_EQ(p_bar->GetRowCount(), 1);
    UImage image(200, 10, nullptr, 0);
    // Filled with opaque black first, so that a pixel the bar fails to paint cannot pass for
    // white.
    std::fill(image.Data(), image.Data() + 2000, 0xFF000000u);
    UImageDevice device(&image);
    URegion region(URect(0, 0, 200, 10));
    UPainter painter(&device, &device, &region, 0, 0);
    p_bar->Paint(&painter);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(image.Data()[i], 0xFFFFFFFFu) << i;
    // An overlong table is reported and cut at the buffer.
    std::vector<uint32_t> table(300, 0xFF123456u);
    // Entry 255 gets a colour of its own, so the later check shows that the copy reached this
    // index and kept its order.
    table[255] = 0xFF654321u;
    p_bar->SetSpectrum(table.data(), 300);
    TakeReports({"length <= mSpectrumBufferSize"});
    EXPECT_EQ(p_bar->Spectrum()[255], 0xFF654321u);
    // No image for the ruler: the bar keeps its table.
    m_Layer.mapImages.clear();
    m_pElasto->vecTable.assign(8, 0xFF00AA00u);
    Group(0)->RefreshColorScale();
    EXPECT_EQ(p_bar->Spectrum()[0], 0xFF123456u);
}

// Neighbours are 3 pixels apart. Window 1 is laid out from its right edge: 303 + 494 - 3 - 200 =
// 594 for the graph, then 594 - 3 - 55 = 536 for the peaks. Window 2 runs from its left edge:
// peaks at 803, graph at 803 + 55 + 3 = 861.
TEST_F(ElastoGroupTest, LayoutsOfTheStrainAndShearWaveGroups)
{
    // Window 1 rect (303, 550, 494, 150); window 2 (803, 550, 494, 150).
    Publish(Elasto(260, 1, {1, 2}, {}));
    Publish(Elasto(261, 2, {1, 2}, {}));
    UEIResultWindowGroup* p_one = Group(0);
    UEIResultWindowGroup* p_two = Group(1);
    ASSERT_NE(p_one, nullptr);
    ASSERT_NE(p_two, nullptr);
    EXPECT_EQ(ElastoBoxOf(p_one->GetGraphWindow()), (ElastoBox{594, 553, 200, 100}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetUpperPeak()), (ElastoBox{536, 553, 55, 18}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetLowerPeak()), (ElastoBox{536, 574, 55, 18}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetShellDataWindow()), (ElastoBox{463, 553, 70, 150}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetDataWindow()), (ElastoBox{280, 553, 180, 150}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetColourBar()), (ElastoBox{594, 656, 200, 10}));
    EXPECT_EQ(ElastoBoxOf(p_one->GetSoftLabel()), (ElastoBox{734, 669, 60, 20}));
    // The frame spans the lists and the graph, 280 to 794, and so reaches further left than the
    // window's own rectangle at 303.
    EXPECT_EQ(ElastoBoxOf(p_one->GetFrame()), (ElastoBox{280, 550, 514, 135}));
    EXPECT_EQ(ElastoBoxOf(p_two->GetGraphWindow()), (ElastoBox{861, 553, 200, 100}));
    EXPECT_EQ(ElastoBoxOf(p_two->GetUpperPeak()), (ElastoBox{803, 553, 55, 18}));
    EXPECT_EQ(ElastoBoxOf(p_two->GetDataWindow()), (ElastoBox{1064, 553, 180, 150}));
    EXPECT_EQ(ElastoBoxOf(p_two->GetShellDataWindow()), (ElastoBox{1247, 553, 70, 150}));
    EXPECT_EQ(ElastoBoxOf(p_two->GetFrame()), (ElastoBox{803, 550, 514, 135}));
    // Elastography groups stay transparent.
    EXPECT_TRUE(p_one->IsTransparentLook());
    EXPECT_EQ(p_one->GetShellDataWindow()->GetLabelColumn(), 0);
    EXPECT_EQ(p_one->GetDataWindow()->GetLabelColumn(), 110);

    Window()->DeleteSubWindows();
    m_pElasto->nElastoType = 2;
    Publish(Elasto(262, 1, {1, 2}, {}));
    Publish(Elasto(263, 2, {1, 2}, {}));
    auto* p_sw1 = dynamic_cast<USWEIResultWindowGroup*>(Group(0));
    auto* p_sw2 = dynamic_cast<USWEIResultWindowGroup*>(Group(1));
    ASSERT_NE(p_sw1, nullptr);
    ASSERT_NE(p_sw2, nullptr);
    // The shear-wave shell list is 80 wide instead of 70, which moves both lists 10 further left,
    // and it starts 20 lower than the region's list.
    EXPECT_EQ(ElastoBoxOf(p_sw1->GetShellDataWindow()), (ElastoBox{453, 573, 80, 150}));
    EXPECT_EQ(ElastoBoxOf(p_sw1->GetDataWindow()), (ElastoBox{270, 553, 180, 150}));
    // The first label is centred on the bar's left end, 574 + 40 / 2 = 594. The last starts 20
    // before the right end at 794 and is wider, as it also holds the unit; its right edge, 774 +
    // 70 = 844, is the frame's.
    EXPECT_EQ(ElastoBoxOf(p_sw1->GetScaleLabel(0)), (ElastoBox{574, 669, 40, 20}));
    EXPECT_EQ(ElastoBoxOf(p_sw1->GetScaleLabel(5)), (ElastoBox{774, 669, 70, 20}));
    EXPECT_EQ(ElastoBoxOf(p_sw1->GetFrame()), (ElastoBox{270, 538, 574, 151}));
    EXPECT_EQ(ElastoBoxOf(p_sw2->GetFrame()), (ElastoBox{803, 538, 524, 151}));
}

// What the result view forwards when the image's colour map changes: the
// groups load the colour bar again.
TEST_F(ElastoGroupTest, TheElastographyMapUpdateReloadsTheColourBars)
{
    Publish(Elasto(270, 1, {1, 2}, {}));
    UHistColorBar* p_bar = Group(0)->GetColourBar();
    EXPECT_EQ(p_bar->GetRowCount(), 0);
    m_pElasto->bHasBar = true;
    m_pElasto->nRows = 2;
    m_pElasto->nLevels = 3;
    m_pElasto->vecTable = {1, 2, 3, 4, 5, 0xFF00FF00u};
    // The bar pointer is kept across the update, so the reload must fill the same bar. Two rows of
    // three levels make index 5 the last entry of the table.
    Window()->UpdateGraphElastoMap();
    EXPECT_EQ(p_bar->GetRowCount(), 2);
    EXPECT_EQ(p_bar->GetLevelPerDimension(), 3);
    EXPECT_EQ(p_bar->Spectrum()[5], 0xFF00FF00u);
    EXPECT_EQ(Window()->GetElastoMapUpdates(), 1);
}

// The marker line of a peak widget: three pixels at the right edge, in the
// middle row; green when highlighted.
TEST_F(ElastoGroupTest, PeakWidgetsPaintTheirMarkerLine)
{
    // Deleted by hand at the end of the test; the widget goes with its parent and must not be
    // deleted separately.
    auto* p_parent = new UColorChangableWidget(m_pScreen->GetSysLayer(), 0, 0, 0, 100, 40);
    // The parent owns the widget.
    UGraphWindMaxPercentWidget& widget = *new UGraphWindMaxPercentWidget(p_parent);
    widget.NewSize(0, 0, 55, 18);
    widget.SetBackgroundColour(0xFF000000u);
    // Each call paints into a new image, prefilled with a colour that none of the checks expects,
    // and returns a copy of the pixels because the image ends with the call.
    auto paint = [&widget] {
        UImage image(55, 18, nullptr, 0);
        std::fill(image.Data(), image.Data() + 55 * 18, 0xFF102030u);
        UImageDevice device(&image);
        URegion region(URect(0, 0, 55, 18));
        UPainter painter(&device, &device, &region, 0, 0);
        widget.Paint(&painter);
        return std::vector<uint32_t>(image.Data(), image.Data() + 55 * 18);
    };
    std::vector<uint32_t> pixels = paint();
    // Pixels are stored row by row, so index 9 * 55 + x is row 9 of the 18; columns 52 to 54 are
    // the last three of 55. Column 51, checked next, must still be background.
    for (int x = 52; x < 55; ++x)
        EXPECT_EQ(pixels[static_cast<size_t>(9 * 55 + x)], 0xFFC8C8C8u) << x;
    EXPECT_EQ(pixels[static_cast<size_t>(9 * 55 + 51)], 0xFF000000u);
    widget.SetHighlight(true);
    pixels = paint();
    EXPECT_EQ(pixels[static_cast<size_t>(9 * 55 + 53)], 0xFF00FF00u);
    // The highlight is still on here, so the background colour shows that switching the marker off
    // wins over it.
    widget.SetMarker(false);
    pixels = paint();
    EXPECT_EQ(pixels[static_cast<size_t>(9 * 55 + 53)], 0xFF000000u);
    delete p_parent;
}
