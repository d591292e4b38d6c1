// The devices behind a screen: the frame device over a display surface,
// the adapter device over the host's buffer, and the erose shape generator.

#include "UAdapterDevice.h"
#include "UDIB.h"
#include "UDisplayDeviceManager.h"
#include "UEroseGenerator.h"
#include "UFrameDevice.h"
#include "UGlobalSurface.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "RudevUrudev.h"
#include "UZuvavirOutputNotifyBase.h"

#include "MemoryDisplayDevice.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr unsigned kFrameInk = 0xFF123456u;

// A memory display device whose surface load can run a step in the middle
// (another thread drawing while the load runs) and can be made to fail.
class HookedDisplayDevice : public MemoryDisplayDevice
{
public:
    using MemoryDisplayDevice::MemoryDisplayDevice;
    bool LoadSurface(int handle, const int* pixels, int pitch, RECT* rect) override
    {
        ++mLoads;
        if (mDuringLoad)
            mDuringLoad();
        if (mFail)
            return false;
        return MemoryDisplayDevice::LoadSurface(handle, pixels, pitch, rect);
    }
    std::function<void()> mDuringLoad;
    bool mFail = false;
    int mLoads = 0;
};

// Display 0 registered with a GUI surface; the registry and the surface
// number are process-wide and put back afterwards.
class FrameDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        m_pDisplay = new HookedDisplayDevice(0, kWidth, kHeight);
        UDisplayDeviceManager::SetDisplayDevice(m_pDisplay);
        m_SavedGui = UGlobalSurface::GetGuiSurface();
        UGlobalSurface::SetGuiSurface(m_pDisplay->CreateSurface(0, -1, -1));
    }
    void TearDown() override
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        UGlobalSurface::SetGuiSurface(m_SavedGui);
    }

    std::vector<unsigned> GuiSurface()
    {
        std::vector<int> pixels(kWidth * kHeight, -1);
        EXPECT_TRUE(m_pDisplay->SaveSurface(UGlobalSurface::GetGuiSurface(), pixels.data(), kWidth, nullptr));
        return std::vector<unsigned>(pixels.begin(), pixels.end());
    }

    ScopedClipRectPool m_Pools{256};
    HookedDisplayDevice* m_pDisplay = nullptr;
    int m_SavedGui = -1;
};

std::vector<std::pair<int, int>> InkedPoints(const std::vector<unsigned>& pixels)
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i)
        if (pixels[i] == kFrameInk)
            points.emplace_back(i % kWidth, i / kWidth);
    return points;
}
} // namespace

TEST_F(FrameDeviceTest, DirtyRectangleReachesTheGuiSurface)
{
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    ASSERT_EQ(device.GetSize(), USize(kWidth, kHeight));
    EXPECT_TRUE(device.CopyToDisplayBuff()); // nothing dirty: no load
    EXPECT_EQ(m_pDisplay->mLoads, 0);

    device.FillRect(3, 4, 5, 6, kFrameInk); // inclusive corners
    EXPECT_EQ(device.GetDirtyRect(), URect(3, 4, 6, 7));
    // A pixel written behind the device's back outside the dirty area is
    // not loaded: only the dirty rectangle travels.
    device.GetBuffer()[20 * kWidth + 20] = kFrameInk;
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(m_pDisplay->mLoads, 1);
    EXPECT_TRUE(device.GetDirtyRect().IsEmpty());
    std::vector<std::pair<int, int>> expected;
    for (int y = 4; y <= 6; ++y)
        for (int x = 3; x <= 5; ++x)
            expected.emplace_back(x, y);
    EXPECT_EQ(InkedPoints(GuiSurface()), expected);

    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(m_pDisplay->mLoads, 1);
}

