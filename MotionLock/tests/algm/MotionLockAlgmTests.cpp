// Inside one tracking instance: the geometry a run derives from the frame
// size, the grids around the block centre, the scan order that settles ties,
// and the records' field-by-field assignment.

#include "MotionLockAlgm.h"
#include "UMotionLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using UMotionLock::BlockPara;
using UMotionLock::ImagePara;
using UMotionLock::Mypoint;
using UMotionLock::TrackingPara;

struct SingleRun
{
    explicit SingleRun(int width, int height, uint8_t grey = 0)
        : frame(static_cast<size_t>(width) * height, grey), mask(frame.size(), 1)
    {
        image.nWidth = width;
        image.nHeight = height;
        image.pMask = mask.data();
    }

    bool Start(MotionLockAlgm& algm)
    {
        TrackingPara tracking;
        tracking.bFirstFrame = 1;
        return algm.DynamicTracking(frame.data(), &image, &tracking, points);
    }

    std::vector<uint8_t> frame;
    std::vector<uint8_t> mask;
    ImagePara image;
    Mypoint points[4];
};

struct GeometryCase
{
    int width;
    int height;
    Mypoint centre;
    BlockPara block;
};

TEST(MotionLockAlgm, RunGeometryFollowsTheFrameSize)
{
    auto block = [](int hw, int hh) {
        BlockPara b;
        b.nHalfWidth = hw;
        b.nHalfHeight = hh;
        b.nSearchX = 9;
        b.nSearchY = 9;
        return b;
    };
    const GeometryCase cases[] = {
        {100, 100, Mypoint(50, 60), block(20, 25)},
        {800, 600, Mypoint(400, 360), block(160, 150)},
        // Halves round up: 0.2 x 101 = 20.2, 0.25 x 103 = 25.75.
        {101, 103, Mypoint(51, 62), block(20, 26)},
        {1, 1, Mypoint(1, 1), block(0, 0)},
    };
    auto algm = std::make_unique<MotionLockAlgm>();
    for (const GeometryCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SingleRun run(c.width, c.height);
        ASSERT_TRUE(run.Start(*algm));
        EXPECT_TRUE(algm->IsInitialised());
        EXPECT_EQ(algm->GetInitialCentre().x, c.centre.x);
        EXPECT_EQ(algm->GetInitialCentre().y, c.centre.y);
        EXPECT_EQ(algm->GetLastPosition().x, c.centre.x);
        EXPECT_EQ(algm->GetLastPosition().y, c.centre.y);
        const BlockPara& b = algm->GetBlockPara();
        EXPECT_EQ(b.nHalfWidth, c.block.nHalfWidth);
        EXPECT_EQ(b.nHalfHeight, c.block.nHalfHeight);
        EXPECT_EQ(b.nSearchX, 9);
        EXPECT_EQ(b.nSearchY, 9);
        const size_t cells = static_cast<size_t>(2 * b.nHalfWidth + 1) * (2 * b.nHalfHeight + 1);
        EXPECT_EQ(algm->GetInitialGridX().size(), cells);
        EXPECT_EQ(algm->GetInitialGridY().size(), cells);
        algm->Reset();
        EXPECT_FALSE(algm->IsInitialised());
        EXPECT_TRUE(algm->GetInitialGridX().empty());
    }
}

TEST(MotionLockAlgm, GridOf100By100SpansTheBlockAroundTheCentre)
{
    auto algm = std::make_unique<MotionLockAlgm>();
    SingleRun run(100, 100);
    ASSERT_TRUE(run.Start(*algm));
    const std::vector<int32_t>& gx = algm->GetInitialGridX();
    const std::vector<int32_t>& gy = algm->GetInitialGridY();
    ASSERT_EQ(gx.size(), 41u * 51u);
    // Row r, column c holds (50 - 20 + c, 60 - 25 + r).
    struct Cell
    {
        int row;
        int column;
        int x;
        int y;
    };
    const Cell cells[] = {{0, 0, 30, 35}, {0, 40, 70, 35}, {25, 20, 50, 60}, {50, 0, 30, 85}, {50, 40, 70, 85}};
    for (const Cell& cell : cells)
    {
        const size_t i = static_cast<size_t>(cell.row) * 41 + cell.column;
        EXPECT_EQ(gx[i], cell.x) << cell.row << ", " << cell.column;
        EXPECT_EQ(gy[i], cell.y) << cell.row << ", " << cell.column;
    }
}

