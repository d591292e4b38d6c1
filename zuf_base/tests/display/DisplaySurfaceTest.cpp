#include "DisplayTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "USurfaceBlend.h"

#include "FileTestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using d3d11mem::ObjectKind;
using DisplaySurfaceTest = DisplayTest;

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Dirty(const RECT& r)
{
    return DXIsRectDirty(&r);
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A registered device, so that surfaces find it by their handle.
MemoryDisplayDevice* Registered(int width, int height)
{
    auto* device = new MemoryDisplayDevice(0, width, height);
    UDisplayDeviceManager::SetDisplayDevice(device);
    return device;
}

TEST_F(DisplaySurfaceTest, PixelOperationsMergeIntoTheDirtyRectangle)
{
    MemoryDisplayDevice* device = Registered(16, 16);
    const int h = device->CreateSurface(1, -1, -1);
    MemorySurface* surface = device->Surface(h);
    device->InsertToActiveList(h, -1);
    device->RefreshDisplay();
    EXPECT_FALSE(Dirty(surface->DirtyRect()));

    RECT a{2, 3, 4, 5};
    RECT b{10, 1, 12, 2};
    EXPECT_TRUE(device->FillSurface(h, 0xFF00FF00u, &a));
    EXPECT_TRUE(Same(surface->DirtyRect(), a));
    EXPECT_TRUE(device->ClearSurface(h, &b));
    EXPECT_TRUE(Same(surface->DirtyRect(), RECT{2, 1, 12, 5})) << Text(surface->DirtyRect());

    // An upload empties it.
    device->RefreshDisplay();
    EXPECT_FALSE(Dirty(surface->DirtyRect()));
    ASSERT_EQ(device->mLastDirty.size(), 1u);
    EXPECT_TRUE(Same(device->mLastDirty[0], RECT{2, 1, 12, 5}));

    int* pixels = nullptr;
    int pitch = 0;
    RECT c{5, 6, 7, 9};
    ASSERT_TRUE(device->LockSurface(h, pixels, pitch, &c, false));
    pixels[0] = 1;
    pixels[pitch + 1] = 2;
    EXPECT_TRUE(device->UnlockSurface(h, &c));
    EXPECT_TRUE(Same(surface->DirtyRect(), c));
    int saved[2];
    RECT row{5, 7, 7, 8};
    EXPECT_TRUE(device->SaveSurface(h, saved, 0, &row));
    EXPECT_EQ(saved[1], 2);
}

TEST_F(DisplaySurfaceTest, LoadWithPitchZeroTakesPackedRows)
{
    MemoryDisplayDevice device(0, 8, 8);
    const int h = device.CreateSurface(1, -1, -1);
    const int packed[] = {1, 2, 3, 4, 5, 6};
    RECT r{4, 2, 7, 4};
    EXPECT_TRUE(device.LoadSurface(h, packed, 0, &r));
    // A wider pitch skips the rest of each source row.
    const int wide[] = {7, 8, 0, 0, 9, 10};
    RECT s{0, 0, 2, 2};
    EXPECT_TRUE(device.LoadSurface(h, wide, 4, &s));
    EXPECT_FALSE(device.LoadSurface(h, nullptr, 0, &s));

    std::vector<int> all(64, -1);
    EXPECT_TRUE(device.SaveSurface(h, all.data(), 8, nullptr));
    EXPECT_EQ((std::vector<int>(all.begin() + 2 * 8 + 4, all.begin() + 2 * 8 + 7)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>(all.begin() + 3 * 8 + 4, all.begin() + 3 * 8 + 7)), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(all[0], 7);
    EXPECT_EQ(all[1], 8);
    EXPECT_EQ(all[8], 9);
    EXPECT_EQ(all[9], 10);
    EXPECT_EQ(all[2], 0);
}

// A texture smaller than the window: the device accepts every rectangle
// inside the window, and the surface must still write and read only inside
// its texture (before, these wrote and read beyond the pixel buffer).
TEST_F(DisplaySurfaceTest, RectanglesAreKeptInsideTheTexture)
{
    MemoryDisplayDevice device(0, 16, 16);
    const int h = device.CreateSurface(1, 8, 4);
    MemorySurface* surface = device.Surface(h);
    int w = 0, ht = 0;
    surface->GetSurfaceSize(w, ht);
    ASSERT_EQ(w, 8);
    ASSERT_EQ(ht, 4);

    RECT across{6, 2, 12, 10}; // inside the window, partly outside the texture
    std::vector<int> source(6 * 8);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<int>(i + 1);
    EXPECT_TRUE(device.LoadSurface(h, source.data(), 0, &across));
    EXPECT_TRUE(Same(surface->DirtyRect(), RECT{6, 2, 8, 4})) << Text(surface->DirtyRect());

    std::vector<int> pixels(8 * 4, -1);
    EXPECT_TRUE(device.SaveSurface(h, pixels.data(), 8, nullptr));
    // Rows 2 and 3, columns 6 and 7 hold the source's first two columns.
    EXPECT_EQ(pixels[2 * 8 + 6], 1);
    EXPECT_EQ(pixels[2 * 8 + 7], 2);
    EXPECT_EQ(pixels[3 * 8 + 6], 7);
    EXPECT_EQ(pixels[3 * 8 + 7], 8);
    EXPECT_EQ(pixels[2 * 8 + 5], 0);

    RECT wholly{9, 0, 16, 16}; // beyond the texture altogether
    EXPECT_TRUE(device.FillSurface(h, 0xABu, &wholly));
    EXPECT_TRUE(device.FillSurface(h, 0xCDu, &across));
    EXPECT_TRUE(device.ClearSurface(h, &wholly));
    EXPECT_TRUE(device.SaveSurface(h, pixels.data(), 8, nullptr));
    EXPECT_EQ(pixels[3 * 8 + 7], 0xCD);
    EXPECT_EQ(pixels[3 * 8 + 5], 0);

    // Reading the part outside leaves the caller's pixels there alone.
    std::vector<int> read(6 * 8, -1);
    EXPECT_TRUE(device.SaveSurface(h, read.data(), 0, &across));
    EXPECT_EQ(read[0], 0xCD);
    EXPECT_EQ(read[2], -1);
    EXPECT_EQ(read[2 * 6], -1);

    // Lock hands out a pointer the caller writes the whole rectangle from:
    // refused unless the rectangle lies inside the texture.
    int* locked = nullptr;
    int pitch = 0;
    EXPECT_FALSE(device.LockSurface(h, locked, pitch, &across, false));
    EXPECT_EQ(locked, nullptr);
    RECT inside{1, 1, 8, 4};
    ASSERT_TRUE(device.LockSurface(h, locked, pitch, &inside, false));
    EXPECT_EQ(pitch, 8);
    locked[2 * pitch + 6] = 5; // the last pixel of the texture
    EXPECT_TRUE(device.UnlockSurface(h, &inside));

    // Uploads stay inside the texture too.
    device.Context()->TakeUploads();
    device.RefreshDisplay();
    EXPECT_EQ(device.Context()->RejectedCalls(), 0);
}

TEST_F(DisplaySurfaceTest, OnlyTheDirtyAreaIsUploaded)
{
    MemoryDisplayDevice device(0, 16, 8);
    const int h = device.CreateSurface(1, -1, -1);
    device.InsertToActiveList(h, -1);
    device.RefreshDisplay();
    device.Context()->TakeUploads();

    RECT r{3, 2, 9, 5};
    device.FillSurface(h, 0xFF102030u, &r);
    device.RefreshDisplay();
    const auto uploads = device.Context()->TakeUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const D3D11_BOX& box = uploads[0].box;
    EXPECT_EQ(box.left, 3u);
    EXPECT_EQ(box.top, 2u);
    EXPECT_EQ(box.right, 9u);
    EXPECT_EQ(box.bottom, 5u);
    ID3D11Resource* texture = const_cast<ID3D11Resource*>(uploads[0].resource);
    const uint32_t* texels = d3d11mem::MemoryDevice::TexturePixels(texture);
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texels[2 * 16 + 3], 0xFF102030u);
    EXPECT_EQ(texels[2 * 16 + 2], 0u);

    // Nothing changed: nothing uploaded, nothing listed.
    device.RefreshDisplay();
    EXPECT_TRUE(device.Context()->TakeUploads().empty());
    EXPECT_TRUE(device.mLastDirty.empty());

    // Only the quad moved: the new destination is listed, the vertices
    // rebuilt, no texels uploaded.
    device.SetSurfaceDestRect(h, RECT{0, 0, 16, 8}, RECT{1, 1, 9, 5});
    device.RefreshDisplay();
    ASSERT_EQ(device.mLastDirty.size(), 1u);
    EXPECT_TRUE(Same(device.mLastDirty[0], RECT{1, 1, 9, 5}));
    const auto moved = device.Context()->TakeUploads();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].box.right, 120u); // the vertex buffer
}