TEST_F(FrameDeviceTest, PictureCutAtTheEdgeRecordsItsFullExtentAndTheLoadClampsIt)
{
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    std::vector<unsigned> picture(10 * 10, kFrameInk);
    device.PutPicture(kWidth - 4, kHeight - 3, 10, 10, picture.data(), 10);
    EXPECT_EQ(device.GetDirtyRect(), URect(kWidth - 4, kHeight - 3, kWidth + 6, kHeight + 7));
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(InkedPoints(GuiSurface()).size(), 4u * 3u);

    // Reading back past the bottom stops at the last row.
    std::vector<unsigned> saved(4 * 6, 0xDEADBEEF);
    device.SaveDisplayData(kWidth - 4, kHeight - 3, 4, 6, saved.data(), 0);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), kFrameInk), 12);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), 0xDEADBEEFu), 12);
}

TEST_F(FrameDeviceTest, FailedLoadKeepsTheAreaAndAreasMarkedDuringTheLoadSurvive)
{
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    device.PutPixel(1, 1, kFrameInk);

    // Another thread draws while the load runs: its area stays dirty.
    m_pDisplay->mDuringLoad = [&] { device.PutPixel(30, 20, kFrameInk); };
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(device.GetDirtyRect(), URect(30, 20, 31, 21));

    // A failed load gives its area back, merged with what was marked meanwhile.
    m_pDisplay->mDuringLoad = [&] { device.PutPixel(2, 3, kFrameInk); };
    m_pDisplay->mFail = true;
    EXPECT_FALSE(device.CopyToDisplayBuff());
    EXPECT_EQ(device.GetDirtyRect(), URect(2, 3, 31, 21));

    m_pDisplay->mDuringLoad = nullptr;
    m_pDisplay->mFail = false;
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_TRUE(device.GetDirtyRect().IsEmpty());
    EXPECT_EQ(InkedPoints(GuiSurface()),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {30, 20}}));
}

TEST_F(FrameDeviceTest, ResetSizeNeverGoesPastTheBuffer)
{
    ScopedAssertRecorder asserts;
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    unsigned* const buffer = device.GetBuffer();
    device.ResetSize(kWidth / 2, kHeight);
    EXPECT_EQ(device.GetSize(), USize(kWidth / 2, kHeight));
    EXPECT_EQ(device.GetBuffer(), buffer);
    EXPECT_EQ(asserts.Count(), 0u);

    device.ResetSize(kWidth, kHeight + 1);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(device.GetSize(), USize(kWidth / 2, kHeight));
    device.FillRect(0, 0, 1000, 1000, kFrameInk); // clamped to what the buffer holds
    EXPECT_EQ(device.GetPixel(kWidth / 2 - 1, kHeight - 1), kFrameInk);
}

TEST_F(FrameDeviceTest, StartOutsideTheBufferIsReportedAndDrawsNothing)
{
    ScopedAssertRecorder asserts;
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    std::vector<unsigned> src(16, kFrameInk);
    device.PutPixel(kWidth, 0, kFrameInk);
    device.PutPixel(0, -1, kFrameInk);
    device.HLine(-3, 5, 2, kFrameInk);
    device.VLine(2, 4, 1, kFrameInk);
    device.FillRect(5, 5, -1, 6, kFrameInk);
    device.PutSegment(-1, 0, 4, src.data());
    device.PutPicture(0, kHeight, 4, 4, src.data(), 4);
    EXPECT_EQ(asserts.Count(), 8u); // the reversed fill fails two checks
    EXPECT_EQ(device.GetPixel(-1, 2), 0u);
    EXPECT_EQ(device.GetPixel(3, kHeight), 0u);
    EXPECT_EQ(asserts.Count(), 10u);
    EXPECT_TRUE(device.GetDirtyRect().IsEmpty());
    EXPECT_EQ(std::count(device.GetBuffer(), device.GetBuffer() + kWidth * kHeight, kFrameInk), 0);
}

