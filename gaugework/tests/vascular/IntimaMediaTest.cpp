// Intima-media thickness worksheet, report, composite mean, presence,
// clearing and the repair after a deleted worksheet value. The report
// template "IMTReportTemplate" is answered by a stand-in of the preset
// service naming the custom report study 9000010 of vascular-items.sql.
// Expected SDs were computed with Python's statistics.stdev.

#include "VascularFixture.h"

#include "UMeasDataInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UReportTemplate.h"

#include <cstring>

namespace
{
using namespace vascular_test;

// Stores thickness rows under a qualifier of side, angle and wall, then lets UDBInterface build
// worksheet rows, report rows, a composite mean and a presence answer from them, or clear and
// repair them. The query finds the study to walk by sending a message that IMTTemplateService
// answers, so the service has to exist while a query runs. StoreIMT writes the rows and AllRows or
// the query reads them back. The item constants must agree with the custom study that the service
// names.
constexpr int32_t kSidedOp = 113268;
constexpr int32_t kBulbOp = 3502;
constexpr int32_t kOtherOp = 3503;
constexpr int32_t kICAOp = 3504;
// The five results of kSidedOp. The worksheet lists the first four and leaves out kQuality, yet
// the repair after a deletion covers all five.
constexpr int32_t kMax = 3611;
constexpr int32_t kMean = 3612;
constexpr int32_t kStd = 3613;
constexpr int32_t kROI = 3614;
constexpr int32_t kQuality = 3615;
// Mean results of the three other operations. Those of kOtherOp are stored as a counter-example:
// they give no worksheet rows and do not count as report data.
constexpr int32_t kBulbMean = 3621;
constexpr int32_t kOtherMean = 3631;
constexpr int32_t kICAMean = 3641;
// These are codes for the angle category of the qualifier, not degrees.
constexpr int32_t kAngle90 = 2;
constexpr int32_t kAngle120 = 3;

// The preset service's answer to a template request: a new template on
// the given report study, which the caller deletes.
class IMTTemplateService : public UObject
{
public:
    explicit IMTTemplateService(int32_t n_study) : UObject(nullptr, 2478), m_nStudy(n_study) {}
    // Template names in the order they were asked for, which lets a test check both the name and
    // the number of requests.
    std::vector<std::string> vecAsked;

    // Answers message 26398 and leaves the result of other messages untouched. Pointers travel as
    // integers in both directions: LParam holds the address of the template name, and Result takes
    // the address of the new template.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26398)
            return;
        // The name is copied into a string, so the record does not depend on how long the sender
        // keeps its text.
        vecAsked.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
        auto* p_template = new UReportTemplate();
        p_template->SetRptStudyId(m_nStudy);
        msg->Result = reinterpret_cast<intptr_t>(p_template);
    }

private:
    int32_t m_nStudy;
};

// Builds a qualifier text from the categories given. A number of 0 or below leaves its category
// out, which is how the tests make rows without a side (-1) or without a wall.
std::string IMTText(int32_t n_loc, int32_t n_angle, int32_t n_wall)
{
    UMeasQualifier qualifier;
    if (n_loc > 0)
        qualifier.SetValueByCategory(QUAL_LOC, n_loc);
    if (n_angle > 0)
        qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    if (n_wall > 0)
        qualifier.SetValueByCategory(QUAL_WALL, n_wall);
    return qualifier.GetQualifier();
}

class IntimaMediaTest : public VascularFixture
{
protected:
    // The service is created after the base fixture is set up and destroyed before the base is
    // torn down, so it lives inside the lifetime of the fixture.
    void SetUp() override
    {
        VascularFixture::SetUp();
        m_pService = std::make_unique<IMTTemplateService>(9000010);
    }
    void TearDown() override
    {
        m_pService.reset();
        VascularFixture::TearDown();
    }
    // Stores one thickness value. State 2 is the normal case, and the tests pass 1 for a value
    // flagged as out of range. The assertion ends this helper but not the calling test, which
    // carries on after a failed store.
    void StoreIMT(int32_t n_item, int32_t n_loc, int32_t n_angle, int32_t n_wall, int32_t n_index, float f_value,
                  int32_t n_state = 2, int32_t n_edited = 0)
    {
        ASSERT_TRUE(Store(n_item, IMTText(n_loc, n_angle, n_wall), n_index, f_value, 3002, nullptr, n_edited, n_state));
    }