// The composed render target against the blend rules: a transparent
// surface over an opaque one, drawn by the layer (normalised source-over)
// and captured by reading out (the integer rules) agree within 1 and match
// the formulas.
TEST_F(DisplaySurfaceTest, ComposedScreenFollowsTheBlendRules)
{
    const int w = 7, hgt = 3;
    MemoryDisplayDevice device(0, w, hgt);
    const int bottom = device.CreateSurface(1, -1, -1);
    const int top = device.CreateSurface(1, -1, -1);
    device.InsertToActiveList(bottom, -1);
    device.InsertToActiveList(top, -1);
    device.Surface(top)->SetTransparent(true);

    std::vector<int> under(w * hgt), over(w * hgt);
    std::srand(5);
    for (int i = 0; i < w * hgt; ++i)
    {
        under[i] = static_cast<int>(0xFF000000u | (static_cast<uint32_t>(std::rand()) & 0xFFFFFFu));
        over[i] = static_cast<int>(static_cast<uint32_t>(std::rand()) ^ (static_cast<uint32_t>(std::rand()) << 16));
    }
    over[0] = static_cast<int>(0xFF445566u); // opaque
    over[1] = 0x00778899;                    // transparent
    device.LoadSurface(bottom, under.data(), 0, nullptr);
    device.LoadSurface(top, over.data(), 0, nullptr);
    device.RefreshDisplay();
    EXPECT_EQ(device.mLastDraw, 0);

    std::vector<int> captured(w * hgt);
    ASSERT_TRUE(device.CaptureScreen(false, captured.data(), 0, 0));
    const bool vector = USurfaceBlend::HostHasVectorPath();
    for (int i = 0; i < w * hgt; ++i)
    {
        const uint32_t s = static_cast<uint32_t>(over[i]);
        const uint32_t d = static_cast<uint32_t>(under[i]);
        const uint32_t a = s >> 24;
        const uint32_t shown = device.Context()->TargetPixel(static_cast<UINT>(i % w), static_cast<UINT>(i / w));
        const uint32_t got = static_cast<uint32_t>(captured[i]);
        for (int shift : {0, 8, 16})
        {
            const int sc = static_cast<int>((s >> shift) & 0xFF), dc = static_cast<int>((d >> shift) & 0xFF);
            // The render target: round(s * a + d * (1 - a)) in 0..1 units.
            const double exact = (sc * a + dc * (255.0 - a)) / 255.0;
            const int target = static_cast<int>((shown >> shift) & 0xFF);
            EXPECT_LE(std::abs(target - exact), 0.5 + 1e-9) << i;
            // The plain read-out: d + a * (s - d) / 255, truncated.
            const int plain = a == 255 ? sc : dc + static_cast<int>(a) * (sc - dc) / 255;
            EXPECT_LE(std::abs(target - plain), 1) << i;
            const int capture = static_cast<int>((got >> shift) & 0xFF);
            // The vector path treats the last pixel of an odd row the plain way.
            if (!vector || i % w == w - 1)
            {
                EXPECT_EQ(capture, plain) << i;
            }
            else
            {
                EXPECT_LE(std::abs(capture - plain), 1) << i;
            }
        }
        // The layer's alpha is the source's (blend one, zero).
        EXPECT_EQ(shown >> 24, a);
    }
    if (!vector)
    {
        EXPECT_EQ(static_cast<uint32_t>(captured[0]), 0xFF445566u);
        EXPECT_EQ(captured[1], under[1]);
    }
}