TEST_F(FrameDeviceTest, AttachingAnotherSurfaceMovesTheLoadsAndFollowsTheWindowSize)
{
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    const int first = UGlobalSurface::GetGuiSurface();
    const int second = m_pDisplay->CreateSurface(0, -1, -1);
    device.SetAttachedSurface(second);
    EXPECT_FALSE(m_pDisplay->IsHandleValid(first)); // the old surface is gone
    EXPECT_EQ(device.GetAttachedSurface(), second);
    device.PutPixel(4, 4, kFrameInk);
    EXPECT_TRUE(device.CopyToDisplayBuff());
    std::vector<int> pixels(kWidth * kHeight, 0);
    ASSERT_TRUE(m_pDisplay->SaveSurface(second, pixels.data(), kWidth, nullptr));
    EXPECT_EQ(static_cast<unsigned>(pixels[4 * kWidth + 4]), kFrameInk);

    // A display of another size: a new buffer of its window's size, which
    // the painter follows.
    auto* other = new HookedDisplayDevice(1, kWidth * 2, kHeight);
    UDisplayDeviceManager::SetDisplayDevice(other);
    device.SetAttachedSurface(other->CreateSurface(0, -1, -1));
    EXPECT_EQ(device.GetDisplayDevice(), other);
    EXPECT_EQ(device.GetSize(), USize(kWidth * 2, kHeight));
    EXPECT_GE(device.Capacity(), 2L * kWidth * kHeight);
    ASSERT_NE(device.GetZavazevPainter(), nullptr);
    device.FillRect(0, 0, kWidth * 2 - 1, kHeight - 1, kFrameInk);
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(other->mLoads, 1);
}

// A pixel run against the same drawing on a device without one (each pixel
// adding its own dirty box under the lock, as every pixel always did):
// random pixels in and outside the buffer, lines, fills, loads, nested and
// empty runs; a third device puts its run's pixels inline (PutRunPixel).
// Outside a run all hold the same pixels and the same dirty rectangle.
TEST_F(FrameDeviceTest, PixelRunGivesTheDirtyRectangleOfThePixelsPutOneByOne)
{
    ScopedAssertRecorder asserts;
    UFrameDevice run(0, UGlobalSurface::GetGuiSurface());
    UFrameDevice plain(0, UGlobalSurface::GetGuiSurface());
    // The same run, its pixels put inline by the run's owner (PutRunPixel).
    UFrameDevice inlined(0, UGlobalSurface::GetGuiSurface());
    std::mt19937 rng(7311);
    std::uniform_int_distribution<int> op(0, 99), x(-3, kWidth + 2), y(-3, kHeight + 2);
    int depth = 0;
    int checked = 0;
    for (int step = 0; step < 6000; ++step)
    {
        const int which = op(rng);
        const unsigned colour = 0xFF000000u | (rng() & 0xFFFFFFu);
        if (which < 8 && depth < 3)
        {
            run.BeginPixelRun();
            inlined.BeginPixelRun();
            ++depth;
        }
        else if (which < 16 && depth > 0)
        {
            run.EndPixelRun();
            inlined.EndPixelRun();
            --depth;
        }
        else if (which < 18)
        {
            // An end without a run of this thread changes nothing.
            if (depth == 0)
            {
                run.EndPixelRun();
                inlined.EndPixelRun();
            }
        }
        else if (which < 20)
        {
            const int x1 = std::clamp(x(rng), 0, kWidth - 1), x2 = std::clamp(x(rng), 0, kWidth - 1);
            const int row = std::clamp(y(rng), 0, kHeight - 1);
            run.HLine(std::min(x1, x2), std::max(x1, x2), row, colour);
            inlined.HLine(std::min(x1, x2), std::max(x1, x2), row, colour);
            plain.HLine(std::min(x1, x2), std::max(x1, x2), row, colour);
        }
        else if (which < 22)
        {
            const int x1 = std::clamp(x(rng), 0, kWidth - 1), y1 = std::clamp(y(rng), 0, kHeight - 1);
            run.FillRect(x1, y1, x1 + 2, y1 + 1, colour);
            inlined.FillRect(x1, y1, x1 + 2, y1 + 1, colour);
            plain.FillRect(x1, y1, x1 + 2, y1 + 1, colour);
        }
        else if (which < 24 && depth == 0)
        {
            const bool loaded = plain.CopyToDisplayBuff();
            EXPECT_EQ(run.CopyToDisplayBuff(), loaded);
            EXPECT_EQ(inlined.CopyToDisplayBuff(), loaded);
        }
        else
        {
            const int px = x(rng), py = y(rng);
            run.PutPixel(px, py, colour);
            plain.PutPixel(px, py, colour);
            ASSERT_EQ(inlined.OwnsPixelRun(), depth > 0);
            if (inlined.OwnsPixelRun())
                inlined.PutRunPixel(px, py, colour);
            else
                inlined.PutPixel(px, py, colour);
        }
        if (depth == 0)
        {
            ++checked;
            ASSERT_EQ(run.GetDirtyRect(), plain.GetDirtyRect()) << "step " << step;
            ASSERT_EQ(inlined.GetDirtyRect(), plain.GetDirtyRect()) << "step " << step;
            ASSERT_TRUE(std::equal(inlined.GetBuffer(), inlined.GetBuffer() + kWidth * kHeight, plain.GetBuffer()))
                << "step " << step;
            ASSERT_TRUE(std::equal(run.GetBuffer(), run.GetBuffer() + kWidth * kHeight, plain.GetBuffer()))
                << "step " << step;
        }
    }
    while (depth-- > 0)
    {
        run.EndPixelRun();
        inlined.EndPixelRun();
    }
    EXPECT_EQ(run.GetDirtyRect(), plain.GetDirtyRect());
    EXPECT_EQ(inlined.GetDirtyRect(), plain.GetDirtyRect());
    EXPECT_GT(checked, 1000);
    EXPECT_GT(asserts.Count(), 0u); // pixels outside the buffer were tried
}

