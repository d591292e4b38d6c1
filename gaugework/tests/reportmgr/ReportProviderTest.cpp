// The report data provider interfaces offered to the programs.

#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UGrowCompareDataProvider.h"
#include "RecordingReportDataProvider.h"
#include "UMeasReportDataProviderBase.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A program's provider: the interface is deleted through its base.
class ReportProviderOfProgram : public meas_test::RecordingReportDataProvider
{
public:
    explicit ReportProviderOfProgram(bool* p_deleted) : m_pDeleted(p_deleted) {}
    ~ReportProviderOfProgram() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};
} // namespace

TEST(ReportProviderTest, ProgramProvidersAreDeletedThroughTheInterface)
{
    bool b_deleted = false;
    std::unique_ptr<UMeasReportDataProviderBase> p_provider = std::make_unique<ReportProviderOfProgram>(&b_deleted);
    p_provider.reset();
    EXPECT_TRUE(b_deleted);
}

TEST(ReportProviderTest, GrowthComparisonWeeksAndBorrowedObjects)
{
    UReportTemplate report_template;
    report_template.SetId("OB");
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    UDBInterface db(&store);
    UDBInterface* p_store = &db;
    auto p_provider = std::make_unique<UGrowCompareDataProvider>(p_store, &report_template, 2);
    EXPECT_EQ(p_provider->GetStartWeeks(), 4);
    EXPECT_EQ(p_provider->GetEndWeeks(), 46);
    EXPECT_EQ(p_provider->GetFetusIndex(), 2);
    p_provider->SetFetusIndex(1);
    const UGrowCompareDataProvider copy(*p_provider);
    EXPECT_EQ(copy.GetDBInterface(), p_store);
    EXPECT_EQ(copy.GetReportTemplate(), &report_template);
    EXPECT_EQ(copy.GetFetusIndex(), 1);
    p_provider.reset();
    // Both outlive the provider (the sanitizer sees a freed one).
    EXPECT_STREQ(report_template.GetId(), "OB");
    EXPECT_EQ(p_store->GetDataSource(), &store);
}
