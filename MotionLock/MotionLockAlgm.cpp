#include "MotionLockAlgm.h"

#include <cstring>
#include <limits>
#include <utility>

using UMotionLock::BlockPara;
using UMotionLock::ImagePara;
using UMotionLock::Mypoint;
using UMotionLock::TrackingPara;

MotionLockAlgm::MotionLockAlgm()
{
    for (int i = 0; i < kTableSize; ++i)
    {
        for (int j = 0; j < kTableSize; ++j)
        {
            const float di = static_cast<float>(i - kTableCentre);
            const float dj = static_cast<float>(j - kTableCentre);
            m_costTable[i][j] = 0.5F * di * di + 0.5F * dj * dj;
        }
    }
}

MotionLockAlgm::~MotionLockAlgm() = default;

void MotionLockAlgm::Reset()
{
    // Swapping with empty vectors gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(m_reference);
    std::vector<uint8_t>().swap(m_previous);
    std::vector<uint8_t>().swap(m_mask);
    std::vector<int32_t>().swap(m_initialGridX);
    std::vector<int32_t>().swap(m_initialGridY);
    std::vector<int32_t>().swap(m_lastGridX);
    std::vector<int32_t>().swap(m_lastGridY);
    std::vector<Sample>().swap(m_samples);
    m_initialised = false;
}

bool MotionLockAlgm::DynamicTracking(const uint8_t* frame, const ImagePara* image, const TrackingPara* tracking,
                                     Mypoint* points)
{
    if (frame == nullptr || image == nullptr || tracking == nullptr || points == nullptr)
        return false;

    if (tracking->bFirstFrame != 0)
    {
        if (!StartRun(frame, *image))
            return false;
        m_previousFrameIndex = tracking->nFrameIndex;
        return true;
    }

    if (!m_initialised)
        return false;
    // The run's buffers are nWidth x nHeight: a frame of another size would be
    // read past its end or compared pixel against the wrong pixel.
    if (image->nWidth != m_width || image->nHeight != m_height)
        return false;
    const int64_t index = int64_t{tracking->nFrameIndex} - image->nFirstFrameIndex;
    const int64_t previousIndex = int64_t{m_previousFrameIndex} - image->nFirstFrameIndex;
    if (index < 0 || previousIndex < 0)
        return false;

    const Mypoint found = Search(frame);
    const Mypoint prev = points[previousIndex];
    // 16-bit arithmetic, as the points are: a point wraps rather than widens.
    points[index].x = static_cast<int16_t>(prev.x + found.x - m_lastPosition.x);
    points[index].y = static_cast<int16_t>(prev.y + found.y - m_lastPosition.y);
    m_lastPosition = found;
    m_previousFrameIndex = tracking->nFrameIndex;
    std::memcpy(m_previous.data(), frame, m_previous.size());
    return true;
}

bool MotionLockAlgm::StartRun(const uint8_t* frame, const ImagePara& image)
{
    // Positions travel as 16-bit points, so larger frames cannot be tracked.
    constexpr int32_t kMaxSide = std::numeric_limits<int16_t>::max();
    if (image.pMask == nullptr || image.nWidth <= 0 || image.nHeight <= 0 || image.nWidth > kMaxSide ||
        image.nHeight > kMaxSide)
        return false;

    const int32_t width = image.nWidth;
    const int32_t height = image.nHeight;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);

    // Built aside first, so that a failed allocation leaves the instance as it
    // was; moving them in releases the buffers of a run still in progress.
    std::vector<uint8_t> reference(frame, frame + pixels);
    std::vector<uint8_t> previous(reference);
    std::vector<uint8_t> mask(pixels);
    for (size_t i = 0; i < pixels; ++i)
        mask[i] = image.pMask[i] != 0 ? 1 : 0;
    // Every position outside the image stands for pixel (0, 0), which must
    // therefore never match.
    mask[0] = 0;

    BlockPara block;
    block.nSearchX = kSearchRange;
    block.nSearchY = kSearchRange;
    block.nHalfWidth = static_cast<int32_t>(width * 0.4 * 0.5 + 0.5);
    block.nHalfHeight = static_cast<int32_t>(height * 0.5 * 0.5 + 0.5);
    const size_t gridSize =
        static_cast<size_t>(2 * block.nHalfWidth + 1) * static_cast<size_t>(2 * block.nHalfHeight + 1);
    std::vector<int32_t> initialGridX(gridSize);
    std::vector<int32_t> initialGridY(gridSize);
    std::vector<int32_t> lastGridX(gridSize);
    std::vector<int32_t> lastGridY(gridSize);

    m_width = width;
    m_height = height;
    m_reference = std::move(reference);
    m_previous = std::move(previous);
    m_mask = std::move(mask);
    m_block = block;
    m_initialCentre = Mypoint(static_cast<int16_t>(width * 0.5 + 0.5), static_cast<int16_t>(height * 0.6 + 0.5));
    m_lastPosition = m_initialCentre;
    m_initialGridX = std::move(initialGridX);
    m_initialGridY = std::move(initialGridY);
    m_lastGridX = std::move(lastGridX);
    m_lastGridY = std::move(lastGridY);
    FillGrid(m_initialCentre.x, m_initialCentre.y, m_initialGridX, m_initialGridY);
    m_initialised = true;
    return true;
}