// Inside a run the lock is taken once, at the end; a run with no pixel
// leaves the dirty rectangle alone; another thread's pixels and its own run
// calls go the locked way at once while this thread's run stays open.
TEST_F(FrameDeviceTest, PixelRunOfOneThreadLeavesOtherThreadsOnTheLock)
{
    UFrameDevice device(0, UGlobalSurface::GetGuiSurface());
    device.BeginPixelRun();
    device.EndPixelRun();
    EXPECT_TRUE(device.GetDirtyRect().IsEmpty());

    device.BeginPixelRun();
    device.BeginPixelRun();
    device.PutPixel(5, 6, kFrameInk);
    device.PutPixel(2, 9, kFrameInk);
    EXPECT_TRUE(device.GetDirtyRect().IsEmpty()); // gathered, not yet added
    std::thread other([&] {
        device.BeginPixelRun(); // refused: this device's run belongs to the test's thread
        device.PutPixel(20, 1, kFrameInk);
        device.EndPixelRun();
    });
    other.join();
    EXPECT_EQ(device.GetDirtyRect(), URect(20, 1, 21, 2));
    device.EndPixelRun();
    EXPECT_EQ(device.GetDirtyRect(), URect(20, 1, 21, 2)); // the inner end adds nothing
    device.EndPixelRun();
    EXPECT_EQ(device.GetDirtyRect(), URect(2, 1, 21, 10));
    EXPECT_EQ(device.GetPixel(5, 6), kFrameInk);
    EXPECT_EQ(device.GetPixel(2, 9), kFrameInk);
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(InkedPoints(GuiSurface()), (std::vector<std::pair<int, int>>{{20, 1}, {5, 6}, {2, 9}}));
}

