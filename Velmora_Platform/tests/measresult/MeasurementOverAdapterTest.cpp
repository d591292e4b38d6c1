// The platform's measurement objects together, installed as a program installs them: the
// image adapter with the frame's regions and the accessors in the
// measurement package's holders; the package asks them, and the result
// groups its controllers publish reach the result table through the
// program's observer.

#include "ManagerFixture.h"
#include "ResultTableSupport.h"

#include "UImgRegionInfo.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasIdConvertAccessorImp.h"
#include "UMeasManager.h"
#include "UMeasImgInterfaceImpAdapter.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetInfoAccessorImpDefault.h"
#include "UMeasZuvavirAccessor.h"
#include "UMeasZuvavirAccessorImp.h"
#include "UMessage.h"
#include "UObject.h"
#include "UOutlinerInterfaceImpDefault.h"
#include "URegionDcmFormat.h"
#include "UResultViewModel.h"
#include "USWElaMeasImgInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace result_table_test;

namespace
{
constexpr int kMsgResultGroup = ResultObserver::s_nMsgResultGroup;

// A program's elastography side: the image's metric is a velocity.
class VelocityElastography : public USWElaMeasImgInterface
{
public:
    using USWElaMeasImgInterface::USWElaMeasImgInterface;
    int GetSWEIElasType() override { return 1; }
    const char* GetSWElasTypeName() override { return "Cs"; }
};

class OutlinerProbe : public UOutlinerInterfaceImpDefault
{
public:
    using UOutlinerInterfaceImpDefault::GetBImgDistanceScale;
};

UGUID RegionId(int n_number)
{
    unsigned char bytes[16] = {};
    bytes[0] = static_cast<unsigned char>(n_number);
    bytes[15] = 0xA5;
    return UGUID(bytes);
}

URegionDcmFormat DcmRegion(uint32_t n_x0, uint32_t n_y0, uint32_t n_x1, uint32_t n_y1)
{
    URegionDcmFormat region;
    region.RegionLocationMinX0 = n_x0;
    region.RegionLocationMinY0 = n_y0;
    region.RegionLocationMaxX1 = n_x1;
    region.RegionLocationMaxY1 = n_y1;
    return region;
}

// The program's installation: the adapter with the frame's B and D regions
// (or none) and its elastography side, and the four accessors in their
// holders. The adapter is returned; the holders own everything.
UMeasImgInterfaceImpAdapter* InstallPlatformObjects(bool b_with_regions = true)
{
    auto* p_adapter = new UMeasImgInterfaceImpAdapter();
    auto* p_preset = new UMeasPresetInfoAccessorImpDefault();
    if (b_with_regions)
    {
        UImgRegionInfo b_region;
        b_region.m_ImgId = RegionId(1);
        b_region.m_nImgType = 0;
        b_region.m_BoundRect = URect(10, 20, 100, 200);
        b_region.m_fDistanceScale = 0.125F;
        UImgRegionInfo d_region;
        d_region.m_ImgId = RegionId(2);
        d_region.m_nImgType = 2;
        d_region.m_BoundRect = URect(5, 210, 90, 250);
        d_region.m_fDistanceScale = 0.5F;
        p_adapter->SetImgRegionInfo({b_region, d_region});
        p_preset->SetImgRegionInfo({DcmRegion(10, 20, 100, 200), DcmRegion(5, 210, 90, 250)});
    }
    p_adapter->SetSWElaMeasImgInterfaceImp(new VelocityElastography(p_adapter));
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_adapter);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new UMeasZuvavirAccessorImp());
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new UMeasIdConvertAccessorImp());
    return p_adapter;
}

void RemovePlatformObjects()
{
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
}

class MeasurementOverAdapterTest : public ResultTableFixture
{
protected:
    void SetUp() override
    {
        ResultTableFixture::SetUp();
        InstallPlatformObjects();
    }
    void TearDown() override
    {
        RemovePlatformObjects();
        ResultTableFixture::TearDown();
    }
};

TEST_F(MeasurementOverAdapterTest, PackageReadsTheFrameThroughTheInstalledObjects)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ASSERT_NE(p_img, nullptr);
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    EXPECT_EQ(vec_imgs, (std::vector<UGUID>{RegionId(1), RegionId(2)}));
    EXPECT_EQ(p_img->GetImgType(RegionId(2)), 2);
    EXPECT_TRUE(p_img->GetImgBoundRect(RegionId(1)) == URect(10, 20, 100, 200));

    // The shape library's scale comes from the installed adapter.
    OutlinerProbe outliner;
    EXPECT_FLOAT_EQ(outliner.GetBImgDistanceScale(RegionId(1)), 0.125F);
    EXPECT_FLOAT_EQ(outliner.GetBImgDistanceScale(RegionId(2)), 0.5F);

    URect scope;
    UMeasPresetInfoAccessorMng::Instance()->GetAccessor()->GetResultWindowScope(scope);
    EXPECT_TRUE(scope == URect(5, 20, 100, 250));

    int32_t n_id = 1000834;
    UMeasIdConvertAccessorMng::Instance()->GetAccessor()->ConvertExternalFuncId2Meas(n_id);
    EXPECT_EQ(n_id, 134);
    EXPECT_TRUE(UMeasZuvavirAccessorMng::Instance()->GetAccessor()->IsMeasPackAvailable(3));
}

