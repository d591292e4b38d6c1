/*
 * Runs UDixCursorOutputDevice against a display kept in memory. Dots go first into the device's
 * own buffer; OnCursorShown copies a rectangle of it to the cursor surface, and ToHideCursor
 * clears a rectangle in both. The tests therefore compare GetPixel, which reads the buffer, with
 * the surface read back from the display. The fixture has to register the display and set the
 * surface number before a device is used. Further tests drive the device through a UCursor,
 * compare a composed frame with a Python reference, resize during drawing, and check the addresses
 * UBufferDevice gives out.
 */
#include "UBufferDevice.h"
#include "UCursor.h"
#include "UDisplayDeviceManager.h"
#include "UDixCursorOutputDevice.h"
#include "UGlobalSurface.h"
#include "USurfaceBlend.h"

#include "FileTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Several tests use literal rectangles chosen for this size, such as (60, 40, 200, 200), which
// must overlap the bottom right corner. Changing the size means checking them too.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A memory display device registered as display 0 with a cursor surface; the
// registry and the surface number are process-wide and put back afterwards.
class DixCursorDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Closing comes before registering, so that display 0 is the new device and not one left
        // by an earlier test.
        UDisplayDeviceManager::CloseDisplalyDevices();
        m_pDisplay = new MemoryDisplayDevice(0, kWidth, kHeight);
        UDisplayDeviceManager::SetDisplayDevice(m_pDisplay);
        // Has to be read before the next line overwrites the process-wide number.
        m_SavedCursorSurface = UGlobalSurface::GetCursorSurface();
        UGlobalSurface::SetCursorSurface(m_pDisplay->CreateSurface(1, -1, -1));
    }
    void TearDown() override
    {
        UDisplayDeviceManager::CloseDisplalyDevices();
        UGlobalSurface::SetCursorSurface(m_SavedCursorSurface);
    }

    // The vector starts as -1 because 0 means an empty pixel in these tests; a read that filled
    // nothing would otherwise look like a cleared surface.
    std::vector<int> CursorSurface()
    {
        std::vector<int> pixels(kWidth * kHeight, -1);
        EXPECT_TRUE(m_pDisplay->SaveSurface(UGlobalSurface::GetCursorSurface(), pixels.data(), kWidth, nullptr));
        return pixels;
    }
    // Does no range check, so callers keep x and y inside the screen. The result is signed:
    // colours with a high alpha bit come out negative, hence the casts to unsigned at the
    // comparisons.
    static int At(const std::vector<int>& pixels, int x, int y) { return pixels[y * kWidth + x]; }

    ScopedLargeBufPools m_Pools;
    MemoryDisplayDevice* m_pDisplay = nullptr;
    int m_SavedCursorSurface = -1;
};
} // namespace

TEST_F(DixCursorDeviceTest, DotsReachTheCursorSurfaceOnlyWhenShownAndOnlyInsideTheScreen)
{
    UDixCursorOutputDevice device(0, kWidth, kHeight);
    // The first three points lie just past the left, right and bottom edges. Unchecked, x = 64 in
    // row 0 would land at the start of row 1.
    device.PutPixel(-1, 0, 0xFF0000FF);
    device.PutPixel(kWidth, 0, 0xFF0000FF);
    device.PutPixel(0, kHeight, 0xFF0000FF);
    device.PutPixel(3, 4, 0xFF112233);
    device.PutPixel(kWidth - 1, kHeight - 1, 0x80445566);
    EXPECT_EQ(device.GetPixel(3, 4), 0xFF112233u);
    EXPECT_EQ(device.GetPixel(0, 0), 0u);
    EXPECT_EQ(At(CursorSurface(), 3, 4), 0); // not shown yet

    device.OnCursorShown(URect(100, 100, 120, 120)); // wholly outside: nothing
    EXPECT_EQ(At(CursorSurface(), 3, 4), 0);
    // (3,4) is the bottom right corner of this rectangle, so the dot arrives only if that corner
    // counts as inside. The dot at (63,47) is already in the buffer but must stay off the surface
    // until a rectangle covers it.
    device.OnCursorShown(URect(-5, -5, 3, 4)); // corners inclusive, clipped
    std::vector<int> surface = CursorSurface();
    EXPECT_EQ(static_cast<unsigned>(At(surface, 3, 4)), 0xFF112233u);
    EXPECT_EQ(At(surface, kWidth - 1, kHeight - 1), 0);
    device.OnCursorShown(URect(60, 40, 200, 200));
    surface = CursorSurface();
    EXPECT_EQ(static_cast<unsigned>(At(surface, kWidth - 1, kHeight - 1)), 0x80445566u);
}

