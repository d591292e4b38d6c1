#include "UMeasImgInterfaceImpAdapter.h"
#include "UOutlinerInterfaceImpDefault.h"

#include "UMeasImgInterfaceMng.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Opens the helpers the shape-drawing library calls on its host.
class OutlinerProbe : public UOutlinerInterfaceImpDefault
{
public:
    using UOutlinerInterfaceImpDefault::CalcYPos;
    using UOutlinerInterfaceImpDefault::GetBImgDistanceScale;
    using UOutlinerInterfaceImpDefault::GetImgType;
};

// Installs an adapter as the measurement image interface for one test.
class InstalledAdapter
{
public:
    InstalledAdapter() : m_pAdapter(new UMeasImgInterfaceImpAdapter())
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pAdapter);
    }
    ~InstalledAdapter() { UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr); }
    InstalledAdapter(const InstalledAdapter&) = delete;
    InstalledAdapter& operator=(const InstalledAdapter&) = delete;

    UMeasImgInterfaceImpAdapter* operator->() const { return m_pAdapter; }

private:
    UMeasImgInterfaceImpAdapter* m_pAdapter;
};
} // namespace

TEST(OutlinerInterfaceImpDefault, YPositionMovesByTheScaledLengthAndOneMorePastTheLimit)
{
    struct YCase
    {
        int nLength;
        bool bDown;
        int nY;
        int nLimit;
        float fFactor;
        int nExpected;
    };
    const YCase cases[] = {
        {10, true, 100, 104, 0.5F, 106},  {10, true, 100, 105, 0.5F, 105},  {10, false, 100, 95, 0.5F, 95},
        {10, false, 100, 96, 0.5F, 94},   {7, true, 0, 100, 0.5F, 3},       {7, false, 0, -100, 0.5F, -3},
        {-7, true, 0, 100, 0.5F, -3},     {0, false, 20, 20, 2.0F, 20},     {3, true, 10, 10, 1.0F, 14},
    };
    for (const YCase& y_case : cases)
    {
        EXPECT_EQ(OutlinerProbe::CalcYPos(y_case.nLength, y_case.bDown, y_case.nY, y_case.nLimit, y_case.fFactor),
                  y_case.nExpected)
            << y_case.nLength << (y_case.bDown ? " down from " : " up from ") << y_case.nY << " limit "
            << y_case.nLimit;
    }
}

TEST(OutlinerInterfaceImpDefault, DistanceScaleComesFromTheInstalledImageInterface)
{
    OutlinerProbe outliner;
    ASSERT_EQ(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), nullptr);
    EXPECT_EQ(outliner.GetBImgDistanceScale(UGUID()), 0.0F);

    InstalledAdapter adapter;
    UImgRegionInfo region;
    region.m_fDistanceScale = 0.75F;
    region.m_nImgType = 3;
    adapter->SetImgRegionInfo({region});
    EXPECT_EQ(outliner.GetBImgDistanceScale(region.m_ImgId), 0.75F);
    EXPECT_EQ(outliner.GetBImgDistanceScale(UGUID()), 0.0F);
    EXPECT_EQ(outliner.GetImgType(region.m_ImgId), 0);
}

TEST(OutlinerInterfaceImpDefault, HasNoViewsNoImageDataAndTracesNothing)
{
    OutlinerProbe outliner;
    const UGUID img;
    URect rect(1, 2, 3, 4);
    EXPECT_FALSE(outliner.GetMergedViewsRect(&rect));
    EXPECT_EQ(rect, URect(1, 2, 3, 4));
    UPoint point(5, 6);
    EXPECT_FALSE(outliner.ProjectPointValid(&img, point));
    EXPECT_EQ(point, UPoint(5, 6));
    EXPECT_EQ(outliner.GetBCABDParam(img), nullptr);
    int n_width = 7;
    int n_height = 8;
    EXPECT_EQ(outliner.GetGrayImageData(img, n_width, n_height), nullptr);
    EXPECT_EQ(n_width, 7);
    EXPECT_EQ(n_height, 8);

    const std::vector<UPoint> original = {UPoint(1, 1), UPoint(4, 2)};
    std::vector<UPoint> points = original;
    outliner.InitCardiacParam(img);
    outliner.CardiacBorderDetection(img, points);
    outliner.IMTBorderAutoDetection(img, rect, points);
    outliner.MendTrace(points);
    EXPECT_EQ(points, original);
    std::vector<UPoint> curve = original;
    outliner.CardiacSplineInterpolation(original, curve);
    outliner.IMTBorderSplineInterplation(original, curve);
    EXPECT_EQ(curve, original);
    outliner.SearchCardicApex(img, point);
    EXPECT_EQ(point, UPoint(5, 6));
}