namespace
{
class CountingNotifier : public UZuvavirOutputNotifyBase
{
public:
    void Notify() override { ++mCount; }
    int mCount = 0;
};

// The host's buffer and notifier slots of the registry, put back afterwards;
// no display device is registered.
class AdapterDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        m_pSavedBuffer = RudevUrudev::GetDisplayBuff();
        m_pSavedNotifier = RudevUrudev::GetUpdateNotifier();
    }
    void TearDown() override
    {
        RudevUrudev::SetDisplayBuff(m_pSavedBuffer);
        RudevUrudev::SetUpdateNotifier(m_pSavedNotifier);
    }

    ScopedClipRectPool m_Pools{256};
    uint32_t* m_pSavedBuffer = nullptr;
    UZuvavirOutputNotifyBase* m_pSavedNotifier = nullptr;
};
} // namespace

TEST_F(AdapterDeviceTest, WritesIntoTheHostBufferAndNotifiesOncePerChange)
{
    std::vector<uint32_t> host(kWidth * kHeight, 0);
    CountingNotifier notifier;
    RudevUrudev::SetDisplayBuff(host.data());
    UAdapterDevice device(kWidth, kHeight);
    EXPECT_EQ(device.GetBuffer(), host.data());

    device.FillRect(2, 2, 3, 3, kFrameInk); // drawn before any notifier exists
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(host[2 * kWidth + 2], kFrameInk);
    EXPECT_EQ(host[3 * kWidth + 3], kFrameInk);

    RudevUrudev::SetUpdateNotifier(&notifier);
    EXPECT_TRUE(device.CopyToDisplayBuff()); // the earlier drawing is told now
    EXPECT_EQ(notifier.mCount, 1);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(notifier.mCount, 1);

    device.PutPixel(kWidth - 1, kHeight - 1, kFrameInk);
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_TRUE(device.CopyToDisplayBuff());
    EXPECT_EQ(notifier.mCount, 2);
    EXPECT_EQ(host.back(), kFrameInk);
}

// A picture taken from a wider source arrives pixel for pixel, row by row,
// and nothing beside it changes: narrower and wider than a cache line, to
// the buffer's last row and column.
TEST_F(AdapterDeviceTest, PictureArrivesPixelForPixelAndNothingBesideItChanges)
{
    constexpr int kHostW = 300, kHostH = 4, kSrcStride = kHostW + 7;
    constexpr uint32_t kBackground = 0x12345678u;
    std::vector<uint32_t> src(static_cast<size_t>(kSrcStride) * kHostH);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    for (const int width : {1, 15, 16, 17, 200, kHostW})
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        std::vector<uint32_t> host(kHostW * kHostH, kBackground);
        RudevUrudev::SetDisplayBuff(host.data());
        UAdapterDevice device(kHostW, kHostH);
        const int x = kHostW - width;
        device.PutPicture(x, 1, width, kHostH - 1, src.data() + kSrcStride + x, kSrcStride);
        for (int y = 0; y < kHostH; ++y)
            for (int i = 0; i < kHostW; ++i)
            {
                const bool inside = y >= 1 && i >= x;
                ASSERT_EQ(host[y * kHostW + i], inside ? src[y * kSrcStride + i] : kBackground)
                    << "pixel " << i << "," << y;
            }
    }
}

TEST_F(AdapterDeviceTest, WithoutAHostBufferItReportsAndDrawsIntoItsOwn)
{
    ScopedAssertRecorder asserts;
    RudevUrudev::SetDisplayBuff(nullptr);
    UAdapterDevice device(kWidth, kHeight);
    EXPECT_EQ(asserts.Count(), 1u);
    ASSERT_NE(device.GetBuffer(), nullptr);
    EXPECT_EQ(device.GetSize(), USize(kWidth, kHeight));
    device.FillRect(0, 0, kWidth - 1, kHeight - 1, kFrameInk);
    EXPECT_EQ(device.GetPixel(kWidth - 1, kHeight - 1), kFrameInk);
    ASSERT_NE(device.GetZavazevPainter(), nullptr);
    EXPECT_TRUE(device.CopyToDisplayBuff());
}

