// Shape records between screen points and image information, and the
// moves and mirrors of stored shapes.

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UImgCoordiMapForMeas.h"
#include "UMeasCoordinateConvertor.h"
#include "UShapePersistObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using meas_test::ScopedImgInterface;
using Para = UMeasCoordinateConvertor::ImagePara;

namespace
{
// Only the id of the made image is kept. QueriesForwardToTheImageInterface stores this constant's
// address in its map, so it has to outlive the tests, which a namespace-scope constant does.
const UGUID kConvertedImage = meas_test::FakeMeasImgInterface::MakeImg(8, 0).id;

// Builds a record whose screen points are the given pairs, in order. Each coordinate is narrowed
// to int16_t without a check, so test points must stay within -32768 to 32767.
std::unique_ptr<UShapePersistObject> Record(const std::vector<std::pair<int, int>>& points)
{
    auto record = std::make_unique<UShapePersistObject>();
    // Has to come before the loop, which writes straight into the array. The tests also use
    // m_pImagePoints, m_pBCoords and m_nPointNum with no other set-up than this call.
    record->AllocPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
    {
        record->m_pScreenPoints[i].x = int16_t(points[i].first);
        record->m_pScreenPoints[i].y = int16_t(points[i].second);
    }
    return record;
}

// Copies the screen points out as pairs, so that a whole record can be compared with its input
// list in one EXPECT_EQ.
std::vector<std::pair<int, int>> Screen(const UShapePersistObject& record)
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < record.m_nPointNum; ++i)
        points.emplace_back(record.m_pScreenPoints[i].x, record.m_pScreenPoints[i].y);
    return points;
}

// Overwrites the screen points with values that no test uses as input (x is -1, -2, ..., y is
// 999). A round trip can then pass only if ToGeomInfo really writes the points back; the stored
// image values are not touched.
void Scramble(UShapePersistObject& record)
{
    for (int i = 0; i < record.m_nPointNum; ++i)
        record.m_pScreenPoints[i] = UPersistScreenPoint{int16_t(-1 - i), int16_t(999)};
}
} // namespace

// For these views an image coordinate is (screen - offset) * scale, stored in m_pBCoords as x, y,
// x, y. The way back inverts this and reports whether a screen point changed.
TEST(CoordinateConvertorTest, TwoDimensionalRecordsGoToImageCoordinatesAndBack)
{
    ScopedImgInterface img;
    img->dBScale = 0.5;
    img->nBOffsetX = 10;
    img->nBOffsetY = 20;
    const std::vector<std::pair<int, int>> points = {{30, 40}, {50, 80}, {10, 20}};
    for (int view : {0, 2, 4, 5, 7, 10})
    {
        SCOPED_TRACE(view);
        auto a = Record(points);
        auto b = Record({{0, 0}});
        // The null entry sits between two records, so the value checked for b also shows that the
        // loop skips it and goes on.
        UShapePersistObject* shapes[] = {a.get(), nullptr, b.get()};
        UMeasCoordinateConvertor::ToImageInfo(shapes, 3, kConvertedImage, view, Para());
        EXPECT_DOUBLE_EQ(10.0, a->m_pBCoords[0]);
        EXPECT_DOUBLE_EQ(10.0, a->m_pBCoords[1]);
        // Second point (50, 80): (50 - 10) * 0.5 = 20 and (80 - 20) * 0.5 = 30.
        EXPECT_DOUBLE_EQ(20.0, a->m_pBCoords[2]);
        EXPECT_DOUBLE_EQ(30.0, a->m_pBCoords[3]);
        EXPECT_DOUBLE_EQ(-5.0, b->m_pBCoords[0]);
        if (view == 4 || view == 5)
            continue; // wide and volume images are stored but not followed back
        // Only a is scrambled; b still holds its old place, so the true answer below comes from a
        // alone.
        Scramble(*a);
        EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 3, kConvertedImage, view, Para()));
        EXPECT_EQ(points, Screen(*a));
        // Nothing moved: the ruler may keep its drawer as it is.
        EXPECT_FALSE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 3, kConvertedImage, view, Para()));
    }
}

