/*
 * Turns the points of stored shapes from screen positions into image information and back, and
 * shifts or mirrors the screen side alone. The view type picks the path: time-based views combine
 * time stamps from the image interface with linear row arithmetic, while 2-D views ask the
 * interface for both coordinates. Nothing is kept between calls except in the shapes, whose arrays
 * run in parallel: point p is entry p of the screen and image points, and entries 2p and 2p + 1 of
 * m_pBCoords. ToGeomInfo reads what ToImageInfo wrote, so the image side must be filled before the
 * screen side can be rebuilt from it.
 */
#include "UMeasCoordinateConvertor.h"

#include "UException.h"
#include "UImgCoordiMapForMeas.h"
#include "UMeasCodes.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <algorithm>
#include <cmath>

namespace
{
// ToImageInfo stores nothing for view 9, and view types above 10 get no further than PrepareData.
constexpr int kEcgView = 9;
constexpr int kLastView = 10;

bool HasScreenPoints(const UShapePersistObject& shape)
{
    return shape.m_nPointNum > 0 && shape.m_pScreenPoints != nullptr;
}

// Both time-based directions read one array and write the other under the same index, so both must
// exist before the loop starts.
bool HasImagePoints(const UShapePersistObject& shape)
{
    return HasScreenPoints(shape) && shape.m_pImagePoints != nullptr;
}

bool CheckShapes(UShapePersistObject** shapes)
{
    // The pointer is tested again for the result, so callers still leave early where Assert
    // returns.
    if (shapes == nullptr)
        UException::Assert("p_shapes", "", __FILE__, __LINE__);
    return shapes != nullptr;
}

// Calls change once per point with the shape and the point's index. Only the screen array is
// checked here; a change that touches another array has to test it itself, as MoveByTimeStamp
// does.
template <typename Change>
void ForEveryScreenPoint(UShapePersistObject** shapes, int count, Change change)
{
    if (!CheckShapes(shapes))
        return;
    for (int i = 0; i < count; ++i)
    {
        // A null entry breaks the callers' promise; skip it rather than
        // crash in the middle of a move.
        if (shapes[i] == nullptr)
            continue;
        UShapePersistObject& shape = *shapes[i];
        if (!HasScreenPoints(shape))
            continue;
        for (int p = 0; p < shape.m_nPointNum; ++p)
            change(shape, p);
    }
}
} // namespace

// Asks the manager anew on each call and can return null after the assertion, so every caller
// tests the result.
UMeasImgInterface* UMeasCoordinateConvertor::ImgInterface()
{
    UMeasImgInterface* image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (image == nullptr)
        UException::Assert("m_pMeasImgInterface", "", __FILE__, __LINE__);
    return image;
}

double UMeasCoordinateConvertor::CalcPWVelo(int row, const ImagePara& para)
{
    // Rows with a smaller number than the baseline give positive values. With baseline 200 and
    // scale 0.5, row 150 gives 25, or -25 when bVRev is set.
    const float velocity = float(para.nBaseLine - row) * para.fScale;
    return para.bVRev != 0 ? -velocity : velocity;
}

// The way back rounds to the nearest row: stored values are whole rows
// times the scale, and truncating the quotient (k - a rounding error)
// would put a reloaded point a row off for scales such as 0.3.
int UMeasCoordinateConvertor::CalcPWPosi(double velocity, const ImagePara& para)
{
    // A zero scale cannot be divided by; every velocity then falls on the baseline.
    if (para.fScale == 0.0F)
        return para.nBaseLine;
    // The reversal is undone before dividing, so both directions meet at the same row: with
    // baseline 200 and scale 0.5, a reversed -25 becomes 25, then 50 rows, then row 150.
    const double v = para.bVRev != 0 ? -velocity : velocity;
    return para.nBaseLine - static_cast<int>(std::lround(v / para.fScale));
}

double UMeasCoordinateConvertor::CalcMDepth(int row, const ImagePara& para)
{
    // With view top 40, scale 0.25 and start depth 10, row 80 lies 40 rows down and gives 20.
    // CalcMPosi takes 20 back to row 80. bVRev plays no part in depths.
    return float(row - para.nViewTop) * para.fScale + para.fStartDepth;
}

int UMeasCoordinateConvertor::CalcMPosi(double depth, const ImagePara& para)
{
    // Rounded for the same reason as CalcPWPosi.
    if (para.fScale == 0.0F)
        return para.nViewTop;
    return static_cast<int>(std::lround((depth - para.fStartDepth) / para.fScale)) + para.nViewTop;
}

void UMeasCoordinateConvertor::ToBImageInfo(UShapePersistObject& shape, const UGUID& img)
{
    // m_pBCoords must hold two values per point: point 3 uses entries 6 and 7.
    if (!HasScreenPoints(shape) || shape.m_pBCoords == nullptr)
        return;
    for (int p = 0; p < shape.m_nPointNum; ++p)
    {
        UImgCoordiMapForMeas map;
        map.pImgId = &img;
        map.nScreenX = shape.m_pScreenPoints[p].x;
        map.nScreenY = shape.m_pScreenPoints[p].y;
        QueryBImageCoord(map);
        shape.m_pBCoords[2 * p] = map.dImgX;
        shape.m_pBCoords[2 * p + 1] = map.dImgY;
    }
}