TEST_F(DisplaySurfaceTest, DestinationPlacesTheQuad)
{
    MemoryDisplayDevice device(0, 8, 8);
    const int h = device.CreateSurface(1, 4, 4);
    device.InsertToActiveList(h, -1);
    std::vector<int> texels(16);
    for (int i = 0; i < 16; ++i)
        texels[i] = static_cast<int>(0xFF000000u | static_cast<uint32_t>(i + 1));
    device.LoadSurface(h, texels.data(), 0, nullptr);
    // The texture's middle 2 x 2 texels onto window pixels (5, 1) to (7, 3).
    device.SetSurfaceDestRect(h, RECT{1, 1, 3, 3}, RECT{5, 1, 7, 3});
    device.RefreshDisplay();
    for (UINT y = 0; y < 8; ++y)
        for (UINT x = 0; x < 8; ++x)
        {
            const bool inside = x >= 5 && x < 7 && y >= 1 && y < 3;
            const uint32_t want = inside ? static_cast<uint32_t>(texels[(y) * 4 + (x - 4)]) : 0u;
            EXPECT_EQ(device.Context()->TargetPixel(x, y), want) << x << "," << y;
        }
}

TEST_F(DisplaySurfaceTest, SurfaceOutsideTheWindowDrawsNothingAndSucceeds)
{
    MemoryDisplayDevice device(0, 8, 8);
    const int h = device.CreateSurface(1, -1, -1);
    device.InsertToActiveList(h, -1);
    device.FillSurface(h, 0xFFFFFFFFu, nullptr);
    struct Case
    {
        RECT destination;
        bool drawn;
    } cases[] = {{{-8, 0, 0, 8}, false}, {{0, -8, 8, 0}, false}, {{-4, 0, 4, 8}, true}, {{0, 0, 8, 8}, true}};
    for (const Case& c : cases)
    {
        device.SetSurfaceDestRect(h, RECT{0, 0, 8, 8}, c.destination);
        const int draws = device.Context()->DrawCount();
        device.RefreshDisplay();
        EXPECT_EQ(device.mLastDraw, 0);
        EXPECT_EQ(device.Context()->DrawCount() - draws, c.drawn ? 1 : 0) << Text(c.destination);
    }
}