TEST(MotionLockAlgm, GridPositionsOutsideTheFrameStandForPixelZero)
{
    // The block of a 10 x 2 frame leaves the image: centre (5, 1), halves 2
    // and 1 (0.5 rounds up), so its rows are y = 0, 1 and 2, the last one
    // below the frame.
    auto algm = std::make_unique<MotionLockAlgm>();
    SingleRun run(10, 2);
    ASSERT_TRUE(run.Start(*algm));
    const BlockPara& b = algm->GetBlockPara();
    ASSERT_EQ(b.nHalfWidth, 2);
    ASSERT_EQ(b.nHalfHeight, 1);
    const std::vector<int32_t>& gx = algm->GetInitialGridX();
    const std::vector<int32_t>& gy = algm->GetInitialGridY();
    ASSERT_EQ(gx.size(), 15u);
    for (int c = 0; c < 5; ++c)
    {
        EXPECT_EQ(gx[c], 3 + c);
        EXPECT_EQ(gy[c], 0);
        EXPECT_EQ(gx[5 + c], 3 + c);
        EXPECT_EQ(gy[5 + c], 1);
        EXPECT_EQ(gx[10 + c], 0) << "row y = 2 lies outside";
        EXPECT_EQ(gy[10 + c], 0) << "row y = 2 lies outside";
    }
}

TEST(MotionLockAlgm, EqualCostsGoToTheFirstCandidateInScanOrder)
{
    // On a uniform frame every candidate costs 0: the coarse pass keeps its
    // first candidate (-9, -9) and the fine pass, from there, its first
    // (-3, -3).
    auto algm = std::make_unique<MotionLockAlgm>();
    SingleRun run(100, 100, 90);
    run.points[0] = Mypoint(0, 0);
    ASSERT_TRUE(run.Start(*algm));
    TrackingPara tracking;
    tracking.nFrameIndex = 1;
    ASSERT_TRUE(algm->DynamicTracking(run.frame.data(), &run.image, &tracking, run.points));
    EXPECT_EQ(run.points[1].x, -12);
    EXPECT_EQ(run.points[1].y, -12);
    EXPECT_EQ(algm->GetLastPosition().x, 50 - 12);
    EXPECT_EQ(algm->GetLastPosition().y, 60 - 12);
}

TEST(MotionLockAlgm, PixelZeroNeverMatchesEvenWhenTheMaskSetsIt)
{
    // A uniform 3 x 3 frame: centre (2, 2), halves 1 and 1, one compared
    // block position (the top-left one). The mask sets only pixel (1, 1) and
    // pixel (0, 0). The fine candidate (1, 1) compares its top-left pixel,
    // (0, 0): were that pixel left in the mask, the candidate would cost 0
    // and win, moving the point to (-1, -1).
    auto algm = std::make_unique<MotionLockAlgm>();
    SingleRun run(3, 3, 50);
    std::fill(run.mask.begin(), run.mask.end(), 0);
    run.mask[0] = 1;
    run.mask[1 * 3 + 1] = 1;
    run.points[0] = Mypoint(0, 0);
    ASSERT_TRUE(run.Start(*algm));
    TrackingPara tracking;
    tracking.nFrameIndex = 1;
    ASSERT_TRUE(algm->DynamicTracking(run.frame.data(), &run.image, &tracking, run.points));
    EXPECT_EQ(run.points[1].x, 0);
    EXPECT_EQ(run.points[1].y, 0);
}

TEST(MotionLockRecords, AssignmentCopiesEveryField)
{
    const uint8_t mask = 1;
    ImagePara image;
    image.nWidth = 1;
    image.nHeight = 2;
    image.nReserved0 = 3;
    image.fReserved1 = 4.5F;
    image.nReserved2 = 6;
    image.nFirstFrameIndex = 7;
    image.pMask = &mask;
    ImagePara imageCopy;
    imageCopy = image;
    EXPECT_EQ(imageCopy.nWidth, 1);
    EXPECT_EQ(imageCopy.nHeight, 2);
    EXPECT_EQ(imageCopy.nReserved0, 3);
    EXPECT_EQ(imageCopy.fReserved1, 4.5F);
    EXPECT_EQ(imageCopy.nReserved2, 6);
    EXPECT_EQ(imageCopy.nFirstFrameIndex, 7);
    EXPECT_EQ(imageCopy.pMask, &mask);

    TrackingPara tracking;
    tracking.nFrameIndex = -4;
    tracking.nStartFrameIndex = 9;
    tracking.bFirstFrame = 1;
    TrackingPara trackingCopy;
    trackingCopy = tracking;
    EXPECT_EQ(trackingCopy.nFrameIndex, -4);
    EXPECT_EQ(trackingCopy.nStartFrameIndex, 9);
    EXPECT_EQ(trackingCopy.bFirstFrame, 1);

    Mypoint point;
    point = Mypoint(-3, 32767);
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 32767);

    BlockPara block;
    block.nHalfWidth = 11;
    block.nHalfHeight = 12;
    block.nSearchX = 13;
    block.nSearchY = 14;
    BlockPara blockCopy;
    blockCopy = block;
    EXPECT_EQ(blockCopy.nHalfWidth, 11);
    EXPECT_EQ(blockCopy.nHalfHeight, 12);
    EXPECT_EQ(blockCopy.nSearchX, 13);
    EXPECT_EQ(blockCopy.nSearchY, 14);
}
}  // namespace