    std::unique_ptr<IMTTemplateService> m_pService;
};

TEST_F(IntimaMediaTest, WorksheetGivesThreeWallRowsPerAngleWithData)
{
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 0, 0.55f);
    // The flag of this value must reach the worksheet, but the value itself must not: slot 3 is
    // expected to show -1 with flag 1.
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 3, 12000.0f, 1);
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 2, 1, 0.7f);
    // Only the empty angle, and a row without a wall: no worksheet rows.
    StoreIMT(kMean, QUAL_LOC_RIGHT, 13, 1, 0, 0.4f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle120, -1, 0, 0.4f);
    UDBInterface query(m_pDb.get());
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_rows;
    query.GetIMTWorksheetMeasValue(vec_rows);
    ASSERT_EQ(m_pService->vecAsked, std::vector<std::string>{"IMTReportTemplate"});

    // Right: Near, Far, Empty of angle 90; the angle test does not look at
    // the side, so the left pass gives the same three rows, all empty.
    ASSERT_EQ(vec_rows.size(), 6u);
    for (size_t i = 0; i < vec_rows.size(); ++i)
    {
        const UStudyItem<UIMTWorksheetMeasItem>& row = vec_rows[i];
        EXPECT_EQ(row.m_nReportItemId, kSidedOp);
        EXPECT_EQ(row.m_strUniqueName, "VAS.MOP.CCA.IMT");
        EXPECT_EQ(row.m_nLoc, i < 3 ? QUAL_LOC_RIGHT : QUAL_LOC_LEFT);
        EXPECT_EQ(row.m_nAngle, kAngle90);
        EXPECT_EQ(row.m_nWall, static_cast<int32_t>(i % 3) + 1);
        // Result types 1, 2, 15 and 0; not the quality result of type 3.
        ASSERT_EQ(row.m_vItems.size(), 4u);
        EXPECT_EQ(row.m_vItems[0].m_nItemId, kMax);
        EXPECT_EQ(row.m_vItems[1].m_nItemId, kMean);
        EXPECT_EQ(row.m_vItems[2].m_nItemId, kStd);
        EXPECT_EQ(row.m_vItems[3].m_nItemId, kROI);
        EXPECT_EQ(row.m_vItems[1].m_strUniqueName, "VAS.CCA.IMT.Mean");
        // Row 1 is the right side, wall 2, where all the accepted values were stored. The other
        // five rows must hold six empty slots per item.
        if (i == 1)
            continue;
        for (const UIMTWorksheetMeasItem& item : row.m_vItems)
        {
            EXPECT_EQ(item.m_Values, std::vector<float>(6, -1.0f));
            EXPECT_EQ(item.m_Flags, std::vector<int32_t>(6, 0));
        }
    }
    const UIMTWorksheetMeasItem& far_mean = vec_rows[1].m_vItems[1];
    EXPECT_EQ(far_mean.m_nWall, 2);
    // The slot number is the index of the stored value: 0.55 was stored at index 0, and the
    // flagged 12000 at index 3 leaves -1 there.
    EXPECT_EQ(far_mean.m_Values, (std::vector<float>{0.55f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(far_mean.m_Flags, (std::vector<int32_t>{2, 0, 0, 1, 0, 0}));
    EXPECT_EQ(vec_rows[1].m_vItems[0].m_Values[1], 0.7f);
}

TEST_F(IntimaMediaTest, WorksheetPassesFollowTheOperationsSides)
{
    StoreIMT(kBulbMean, -1, 10, 1, 0, 0.5f);
    // Stored for the left side and wall 3, but rows are expected for the right side too, because a
    // side's rows depend on the angle having data on either side.
    StoreIMT(kICAMean, QUAL_LOC_LEFT, 1, 3, 0, 0.6f);
    StoreIMT(kOtherMean, -1, 1, 1, 0, 0.9f);
    UDBInterface query(m_pDb.get());
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_rows;
    query.GetIMTWorksheetMeasValue(vec_rows);
    std::vector<std::string> vec_seen;
    for (const auto& row : vec_rows)
        vec_seen.push_back(std::to_string(row.m_nReportItemId) + "/" + std::to_string(row.m_nLoc) + "/" +
                           std::to_string(row.m_nAngle) + "/" + std::to_string(row.m_nWall));
    // The texts read operation, side, angle, wall. Operation 3504 is walked for side 2 (right) and
    // then 1 (left), 3502 once without a side, and 3503 gives nothing although it has a value.
    EXPECT_EQ(vec_seen, (std::vector<std::string>{"3504/2/1/1", "3504/2/1/2", "3504/2/1/3", "3504/1/1/1",
                                                  "3504/1/1/2", "3504/1/1/3", "3502/-1/10/1", "3502/-1/10/2",
                                                  "3502/-1/10/3"}));
    // Row 5 is 3504, left, wall 3, and row 6 is 3502, wall 1, which are the positions stored
    // above.
    EXPECT_EQ(vec_rows[5].m_vItems[0].m_Values[0], 0.6f);
    EXPECT_EQ(vec_rows[6].m_vItems[0].m_Values[0], 0.5f);
}

TEST_F(IntimaMediaTest, CompositeMeanAveragesThePositionMeans)
{
    UDBInterface query(m_pDb.get());
    // Without data the mean is -1, which cannot be mistaken for a thickness.
    EXPECT_EQ(query.GetIMTCompositeMean(), -1.0f);
    // Right angle 90: 0.5 and 0.7 over two walls (mean 0.6), an out-of-range
    // flagged value that does not count; Bulb angle 10: 0.8.
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 1, 0, 0.5f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 1, 0.7f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 2, 5.0f, 1);
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 2, 0, 3.0f);
    StoreIMT(kBulbMean, -1, 10, 3, 4, 0.8f);
    // (0.6 + 0.8) / 2 = 0.7. Pooling the three values instead would give about 0.667, so this
    // tells a mean of means from a plain mean.
    EXPECT_NEAR(query.GetIMTCompositeMean(), 0.7f, 1e-6);

    // Only a Max value: no group has a mean.
    m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
    // The first query was built on the database that has just been replaced, so a new one is
    // needed from here on.
    UDBInterface bare(m_pDb.get());
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 2, 0, 3.0f);
    EXPECT_EQ(bare.GetIMTCompositeMean(), -1.0f);
}

