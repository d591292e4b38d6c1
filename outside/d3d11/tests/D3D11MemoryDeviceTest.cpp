/*
 * Tests the in-memory 3-D device through its public interface, checking drawn pixels, upload
 * bounds, reference counts, injected failures and refused calls. Each test builds its own device
 * and context through a small holder, so counters and the render target start fresh. The drawing
 * tests pass texels and a quad to one helper, which creates the objects, binds them, draws,
 * unbinds and releases, and then they compare target pixels with values worked out on the CPU. The
 * other tests call the device and context directly and read their counters.
 */
#include "D3D11MemoryDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using d3d11mem::MemoryContext;
using d3d11mem::MemoryDevice;
using d3d11mem::ObjectKind;

// Owns the one reference that creation hands out for each of the two objects and gives both back
// at the end of the test.
struct Memory
{
    MemoryDevice* device = nullptr;
    MemoryContext* context = nullptr;
    Memory(UINT w, UINT h) { EXPECT_EQ(d3d11mem::CreateMemoryDevice(w, h, &device, &context), S_OK); }
    ~Memory()
    {
        context->Release();
        device->Release();
    }
};

// One mip level and one slice of 32-bit BGRA, so on a little-endian machine a texel is a single
// 0xAARRGGBB word, as in the render target. The zeroed Usage is D3D11_USAGE_DEFAULT.
D3D11_TEXTURE2D_DESC TextureDesc(UINT w, UINT h)
{
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = w;
    desc.Height = h;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    return desc;
}

// Colour becomes source * alpha + target * (1 - alpha), while alpha is taken from the source
// unchanged (ONE, ZERO). Only render target 0 is filled in.
D3D11_BLEND_DESC SourceOver(bool enable)
{
    D3D11_BLEND_DESC desc{};
    D3D11_RENDER_TARGET_BLEND_DESC& rt = desc.RenderTarget[0];
    rt.BlendEnable = enable;
    rt.SrcBlend = D3D11_BLEND_SRC_ALPHA;
    rt.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    rt.BlendOp = D3D11_BLEND_OP_ADD;
    rt.SrcBlendAlpha = D3D11_BLEND_ONE;
    rt.DestBlendAlpha = D3D11_BLEND_ZERO;
    rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    return desc;
}

// The six vertices of a quad covering pixels [l, r) x [t, b) of a w x h
// target, showing the whole texture.
std::vector<float> Quad(float w, float h, float l, float t, float r, float b)
{
    // Pixel edges to clip space: with w = 8, l = 2 gives -0.5 and r = 5 gives 0.25. Clip y points
    // up, so its sign is turned: with h = 6, t = 1 gives 2/3 and b = 3 gives 0.
    const float x0 = (2 * l - w) / w, x1 = (2 * r - w) / w;
    const float y0 = (h - 2 * t) / h, y1 = (h - 2 * b) / h;
    // Both triangles hold the corners (x0, y1) and (x1, y0), the shared diagonal. v is 0 at the
    // top edge, so the first texel row lands on the top row of pixels.
    return {x0, y1, 0, 0, 1, x0, y0, 0, 0, 0, x1, y0, 0, 1, 0,
            x0, y1, 0, 0, 1, x1, y0, 0, 1, 0, x1, y1, 0, 1, 1};
}

