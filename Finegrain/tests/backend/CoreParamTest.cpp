/*
 * Checks how the loaded parameter pack and an image's window rectangle become the parameters of a
 * coordinate conversion. The pack travels through a temporary folder into the back end, from which
 * FillCoreParam, the transform and the scan range each take their values.
 */
#include "BEFixture.h"
#include "BackEndTestSupport.h"
#include "FileTestSupport.h"
#include "FillCoreParam.h"
#include "UBCoreParamTransform.h"
#include "UCoordiConvertCoreParam.h"
#include "UFinegrainVelmoraParamPack.h"
#include "USRCtsScanPhysicalRange.h"

#include <gtest/gtest.h>

namespace {

// The image is 400 wide (410 - 10) and 600 high (620 - 20), unequal sizes that would reveal
// swapped axes.
struct CoreParam : BackEndTest {
    ScopedTempDir dir;
    UFinegrainVelmoraParamPack pack;
    UBackEndImgParam image;
    void SetUp() override
    {
        BackEndTest::SetUp();
        ASSERT_TRUE(WriteBEPack(dir.Path(), BEElements()));
        ASSERT_TRUE(LoadFinegrainVelmoraParamPack(dir.Path().c_str(), pack));
        backEnd->SetParamSource(&pack, nullptr);
        image.left = 10;
        image.top = 20;
        image.right = 410;
        image.bottom = 620;
    }
};

// The pack written from the fixture's table, read back through the getters.
TEST_F(CoreParam, EveryFieldReachesItsSetter)
{
    UCoordiConvertCoreParam p;
    ASSERT_TRUE(FillCoreParam(image, p));
    EXPECT_EQ(p.ProbeWidth(), 38.5f);
    EXPECT_EQ(p.ImgShape(), UCoordiConvertCoreParam::kShapeConvex);
    EXPECT_EQ(p.ProbeMaxScanAngle(), 0.75f);
    EXPECT_EQ(p.ProbeRadius(), 60.25f);
    EXPECT_EQ(p.ImgWndDispX(), 10);
    EXPECT_EQ(p.ImgWndDispY(), 20);
    EXPECT_EQ(p.ImgWndWidth(), 400);
    EXPECT_EQ(p.ImgWndHeight(), 600);
    EXPECT_TRUE(p.ImgUserHRev());
    EXPECT_TRUE(p.ImgUserVRev());
    EXPECT_EQ(p.ImgUserZoomRate(), 1.25f);
    EXPECT_EQ(p.ImgUserHOffset(), 12);
    EXPECT_EQ(p.ImgUserVOffset(), -30);
    EXPECT_EQ(p.ImgUserRotateAngle(), -90);
    EXPECT_EQ(p.ImgDispModeZoomRate(), 0.875f);
    EXPECT_EQ(p.ImgClipZoomRate(), 0.625f);
    EXPECT_EQ(p.ScanZoomRate(), 1.75f);
    EXPECT_EQ(p.ExtendAngle(), 0.125f);
    EXPECT_EQ(p.SampPointGap(), 0.0625f);
    EXPECT_EQ(p.TotalScanLineNum(), 256); // 255.6 + 0.5, cut
    EXPECT_EQ(p.EmitSteerAngle(), -7.0);
    EXPECT_EQ(p.ImgTopVOffset(), 17);
    EXPECT_EQ(p.CompensatoryRotateAngle(), 3.5f);
    double first = 0, second = 0;
    p.DispLineRange(first, second);
    // The larger value stays first: the pair is passed on in stored order, not sorted.
    EXPECT_EQ(first, 250.5f);
    EXPECT_EQ(second, 2.5f);
    p.DispPointRange(first, second);
    EXPECT_EQ(first, 511.5f);
    EXPECT_EQ(second, 1.5f);
    // 0.3 has no exact binary form, so the f suffix matters: comparing with the double 0.3 would
    // fail.
    EXPECT_EQ(p.BLineGap(), 0.3f);
}

// Adding 0.5 and cutting gives 127.5 -> 128, 255.4 -> 255.9 -> 255 and 0.2 -> 0.7 -> 0. The pack
// is altered after SetUp, so the transform must read it at call time.
TEST_F(CoreParam, LineCountsRoundHalfUp)
{
    for (const auto& [stored, lines] : {std::pair{127.5f, 128}, {255.4f, 255}, {255.6f, 256}, {0.2f, 0}}) {
        pack.mCoordiConvertParam.mfBTotalDispLine = stored;
        UCoordiConvertCoreParam p;
        UCoordiConvertCoreParam* target = &p;
        UBCoreParamTransform transform;
        transform.Transform(&image, &target);
        EXPECT_EQ(p.TotalScanLineNum(), lines) << stored;
        EXPECT_FALSE(transform.IsDerived());
    }
}

// The range object holds no copy of the numbers: once the source is taken away, the same object
// answers 0.0.
TEST_F(CoreParam, TheSampleFrameRangeIsThePacks)
{
    USRCtsScanPhysicalRange range(UBackEndImgParam::GuidOfIndex(3));
    EXPECT_EQ(range.GetDispPointRange0(), 40.5);
    EXPECT_EQ(range.GetDispPointRange1(), 400.25);
    EXPECT_EQ(range.GetDispLineRange0(), 10.5);
    EXPECT_EQ(range.GetDispLineRange1(), 100.5);
    backEnd->SetParamSource(nullptr, nullptr);
    EXPECT_EQ(range.GetDispLineRange1(), 0.0);
    UCoordiConvertCoreParam p;
    // The 99 is a marker: a refused fill must leave the target as it was.
    p.SetImgWndDispX(99);
    EXPECT_FALSE(FillCoreParam(image, p));
    EXPECT_EQ(p.ImgWndDispX(), 99);
}
} // namespace
