/*
 * Draws a loaded picture, turned and zoomed, on a zeroed square canvas and returns the part that
 * was covered. LoadImage takes the picture, sizes the canvas from the zoom set at that time and
 * hands the pixels to both drawing objects. GetNewImage then clears the last drawing, gives both
 * the same transform, and lets the painter draw only when m_Turn.Fill() returns false. The two
 * share one canvas and one source, so InitCanvas and ClearCanvas replace them together, and
 * LoadData has to follow InitCanvas before anything can be drawn.
 */
#include "URotateAndZoomImage.h"

#include "UException.h"
#include "UZavazevPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Angles and zooms closer than this to 0 and 1 leave the drawing alone.
constexpr double kEpsilon = 1e-10;
// A canvas side beyond this would ask for gigabytes: such a zoom is refused.
constexpr double kMaxCanvasSide = 16384;
} // namespace

URotateAndZoomImage::URotateAndZoomImage() = default;

URotateAndZoomImage::~URotateAndZoomImage()
{
    ClearCanvas();
}

// Returns -1 for a zoom that is not finite or needs too large a canvas. A 300 by 400 picture at
// zoom 1 gives sides = 800 and turned = 2 * (500 + 2) = 1004, so the side is 1004. The signs of
// the zooms do not matter, as a mirrored picture reaches equally far.
int URotateAndZoomImage::CanvasSide() const
{
    const double zx = std::fabs(m_dZoomX), zy = std::fabs(m_dZoomY);
    // Tested first because comparisons with NaN are false: a NaN side would pass the size limit
    // below and reach the int conversion.
    if (!std::isfinite(zx) || !std::isfinite(zy))
        return -1;
    // Twice the larger zoomed side covers the picture unrotated only; a
    // corner turned about the pivot reaches as far as the zoomed diagonal,
    // plus a pixel of anti-aliasing on either side.
    const double sides = std::max(2.0 * m_nSrcWidth * zx, 2.0 * m_nSrcHeight * zy);
    // The larger zoom times the diagonal bounds the distance of the far corner at every angle,
    // also when the two zooms differ.
    const double turned = 2.0 * (std::ceil(std::max(zx, zy) * std::hypot(m_nSrcWidth, m_nSrcHeight)) + 2.0);
    const double side = std::max(sides, turned);
    return side > kMaxCanvasSide ? -1 : static_cast<int>(side);
}

// The zoom must be set before loading to count here; one set later is handled by GetNewImage,
// which can enlarge the canvas. A 100 by 50 picture at zooms 1.5 and 2 gives a width of 300 and a
// height of 200, hence a 300 by 300 canvas.
void URotateAndZoomImage::LoadImage(const UImage* image)
{
    if (image == nullptr)
    {
        UException::Assert("img", "", __FILE__, __LINE__);
        return;
    }
    // Held as a member because GetNewImage reads the pixels again whenever it makes a larger
    // canvas.
    m_Source = *image;
    m_nSrcWidth = image->Width();
    m_nSrcHeight = image->Height();
    // Twice each zoomed side, and square.
    const double width = std::trunc(m_nSrcWidth * 2.0 * m_dZoomX);
    const double height = std::trunc(m_nSrcHeight * 2.0 * m_dZoomY);
    const double side = std::max(width, height);
    const bool usable = std::isfinite(side) && side <= kMaxCanvasSide;
    ZUF_ASSERT_MSG(usable, "zoom too large for a canvas");
    // An unusable or negative side becomes 0. InitCanvas then makes nothing, LoadData reports the
    // absent canvas, and GetNewImage returns an empty image.
    m_nCanvasWidth = m_nCanvasHeight = usable ? static_cast<int>(std::max(side, 0.0)) : 0;
    InitCanvas();
    LoadData(static_cast<const UImage&>(m_Source).Data());
}