TEST_F(DixCursorDeviceTest, HidingClearsTheInclusiveRectangleInBufferAndSurface)
{
    UDixCursorOutputDevice device(0, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            device.PutPixel(x, y, 0xFFABCDEF);
    // As corners are inclusive, this reaches one column and one row past the screen and relies on
    // clipping.
    device.OnCursorShown(URect(0, 0, kWidth, kHeight));
    device.ToHideCursor(URect(10, 10, 20, 20));
    const std::vector<int> surface = CursorSurface();
    int cleared = 0, clearedSurface = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            cleared += device.GetPixel(x, y) == 0;
            clearedSurface += At(surface, x, y) == 0;
            const bool inside = x >= 10 && x <= 20 && y >= 10 && y <= 20;
            EXPECT_EQ(device.GetPixel(x, y) == 0, inside) << x << "," << y;
        }
    // Columns 10 to 20 and rows 10 to 20 are 11 each, and 11 * 11 = 121; an exclusive corner would
    // give 100.
    EXPECT_EQ(cleared, 121);
    EXPECT_EQ(clearedSurface, 121);
    device.ToHideCursor(URect(-10, -10, -1, -1)); // off the screen: nothing
    EXPECT_EQ(device.GetPixel(0, 0), 0xFFABCDEFu);
}

// The surface holds exactly the cursor's dots, also after a move.
TEST_F(DixCursorDeviceTest, TheCursorSurfaceHoldsExactlyTheCursorsDots)
{
    ScopedLayoutKeys layout;
    UCursor cursor(new UDixCursorOutputDevice(0, kWidth, kHeight), kWidth, kHeight);
    ASSERT_TRUE(cursor.SetPosi(20, 20));
    // The colour is passed with alpha 0, yet the dots are expected as 0xFFFF8000: opaque, since a
    // dot of value 0 would count as empty.
    cursor.LoadStrategy(IDU_CROSS, 0x00FF8000);
    cursor.Show();
    // Returns the number of non-empty pixels and sets inBox to how many of them lie in the
    // cursor's current box. Equal numbers mean that no dot is outside the box.
    const auto countDots = [&](const std::vector<int>& surface, int& inBox) {
        int dots = 0;
        inBox = 0;
        const URect& box = cursor.BoxBound();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                if (At(surface, x, y) == 0)
                    continue;
                EXPECT_EQ(static_cast<unsigned>(At(surface, x, y)), 0xFFFF8000u);
                ++dots;
                inBox += box.PtInRect(x, y);
            }
        return dots;
    };
    int inBox = 0;
    EXPECT_EQ(countDots(CursorSurface(), inBox), 21);
    EXPECT_EQ(inBox, 21);
    cursor.MoveBy(9, 5);
    // The same count after the move shows that the old dots were cleared; any left behind would
    // raise the total or lie outside the new box.
    EXPECT_EQ(countDots(CursorSurface(), inBox), 21);
    EXPECT_EQ(inBox, 21);
    cursor.Hide();
    EXPECT_EQ(countDots(CursorSurface(), inBox), 0);
}