TEST_F(DisplaySurfaceTest, EveryObjectIsReleased)
{
    MemoryDisplayDevice device(0, 8, 8);
    const int a = device.CreateSurface(1, -1, -1);
    const int b = device.CreateSurface(1, -1, -1);
    device.InsertToActiveList(a, -1);
    device.InsertToActiveList(b, -1);
    // Texture, view, vertex buffer and blend state each.
    EXPECT_EQ(device.Device()->LiveObjects(), 8);
    device.Surface(a)->SetTransparent(true); // replaces its blend state
    device.RefreshDisplay();
    EXPECT_EQ(device.Device()->LiveObjects(), 8);

    // A lost device: the objects go, the pixels stay, a new Create restores
    // the picture.
    device.FillSurface(a, 0xFF00FF00u, nullptr);
    EXPECT_TRUE(device.Surface(a)->FreeD3DSurface());
    EXPECT_EQ(device.Device()->LiveObjects(), 4);
    EXPECT_TRUE(device.Surface(a)->Create(device.Device(), device.Context()));
    EXPECT_EQ(device.Device()->LiveObjects(), 8);
    device.RemoveFromActiveList(b); // it would cover a
    device.RefreshDisplay();
    EXPECT_EQ(device.Context()->TargetPixel(3, 3), 0xFF00FF00u);

    device.DestroySurface(a);
    device.DestroySurface(b);
    EXPECT_EQ(device.Device()->LiveObjects(), 0);
}