TEST_F(MeasurementOverAdapterTest, PublishedResultsAppearInTheTable)
{
    UResultViewModel model;
    ModelChecker checker(&model);
    ResultObserver observer(&model);
    UObject controller(nullptr, 0);

    Item dist;
    dist.nItemId = 6001;
    dist.strName = "Length";
    dist.first = Value::Number(25.0F);
    UMeasResultGroup b_group = MakeGroup(Group(1, {dist}));
    controller.PublishMessage(kMsgResultGroup, 1, reinterpret_cast<long long>(&b_group));

    Item speed;
    speed.nItemId = 30;
    speed.strName = "Cs";
    speed.first = Value::Number(2.5F);
    speed.nUnit = 4004;
    UMeasResultGroup elas_group = MakeGroup(Group(2, {speed}, true, 1, kElasOpId));
    controller.PublishMessage(kMsgResultGroup, 1, reinterpret_cast<long long>(&elas_group));

    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(TableText(model), (Rows{{"1", "Length", "2.50cm", "", ""},
                                      {"1", "Elas. Metric:Cs", "<none>", "<none>", "<none>"},
                                      {" ", "Cs", "2.50m/s", "", ""}}));

    // The measurement is deleted: its window is cleared.
    UMeasResultGroup cleared;
    cleared.m_nGroupId = 1;
    controller.PublishMessage(kMsgResultGroup, 0, reinterpret_cast<long long>(&cleared));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(ModelChecker::Failures().isEmpty()) << ModelChecker::Failures().join("\n").toStdString();
}

// The measurement manager made as the program's initialiser makes it, over
// the installed objects instead of the package's own image fake. The
// definition lists the control-tree packages for the exam mode the adapter
// answers as well: what the manager enters follows from the adapter.
class ManagerOverAdapterTest : public measmanager_test::ManagerTest
{
protected:
    static void SetUpTestSuite()
    {
        char sz_exam[UGUID::mStrBufSize] = {};
        UMeasImgInterface::ExamModeFromName("ADULT_ABD_EXAM").GetString(sz_exam);
        const std::string str_exam = sz_exam;
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/roottree-packages.sql") +
                           meas_test::ReadTestScript("definition/measmanager-items.sql") +
                           "INSERT INTO Pack2Exam VALUES(1302,1,1,'" + str_exam + "');\n" +
                           "INSERT INTO Pack2Exam VALUES(1303,1,0,'" + str_exam + "');\n");
    }
    void TearDown() override
    {
        ManagerTest::TearDown();
        RemovePlatformObjects();
    }

    void Install(bool b_with_regions)
    {
        InstallPlatformObjects(b_with_regions);
        // The package's image fake is gone with the replacement.
        m_pImg = nullptr;
        m_pPreset = nullptr;
    }

    // The framework reports of the run, less the store's own report on
    // reading a final value (its report display method has no old index in
    // the test definitions), which is not the platform's business.
    std::vector<std::string> ReportedBeyondTheStore() const
    {
        std::vector<std::string> vec_reported = m_pAsserts->Reported();
        vec_reported.erase(std::remove(vec_reported.begin(), vec_reported.end(), "false"), vec_reported.end());
        return vec_reported;
    }
};

TEST_F(ManagerOverAdapterTest, EntersMeasurementOnlyOverRegions)
{
    struct Case
    {
        const char* szName;
        bool bRegions;
        int nMessage;
        UMeasManager::MEAS_STATE_TYPE eState;
        // The package entered, of the adapter's exam mode (exam mode B's
        // default application package is 1301).
        long long nPackage;
        // The B image's scale the shape library gets through the adapter.
        float fScale;
    };
    const Case cases[] = {
        {"caliper over a B and a D region", true, 26114, UMeasManager::MEAS_CALIPER, 1303, 0.125F},
        {"trace over a B and a D region", true, 26113, UMeasManager::MEAS_TRACE, 1302, 0.125F},
        {"caliper without a region", false, 26114, UMeasManager::MEAS_OFF, 0, 0.0F},
        {"trace without a region", false, 26113, UMeasManager::MEAS_OFF, 0, 0.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        Install(c.bRegions);
        Send(c.nMessage, 1);
        EXPECT_EQ(State(), c.eState);
        EXPECT_FLOAT_EQ(OutlinerProbe().GetBImgDistanceScale(RegionId(1)), c.fScale);
        if (c.eState != UMeasManager::MEAS_OFF)
        {
            EXPECT_EQ(Send(26307), c.nPackage);
            Send(26118);
        }
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_EQ(ReportedBeyondTheStore(), std::vector<std::string>{});
    }
}

TEST_F(ManagerOverAdapterTest, MeasuredDistanceAppearsInTheResultTable)
{
    Install(true);
    UResultViewModel model;
    ModelChecker checker(&model);
    result_table_test::ResultObserver observer(&model);

    Send(26114, 1);
    ASSERT_EQ(State(), UMeasManager::MEAS_CALIPER);
    // The general package's study offers the distance.
    MeasureDistance(4.25F);

    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(TableText(model), (Rows{{"1", "D", "4.25cm", "", ""}}));

    // The vascular package's distance is a measurement of its own, listed
    // below.
    Send(26129, 0, measmanager_test::kPackVascular);
    MeasureDistance(0.5F);
    EXPECT_EQ(TableText(model), (Rows{{"1", "D", "4.25cm", "", ""}, {"2", "D", "0.50cm", "", ""}}));
    Send(26118);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    EXPECT_EQ(ReportedBeyondTheStore(), std::vector<std::string>{});
    EXPECT_TRUE(ModelChecker::Failures().isEmpty()) << ModelChecker::Failures().join("\n").toStdString();
}
} // namespace