void MotionLockAlgm::FillGrid(int cx, int cy, std::vector<int32_t>& gridX, std::vector<int32_t>& gridY) const
{
    const int columns = 2 * m_block.nHalfWidth + 1;
    const int rows = 2 * m_block.nHalfHeight + 1;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const int x = cx - m_block.nHalfWidth + c;
            const int y = cy - m_block.nHalfHeight + r;
            const size_t i = static_cast<size_t>(r) * columns + c;
            const bool inside = Inside(x, y);
            gridX[i] = inside ? x : 0;
            gridY[i] = inside ? y : 0;
        }
    }
}

Mypoint MotionLockAlgm::Search(const uint8_t* frame)
{
    FillGrid(m_lastPosition.x, m_lastPosition.y, m_lastGridX, m_lastGridY);

    // The block positions compared, with the grey levels every candidate is
    // measured against. A position whose previous-frame pixel lies outside
    // the mask (positions outside the frame included) never counts.
    const int columns = 2 * m_block.nHalfWidth + 1;
    m_samples.clear();
    for (int r = 0; r <= 2 * m_block.nHalfHeight; r += kSampleStep)
    {
        for (int c = 0; c <= 2 * m_block.nHalfWidth; c += kSampleStep)
        {
            const size_t g = static_cast<size_t>(r) * columns + c;
            const size_t b = static_cast<size_t>(m_lastGridY[g]) * m_width + m_lastGridX[g];
            if (m_mask[b] == 0)
                continue;
            const size_t ref = static_cast<size_t>(m_initialGridY[g]) * m_width + m_initialGridX[g];
            m_samples.push_back({c, r, m_previous[b], m_reference[ref]});
        }
    }

    const Mypoint coarse = Pass(frame, m_lastPosition, 3);
    return Pass(frame, coarse, 1);
}

Mypoint MotionLockAlgm::Pass(const uint8_t* frame, Mypoint start, int step) const
{
    const int nx = ((2 * m_block.nSearchX + 1) * step) / 3;
    const int ny = ((2 * m_block.nSearchY + 1) * step) / 3;
    const int left = start.x - (m_block.nSearchX * step) / 3;
    const int top = start.y - (m_block.nSearchY * step) / 3;

    // A candidate must come in strictly below this; one without compared
    // positions never does, and the start then stays.
    const double startingCost =
        static_cast<double>(2 * m_block.nHalfHeight + 1) * (2 * m_block.nHalfWidth + 1) * 255.0 + 1.0;
    double best = startingCost;
    Mypoint result = start;
    for (int oy = 0; oy < ny; oy += step)
    {
        for (int ox = 0; ox < nx; ox += step)
        {
            const int x = left + ox;
            const int y = top + oy;
            // A centre outside the frame stands for pixel (0, 0), which the
            // mask always excludes.
            if (!Inside(x, y) || m_mask[static_cast<size_t>(y) * m_width + x] == 0)
                continue;
            const double cost = Cost(frame, x, y);
            // Strictly below: among equal costs the first in scan order wins.
            if (cost < best)
            {
                best = cost;
                result = Mypoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
            }
        }
    }
    return result;
}

double MotionLockAlgm::Cost(const uint8_t* frame, int x, int y) const
{
    const int left = x - m_block.nHalfWidth;
    const int top = y - m_block.nHalfHeight;
    double sum = 0.0;
    size_t counted = 0;
    for (const Sample& s : m_samples)
    {
        const int qx = left + s.column;
        const int qy = top + s.row;
        if (!Inside(qx, qy))
            continue;
        const size_t q = static_cast<size_t>(qy) * m_width + qx;
        if (m_mask[q] == 0)
            continue;
        const int current = frame[q];
        sum += m_costTable[kTableCentre + s.previous - current][kTableCentre + s.reference - current];
        ++counted;
    }
    if (counted == 0)
        return std::numeric_limits<double>::infinity();
    return sum / static_cast<double>(counted);
}