TEST_F(IntimaMediaTest, ReportPoolsWallsAndIndices)
{
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 1, 0, 0.5f);
    // The last argument marks this one value as edited, and that is enough to mark the pooled mean
    // as edited below.
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 1, 1, 0.6f, 2, 1);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 0, 0.7f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 3, 5, 0.8f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 3, 4, 0.9f, 1); // out of range: not pooled
    StoreIMT(kROI, QUAL_LOC_RIGHT, kAngle90, 2, 0, 11.0f);
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 2, 0, 1.0f); // result type 1: not reported
    StoreIMT(kMean, QUAL_LOC_LEFT, kAngle120, 2, 0, 0.45f);
    StoreIMT(kICAMean, QUAL_LOC_LEFT, 1, 1, 0, 0.6f); // sided rows of an op the report treats as unsided
    UDBInterface query(m_pDb.get());
    std::vector<UStudyItem<UIMTReportMeasItem>> vec_rows;
    query.GetIMTReportMeasValue(vec_rows);
    // Right at angle 90 and left at angle 120; the sided row of kICAOp yields no report row.
    ASSERT_EQ(vec_rows.size(), 2u);

    const UStudyItem<UIMTReportMeasItem>& right = vec_rows[0];
    EXPECT_EQ(right.m_nReportItemId, kSidedOp);
    EXPECT_EQ(right.m_strUniqueName, "VAS.MOP.CCA.IMT");
    EXPECT_EQ(right.m_nLoc, QUAL_LOC_RIGHT);
    EXPECT_EQ(right.m_nAngle, kAngle90);
    // The walls are pooled, so the row carries no wall.
    EXPECT_EQ(right.m_nWall, -1);
    ASSERT_EQ(right.m_vItems.size(), 3u);
    EXPECT_EQ(right.m_vItems[0].m_strName, "VAS.CCA.IMT.Mean");
    ASSERT_EQ(right.m_vItems[0].m_vValues.size(), 1u);
    EXPECT_TRUE(right.m_vItems[0].m_vValues[0].first);
    // (0.5 + 0.6 + 0.7 + 0.8) / 4 = 0.65, over three walls and three indices. Counting the flagged
    // 0.9 would give 0.7.
    EXPECT_NEAR(right.m_vItems[0].m_vValues[0].second, 0.65f, 1e-6);
    // Python: statistics.stdev([0.5, 0.6, 0.7, 0.8]) = 0.1290994.
    EXPECT_EQ(right.m_vItems[1].m_strName, ".IMT.Std");
    EXPECT_NEAR(right.m_vItems[1].m_vValues[0].second, 0.1290994f, 1e-6);
    EXPECT_EQ(right.m_vItems[2].m_strName, "VAS.CCA.IMT.ROI.Length");
    EXPECT_FALSE(right.m_vItems[2].m_vValues[0].first);
    EXPECT_FLOAT_EQ(right.m_vItems[2].m_vValues[0].second, 11.0f);

    const UStudyItem<UIMTReportMeasItem>& left = vec_rows[1];
    EXPECT_EQ(left.m_nLoc, QUAL_LOC_LEFT);
    EXPECT_EQ(left.m_nAngle, kAngle120);
    // No length was stored for the left side, so that item is missing here instead of being listed
    // empty.
    ASSERT_EQ(left.m_vItems.size(), 2u);
    EXPECT_NEAR(left.m_vItems[0].m_vValues[0].second, 0.45f, 1e-6);
    // A sample SD needs two values; with one the report shows 0.
    EXPECT_EQ(left.m_vItems[1].m_vValues[0].second, 0.0f);
}

