/*
 * Turns an exam's region list into one rectangle per image of the shown picture, worked out once
 * in the constructor; the other methods only read those rectangles. Region rectangles stay
 * relative to an image's corner: HoldsRegion tests them against the image sizes, and OverImage
 * shifts them into the picture. The contrast and tissue images are chosen by index from the side
 * flag and the image count.
 */
#include "UVaveImageLayout.h"

#include "UVaveExamDataMng.h"

#include <algorithm>
#include <cmath>

UVaveImageLayout::UVaveImageLayout(UVaveExamDataMng& exam)
    : UVaveImageLayout(exam.GetRegionList(), exam.GetFrameWidth(), exam.GetFrameHeight(), exam.IsProbeOnLeft())
{
}

UVaveImageLayout::UVaveImageLayout(const std::vector<URegionDcmFormat>& regions, int32_t frameWidth,
                                   int32_t frameHeight, bool contrastOnLeft)
    : m_nFrameWidth(std::max(frameWidth, 0)), m_nFrameHeight(std::max(frameHeight, 0)),
      m_bContrastOnLeft(contrastOnLeft)
{
    if (regions.empty())
        return;
    // The kept regions are as wide as one another and lie side by side from
    // the first one's left; each keeps its own height from the picture's top.
    const double left = regions.front().RegionLocationMinX0;
    // Floating division keeps the fraction: a frame 1000 wide with three regions gives 333.33
    // each. The return above keeps the divisor from being zero.
    const double width = m_nFrameWidth / static_cast<double>(regions.size());
    for (size_t i = 0; i < regions.size(); ++i)
    {
        const URegionDcmFormat& r = regions[i];
        // Compared before subtracting, so a region whose bottom is not below its top gets height
        // 0.
        const double height =
            r.RegionLocationMaxY1 > r.RegionLocationMinY0 ? double(r.RegionLocationMaxY1 - r.RegionLocationMinY0) : 0.0;
        const double x = double(r.RegionLocationMinX0) - left;
        m_Images.emplace_back(x, 0.0, width, std::min(height, double(m_nFrameHeight)));
    }
}

QRectF UVaveImageLayout::Image(size_t i) const
{
    return i < m_Images.size() ? m_Images[i] : QRectF();
}

QRectF UVaveImageLayout::Strip(size_t i) const
{
    if (i >= m_Images.size())
        return QRectF();
    return QRectF(m_Images[i].x(), 0.0, m_Images[i].width(), m_nFrameHeight);
}

QRectF UVaveImageLayout::OverImage(const QRectF& rect, size_t i) const
{
    // An index without an image gives an empty rectangle at x 0, so the input comes back unmoved.
    return rect.translated(Image(i).x(), 0.0);
}

size_t UVaveImageLayout::ContrastImage() const
{
    return m_bContrastOnLeft || m_Images.size() < 2 ? 0 : 1;
}

size_t UVaveImageLayout::TissueImage() const
{
    if (m_Images.size() < 2)
        return m_Images.size();
    return ContrastImage() == 0 ? 1 : 0;
}

bool UVaveImageLayout::HoldsRegion(const QRectF& rect) const
{
    const QRectF r = rect.normalized();
    // NaN fails every comparison, so without this test it would pass the bounds checks below.
    if (m_Images.empty() || !std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right()) ||
        !std::isfinite(r.bottom()))
        return false;
    for (const QRectF& image : m_Images)
    {
        if (r.left() < 0 || r.top() < 0 || r.right() > image.width() || r.bottom() > image.height())
            return false;
    }
    return true;
}
