// The report data object for applications: its packs by kind, the reports
// of a missing preview pack or provider, and the stop request.

#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasReportDataForApp.h"
#include "UMeasReportDataPackImpl.h"
#include "RecordingReportDataProvider.h"
#include "UMeasReportPreviewDataPackImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Kinds 0 and 1 each build a preview pack, kind 2 builds the data pack, and kind 3 is refused with
// a "false" assertion. Creating one kind leaves the pack of the other kind in place, and a refused
// kind leaves both pointers as they were.
TEST(ReportDataForAppTest, PacksByKindReplaceTheirKindOnly)
{
    UMeasReportDataForApp app(1, 2, 3, UGUID(0), "GEN");
    ScopedAssertRecorder asserts;
    app.CreateReportProviderObj(0);
    UMeasReportPreviewDataPackImpl* p_first = app.GetPreviewPack();
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(app.GetDataPack(), nullptr);
    app.CreateReportProviderObj(1);
    EXPECT_NE(app.GetPreviewPack(), nullptr);
    app.CreateReportProviderObj(2);
    UMeasReportDataPackImpl* p_data = app.GetDataPack();
    ASSERT_NE(p_data, nullptr);
    // The preview pointer is read again here because the kind 1 call built a second pack; p_first
    // belongs to the earlier one and is no longer used.
    UMeasReportPreviewDataPackImpl* p_preview = app.GetPreviewPack();
    // Each preview pack's document writer reports the missing manager.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != p_manager", "NULL != p_manager"}));
    // Emptied so that the next comparison sees only what the refused kind 3 adds.
    asserts.Clear();
    app.CreateReportProviderObj(3);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(app.GetPreviewPack(), p_preview);
    EXPECT_EQ(app.GetDataPack(), p_data);
}

TEST(ReportDataForAppTest, MissingPreviewPackAndProviderAreReported)
{
    UMeasReportDataForApp app(nullptr);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(app.GetMeasItemTree(), nullptr);
    EXPECT_EQ(app.GetMeasPtInfoItemTree(), nullptr);
    app.SetReportSetting(true, false, false, true, false, false, false, false, false, 3);
    // Three calls were made without a preview pack, the two tree getters and the settings call,
    // hence three identical entries. The getters still return null instead of failing.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pRptDataPreivew", "m_pRptDataPreivew",
                                                            "m_pRptDataPreivew"}));
    asserts.Clear();
    app.RegisterReportDataProvider(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pRptDataProvider"});
    meas_test::RecordingReportDataProvider provider;
    asserts.Clear();
    app.RegisterReportDataProvider(&provider);
    EXPECT_EQ(app.GetReportDataProvider(), &provider);
    app.CreateReportProviderObj(0);
    // Without a report data manager there is no tree to build.
    EXPECT_EQ(app.GetMeasItemTree(), nullptr);
    // Only the first entry since the last Clear is pinned, and it comes from creating the preview
    // pack without a manager. Later entries are left open.
    EXPECT_EQ(asserts.Reported().front(), "NULL != p_manager");
}

class ReportDataForAppStopTest : public handler_test::ReportHandlerFixture
{
};

TEST_F(ReportDataForAppStopTest, StopRequestRaisesTheManagersFlagOnlyWithAPack)
{
    UReportDataManagerV2* p_report = OpenReport();
    // The object is a local, so it is destroyed before TearDown closes the report it points to.
    UMeasReportDataForApp app(p_report);
    // No pack exists yet, so this stop request must leave the manager's flag down.
    app.EndMeasDataThread();
    EXPECT_FALSE(p_report->GetDataThreadStopFlag());
    app.StartParseReportTemplate();
    UMeasReportDataPackImpl* p_first = app.GetDataPack();
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(p_first->GetReportDataManager(), p_report);
    // Starting again while a pack exists must still leave a pack behind. The pointer is fetched
    // anew and not compared with p_first, so either reuse or replacement passes.
    app.StartParseReportTemplate();
    ASSERT_NE(app.GetDataPack(), nullptr);
    app.EndMeasDataThread();
    EXPECT_TRUE(p_report->GetDataThreadStopFlag());
}
