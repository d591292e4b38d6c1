/*
 * Tests display devices through an in-memory implementation: surface handles, the list of active
 * surfaces, rectangle checks, pixel access, and the background and sync surfaces. A device has
 * eight handles starting at eight times its number, so 0 to 7 belong to device 0 and 8 to 15 to
 * device 1. A surface is created first and takes part in drawing once it is in the active list,
 * whose order is the drawing order. Devices made with new are handed to UDisplayDeviceManager and
 * not deleted by the tests; the others live on the stack.
 */
#include "DisplayTestSupport.h"
#include "MemoryDisplayDevice.h"

#include <vector>

namespace
{
using DisplayDeviceTest = DisplayTest;

std::vector<int> ActiveList(UDisplayDevice& device)
{
    // The fill value -2 is neither a handle nor the -1 used for "none", so an entry the device
    // failed to write would show up in a comparison.
    std::vector<int> handles(8, -2);
    device.GetActiveSurfaceList(handles.data(), 8);
    handles.resize(static_cast<size_t>(device.GetActiveSurfaceCount()));
    return handles;
}

TEST_F(DisplayDeviceTest, RegistryFindsDevicesByIndexAndHandle)
{
    // The number given to the constructor sets the device's handle range, so it has to match the
    // place the device gets in the registry.
    auto* first = new MemoryDisplayDevice(0, 8, 8);
    auto* second = new MemoryDisplayDevice(1, 8, 8);
    UDisplayDeviceManager::SetDisplayDevice(first);
    UDisplayDeviceManager::SetDisplayDevice(second);
    EXPECT_EQ(UDisplayDeviceManager::GetDeviceOpened(), 2);

    // The results fit an integer division by eight that truncates toward zero: 15 gives 1, 16
    // gives 2 and has no device, -7 gives 0 and so the first device, -8 gives -1 and none. No
    // surface exists here, so the lookup goes by range alone and does not tell whether a handle is
    // valid.
    struct Case
    {
        int handle;
        UDisplayDevice* device;
    } cases[] = {{0, first}, {7, first}, {8, second}, {9, second}, {15, second}, {16, nullptr},
                 {-1, first}, {-7, first}, {-8, nullptr}, {-100, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(UDisplayDeviceManager::GetDeviceFromSurfaceHandle(c.handle), c.device) << c.handle;
    EXPECT_EQ(UDisplayDeviceManager::GetDevice(-1), nullptr);
    // Two devices are open, so index 2 is one past the last.
    EXPECT_EQ(UDisplayDeviceManager::GetDevice(2), nullptr);

    // Replacing keeps the count and deletes the old device (ASan would
    // report a leak otherwise).
    auto* replacement = new MemoryDisplayDevice(1, 8, 8);
    UDisplayDeviceManager::ResetDisplayDevice(1, replacement);
    EXPECT_EQ(UDisplayDeviceManager::GetDevice(1), replacement);
    EXPECT_EQ(UDisplayDeviceManager::GetDeviceOpened(), 2);

    // Closing empties the registry, so the raw pointers above must not be used after this.
    UDisplayDeviceManager::CloseDisplalyDevices();
    EXPECT_EQ(UDisplayDeviceManager::GetDeviceOpened(), 0);
    EXPECT_EQ(UDisplayDeviceManager::GetDevice(0), nullptr);
}

TEST_F(DisplayDeviceTest, HandlesComeFromTheFreeChainAndAFreedOneIsNext)
{
    MemoryDisplayDevice device(1, 4, 4);
    std::vector<int> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(device.CreateSurface(1, -1, -1));
    EXPECT_EQ(handles, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    // All eight handles are taken; the ninth request gives -1 and leaves the count at 8.
    EXPECT_EQ(device.CreateSurface(1, -1, -1), -1);
    EXPECT_EQ(device.GetTotalSurfaceCount(), 8);

    device.DestroySurface(13);
    EXPECT_FALSE(device.IsHandleValid(13));
    EXPECT_EQ(device.GetTotalSurfaceCount(), 7);
    // The handle freed last is handed out first, so a caller that kept 13 would now reach the new
    // surface.
    EXPECT_EQ(device.CreateSurface(1, -1, -1), 13);

    // Handles of another device or never made are not valid here.
    for (int h : {-1, 0, 7, 16})
    {
        EXPECT_FALSE(device.IsHandleValid(h));
        EXPECT_EQ(device.GetSurfacePtr(h), nullptr);
    }
    device.DestroySurface(3); // not this device's: nothing happens
    EXPECT_EQ(device.GetTotalSurfaceCount(), 8);
}

TEST_F(DisplayDeviceTest, ActiveListKeepsDrawingOrder)
{
    MemoryDisplayDevice device(0, 4, 4);
    const int a = device.CreateSurface(1, -1, -1);
    const int b = device.CreateSurface(1, -1, -1);
    const int c = device.CreateSurface(1, -1, -1);
    const int d = device.CreateSurface(1, -1, -1);

    // Position -1 means at the end.
    EXPECT_TRUE(device.InsertToActiveList(a, -1));
    EXPECT_TRUE(device.InsertToActiveList(b, 5)); // beyond the count: appended
    EXPECT_EQ(ActiveList(device), (std::vector<int>{a, b}));
    EXPECT_TRUE(device.InsertToActiveList(c, 0)); // first: drawn under the others
    // Inserting moves later entries up: c, a, b becomes c, a, d, b.
    EXPECT_TRUE(device.InsertToActiveList(d, 2));
    EXPECT_EQ(ActiveList(device), (std::vector<int>{c, a, d, b}));
    EXPECT_EQ(device.GetSurfaceIndexInActiveList(d), 2);
    EXPECT_TRUE(device.IsHandleActive(a));
    // 20 is outside this device's handles 0 to 7 and is refused.
    EXPECT_FALSE(device.InsertToActiveList(20, 0));

    EXPECT_TRUE(device.RemoveFromActiveList(a));
    // The surface still exists but is no longer listed, so a second removal reports false.
    EXPECT_FALSE(device.RemoveFromActiveList(a));
    EXPECT_EQ(ActiveList(device), (std::vector<int>{c, d, b}));
    EXPECT_EQ(device.GetSurfaceIndexInActiveList(a), -1);
    EXPECT_FALSE(device.IsHandleActive(a));

    // Destroying an active surface takes it off the list.
    device.DestroySurface(d);
    EXPECT_EQ(ActiveList(device), (std::vector<int>{c, b}));

    // The new list replaces the old one. 42 is no valid handle and is skipped without leaving a
    // gap, while a is valid and becomes active again.
    const int replacement[] = {b, 42, a};
    device.SetActiveSurfaceList(replacement, 3);
    EXPECT_EQ(ActiveList(device), (std::vector<int>{b, a}));

    // Only max entries are copied.
    int one[2] = {-2, -2};
    device.GetActiveSurfaceList(one, 1);
    EXPECT_EQ(one[0], b);
    EXPECT_EQ(one[1], -2);
}

TEST_F(DisplayDeviceTest, ListOfEightIsFull)
{
    MemoryDisplayDevice device(0, 2, 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(device.InsertToActiveList(device.CreateSurface(1, -1, -1), -1));
    // Destroying the surface frees both its handle and its place in the list, so one more surface
    // can be created and inserted.
    device.DestroySurface(3);
    const int again = device.CreateSurface(1, -1, -1);
    EXPECT_TRUE(device.InsertToActiveList(again, -1));
    // The list holds eight entries again, so this insert is refused and the count stays 8.
    EXPECT_FALSE(device.InsertToActiveList(again, -1));
    EXPECT_EQ(device.GetActiveSurfaceCount(), 8);
}

TEST_F(DisplayDeviceTest, RectanglesAreCheckedAgainstTheWindow)
{
    MemoryDisplayDevice device(0, 10, 6);
    // Right and bottom are exclusive: 0,0,10,6 is exactly the 10 by 6 window. Empty rectangles (3
    // to 3) and inverted ones (5 to 4) are refused, as is anything reaching outside.
    struct Case
    {
        RECT rect;
        bool valid;
    } cases[] = {{{0, 0, 10, 6}, true},  {{2, 1, 3, 2}, true},  {{3, 0, 3, 6}, false}, {{0, 2, 10, 2}, false},
                 {{-1, 0, 4, 4}, false}, {{0, 0, 11, 6}, false}, {{0, 0, 10, 7}, false}, {{5, 0, 4, 6}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(device.IsRectValid(&c.rect), c.valid) << c.rect.left << "," << c.rect.top;
    // Null stands for the whole window.
    EXPECT_TRUE(device.IsRectValid(nullptr));

    const int h = device.CreateSurface(1, -1, -1);
    RECT outside{0, 0, 11, 6};
    // 66 is 11 times 6, enough for every pixel of the refused rectangle.
    const int pixels[66] = {};
    EXPECT_FALSE(device.LoadSurface(h, pixels, 0, &outside));
    EXPECT_FALSE(device.ClearSurface(h, &outside));
    EXPECT_FALSE(device.FillSurface(h, 1u, &outside));
    int saved[66];
    EXPECT_FALSE(device.SaveSurface(h, saved, 0, &outside));
    // Invalid handles give false whatever the rectangle.
    EXPECT_FALSE(device.LoadSurface(h + 1, pixels, 0, nullptr));
    EXPECT_FALSE(device.ClearSurface(h + 1, nullptr));
    EXPECT_FALSE(device.FillSurface(h + 1, 0u, nullptr));
}

TEST_F(DisplayDeviceTest, PixelOperationsMarkTheDeviceDirty)
{
    MemoryDisplayDevice device(0, 4, 4);
    const int h = device.CreateSurface(1, -1, -1);
    RECT outside{0, 0, 5, 4};
    // Even a refused rectangle asks for a new frame, as clearing always did.
    device.SetDirty(0);
    EXPECT_FALSE(device.ClearSurface(h, &outside));
    EXPECT_EQ(device.IsDirty(), 1);
    // Cleared again before the next operation, so the flag seen afterwards comes from that
    // operation.
    device.SetDirty(0);
    EXPECT_TRUE(device.FillSurface(h, 0xFFu, nullptr));
    // SetDirty returns the previous value, so this line both checks the flag and clears it for the
    // lock below.
    EXPECT_EQ(device.SetDirty(0), 1);
    int* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(device.LockSurface(h, pixels, pitch, nullptr, false));
    // The pitch is counted in pixels, not bytes: 4 for a surface 4 wide. Index 5 is therefore row
    // 1, column 1.
    EXPECT_EQ(pitch, 4);
    pixels[5] = 7;
    EXPECT_TRUE(device.UnlockSurface(h, nullptr));
    EXPECT_EQ(device.IsDirty(), 1);
    int saved[16];
    EXPECT_TRUE(device.SaveSurface(h, saved, 4, nullptr));
    EXPECT_EQ(saved[5], 7);
    // The neighbouring pixel still has the fill value, so writing through the lock changed only
    // the one pixel.
    EXPECT_EQ(saved[4], 0xFF);
}

TEST_F(DisplayDeviceTest, SwapExchangesSurfacesNotHandles)
{
    MemoryDisplayDevice device(0, 4, 4);
    const int a = device.CreateSurface(1, -1, -1);
    const int b = device.CreateSurface(1, -1, -1);
    // Taken before the swap, to compare which surface each handle leads to afterwards.
    UDisplaySurface* sa = device.GetSurfacePtr(a);
    UDisplaySurface* sb = device.GetSurfacePtr(b);
    device.InsertToActiveList(a, -1);
    device.SwapSurface(a, b);
    EXPECT_EQ(device.GetSurfacePtr(a), sb);
    EXPECT_EQ(device.GetSurfacePtr(b), sa);
    // The list stores handles, so a keeps its place but now stands for the other surface.
    EXPECT_EQ(ActiveList(device), (std::vector<int>{a}));
    device.SwapSurface(a, 7); // one invalid: nothing
    EXPECT_EQ(device.GetSurfacePtr(a), sb);
}

TEST_F(DisplayDeviceTest, ImageBackgroundSurfaceIsMadeOnceAtPositionOne)
{
    auto* device = new MemoryDisplayDevice(0, 4, 4);
    UDisplayDeviceManager::SetDisplayDevice(device);
    // IMG_BK is shared by all devices and tests. It is set to -1 first, so that a handle left by
    // another test is not taken for an existing background.
    UGlobalSurface::IMG_BK = -1;
    const int gui = device->CreateSurface(1, -1, -1);
    const int top = device->CreateSurface(1, -1, -1);
    device->InsertToActiveList(gui, -1);
    device->InsertToActiveList(top, -1);

    EXPECT_TRUE(device->CreateImgbkSurface());
    const int bk = UGlobalSurface::IMG_BK;
    EXPECT_TRUE(device->IsHandleValid(bk));
    // Position 1 puts the background above the first surface and below the rest.
    EXPECT_EQ(ActiveList(*device), (std::vector<int>{gui, bk, top}));
    // A second call succeeds without making anything: two surfaces plus one background are 3.
    EXPECT_TRUE(device->CreateImgbkSurface());
    EXPECT_EQ(device->GetTotalSurfaceCount(), 3);

    // Destroying it clears the shared handle, frees the surface and takes it off the active list,
    // leaving the others in order.
    EXPECT_TRUE(device->DestroyImgbkSurface());
    EXPECT_EQ(UGlobalSurface::IMG_BK, -1);
    EXPECT_FALSE(device->IsHandleValid(bk));
    EXPECT_EQ(ActiveList(*device), (std::vector<int>{gui, top}));
}

TEST_F(DisplayDeviceTest, ImageBackgroundFailsWhenNoHandleIsLeft)
{
    MemoryDisplayDevice device(0, 2, 2);
    UGlobalSurface::IMG_BK = -1;
    // Takes all eight handles; the surfaces need not be active for this.
    for (int i = 0; i < 8; ++i)
        device.CreateSurface(1, -1, -1);
    EXPECT_FALSE(device.CreateImgbkSurface());
    // A failed creation leaves -1 in the shared handle, so it never names a surface that was not
    // made.
    EXPECT_EQ(UGlobalSurface::IMG_BK, -1);
}

TEST_F(DisplayDeviceTest, DisplayRectGoesToEveryActiveSurface)
{
    auto* device = new MemoryDisplayDevice(0, 8, 8);
    UDisplayDeviceManager::SetDisplayDevice(device);
    const int a = device->CreateSurface(1, -1, -1);
    const int b = device->CreateSurface(1, -1, -1);
    device->InsertToActiveList(a, -1);

    // The source is 9 wide on a device of 8, so the call is refused before the device's own change
    // counter moves.
    EXPECT_FALSE(device->SetDisplayRect(RECT{0, 0, 9, 8}, RECT{0, 0, 8, 8}));
    EXPECT_EQ(device->mDisplayRectChanges, 0);

    device->SetDirty(0);
    const RECT source{1, 1, 5, 5};
    const RECT destination{2, 2, 6, 6};
    EXPECT_TRUE(device->SetDisplayRect(source, destination));
    EXPECT_EQ(device->mDisplayRectChanges, 1);
    EXPECT_EQ(device->IsDirty(), 1);
    EXPECT_EQ(device->Surface(a)->DestinationRect().left, 2);
    EXPECT_EQ(device->Surface(b)->DestinationRect().left, 0); // not active
    RECT shown{};
    device->GetDisplayRect(&shown);
    // The rectangle reported is the source, 1 to 5; the destination would give 2 to 6.
    EXPECT_EQ(shown.left, 1);
    EXPECT_EQ(shown.right, 5);

    // Set for one surface directly, the destination also applies when that surface is not active.
    EXPECT_TRUE(device->SetSurfaceDestRect(b, source, RECT{3, 3, 7, 7}));
    EXPECT_EQ(device->Surface(b)->DestinationRect().left, 3);
    EXPECT_FALSE(device->SetSurfaceDestRect(b + 1, source, destination));
}

TEST_F(DisplayDeviceTest, SyncSurfaceAndCounters)
{
    auto* device = new MemoryDisplayDevice(0, 8, 8);
    UDisplayDeviceManager::SetDisplayDevice(device);
    EXPECT_EQ(device->SyncTimes(), 1);
    EXPECT_EQ(device->SyncCountdown(), 0);
    device->SetSyncTimes(5);
    EXPECT_EQ(device->SyncTimes(), 5);
    // The countdown starts one below the number of times: 1 gives 0, 5 gives 4.
    EXPECT_EQ(device->SyncCountdown(), 4);

    const int h = device->CreateSurface(1, -1, -1);
    device->InsertToActiveList(h, -1);
    // The display is refreshed and the flag cleared first, so that the dirty state checked below
    // comes from SetSyncSurface.
    device->RefreshDisplay();
    device->SetDirty(0);
    device->SetSyncSurface(h, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 3);
    EXPECT_EQ(device->SyncSurface(), h);
    EXPECT_EQ(device->IsDirty(), 1);
    // Every active surface is to be uploaded whole.
    const RECT dirty = device->Surface(h)->DirtyRect();
    // The dirty area reaches 8, the full size, although the rectangles passed in end at 4.
    EXPECT_EQ(dirty.right, 8);
    EXPECT_EQ(dirty.bottom, 8);
    device->ResetSyncSurface();
    // -1 means that no sync surface is set.
    EXPECT_EQ(device->SyncSurface(), -1);
}
} // namespace
