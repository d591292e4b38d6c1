// The structure finder of the automatic Keen drawers against shapes drawn
// into a grey image whose sizes are known: ellipses at several angles give
// their axes, and the cases that must find nothing find nothing.

#include "UKeenRegionFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A dark filled ellipse (semi-axes a and b, long axis at the angle in
// degrees, anticlockwise on the screen) on a bright image.
std::vector<uint8_t> Ellipse(int n_w, int n_h, double cx, double cy, double a, double b, double degrees)
{
    std::vector<uint8_t> pixels(size_t(n_w) * size_t(n_h), 210);
    const double t = degrees * kPi / 180.0;
    for (int y = 0; y < n_h; ++y)
        for (int x = 0; x < n_w; ++x)
        {
            const double dx = x - cx;
            const double dy = -(y - cy);
            const double u = dx * std::cos(t) + dy * std::sin(t);
            const double v = -dx * std::sin(t) + dy * std::cos(t);
            if (u * u / (a * a) + v * v / (b * b) <= 1.0)
                pixels[size_t(y) * size_t(n_w) + size_t(x)] = 30;
        }
    return pixels;
}

double AngleOf(const ULine& line)
{
    const double dx = line.GetEnd().GetX() - line.GetStart().GetX();
    const double dy = -(line.GetEnd().GetY() - line.GetStart().GetY());
    double deg = std::atan2(dy, dx) * 180.0 / kPi;
    while (deg < 0.0)
        deg += 180.0;
    while (deg >= 180.0)
        deg -= 180.0;
    return deg;
}

double AngleGap(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 180.0 - d);
}
} // namespace

TEST(KeenRegionFinderTest, AnEllipseGivesItsAxesAtEveryAngle)
{
    for (double degrees : {0.0, 30.0, 45.0, 90.0, 135.0, 160.0})
    {
        SCOPED_TRACE(degrees);
        const std::vector<uint8_t> image = Ellipse(200, 160, 100, 80, 40, 18, degrees);
        // The image lies at (50, 20) on the screen.
        UKeenRegionFinder::Region region;
        ASSERT_TRUE(UKeenRegionFinder::Find(image.data(), 200, 160, UPoint(50, 20), UPoint(152, 98), 70, region));
        EXPECT_FALSE(region.bTouchesEdge);
        EXPECT_NEAR(region.nPixels, kPi * 40 * 18, 0.05 * kPi * 40 * 18);
        EXPECT_NEAR(region.longAxis.Length(), 80.0, 2.5);
        EXPECT_NEAR(region.shortAxis.Length(), 36.0, 2.5);
        EXPECT_LT(AngleGap(AngleOf(region.longAxis), degrees), 4.0);
        EXPECT_LT(AngleGap(AngleOf(region.shortAxis), degrees + 90.0), 4.0);
        // The outline keeps to the ellipse's edge, in screen points.
        const double t = degrees * kPi / 180.0;
        for (const UPoint& p : region.outline)
        {
            const double dx = p.GetX() - 150.0;
            const double dy = -(p.GetY() - 100.0);
            const double u = dx * std::cos(t) + dy * std::sin(t);
            const double v = -dx * std::sin(t) + dy * std::cos(t);
            EXPECT_NEAR(std::sqrt(u * u / (40.0 * 40.0) + v * v / (18.0 * 18.0)), 1.0, 0.1);
        }
    }
}

TEST(KeenRegionFinderTest, NothingIsFoundWhereThereIsNoStructure)
{
    const std::vector<uint8_t> image = Ellipse(100, 100, 50, 50, 30, 30, 0);
    UKeenRegionFinder::Region region;
    region.nPixels = -7;
    struct Case
    {
        const char* szWhy;
        const uint8_t* pPixels;
        UPoint seed;
        int nRadius;
    };
    const Case cases[] = {
        {"no pixels", nullptr, UPoint(50, 50), 40},
        {"seed left of the image", image.data(), UPoint(-1, 50), 40},
        {"seed below the image", image.data(), UPoint(50, 100), 40},
        {"one grey level in the disc", image.data(), UPoint(50, 50), 20},
        {"no radius", image.data(), UPoint(50, 50), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        EXPECT_FALSE(UKeenRegionFinder::Find(c.pPixels, 100, 100, UPoint(0, 0), c.seed, c.nRadius, region));
        EXPECT_EQ(region.nPixels, -7) << "untouched";
    }
    // A speck of a few pixels is noise.
    std::vector<uint8_t> speck(100 * 100, 200);
    speck[50 * 100 + 50] = speck[50 * 100 + 51] = speck[51 * 100 + 50] = 20;
    EXPECT_FALSE(UKeenRegionFinder::Find(speck.data(), 100, 100, UPoint(0, 0), UPoint(50, 50), 30, region));
}

TEST(KeenRegionFinderTest, ARegionReachingTheSearchDiscIsMarkedOpen)
{
    const std::vector<uint8_t> image = Ellipse(100, 100, 50, 50, 30, 30, 0);
    UKeenRegionFinder::Region region;
    // The bright surround, seen from a corner.
    ASSERT_TRUE(UKeenRegionFinder::Find(image.data(), 100, 100, UPoint(0, 0), UPoint(3, 3), 40, region));
    EXPECT_TRUE(region.bTouchesEdge);
    // The disc from its centre with a wide search: closed.
    ASSERT_TRUE(UKeenRegionFinder::Find(image.data(), 100, 100, UPoint(0, 0), UPoint(50, 50), 45, region));
    EXPECT_FALSE(region.bTouchesEdge);
}