TEST_F(IntimaMediaTest, NoTemplateOrNoCustomStudyGivesNothing)
{
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 1, 0, 0.5f);
    for (int32_t n_study : {0, 8001})
    {
        m_pService = std::make_unique<IMTTemplateService>(n_study);
        // In the first round no service is left, so the template request goes unanswered. In the
        // second one a template arrives, but its study is not the custom one.
        if (n_study == 0)
            m_pService.reset();
        UDBInterface query(m_pDb.get());
        std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_sheet;
        query.GetIMTWorksheetMeasValue(vec_sheet);
        std::vector<UStudyItem<UIMTReportMeasItem>> vec_report;
        query.GetIMTReportMeasValue(vec_report);
        EXPECT_TRUE(vec_sheet.empty()) << n_study;
        EXPECT_TRUE(vec_report.empty()) << n_study;
        EXPECT_FALSE(query.HasIMTReportData(true)) << n_study;
        EXPECT_EQ(query.GetIMTCompositeMean(), -1.0f);
        query.ClearAllIMTData();
        // Clearing without a usable study must not delete anything, so the one stored row stays
        // through both rounds.
        EXPECT_EQ(AllRows().size(), 1u);
    }
}

TEST_F(IntimaMediaTest, PresenceByReportResultsOrAssignedData)
{
    UDBInterface query(m_pDb.get());
    // A value of kOtherOp does not count as report data.
    StoreIMT(kOtherMean, -1, 1, 1, 0, 0.9f);
    EXPECT_FALSE(query.HasIMTReportData(true));
    UMeasDBAssignData::Data row;
    row.mItemId = UGUID("00000000-0000-0000-0000-0000000000B2");
    row.m_strValue = "0.7";
    row.m_strRptName = "IMTReportTemplate";
    UMeasDBAssignData assigned(row);
    ASSERT_TRUE(query.SaveAssignedData(assigned));
    // The argument decides whether assigned values count: the same data answers false without them
    // and true with them.
    EXPECT_FALSE(query.HasIMTReportData(false));
    EXPECT_TRUE(query.HasIMTReportData(true));
    // A stored length is enough for presence; no mean is needed.
    StoreIMT(kROI, QUAL_LOC_LEFT, 1, 1, 0, 3.0f);
    EXPECT_TRUE(query.HasIMTReportData(false));
}

