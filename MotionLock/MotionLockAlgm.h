#pragma once

// One tracking instance: follows a large block of the image, restricted to a
// mask, through the frames of a run by exhaustive block matching (a coarse
// pass, then a fine one) against both the previous frame and the first frame
// of the run. All state lives here; instances are independent.

#include "UMotionLock.h"

#include <cstdint>
#include <vector>

class MotionLockAlgm
{
public:
    MotionLockAlgm();
    virtual ~MotionLockAlgm();

    MotionLockAlgm(const MotionLockAlgm&) = delete;
    MotionLockAlgm& operator=(const MotionLockAlgm&) = delete;

    // One step: starts a run when the record says so, otherwise writes the
    // displacement of this frame into points[nFrameIndex - nFirstFrameIndex].
    // False (and nothing changed) on a null pointer, a frame size the run
    // cannot hold or does not match, a point index before the array, or a
    // tracking call outside a run.
    bool DynamicTracking(const uint8_t* frame, const UMotionLock::ImagePara* image,
                         const UMotionLock::TrackingPara* tracking, UMotionLock::Mypoint* points);
    // Frees the run's buffers; the cost table stays.
    void Reset();

    bool IsInitialised() const { return m_initialised; }
    UMotionLock::Mypoint GetInitialCentre() const { return m_initialCentre; }
    UMotionLock::Mypoint GetLastPosition() const { return m_lastPosition; }
    const UMotionLock::BlockPara& GetBlockPara() const { return m_block; }
    // Grid elements hold positions as (x, y); outside positions are (0, 0).
    const std::vector<int32_t>& GetInitialGridX() const { return m_initialGridX; }
    const std::vector<int32_t>& GetInitialGridY() const { return m_initialGridY; }

private:
    bool StartRun(const uint8_t* frame, const UMotionLock::ImagePara& image);
    UMotionLock::Mypoint Search(const uint8_t* frame);
    UMotionLock::Mypoint Pass(const uint8_t* frame, UMotionLock::Mypoint start, int step) const;
    double Cost(const uint8_t* frame, int x, int y) const;
    void FillGrid(int cx, int cy, std::vector<int32_t>& gridX, std::vector<int32_t>& gridY) const;
    bool Inside(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    // A compared block position whose previous-frame pixel is in the mask,
    // with the two grey levels the candidates are compared against.
    struct Sample
    {
        int32_t column;
        int32_t row;
        int32_t previous;
        int32_t reference;
    };

    static constexpr int kTableSize = 512;
    static constexpr int kTableCentre = 256;
    // Only every third row and column of the block is compared.
    static constexpr int kSampleStep = 3;
    static constexpr int kSearchRange = 9;

    bool m_initialised = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_reference;
    UMotionLock::Mypoint m_initialCentre;
    UMotionLock::BlockPara m_block;
    std::vector<uint8_t> m_mask;
    std::vector<uint8_t> m_previous;
    int32_t m_previousFrameIndex = 0;
    UMotionLock::Mypoint m_lastPosition;
    std::vector<int32_t> m_initialGridX;
    std::vector<int32_t> m_initialGridY;
    std::vector<int32_t> m_lastGridX;
    std::vector<int32_t> m_lastGridY;
    // Per-call scratch: the samples of the current search.
    std::vector<Sample> m_samples;
    // T[i][j] = 0.5 (i - 256)^2 + 0.5 (j - 256)^2: the two squared grey-level
    // differences of one compared pixel, looked up instead of computed.
    float m_costTable[kTableSize][kTableSize];
};