bool UMeasCoordinateConvertor::ToBGeomInfo(UShapePersistObject& shape, const UGUID& img)
{
    if (!HasScreenPoints(shape) || shape.m_pBCoords == nullptr)
        return false;
    bool changed = false;
    for (int p = 0; p < shape.m_nPointNum; ++p)
    {
        UImgCoordiMapForMeas map;
        map.pImgId = &img;
        map.dImgX = shape.m_pBCoords[2 * p];
        map.dImgY = shape.m_pBCoords[2 * p + 1];
        // The present position goes in with the question, so if no image interface answers, the
        // point stays where it is and counts as unchanged.
        map.nScreenX = shape.m_pScreenPoints[p].x;
        map.nScreenY = shape.m_pScreenPoints[p].y;
        QueryBScreenCoord(map);
        UPersistScreenPoint& point = shape.m_pScreenPoints[p];
        // Compared before the overwrite below; one coordinate of one point is enough to report a
        // change for the shape.
        if (point.x != map.nScreenX || point.y != map.nScreenY)
            changed = true;
        point.x = map.nScreenX;
        point.y = map.nScreenY;
    }
    return changed;
}

void UMeasCoordinateConvertor::ToImageInfo(UShapePersistObject** shapes, int count, const UGUID& img, int view_type,
                                           const ImagePara& para)
{
    if (!CheckShapes(shapes))
        return;
    for (int i = 0; i < count; ++i)
    {
        UShapePersistObject* shape = shapes[i];
        if (shape == nullptr)
            continue;
        // Comes before any look at the counts and arrays, and also runs for view types that
        // convert nothing.
        shape->PrepareData();
        if (view_type > kLastView)
            continue;
        switch (view_type)
        {
        case MEAS_VIEW_M:
        case MEAS_VIEW_D:
        case MEAS_VIEW_TVI:
            if (!HasImagePoints(*shape))
                break;
            for (int p = 0; p < shape->m_nPointNum; ++p)
            {
                const UPersistScreenPoint& point = shape->m_pScreenPoints[p];
                shape->m_pImagePoints[p].x = GetTimeStampByXCoordinate(img, point.x);
                shape->m_pImagePoints[p].y =
                    view_type == MEAS_VIEW_M ? CalcMDepth(point.y, para) : CalcPWVelo(point.y, para);
            }
            break;
        case MEAS_VIEW_ANATOMY_M:
        case kEcgView:
            break;
        // Any view type not named above and not over kLastView is handled as 2-D here, whereas
        // ToGeomInfo converts only the 2-D views it lists. A new 2-D view has to be added there to
        // be read back.
        default:
            ToBImageInfo(*shape, img);
            break;
        }
    }
}

bool UMeasCoordinateConvertor::ToGeomInfo(UShapePersistObject** shapes, int count, const UGUID& img, int view_type,
                                          const ImagePara& para)
{
    if (!CheckShapes(shapes))
        return true;
    bool two_d = false;
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        UShapePersistObject* shape = shapes[i];
        if (shape == nullptr)
            continue;
        shape->PrepareData();
        switch (view_type)
        {
        case MEAS_VIEW_B:
        case MEAS_VIEW_C:
        case 7:  // elastography
        case 10: // vessel quality analysis
            // Set even if the shape has no usable points, so a 2-D call in which nothing could be
            // converted returns false.
            two_d = true;
            if (ToBGeomInfo(*shape, img))
                changed = true;
            break;
        case MEAS_VIEW_M:
        case MEAS_VIEW_D:
        case MEAS_VIEW_TVI:
            if (!HasImagePoints(*shape))
                break;
            for (int p = 0; p < shape->m_nPointNum; ++p)
            {
                const Vect2d& info = shape->m_pImagePoints[p];
                UPersistScreenPoint& point = shape->m_pScreenPoints[p];
                // The stamp loses any fraction before the query, and the resulting column and row
                // must fit the 16 bits of a screen point.
                point.x = static_cast<int16_t>(GetXCoordinateByTimeStamp(img, static_cast<int32_t>(info.x)));
                point.y = static_cast<int16_t>(view_type == MEAS_VIEW_M ? CalcMPosi(info.y, para)
                                                                       : CalcPWPosi(info.y, para));
            }
            break;
        default:
            break;
        }
    }
    // One moved shape among many gives true; time-based views, unknown views and an empty list
    // give true as well.
    return !(two_d && !changed);
}