TEST_F(IntimaMediaTest, ClearingByOperationAndAll)
{
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 1, 0, 0.5f);
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 1, 2, 0.6f);
    StoreIMT(kMean, QUAL_LOC_LEFT, kAngle90, 1, 0, 0.5f);
    StoreIMT(kBulbMean, -1, 10, 2, 0, 0.5f);
    ASSERT_TRUE(Store(6001, "", 0, 3.0f, 3001));
    UDBInterface query(m_pDb.get());
    UMeasQualifier right(IMTText(QUAL_LOC_RIGHT, kAngle90, 1));
    // The text handed to the constructor is parsed by this separate call, and the test stops if
    // that fails.
    ASSERT_TRUE(right.ParseQualifierString());
    // Both right-side rows go, although they differ in result and index. The left row of the same
    // operation stays.
    EXPECT_TRUE(query.ClearIMTData(kSidedOp, &right));
    std::vector<int32_t> vec_left;
    for (const UMeasDBData& row : AllRows())
        vec_left.push_back(row.GetItemId());
    std::sort(vec_left.begin(), vec_left.end());
    EXPECT_EQ(vec_left, (std::vector<int32_t>{kMean, kBulbMean, 6001}));

    // This works without a qualifier and across operations; 6001 is not a thickness item and
    // remains.
    query.ClearAllIMTData();
    ASSERT_EQ(AllRows().size(), 1u);
    EXPECT_EQ(AllRows()[0].GetItemId(), 6001);
}

TEST_F(IntimaMediaTest, RepairAfterTheLastThicknessValueOfAnIndexIsDeleted)
{
    const std::string str_far = IMTText(QUAL_LOC_RIGHT, kAngle90, 2);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 1, 0.55f);
    StoreIMT(kMax, QUAL_LOC_RIGHT, kAngle90, 2, 1, 0.7f);
    StoreIMT(kQuality, QUAL_LOC_RIGHT, kAngle90, 2, 1, 80.0f);
    StoreIMT(kMean, QUAL_LOC_RIGHT, kAngle90, 2, 2, 0.6f);
    UDBInterface query(m_pDb.get());
    UMeasQualifier far(str_far);
    ASSERT_TRUE(far.ParseQualifierString());
    // Repeats what deleting a worksheet value involves, in that order: the row leaves the store
    // first, then the handler looks at what is left at the index. Run earlier, the handler would
    // still find the value being deleted.
    const auto delete_value = [&](int32_t n_item, int32_t n_index) {
        UMeasDataInfo key;
        key.m_nItemId = n_item;
        key.m_strQualifier = str_far;
        key.m_nIndex = n_index;
        m_pDb->ClearDataItem(&key);
        query.HandleIMTWorksheetDataDeleted(n_item, n_index, &far);
    };
    // One of several: the others stay.
    delete_value(kMean, 1);
    // The Max value still holds index 1, so the quality value there must survive.
    EXPECT_TRUE(query.HasValue(kMax, 1, &far));
    EXPECT_TRUE(query.HasValue(kQuality, 1, &far));
    EXPECT_TRUE(query.HasValue(kMean, 2, &far));

    // The last one: every result of the operation is stored empty there,
    // which the store keeps as no row (the quality value goes too).
    delete_value(kMax, 1);
    // kStd and kROI were not stored in this test; they are checked so that the emptying is not
    // seen to create rows for them.
    for (int32_t n_item : {kMax, kMean, kStd, kROI, kQuality})
    {
        UMeasDBData row;
        EXPECT_FALSE(m_pDb->GetDataByIndex(row, n_item, &far, 1)) << n_item;
    }
    UDBFloatData other;
    // The repair is confined to the deleted index, so the mean at index 2 keeps its value.
    query.GetMeasValueByIndex(other, kMean, 2, &far);
    EXPECT_FLOAT_EQ(other.GetValue(), 0.6f);

    // An item that is no thickness result is left alone.
    const size_t n_rows = AllRows().size();
    query.HandleIMTWorksheetDataDeleted(kOtherMean, 0, &far);
    EXPECT_EQ(AllRows().size(), n_rows);
}
} // namespace
