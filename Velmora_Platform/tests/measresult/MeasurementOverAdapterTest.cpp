// The platform's measurement objects together, installed as a program installs them: the
// image adapter with the frame's regions and the accessors in the
// measurement package's holders; the package asks them, and the result
// groups its controllers publish reach the result table through the
// program's observer.

#include "ResultTableSupport.h"

#include "UImgRegionInfo.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasIdConvertAccessorImp.h"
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

#include <cstdint>
#include <string>
#include <vector>

using namespace result_table_test;

namespace
{
constexpr int kMsgResultGroup = 5421;

// The program's observer of published result groups.
class ResultObserver : public UObject
{
public:
    explicit ResultObserver(UResultViewModel* p_model) : UObject(nullptr, 0), m_pModel(p_model)
    {
        SubscribeMessage(kMsgResultGroup);
    }
    ~ResultObserver() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        m_pModel->ResultDataChanged(reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(p_msg->LParam)));
    }

private:
    UResultViewModel* m_pModel;
};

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

class MeasurementOverAdapterTest : public ResultTableFixture
{
protected:
    void SetUp() override
    {
        ResultTableFixture::SetUp();
        auto* p_adapter = new UMeasImgInterfaceImpAdapter();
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
        p_adapter->SetSWElaMeasImgInterfaceImp(new VelocityElastography(p_adapter));
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_adapter);

        auto* p_preset = new UMeasPresetInfoAccessorImpDefault();
        p_preset->SetImgRegionInfo({DcmRegion(10, 20, 100, 200), DcmRegion(5, 210, 90, 250)});
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new UMeasZuvavirAccessorImp());
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new UMeasIdConvertAccessorImp());
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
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
} // namespace
