/*
 * Turns each frame of a loop into one value of a region's curve, fills the gaps and then takes off
 * the baseline. CalcTic drives the pass: it gets the grey pixels under the region from the
 * process, CalcFrameValue stores their mean in the result map, and frames without an image are
 * filled from the values around them. CalcTic keeps its parameter in a member that CalcFrameValue
 * and FrameOffset read, so it has to be set before they run. The baseline comes last because it is
 * taken from the filled curve.
 */
#include "UContrastAnalyseAlgm.h"

#include "UException.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"

#include <algorithm>
#include <vector>

namespace
{
// The frames whose mean is the pre-contrast baseline.
constexpr int32_t kBaselineFrames = 10;

// Asked again before each frame, so that clearing the flag from elsewhere ends a long pass at the
// next frame.
bool Ready()
{
    return UVaveAnalyseProcMng::GetInstance()->IsReady();
}
} // namespace

UContrastAnalyseAlgm::UContrastAnalyseAlgm(UImgImpContrastAnalyseProc* proc) : m_pProc(proc) {}

UContrastAnalyseAlgm::~UContrastAnalyseAlgm()
{
    m_pProc = nullptr;
    m_pAlgmParam = nullptr;
}

float UContrastAnalyseAlgm::MeanRoiIntensity(const uint8_t* grey, int32_t width, int32_t height, int32_t offsetX,
                                             int32_t offsetY, const RoiPixels& pixels) const
{
    if (!grey || !pixels.pPixels)
    {
        return 0.0F;
    }
    double sum = 0.0;
    int64_t count = 0;
    for (int32_t i = 0; i < pixels.nCount; ++i)
    {
        const int32_t x = pixels.pPixels[i].GetX() + offsetX;
        const int32_t y = pixels.pPixels[i].GetY() + offsetY;
        // A pixel moved off the image is left out of the count as well as the sum. With 100 pixels
        // of which 20 fall outside, the mean is that of the other 80, not a value darkened by
        // zeros.
        if (x < 0 || x >= width || y < 0 || y >= height)
        {
            continue;
        }
        // Each grey level becomes an intensity before the averaging; converting the mean grey
        // instead would give another result wherever the conversion is not linear.
        sum += UImgImpContrastAnalyseProc::GreyToIntensity(grey[int64_t(y) * width + x]);
        ++count;
    }
    return count > 0 ? static_cast<float>(sum / double(count)) : 0.0F;
}

void UContrastAnalyseAlgm::FrameOffset(int32_t frame, bool tracking, int32_t& dx, int32_t& dy) const
{
    dx = 0;
    dy = 0;
    // Before any tracking pass the region is measured where it was drawn,
    // which is also where the views draw it.
    const UPoint* points = m_pAlgmParam ? m_pAlgmParam->pTrackPoints : nullptr;
    if (tracking && points)
    {
        const UPoint reference = m_pProc->GetTrackReference();
        // A tracked point of (105, 98) against a reference of (100, 100) moves the region by 5 and
        // -2. The array is read without a bounds check, so the frame must be one the tracking pass
        // covered.
        dx = points[frame].GetX() - reference.GetX();
        dy = points[frame].GetY() - reference.GetY();
    }
}