// Replaces the painter's picture and gives m_Turn the same pixels. Both keep working from this
// memory, so it has to outlive them or be replaced through here.
void URotateAndZoomImage::LoadData(const unsigned int* pixels)
{
    if (m_pCanvas == nullptr)
    {
        UException::Assert("mPicData", "", __FILE__, __LINE__);
        return;
    }
    if (m_pPainter == nullptr)
    {
        UException::Assert("m_pZavazevPainter", "", __FILE__, __LINE__);
        return;
    }
    if (m_pSrcImage != nullptr)
        UZavazevPainter::ImageDestroy(m_pSrcImage);
    // Reset before the null test, so that null pixels leave no picture instead of a pointer to the
    // destroyed one.
    m_pSrcImage = nullptr;
    if (pixels != nullptr)
        m_pSrcImage = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(const_cast<unsigned int*>(pixels)),
                                                           m_nSrcWidth, m_nSrcHeight, m_nSrcWidth);
    // m_Turn gets pixels only if the painter's picture was made, so either both have a source or
    // neither has.
    m_Turn.SetSource(m_pSrcImage != nullptr ? pixels : nullptr, m_nSrcWidth, m_nSrcHeight, m_nSrcWidth);
}

// Reads the canvas sizes its caller has just set. Afterwards there is no source picture, so
// LoadData must be called next.
void URotateAndZoomImage::InitCanvas()
{
    ClearCanvas();
    if (m_nCanvasWidth <= 0 || m_nCanvasHeight <= 0)
        return;
    // At the largest side, 16384, this is 268435456 pixels, or 1 GiB with a 4-byte unsigned int.
    const size_t count = static_cast<size_t>(m_nCanvasWidth) * m_nCanvasHeight;
    m_pCanvas = new unsigned int[count];
    // GetFillRect takes 0 as not drawn, and a new canvas has no dirty spans to clear it by, so it
    // must start at 0 throughout.
    std::memset(m_pCanvas, 0, count * sizeof(unsigned int));
    m_pPainter = new UZavazevPainter(m_pCanvas, m_nCanvasWidth, m_nCanvasHeight, true);
    m_Turn.SetCanvas(m_pCanvas, m_nCanvasWidth, m_nCanvasHeight, true);
}

// Can be called repeatedly, since each pointer is nulled once freed. The canvas sizes, picture
// size and m_Source are kept: InitCanvas and the reload in GetNewImage depend on them.
void URotateAndZoomImage::ClearCanvas()
{
    // The spans are positions in the canvas about to be freed; kept, they would direct the next
    // clearing into a different canvas.
    m_DirtySpans.clear();
    // m_Turn lets go of the canvas and the source before either is freed, so it does not hold a
    // dangling pointer.
    m_Turn.SetCanvas(nullptr, 0, 0, true);
    m_Turn.SetSource(nullptr, 0, 0, 0);
    delete[] m_pCanvas;
    m_pCanvas = nullptr;
    if (m_pSrcImage != nullptr)
        UZavazevPainter::ImageDestroy(m_pSrcImage);
    m_pSrcImage = nullptr;
    delete m_pPainter;
    m_pPainter = nullptr;
}