void UMeasCoordinateConvertor::MoveByTimeStamp(UShapePersistObject** shapes, int count, const UGUID& img)
{
    // Only columns follow the time stamps; rows keep their values. PrepareData is not called here,
    // and shapes without image points are left alone.
    ForEveryScreenPoint(shapes, count, [&img](UShapePersistObject& shape, int p) {
        if (shape.m_pImagePoints == nullptr)
            return;
        const int32_t stamp = static_cast<int32_t>(shape.m_pImagePoints[p].x);
        shape.m_pScreenPoints[p].x = static_cast<int16_t>(GetXCoordinateByTimeStamp(img, stamp));
    });
}

// Image points and m_pBCoords keep describing the old place until ToImageInfo is run again.
void UMeasCoordinateConvertor::Moveby(UShapePersistObject** shapes, int count, int dx, int dy)
{
    ForEveryScreenPoint(shapes, count, [dx, dy](UShapePersistObject& shape, int p) {
        shape.m_pScreenPoints[p].x = static_cast<int16_t>(shape.m_pScreenPoints[p].x + dx);
        shape.m_pScreenPoints[p].y = static_cast<int16_t>(shape.m_pScreenPoints[p].y + dy);
    });
}

void UMeasCoordinateConvertor::VRevert(UShapePersistObject** shapes, int count, int axis)
{
    // Mirrors about the row axis: with axis 100, row 70 becomes 130, and a second call brings it
    // back. Points on the axis stay.
    ForEveryScreenPoint(shapes, count, [axis](UShapePersistObject& shape, int p) {
        shape.m_pScreenPoints[p].y = static_cast<int16_t>(2 * axis - shape.m_pScreenPoints[p].y);
    });
}

void UMeasCoordinateConvertor::HRevert(UShapePersistObject** shapes, int count, int axis)
{
    ForEveryScreenPoint(shapes, count, [axis](UShapePersistObject& shape, int p) {
        shape.m_pScreenPoints[p].x = static_cast<int16_t>(2 * axis - shape.m_pScreenPoints[p].x);
    });
}

int UMeasCoordinateConvertor::GetTheLeftTimeStamp(int count, const Vect2d* points)
{
    return ExtremeTimeStamp(count, points, false);
}

int UMeasCoordinateConvertor::GetTheRightTimeStamp(int count, const Vect2d* points)
{
    return ExtremeTimeStamp(count, points, true);
}

int UMeasCoordinateConvertor::ExtremeTimeStamp(int count, const Vect2d* points, bool right)
{
    // An empty list yields 0 after the assertion, which looks the same as a real stamp of 0.
    if (points == nullptr || count <= 0)
    {
        UException::Assert("ppVect2d != 0 && ppVect2d[count - 1] != 0", "", __FILE__, __LINE__);
        return 0;
    }
    // Only x is compared, so the points need not be sorted. Stamps 12.9, 5.2 and 7.0 give 5 on the
    // left and 12 on the right.
    auto earlier = [](const Vect2d& a, const Vect2d& b) { return a.x < b.x; };
    const Vect2d* found = right ? std::max_element(points, points + count, earlier)
                                : std::min_element(points, points + count, earlier);
    return static_cast<int>(found->x);
}

int32_t UMeasCoordinateConvertor::GetTimeStampByXCoordinate(const UGUID& img, int x)
{
    UMeasImgInterface* image = ImgInterface();
    return image != nullptr ? image->GetTimeStampByXCoordinate(img, x) : 0;
}

int UMeasCoordinateConvertor::GetXCoordinateByTimeStamp(const UGUID& img, int32_t time_stamp)
{
    UMeasImgInterface* image = ImgInterface();
    return image != nullptr ? image->GetXCoordinateByTimeStamp(img, time_stamp) : 0;
}

int UMeasCoordinateConvertor::QueryCurrentFrameNo(const UGUID& img)
{
    UMeasImgInterface* image = ImgInterface();
    return image != nullptr ? image->GetCurrentFRMNo(img) : 0;
}

// The map carries both question and answer. Without an image interface it comes back as the caller
// filled it.
void UMeasCoordinateConvertor::QueryBImageCoord(UImgCoordiMapForMeas& map)
{
    if (UMeasImgInterface* image = ImgInterface())
        image->GetBImageCoord(map);
}

void UMeasCoordinateConvertor::QueryBImageCoord(const UGUID& img, double& x, double& y, int16_t screen_x,
                                                int16_t screen_y)
{
    if (UMeasImgInterface* image = ImgInterface())
        image->GetBImageCoord(img, x, y, screen_x, screen_y);
}

void UMeasCoordinateConvertor::QueryBScreenCoord(UImgCoordiMapForMeas& map)
{
    if (UMeasImgInterface* image = ImgInterface())
        image->GetBScreenCoord(map);
}

// The outputs are not written when there is no image interface, so callers should set them
// beforehand.
void UMeasCoordinateConvertor::QueryBScreenCoord(const UGUID& img, double x, double y, int16_t& screen_x,
                                                 int16_t& screen_y)
{
    if (UMeasImgInterface* image = ImgInterface())
        image->GetBScreenCoord(img, x, y, screen_x, screen_y);
}