bool UContrastAnalyseAlgm::CalcFrameValue(const uint8_t* grey, int32_t frame, int32_t roi, bool tracking,
                                          const RoiPixelMap& pixels)
{
    float* pfResult = nullptr;
    if (m_pAlgmParam && m_pAlgmParam->pResultMap)
    {
        auto it = m_pAlgmParam->pResultMap->find(roi);
        // The frame is checked against the array's present size, so CalcTic has to resize the
        // array before its first call.
        if (it != m_pAlgmParam->pResultMap->end() && frame >= 0 && size_t(frame) < it->second.size())
        {
            pfResult = it->second.data();
        }
    }
    const UPoint* pTrackPoint = m_pAlgmParam ? m_pAlgmParam->pTrackPoints : nullptr;
    if (tracking)
    {
        ZUF_ASSERT(NULL != pTrackPoint || NULL != pfResult);
    }
    else
    {
        ZUF_ASSERT(NULL != pfResult);
    }
    if (!pfResult)
    {
        return true;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    FrameOffset(frame, tracking, dx, dy);
    auto it = pixels.find(roi);
    pfResult[frame] = it == pixels.end()
                          ? 0.0F
                          : MeanRoiIntensity(grey, m_pProc->GetWidth(), m_pProc->GetHeight(), dx, dy, it->second);
    return true;
}

bool UContrastAnalyseAlgm::CalcTic(ContrastAlgmParam* param, const ContrastRoiInfo& roi, int32_t rectangleBytes)
{
    m_pAlgmParam = param;
    if (!m_pAlgmParam || !m_pAlgmParam->pResultMap)
    {
        return false;
    }
    ZUF_ASSERT(!m_pAlgmParam->pResultMap->empty());

    const int32_t n = m_pProc->GetImageCount();
    const float total = m_pProc->GetProgressTotal();
    const int64_t pixels =
        m_pProc->GetWidth() > 0 && m_pProc->GetHeight() > 0 ? int64_t(m_pProc->GetWidth()) * m_pProc->GetHeight() : 0;
    // The RGB buffer holds a copied rectangle of three bytes a pixel
    // whatever size the caller gave.
    std::vector<uint8_t> rgb(size_t(std::max<int64_t>(int64_t(rectangleBytes) + 1, pixels * 3)));
    std::vector<uint8_t> grey(static_cast<size_t>(pixels));

    RoiPixelMap roiPixels;
    const int32_t pixelCount = std::clamp<int32_t>(roi.nPixelCount, 0, int32_t(roi.Pixels.size()));
    if (pixelCount > 0)
    {
        // Only a pointer to the caller's pixels is stored, and the count is cut to the vector's
        // size so that it cannot run past them.
        roiPixels[roi.nRoiIndex] = RoiPixels{roi.Pixels.data(), pixelCount};
    }
    // Only the region's box of the grey image is converted (moved with the
    // region in each frame); the rest of a frame is never read.
    int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    if (pixelCount > 0)
    {
        boxLeft = boxRight = roi.Pixels[0].GetX();
        boxTop = boxBottom = roi.Pixels[0].GetY();
        for (int32_t i = 1; i < pixelCount; ++i)
        {
            boxLeft = std::min<int32_t>(boxLeft, roi.Pixels[size_t(i)].GetX());
            boxRight = std::max<int32_t>(boxRight, roi.Pixels[size_t(i)].GetX());
            boxTop = std::min<int32_t>(boxTop, roi.Pixels[size_t(i)].GetY());
            boxBottom = std::max<int32_t>(boxBottom, roi.Pixels[size_t(i)].GetY());
        }
        // Right and bottom become one past the last pixel: columns 10 to 19 give 10 and 20. A
        // region without pixels keeps the empty box of zeros.
        ++boxRight;
        ++boxBottom;
    }
    auto found = m_pAlgmParam->pResultMap->find(roi.nRoiIndex);
    float* curve = nullptr;
    if (found != m_pAlgmParam->pResultMap->end())
    {
        // One value per frame of the loop.
        found->second.resize(size_t(std::max(n, 0)), 0.0F);
        // Taken after the resize, which may move the values. Nothing may resize the array again
        // while this pointer is in use.
        curve = found->second.data();
    }

    // The last frame that received a value.
    int32_t last = -1;
    // Declared outside the loop because the progress loop further down goes on from the frame
    // where this one stopped.
    int32_t f = 0;
    for (; f < n && Ready(); ++f)
    {
        if (!UImgImpContrastAnalyseProc::IsFrameExcluded(f, roi.ExcludedFrames))
        {
            int32_t dx = 0;
            int32_t dy = 0;
            // CalcFrameValue works out the same offset for the pixels. Box and pixels must move
            // together, or the mean would read grey values that were not converted for this frame.
            FrameOffset(f, roi.bTracking, dx, dy);
            const uint8_t* image = m_pProc->GreyOfRectangle(f, rgb.data(), grey.data(), boxTop + dy, boxBottom + dy,
                                                            boxLeft + dx, boxRight + dx);
            if (image)
            {
                CalcFrameValue(image, f, roi.nRoiIndex, roi.bTracking, roiPixels);
                if (curve)
                {
                    // CalcFrameValue has just written this element through the result map; curve
                    // points into the same array.
                    const float value = curve[f];
                    if (last < 0)
                    {
                        std::fill(curve, curve + f, value);
                    }
                    else
                    {
                        const float before = curve[last];
                        for (int32_t j = last + 1; j < f; ++j)
                        {
                            // Weights each neighbour by the distance to the other one. With 10 at
                            // frame 4 and 16 at frame 7, frame 5 gets (2 * 10 + 1 * 16) / 3 = 12
                            // and frame 6 gets 14.
                            curve[j] = (float(f - j) * before + float(j - last) * value) / float(f - last);
                        }
                    }
                }
                // Moved only by frames that gave an image, so a run of excluded and unreadable
                // frames is bridged as one gap.
                last = f;
            }
        }
        m_pProc->SetProgressDone(float(f + 1) * total / float(n));
    }
    // Frames after the last value (excluded, unreadable, or not reached
    // because the loop was stopped) repeat it.
    if (curve)
    {
        // With no value at all, last is still -1 and the fill starts at frame 0, which makes the
        // whole curve 0.
        std::fill(curve + (last + 1), curve + n, last >= 0 ? curve[last] : 0.0F);
    }
    for (; f < n; ++f)
    {
        // Brings the progress to its full share even after an early stop.
        m_pProc->SetProgressDone(float(f + 1) * total / float(n));
    }

    // A loop shorter than the baseline span uses all its frames.
    const int32_t baselineFrames = std::min(n, kBaselineFrames);
    if (curve && baselineFrames > 0)
    {
        float sum = 0.0F;
        for (int32_t i = 0; i < baselineFrames; ++i)
        {
            sum += curve[i];
        }
        // Worked out before the subtraction, which overwrites the very frames it is taken from.
        // With a baseline of 4, a value of 9 becomes 5 and a value of 3 becomes 0.
        const float baseline = sum / float(baselineFrames);
        for (int32_t i = 0; i < n && Ready(); ++i)
        {
            curve[i] = std::max(0.0F, curve[i] - baseline);
        }
    }
    return true;
}