// Looks inward from both ends of each row, so the pixels between the ends are not read. The box
// has to contain everything drawn: a pixel outside it would be missing from the crop and from the
// spans, and would remain in the next drawing.
void URotateAndZoomImage::GetFillRect(const Box& within, int& left, int& top, int& right, int& bottom)
{
    // The bounds start inside out, so the first covered row sets all of them and an empty box is
    // recognised by left >= right.
    left = within.right;
    top = within.bottom;
    right = bottom = 0;
    m_nDirtyTop = within.top;
    m_DirtySpans.assign(static_cast<size_t>(std::max(within.bottom - within.top, 0)), {0, 0});
    for (int y = within.top; y < within.bottom; ++y)
    {
        const unsigned int* row = m_pCanvas + static_cast<size_t>(y) * m_nCanvasWidth;
        int first = within.left;
        while (first < within.right && row[first] == 0)
            ++first;
        // A row without pixels keeps its {0, 0} span, which clears zero bytes later.
        if (first == within.right)
            continue;
        int last = within.right - 1;
        // Needs no lower bound: row[first] is not 0, so the loop stops there at the latest.
        while (row[last] == 0)
            --last;
        // The end is exclusive: pixels 12 to 20 are noted as {12, 21}.
        m_DirtySpans[static_cast<size_t>(y - within.top)] = {first, last + 1};
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (left >= right || top >= bottom)
        left = top = right = bottom = 0;
}

// Tests the four mapped corners against the canvas edges, measured from its centre. A 100 by 50
// picture loaded at zoom 1 has a 200 canvas with its centre at 100; unturned, its right edge falls
// at 200 and fits. At zoom 1.5 it falls at 250, so the result is false and GetNewImage grows the
// canvas to 2 * (168 + 2) = 340.
bool URotateAndZoomImage::DrawingFits() const
{
    // Turned drawings spread a pixel of anti-aliasing past their corners.
    const int margin = std::fabs(m_dAngle) > kEpsilon ? 2 : 0;
    const double a = m_dAngle * 3.14159265 / 180;
    const double cs = std::cos(a), sn = std::sin(a);
    const double w = m_nSrcWidth, h = m_nSrcHeight;
    // The corners in order: the pivot, top right, bottom left, bottom right. As y grows downwards,
    // a positive angle turns clockwise.
    const double xs[4] = {0, w * cs, -h * sn, w * cs - h * sn};
    const double ys[4] = {0, w * sn, h * cs, w * sn + h * cs};
    const int cx = m_nCanvasWidth / 2, cy = m_nCanvasHeight / 2;
    for (int i = 0; i < 4; ++i)
    {
        // The zoom multiplies the turned corner, the same order as in the drawing; zooming first
        // would give other corners when the zooms differ.
        const double x = m_dZoomX * xs[i], y = m_dZoomY * ys[i];
        if (cx + std::floor(x) - margin < 0 || cx + std::ceil(x) + margin > m_nCanvasWidth ||
            cy + std::floor(y) - margin < 0 || cy + std::ceil(y) + margin > m_nCanvasHeight)
            return false;
    }
    return true;
}

URotateAndZoomImage::Box URotateAndZoomImage::DrawingBox(int cx, int cy) const
{
    // The picture's corners as the drawing maps them, a pixel of
    // anti-aliasing around them, cut to the canvas.
    const double a = m_dAngle * 3.14159265 / 180;
    const double cs = std::cos(a), sn = std::sin(a);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const double corners[4][2] = {{0, 0}, {double(m_nSrcWidth), 0}, {0, double(m_nSrcHeight)},
                                  {double(m_nSrcWidth), double(m_nSrcHeight)}};
    for (const auto& c : corners)
    {
        const double x = m_dZoomX * (c[0] * cs - c[1] * sn), y = m_dZoomY * (c[0] * sn + c[1] * cs);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    Box box;
    box.left = std::max(0, static_cast<int>(std::floor(minX)) + cx - 2);
    box.top = std::max(0, static_cast<int>(std::floor(minY)) + cy - 2);
    box.right = std::min(m_nCanvasWidth, static_cast<int>(std::ceil(maxX)) + cx + 2);
    box.bottom = std::min(m_nCanvasHeight, static_cast<int>(std::ceil(maxY)) + cy + 2);
    if (box.left >= box.right || box.top >= box.bottom)
        box = Box{0, 0, 0, 0};
    return box;
}

// The order matters: the canvas may be replaced first, then old pixels are cleared, and only then
// is the centre taken and the picture drawn. The angle and zoom can be changed between calls
// without loading again.
UImage URotateAndZoomImage::GetNewImage(int& x, int& y)
{
    // Set at once so that each early return leaves the position at (0, 0).
    x = y = 0;
    if (m_pSrcImage == nullptr)
        return UImage();
    const int side = CanvasSide();
    const bool zoomUsable = m_dZoomX != 0 && m_dZoomY != 0 && side >= 0 && std::isfinite(m_dAngle);
    ZUF_ASSERT_MSG(zoomUsable, "rotation angle and zoom");
    if (!zoomUsable)
        return UImage();
    // A turned picture is drawn on the canvas that holds every angle, so
    // that its edges come out the same whatever the angle was at loading.
    const bool turned = std::fabs(m_dAngle) > kEpsilon;
    // The canvas only grows here. A 100 by 50 picture loaded at zoom 1 goes from 200 to 2 * (112 +
    // 2) = 228 on its first turned drawing and keeps that side for later ones.
    if ((turned || !DrawingFits()) && side > m_nCanvasWidth)
    {
        m_nCanvasWidth = m_nCanvasHeight = side;
        InitCanvas();
        LoadData(static_cast<const UImage&>(m_Source).Data());
        // InitCanvas discarded the old picture, so the test at the top of the method no longer
        // holds and is repeated.
        if (m_pSrcImage == nullptr)
            return UImage();
    }
    // Only the spans the previous drawing covered hold pixels that are not 0.
    for (size_t i = 0; i < m_DirtySpans.size(); ++i)
    {
        const auto [first, end] = m_DirtySpans[i];
        std::memset(m_pCanvas + (m_nDirtyTop + i) * m_nCanvasWidth + first, 0,
                    static_cast<size_t>(end - first) * sizeof(unsigned int));
    }
    m_DirtySpans.clear();
    // Taken after any growth, since a new canvas has a different centre.
    const int cx = m_nCanvasWidth / 2, cy = m_nCanvasHeight / 2;

    // The picture's top-left corner sits on the centre; it is scaled after
    // being turned, both about that corner.
    // Both hold the same transform; the painter draws what the turn leaves.
    m_pPainter->Identity();
    m_Turn.Identity();
    // The calls are made in the reverse of the order in which they act on a point. At 30 degrees
    // and zooms 2 and 1, the corner (100, 0) is turned to (86.6, 50), scaled to (173.2, 50) and
    // then moved by the centre.
    m_pPainter->Translate(cx, cy);
    m_Turn.Translate(cx, cy);
    if (std::fabs(m_dZoomX - 1.0) > kEpsilon || std::fabs(m_dZoomY - 1.0) > kEpsilon)
    {
        m_pPainter->Scale(m_dZoomX, m_dZoomY);
        m_Turn.Scale(m_dZoomX, m_dZoomY);
    }
    if (std::fabs(m_dAngle) > kEpsilon)
    {
        m_pPainter->Rotate(m_dAngle * 3.14159265 / 180);
        m_Turn.Rotate(m_dAngle * 3.14159265 / 180);
    }
    if (!m_Turn.Fill())
    {
        m_pPainter->Rectangle(0, 0, m_nSrcWidth, m_nSrcHeight);
        UZavazevPainter::SetImageAllowTransparent(m_pSrcImage, true);
        m_pPainter->SetSourceImage(m_pSrcImage);
        m_pPainter->Fill();
    }

    int left = 0, top = 0, right = 0, bottom = 0;
    GetFillRect(DrawingBox(cx, cy), left, top, right, bottom);
    if (right <= left || bottom <= top)
        return UImage();
    // Negative when the drawing reaches left of or above the pivot: a left of 89 with the centre
    // at 114 gives x = -25.
    x = left - cx;
    y = top - cy;
    // The pointer starts at the first covered pixel, and the canvas width is passed as the row
    // length because the rows of the crop lie a whole canvas row apart.
    return UImage(right - left, bottom - top, m_pCanvas + static_cast<size_t>(top) * m_nCanvasWidth + left,
                  IMG_RGB_ALPHA, m_nCanvasWidth);
}