// Draws a texture of texels as the quad [l, r) x [t, b).
void DrawTexture(Memory& m, const std::vector<uint32_t>& texels, UINT tw, UINT th, const std::vector<float>& quad,
                 bool blend)
{
    D3D11_TEXTURE2D_DESC desc = TextureDesc(tw, th);
    D3D11_SUBRESOURCE_DATA data{texels.data(), tw * 4, 0};
    ID3D11Texture2D* texture = nullptr;
    // A failed ASSERT_EQ returns from this helper only, which is why it is void; the calling test
    // carries on.
    ASSERT_EQ(m.device->CreateTexture2D(&desc, &data, &texture), S_OK);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(m.device->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    D3D11_BUFFER_DESC bd{static_cast<UINT>(quad.size() * 4), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA vd{quad.data(), 0, 0};
    ID3D11Buffer* vb = nullptr;
    ASSERT_EQ(m.device->CreateBuffer(&bd, &vd, &vb), S_OK);
    D3D11_BLEND_DESC blendDesc = SourceOver(blend);
    ID3D11BlendState* state = nullptr;
    ASSERT_EQ(m.device->CreateBlendState(&blendDesc, &state), S_OK);

    // A vertex is five 4-byte floats, hence a stride of 20; the 30 floats of a quad make the 6
    // vertices drawn below.
    const UINT stride = 20, offset = 0;
    const float factor[4] = {0, 0, 0, 0};
    m.context->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
    m.context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    m.context->PSSetShaderResources(0, 1, &view);
    m.context->OMSetBlendState(state, factor, 0xFFFFFFFFu);
    m.context->Draw(static_cast<UINT>(quad.size() / 5), 0);
    // Bindings hold references, so without this the view, and the texture it holds, would outlive
    // the releases below.
    m.context->ClearState();
    for (ID3D11Unknown* o : std::initializer_list<ID3D11Unknown*>{state, vb, view, texture})
        o->Release();
}

// The normalised source-over rule, written out per channel.
uint32_t Expected(uint32_t s, uint32_t d)
{
    // For s = 0x80FF8000 over d = 0xFF2040C0, a is 128/255. Blue is 192 * 127/255, rounded to 96,
    // green also comes to 96 and red to 144, so the result is 0x80906060.
    const double a = (s >> 24) / 255.0;
    uint32_t out = s & 0xFF000000u;
    for (int shift : {0, 8, 16})
    {
        const double sc = ((s >> shift) & 0xFF) / 255.0, dc = ((d >> shift) & 0xFF) / 255.0;
        out |= static_cast<uint32_t>(std::lround((sc * a + dc * (1 - a)) * 255)) << shift;
    }
    return out;
}

// The quad is 3 x 2 pixels, the size of the texture, so each texel covers one pixel. All texels
// differ, so a shift or flip would show: pixel (4, 2) must hold texels[5].
TEST(D3D11MemoryDevice, OpaqueQuadCopiesTexelsAndLeavesTheRest)
{
    Memory m(8, 6);
    m.context->ClearRenderTarget(0xFF000000u);
    std::vector<uint32_t> texels(3 * 2);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i + 1);
    DrawTexture(m, texels, 3, 2, Quad(8, 6, 2, 1, 5, 3), false);
    for (UINT y = 0; y < 6; ++y)
        for (UINT x = 0; x < 8; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            const uint32_t want = inside ? texels[(y - 1) * 3 + (x - 2)] : 0xFF000000u;
            EXPECT_EQ(m.context->TargetPixel(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(m.context->DrawCount(), 1);
}

// The two triangles share a diagonal through pixel centres: each pixel must
// be blended exactly once, or the diagonal would come out darker.
TEST(D3D11MemoryDevice, BlendedQuadBlendsEveryPixelOnce)
{
    Memory m(4, 4);
    const uint32_t background = 0xFF2040C0u;
    m.context->ClearRenderTarget(background);
    const uint32_t source = 0x80FF8000u;
    // One colour throughout makes the sampling position irrelevant, leaving only the number of
    // blends to matter: blue goes from 192 to 96 after one and would reach 48 after two.
    DrawTexture(m, std::vector<uint32_t>(16, source), 4, 4, Quad(4, 4, 0, 0, 4, 4), true);
    for (UINT y = 0; y < 4; ++y)
        for (UINT x = 0; x < 4; ++x)
            EXPECT_EQ(m.context->TargetPixel(x, y), Expected(source, background)) << x << "," << y;
}

TEST(D3D11MemoryDevice, UploadsOnlyInsideTheResource)
{
    Memory m(4, 4);
    D3D11_TEXTURE2D_DESC desc = TextureDesc(4, 3);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(m.device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    const uint32_t row[4] = {1, 2, 3, 4};
    struct Case
    {
        // Given as left, top, front, right, bottom, back, the last three exclusive. Against the 4
        // x 3 texture the refused boxes are one column too wide, one row too low, and empty (left
        // equals right).
        D3D11_BOX box;
        bool taken;
    } cases[] = {
        {{1, 1, 0, 3, 2, 1}, true},  {{0, 0, 0, 4, 3, 1}, true},  {{0, 0, 0, 5, 1, 1}, false},
        {{0, 2, 0, 1, 4, 1}, false}, {{2, 0, 0, 2, 1, 1}, false},
    };
    for (const Case& c : cases)
    {
        // The refusal count runs on over the cases, so the change is compared; TakeUploads starts
        // afresh each time.
        const int rejected = m.context->RejectedCalls();
        // A row pitch of 0 reads the same four words for each row, so this short array is enough
        // even for the three-row box.
        m.context->UpdateSubresource(texture, 0, &c.box, row, 0, 0);
        const auto uploads = m.context->TakeUploads();
        EXPECT_EQ(uploads.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(m.context->RejectedCalls(), rejected + (c.taken ? 0 : 1));
    }
    // The first box wrote row's first two words at (1, 1) and (2, 1); the
    // second overwrote everything with row 0 repeated (pitch 0).
    const uint32_t* pixels = MemoryDevice::TexturePixels(texture);
    // Row 1, column 1 held 1 after the first box and holds row[1] after the second.
    EXPECT_EQ(pixels[4 + 1], 2u);
    texture->Release();
}

// Binding the view adds a reference, not an object, so two are alive. ClearState then drops the
// view's last reference, and the view's end lets go of the texture.
TEST(D3D11MemoryDevice, ObjectsLiveUntilTheirLastReference)
{
    Memory m(2, 2);
    D3D11_TEXTURE2D_DESC desc = TextureDesc(2, 2);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(m.device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(m.device->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    m.context->PSSetShaderResources(0, 1, &view);
    EXPECT_EQ(m.device->LiveObjects(), 2);

    texture->Release(); // the view still holds it
    EXPECT_EQ(m.device->LiveObjects(ObjectKind::Texture), 1);
    view->Release(); // the context still holds the view
    EXPECT_EQ(m.device->LiveObjects(ObjectKind::View), 1);
    m.context->ClearState();
    EXPECT_EQ(m.device->LiveObjects(), 0);
}

TEST(D3D11MemoryDevice, InjectedFailuresHitOnlyTheirKindAndCount)
{
    Memory m(2, 2);
    // The armed failure is not used up by the texture created next; the first blend state takes it
    // and the second succeeds.
    m.device->FailNextCreates(ObjectKind::BlendState, 1);
    D3D11_TEXTURE2D_DESC desc = TextureDesc(2, 2);
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(m.device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    D3D11_BLEND_DESC blend = SourceOver(true);
    ID3D11BlendState* state = nullptr;
    EXPECT_EQ(m.device->CreateBlendState(&blend, &state), E_OUTOFMEMORY);
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(m.device->CreateBlendState(&blend, &state), S_OK);
    state->Release();
    texture->Release();
    EXPECT_EQ(m.device->LiveObjects(), 0);
}

// Refused Create calls return E_INVALIDARG and leave nothing alive. They don't add to the
// context's RejectedCalls, which counts just the draw.
TEST(D3D11MemoryDevice, RefusesWhatItCannotDo)
{
    Memory m(2, 2);
    D3D11_TEXTURE2D_DESC desc = TextureDesc(2, 2);
    desc.Format = DXGI_FORMAT_UNKNOWN;
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(m.device->CreateTexture2D(&desc, nullptr, &texture), E_INVALIDARG);
    D3D11_BLEND_DESC blend = SourceOver(true);
    blend.RenderTarget[0].SrcBlend = static_cast<D3D11_BLEND>(3);
    ID3D11BlendState* state = nullptr;
    EXPECT_EQ(m.device->CreateBlendState(&blend, &state), E_INVALIDARG);
    // A draw with nothing bound is refused, not performed.
    m.context->Draw(6, 0);
    EXPECT_EQ(m.context->DrawCount(), 0);
    EXPECT_EQ(m.context->RejectedCalls(), 1);
    EXPECT_EQ(m.device->LiveObjects(), 0);
}
} // namespace