TEST_F(AdapterDeviceTest, ResetSizeToMorePixelsThanTheHostBufferIsRefused)
{
    ScopedAssertRecorder asserts;
    std::vector<uint32_t> host(kWidth * kHeight, 0);
    RudevUrudev::SetDisplayBuff(host.data());
    UAdapterDevice device(kWidth, kHeight);
    device.ResetSize(kWidth * 2, kHeight);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(device.GetSize(), USize(kWidth, kHeight));
    device.ResetSize(kHeight, kWidth); // the same number of pixels fits
    EXPECT_EQ(device.GetSize(), USize(kHeight, kWidth));
    EXPECT_EQ(asserts.Count(), 1u);
}

namespace
{
// An 8 x 8 icon, the same read from the top or the bottom: a 4 x 4 patch
// of the key colour in the middle, two key pixels on the left border, a key
// pixel that is not opaque and one of another colour.
constexpr uint32_t kKey = 0xFF00FF00u;

void WriteIcon(const std::string& path)
{
    std::vector<uint32_t> words(64, 0);
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 5; ++x)
            words[y * 8 + x] = kKey;
    words[3 * 8 + 0] = words[4 * 8 + 0] = kKey;
    words[3 * 8 + 7] = words[4 * 8 + 7] = 0x8000FF00u; // not opaque
    words[0 * 8 + 3] = words[7 * 8 + 3] = 0xFF0000FFu; // another colour
    std::vector<unsigned char> bytes;
    for (uint32_t w : words)
        for (int shift : {0, 8, 16, 24})
            bytes.push_back(static_cast<unsigned char>(w >> shift));
    UDIB dib;
    dib.Reset(8, 8, 32, bytes.data());
    dib.EnableTransparent(true);
    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->Save(path.c_str(), dib));
    UPhotoFactory::Instance()->ReleasePhoto(photo);
}
} // namespace

TEST(EroseGeneratorTest, ShapeOfTheKeyPixelsWithItsOutlineAndCachedAfterTheFirstScan)
{
    ScopedClipRectPool pools{256};
    const std::string path = std::string(TEST_BINARY_DIR) + "/erose.png";
    WriteIcon(path);
    UEroseGenerator generator;
    generator.SetShapeIcon(UString(path.c_str()), 0x1200FF00u); // only RGB counts

    URegion clip, cover(URect(0, 0, 1, 1));
    ASSERT_TRUE(generator.Generate(URect(100, 50, 108, 58), clip, cover));
    EXPECT_EQ(cover.GetBoundRect(), URect(0, 0, 1, 1)); // left alone
    URegion expected(URect(102, 52, 106, 56));
    expected |= URect(100, 53, 101, 55).AsRectRef();
    EXPECT_TRUE((clip.Xor(expected)).IsEmpty());

    std::list<UPoint> edges;
    generator.GetEdgePoints(edges);
    std::vector<std::pair<int, int>> got;
    for (const UPoint& p : edges)
        got.emplace_back(p.GetX(), p.GetY());
    std::vector<std::pair<int, int>> want = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {0, 3}, {2, 3}, {5, 3},
                                             {0, 4}, {2, 4}, {5, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(got, want);

    // The second generation uses the kept shape: the file is not read again.
    std::remove(path.c_str());
    URegion again;
    generator.Generate(URect(0, 0, 8, 8), again, cover);
    expected.Offset(-100, -50);
    EXPECT_TRUE(again.Xor(expected).IsEmpty());

    // A new icon forgets the shape.
    ScopedAssertRecorder asserts;
    generator.SetShapeIcon(UString(""), kKey);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!mFileName.IsEmpty()"});
    generator.Generate(URect(0, 0, 8, 8), again, cover);
    EXPECT_TRUE(again.IsEmpty());
}