// In view 1 the x becomes a time stamp, origin + column * time per column, and the y a depth,
// start depth + (row - view top) * scale. The second point, at row 37, lies 7 rows down: 20 + 7 *
// 0.3 = 22.1.
TEST(CoordinateConvertorTest, MRecordsKeepTimeStampsAndDepths)
{
    ScopedImgInterface img;
    img->nTimeOrigin = 1000;
    img->nTimePerColumn = 4;
    Para para;
    para.fScale = 0.3F; // millimetres per row
    para.fStartDepth = 20.0F;
    para.nViewTop = 30;
    std::vector<std::pair<int, int>> points;
    for (int y = 30; y < 330; y += 7)
        points.emplace_back(100 + y, y);
    auto record = Record(points);
    UShapePersistObject* shapes[] = {record.get()};
    UMeasCoordinateConvertor::ToImageInfo(shapes, 1, kConvertedImage, 1, para);
    // The top row is the start depth exactly.
    EXPECT_EQ(1000 + 130 * 4, record->m_pImagePoints[0].x);
    EXPECT_EQ(20.0, record->m_pImagePoints[0].y);
    EXPECT_FLOAT_EQ(20.0F + 7 * 0.3F, float(record->m_pImagePoints[1].y));
    Scramble(*record);
    EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 1, kConvertedImage, 1, para));
    EXPECT_EQ(points, Screen(*record));
    // M records answer true even when nothing moved.
    EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 1, kConvertedImage, 1, para));
}

// The stored y is the distance from the base line times the scale, positive above the line and
// with its sign turned when bVRev is set. Scales below and above 1 over 280 neighbouring rows
// would show a rounding slip of a single row on the way back.
TEST(CoordinateConvertorTest, SpectrumRecordsKeepVelocitiesFromTheBaseLine)
{
    ScopedImgInterface img;
    for (int view : {3, 6})
    {
        for (int reverse : {0, 1})
        {
            for (float scale : {0.8F, 0.3F, 2.5F})
            {
                SCOPED_TRACE(testing::Message() << view << " " << reverse << " " << scale);
                Para para;
                para.fScale = scale;
                para.nBaseLine = 150;
                para.bVRev = reverse;
                std::vector<std::pair<int, int>> points;
                for (int y = 20; y < 300; ++y)
                    points.emplace_back(y, y);
                auto record = Record(points);
                UShapePersistObject* shapes[] = {record.get()};
                UMeasCoordinateConvertor::ToImageInfo(shapes, 1, kConvertedImage, view, para);
                // The points start at row 20 and go up by one, so row 150 has index 130. The entry
                // before it is one row above the base line.
                const int at_base = 150 - 20;
                EXPECT_EQ(0.0, record->m_pImagePoints[at_base].y);
                EXPECT_FLOAT_EQ(reverse != 0 ? -scale : scale, float(record->m_pImagePoints[at_base - 1].y));
                Scramble(*record);
                EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 1, kConvertedImage, view, para));
                EXPECT_EQ(points, Screen(*record));
            }
        }
    }
}

TEST(CoordinateConvertorTest, EcgAndAnatomicalMRecordsAreLeftAlone)
{
    ScopedImgInterface img;
    img->nTimePerColumn = 3;
    for (int view : {8, 9})
    {
        auto record = Record({{5, 6}});
        // Marker values: the x must still be 7 after ToImageInfo, which shows that nothing was
        // stored over it.
        record->m_pImagePoints[0] = Vect2d{7.0, 8.0};
        UShapePersistObject* shapes[] = {record.get()};
        UMeasCoordinateConvertor::ToImageInfo(shapes, 1, kConvertedImage, view, Para());
        EXPECT_EQ(7.0, record->m_pImagePoints[0].x);
        // The answer is true although the screen point stays at (5, 6), so for these views it does
        // not mean that something moved.
        EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(shapes, 1, kConvertedImage, view, Para()));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 6}}), Screen(*record));
    }
}

TEST(CoordinateConvertorTest, LeftAndRightTimeStampsAreTruncated)
{
    // The extremes are unsorted and have fractions that rounding would turn into 2 and 4;
    // truncation gives 1 and 3.
    const Vect2d points[] = {{3.9, 0.0}, {1.5, 0.0}, {2.0, 0.0}};
    EXPECT_EQ(1, UMeasCoordinateConvertor::GetTheLeftTimeStamp(3, points));
    EXPECT_EQ(3, UMeasCoordinateConvertor::GetTheRightTimeStamp(3, points));
    // Created after the valid calls, so the count covers just the two bad ones: a null array and a
    // zero count each answer 0 and raise one assertion.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(0, UMeasCoordinateConvertor::GetTheLeftTimeStamp(3, nullptr));
    EXPECT_EQ(0, UMeasCoordinateConvertor::GetTheRightTimeStamp(0, points));
    EXPECT_EQ(2u, asserts.Count());
}