// The screen composed of a GUI surface and the cursor surface above it, as
// the display reads it out, equals a composition of the same two layers by
// an independent reference of the blend rule.
TEST_F(DixCursorDeviceTest, TheComposedFrameMatchesAReferenceOfTheBlendRule)
{
    const int gui = m_pDisplay->CreateSurface(1, -1, -1);
    ASSERT_TRUE(m_pDisplay->InsertToActiveList(gui, 0));
    ASSERT_TRUE(m_pDisplay->InsertToActiveList(UGlobalSurface::GetCursorSurface(), -1));
    std::vector<uint32_t> guiPixels(kWidth * kHeight);
    // Opaque pixels whose three channels vary differently with x and y, so a shifted or swapped
    // pixel shows up. At (1,1) they are 48, 34 and 1, giving 0xFF302201.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            guiPixels[y * kWidth + x] = 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 11) % 256) << 16 |
                                        static_cast<uint32_t>((x * 5 + y * 29) % 256) << 8 |
                                        static_cast<uint32_t>((x * y) % 256);
    RECT whole{0, 0, kWidth, kHeight};
    ASSERT_TRUE(m_pDisplay->LoadSurface(gui, reinterpret_cast<const int*>(guiPixels.data()), kWidth, &whole));

    // Cursor dots of every kind of alpha, in pairs that are mixed, both
    // opaque and both translucent, and a dot alone at the odd last column.
    UDixCursorOutputDevice device(0, kWidth, kHeight);
    // Steps of 3 put the dots in odd and even columns by turns. A row has 20 dots and there are 7
    // alphas, so a column meets a different alpha in the next row. The colour is the low 24 bits
    // of an unsigned product, where wrapping is well defined.
    const uint32_t alphas[] = {0xFF, 0x80, 0x01, 0xFE, 0x40, 0x00, 0xC0};
    int i = 0;
    for (int y = 3; y < 40; y += 4)
        for (int x = 1; x < 60; x += 3, ++i)
            device.PutPixel(x, y, alphas[i % 7] << 24 | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu));
    device.PutPixel(kWidth - 1, 0, 0x7F00FF00u);
    device.OnCursorShown(URect(0, 0, kWidth - 1, kHeight - 1));

    std::vector<int> composed(kWidth * kHeight, -1);
    ASSERT_TRUE(m_pDisplay->CaptureScreen(false, composed.data(), kWidth, kHeight));

    ScopedTempDir dir;
    std::vector<uint32_t> cursorPixels(kWidth * kHeight);
    // Taken from the device's buffer and not from the surface, so a dot lost on the way to the
    // surface also shows as a difference.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            cursorPixels[y * kWidth + x] = device.GetPixel(x, y);
    const auto write = [&](const std::string& name, const std::vector<uint32_t>& pixels) {
        WriteWholeFile(dir / name, std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4));
        return dir / name;
    };
    const std::string script = std::string(TEST_DATA_DIR) + "/cursordevice/compose.py";
    // The script is told which blend path this host has, so the expected frame is worked out for
    // that path. Braced arguments are evaluated from left to right, and both input files are
    // written before the program starts.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", script, std::to_string(kWidth), std::to_string(kHeight),
                          USurfaceBlend::HostHasVectorPath() ? "vector" : "plain", write("gui.bin", guiPixels),
                          write("cursor.bin", cursorPixels), dir / "expected.bin"}),
              0);
    const std::string expected = ReadWholeFile(dir / "expected.bin");
    // Must hold before the loop, which reads four bytes of the expected file for each composed
    // pixel.
    ASSERT_EQ(expected.size(), composed.size() * 4);
    int differing = 0;
    for (size_t p = 0; p < composed.size(); ++p)
    {
        uint32_t want = 0;
        std::memcpy(&want, expected.data() + p * 4, 4);
        // Every differing pixel is counted, but only the first five are printed.
        if (static_cast<uint32_t>(composed[p]) != want && ++differing <= 5)
            ADD_FAILURE() << "pixel " << p % kWidth << "," << p / kWidth << ": " << std::hex << composed[p]
                          << " want " << want;
    }
    EXPECT_EQ(differing, 0);
}