// Each 3-D failure is logged, and the surface goes on without the object.
TEST_F(DisplaySurfaceTest, FailuresOfTheLayerAreLoggedAndSurvived)
{
    ScopedBaseConfigRoot root("[CONFIG]\nSimulatorLogFile=%ZufBaseDataDir%/errors.txt\n");
    MemoryDisplayDevice device(0, 4, 4);
    struct Case
    {
        ObjectKind kind;
        const char* text;
        int drawResult;
    } cases[] = {
        {ObjectKind::Texture, "CreateTexture2D() Failed!", 0},
        {ObjectKind::View, "CreateShaderResourceView() Failed!", 0},
        {ObjectKind::Buffer, "CreateBuffer() Failed!", static_cast<int>(E_FAIL)},
        {ObjectKind::BlendState, "CreateBlendState() Failed!", 0},
    };
    for (const Case& c : cases)
    {
        USimulatorErrorLog::ResetForTesting();
        // Both the creation and the draw's second try at the quad fail.
        device.Device()->FailNextCreates(c.kind, 2);
        const int h = device.CreateSurface(1, -1, -1);
        ASSERT_NE(h, -1);
        device.InsertToActiveList(h, -1);
        EXPECT_TRUE(device.FillSurface(h, 0xFFFFFFFFu, nullptr));
        device.RefreshDisplay();
        EXPECT_EQ(device.mLastDraw, c.drawResult) << c.text;
        const std::string log = ReadWholeFile(root.DataDir() + "/errors.txt");
        EXPECT_NE(log.find(std::string(", ") + c.text), std::string::npos) << log;
        EXPECT_NE(log.find(" : 0x8007000e, "), std::string::npos) << log;
        device.DestroySurface(h);
        device.Device()->FailNextCreates(c.kind, 0);
        std::filesystem::remove(root.DataDir() + "/errors.txt");
    }
    EXPECT_EQ(device.Device()->LiveObjects(), 0);
}

TEST_F(DisplaySurfaceTest, AnimationSurfaceDrawsOnlyAfterItIsPlaced)
{
    auto* device = Registered(8, 8);
    UAnimationSurface* animation = device->CreateAnimationSurface(2, 2, -1, true);
    auto* memory = static_cast<MemoryAnimationSurface*>(animation);
    EXPECT_TRUE(memory->Flag());
    RECT too{0, 0, 3, 2};
    const int texels[] = {int(0xFF0000FFu), int(0xFF00FF00u), int(0xFFFF0000u), int(0xFFFFFFFFu)};
    EXPECT_FALSE(animation->Load(texels, 0, &too)); // checked against its texture
    device->SetDirty(0);
    EXPECT_TRUE(animation->Load(texels, 0, nullptr));
    EXPECT_EQ(device->IsDirty(), 1);

    int draws = device->Context()->DrawCount();
    device->RefreshDisplay();
    EXPECT_EQ(device->Context()->DrawCount(), draws);

    RECT source{0, 0, 2, 2};
    RECT destination{3, 4, 5, 6};
    animation->SetDisplayRect(&source, &destination);
    device->RefreshDisplay();
    EXPECT_EQ(device->Context()->DrawCount(), draws + 1);
    EXPECT_EQ(device->Context()->TargetPixel(3, 4), 0xFF0000FFu);
    EXPECT_EQ(device->Context()->TargetPixel(4, 5), 0xFFFFFFFFu);
    EXPECT_EQ(device->Context()->TargetPixel(2, 4), 0u);

    device->DestroyAnimationSurface(animation);
    EXPECT_EQ(device->Device()->LiveObjects(), 0);
}
} // namespace