// The steps build on each other, so their order matters for the expected numbers. A mirror maps v
// to 2 * axis - v: row 40 about 100 gives 160, column 10 about 15 gives 20.
TEST(CoordinateConvertorTest, MovesAndMirrors)
{
    ScopedImgInterface img;
    img->nTimeOrigin = 500;
    img->nTimePerColumn = 2;
    auto a = Record({{10, 40}, {20, 60}});
    auto b = Record({{0, 100}});
    UShapePersistObject* shapes[] = {a.get(), b.get()};
    UMeasCoordinateConvertor::VRevert(shapes, 2, 100);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 160}, {20, 140}}), Screen(*a));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 100}}), Screen(*b));
    UMeasCoordinateConvertor::HRevert(shapes, 2, 15);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 160}, {10, 140}}), Screen(*a));
    UMeasCoordinateConvertor::Moveby(shapes, 2, -3, 7);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{17, 167}, {7, 147}}), Screen(*a));
    // HRevert took column 0 to 30, and the move by -3 makes it 27.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{27, 107}}), Screen(*b));
    a->m_pImagePoints[0].x = 540.7;
    a->m_pImagePoints[1].x = 600.0;
    b->m_pImagePoints[0].x = 500.0;
    // Columns are worked out anew from the stored stamps as (stamp - 500) / 2, whatever the
    // earlier moves left: 540.7 gives 20 and 600 gives 50. The rows keep their values.
    UMeasCoordinateConvertor::MoveByTimeStamp(shapes, 2, kConvertedImage);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 167}, {50, 147}}), Screen(*a));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 107}}), Screen(*b));
}

TEST(CoordinateConvertorTest, QueriesForwardToTheImageInterface)
{
    ScopedImgInterface img;
    img->dBScale = 2.0;
    img->nBOffsetX = 1;
    UImgCoordiMapForMeas map;
    map.pImgId = &kConvertedImage;
    map.nScreenX = 11;
    map.nScreenY = 4;
    UMeasCoordinateConvertor::QueryBImageCoord(map);
    // (11 - 1) * 2 = 20 across; the y offset is left at the fake's default, so 4 * 2 = 8 down.
    EXPECT_EQ(20.0, map.dImgX);
    EXPECT_EQ(8.0, map.dImgY);
    int16_t sx = 0;
    int16_t sy = 0;
    UMeasCoordinateConvertor::QueryBScreenCoord(kConvertedImage, 20.0, 8.0, sx, sy);
    EXPECT_EQ(11, sx);
    EXPECT_EQ(4, sy);
    EXPECT_EQ(7, UMeasCoordinateConvertor::GetTimeStampByXCoordinate(kConvertedImage, 7));
}

// No ScopedImgInterface is created here, so the test depends on no earlier test leaving an
// interface installed.
TEST(CoordinateConvertorTest, NullArraysAndAMissingInterfaceAreReported)
{
    ScopedAssertRecorder asserts;
    UMeasCoordinateConvertor::ToImageInfo(nullptr, 2, kConvertedImage, 0, Para());
    EXPECT_TRUE(UMeasCoordinateConvertor::ToGeomInfo(nullptr, 2, kConvertedImage, 0, Para()));
    UMeasCoordinateConvertor::VRevert(nullptr, 1, 3);
    EXPECT_EQ((std::vector<std::string>{"p_shapes", "p_shapes", "p_shapes"}), asserts.Reported());
    // Drops the three null-array reports, so that what follows comes from the missing interface
    // alone. How often that is reported is left open; only the condition text is fixed.
    asserts.Clear();
    auto record = Record({{3, 4}});
    UShapePersistObject* shapes[] = {record.get()};
    UMeasCoordinateConvertor::ToImageInfo(shapes, 1, kConvertedImage, 1, Para());
    EXPECT_FALSE(asserts.Reported().empty());
    for (const std::string& condition : asserts.Reported())
        EXPECT_EQ("m_pMeasImgInterface", condition);
}