// Without a registered display the dots are still kept; nothing is loaded.
TEST(DixCursorDevice, WithoutADisplayDeviceTheBufferStillWorks)
{
    ScopedLargeBufPools pools;
    // This test has no fixture, and the registry is process-wide, so it empties the registry
    // itself.
    UDisplayDeviceManager::CloseDisplalyDevices();
    UDixCursorOutputDevice device(0, 8, 8);
    device.PutPixel(2, 2, 0xFF000001);
    device.OnCursorShown(URect(0, 0, 7, 7));
    device.ToHideCursor(URect(0, 0, 1, 1));
    EXPECT_EQ(device.GetPixel(2, 2), 0xFF000001u);
    EXPECT_EQ(device.GetPixel(1, 1), 0u);
}

// Resizing takes the device lock: the cursor thread drawing meanwhile never
// writes into a buffer being replaced (the address sanitizer would report a
// write into freed memory).
TEST_F(DixCursorDeviceTest, ResizingWhileAnotherThreadDrawsIsSafe)
{
    UDixCursorOutputDevice device(0, kWidth, kHeight);
    std::atomic<bool> stop{false};
    std::thread drawer([&] {
        int i = 0;
        while (!stop.load())
        {
            // The points cover the first size, 64 x 48, while the buffer switches between 8 x 8
            // and 128 x 96. Many of them are thus outside at one moment and inside at the next.
            device.PutPixel(i % kWidth, (i / kWidth) % kHeight, 0xFF000000u | static_cast<unsigned>(i));
            if (i % 16 == 0)
                device.OnCursorShown(URect(0, 0, kWidth - 1, kHeight - 1));
            ++i;
        }
    });
    for (int round = 0; round < 200; ++round)
        device.UpdateScreenSize(round % 2 == 0 ? 8 : kWidth * 2, round % 2 == 0 ? 8 : kHeight * 2);
    stop.store(true);
    // The thread uses device and stop by reference, so it must end before either goes out of
    // scope. Joining here also leaves the checks below with a single thread.
    drawer.join();
    device.UpdateScreenSize(4, 4);
    device.PutPixel(5, 0, 0xFFFFFFFF); // outside the new size: ignored
    device.PutPixel(3, 3, 0xFF000002);
    EXPECT_EQ(device.GetPixel(3, 3), 0xFF000002u);
    EXPECT_EQ(device.GetPixel(5, 0), 0u);
}

TEST(BufferDevicePixels, AddressesInsideTheBufferAndReportsOutside)
{
    ScopedLargeBufPools pools;
    UBufferDevice buffer(0u, 4, 3);
    buffer.PutPixel(2, 1, 7u);
    ASSERT_NE(buffer.GetAddress(2, 1), nullptr);
    EXPECT_EQ(*buffer.GetAddress(2, 1), 7u);
    // Pixels are addressed as y * width + x, here 1 * 4 + 2 = 6 from the start of the buffer.
    EXPECT_EQ(buffer.GetAddress(2, 1), buffer.OpenBuffer() + 1 * 4 + 2);
    buffer.CloseBuffer();
    EXPECT_EQ(*buffer.GetAddress(2, 1), 7u); // still pinned: the painter draws there
    ScopedAssertRecorder asserts;
    // x = 4 is the first column past the end. Each call reports just the condition it broke, so
    // two calls leave two entries.
    EXPECT_EQ(buffer.GetAddress(4, 0), nullptr);
    EXPECT_EQ(buffer.GetAddress(0, -1), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"x >= 0 && x < m_nBufferWidth",
                                                            "y >= 0 && y < m_nBufferHeight"}));
}
