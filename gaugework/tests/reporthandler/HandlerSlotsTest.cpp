// The report data handler interface: every operation's neutral default on
// a handler that replaces none, the factory's answers by type, and the
// value tags and trend records that handlers and applications share.

#include "HandlerSlotCases.h"
#include "ScopedAssertRecorder.h"
#include "UAnalyzeDataHandler.h"
#include "UFetusCompareHandler.h"
#include "UGUID.h"
#include "UGrowthCompareHandler.h"
#include "UGrowthCurveHandler.h"
#include "UMeasDataElementTag.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasPatientInfoDataDef.h"
#include "UPatInfoHandler.h"
#include "UPatInfoPageRecords.h"
#include "UReportBasicDataHandler.h"
#include "URptDataHandlerBase.h"
#include "UTrendLayoutRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using handler_test::SlotDefaultCase;
using handler_test::SlotDefaultCases;

// A handler that keeps every default.
class PlainSlotHandler : public URptDataHandlerBase
{
public:
    explicit PlainSlotHandler(bool b_mini = false) : URptDataHandlerBase(b_mini) {}
};

} // namespace

// Each case pairs a call on one operation with the answer expected from the base class. The loop
// compares the two, so a changed default shows up under the name of its slot.
TEST(ReportHandlerSlotsTest, EveryOperationAnswersItsDefaultOnAHandlerThatReplacesNone)
{
    // This precondition is fatal: with a report manager still current from an earlier test, the
    // answers below would no longer be those of a handler without a report.
    ASSERT_EQ(URptDataHandlerBase::GetCurrentReportDataManager(), nullptr);
    ScopedAssertRecorder asserts;
    for (const SlotDefaultCase& c : SlotDefaultCases())
    {
        // A fresh handler for each case keeps an operation that changes state from colouring the
        // answer of the next one.
        PlainSlotHandler handler;
        EXPECT_EQ(c.call(handler), c.strDefault) << c.szSlot;
    }
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST(ReportHandlerSlotsTest, FactoryMakesTheOfferedFamiliesAndRefusesOthers)
{
    {
        // The inner block ends this recorder before the refusals start, so the zero count at its
        // end covers the accepted types alone.
        ScopedAssertRecorder asserts;
        // The factory hands back a raw pointer that the caller must delete. The unique_ptr takes
        // it over, and the dynamic_cast only looks at the type.
        std::unique_ptr<UReportDataHandleInterface> p_basic(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(1));
        EXPECT_NE(dynamic_cast<UReportBasicDataHandler*>(p_basic.get()), nullptr);
        // Made before a report is open: no find data, an empty page.
        std::unique_ptr<UReportDataHandleInterface> p_analysis(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(3));
        // ASSERT rather than EXPECT, because the static_cast on the next line is valid only once
        // the dynamic type is proved; a null or other handler must stop the test here.
        ASSERT_NE(dynamic_cast<UAnalyzeDataHandler*>(p_analysis.get()), nullptr);
        EXPECT_EQ(static_cast<UAnalyzeDataHandler*>(p_analysis.get())->GetContext(), nullptr);
        std::unique_ptr<UReportDataHandleInterface> p_page(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(7));
        ASSERT_NE(dynamic_cast<UPatInfoHandler*>(p_page.get()), nullptr);
        SPatInfoPageData page;
        p_page->GetPatInfo(page);
        EXPECT_TRUE(page.m_vtTableData.empty());
        // Without a report the growth handler holds no curve interface.
        std::unique_ptr<UReportDataHandleInterface> p_growth(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(4));
        ASSERT_NE(dynamic_cast<UGrowthCurveHandler*>(p_growth.get()), nullptr);
        EXPECT_EQ(static_cast<UGrowthCurveHandler*>(p_growth.get())->GetCurveInterface(), nullptr);
        // With a null curve interface these calls must still answer, giving zero items and not
        // available.
        EXPECT_EQ(p_growth->GetGrowthCurveItemsNum(), 0);
        EXPECT_FALSE(p_growth->IsGrowthCurveAvailable());
        std::unique_ptr<UReportDataHandleInterface> p_compare(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(5));
        ASSERT_NE(dynamic_cast<UGrowthCompareHandler*>(p_compare.get()), nullptr);
        // The page count is 1, not 0, even with no report open.
        EXPECT_EQ(p_compare->GetPageNum(), 1);
        std::unique_ptr<UReportDataHandleInterface> p_fetuses(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(6));
        ASSERT_NE(dynamic_cast<UFetusCompareHandler*>(p_fetuses.get()), nullptr);
        EXPECT_EQ(asserts.Count(), 0U);
    }
    // 0 and -1 lie below the types accepted above, 14 and 100 beyond them.
    for (int n_type : {0, 14, -1, 100})
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(n_type), nullptr) << n_type;
        // Comparing the whole list demands exactly one report per refusal, so each number needs
        // its own recorder that starts empty.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"}) << n_type;
    }
    EXPECT_EQ(UMeasDataHandlerFactory::GetInstance(), UMeasDataHandlerFactory::GetInstance());
}

TEST(ReportHandlerSlotsTest, ValueTagsHaveTheirNumbers)
{
    using T = UMeasDataElementTag;
    // Each pair holds the tag's answer, then its expected number. The compound tag maps 1 to 105
    // and 2 to 106; other positions such as 0 and 3 fall back to 1, the first value's tag. The
    // cell tests pass such numbers as bare literals, so renumbering a tag breaks them too.
    const std::vector<std::pair<int, int>> tags = {
        {T::FirstMeasValueTag(), 1},  {T::CurMethodTag(), 51},      {T::FinalMeasValueTag(), 52},
        {T::GaValueTag(), 57},        {T::AvgGaCalcTag(), 58},      {T::ObSdTag(), 59},
        {T::GaFormulaTag(), 62},      {T::ObPercentTag(), 64},      {T::CommentDataTag(), 65},
        {T::ObZScoreBPDTag(), 93},    {T::ObZScoreFLTag(), 94},     {T::ObZScoreGATag(), 95},
        {T::CardZScoreTag(), 96},     {T::GetCmptItemTag(1), 105},  {T::GetCmptItemTag(2), 106},
        {T::GetCmptItemTag(0), 1},    {T::GetCmptItemTag(3), 1},    {T::GetVasRatioNume(), 107},
        {T::GetVasRatioDenomi(), 108}, {T::RptDataSrcParamTag(), 1000}, {T::GetUndefinedTag(), 1001}};
    for (size_t i = 0; i < tags.size(); ++i)
        EXPECT_EQ(tags[i].first, tags[i].second) << i;
}

TEST(ReportHandlerSlotsTest, TrendRecordsStartEmptyWithTheirDefaults)
{
    // Declared without braces on purpose of the check: plain numbers such as series are defined
    // here only if the record itself initialises them.
    TREND_CURVE_ELEMENT element;
    EXPECT_EQ(element.colour, "000000");
    EXPECT_EQ(element.series, 0);
    EXPECT_TRUE(element.points.empty() && element.title.empty() && element.labels.empty() && element.kind.empty());
    TREND_ITEM_REGION region;
    EXPECT_TRUE(region.flag);
    EXPECT_EQ(region.selectedIndex, 0);
    EXPECT_EQ(region.x + region.y + region.width + region.height, 0);
    TREND_LAYOUT_STYLE style;
    // The braces fill the box in member order, so 5 lands in width and 6 in height, as the last
    // check confirms.
    style.boxRects[1] = TREND_LAYOUT_BOX{UPoint(3, 4), 0, 5, 6};
    // A key the callback left out reads as a zero rectangle.
    const TREND_LAYOUT_BOX missing = style.BoxRect(2);
    EXPECT_TRUE(missing.pos == UPoint(0, 0) && missing.width == 0 && missing.height == 0);
    // Key 1 is read after the miss on key 2, so a lookup of an absent key must leave the stored
    // box intact.
    const TREND_LAYOUT_BOX given = style.BoxRect(1);
    EXPECT_TRUE(given.pos == UPoint(3, 4) && given.width == 5 && given.height == 6);
}
