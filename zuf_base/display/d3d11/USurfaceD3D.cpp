#include "USurfaceD3D.h"

#include "D3D11Interfaces.h"
#include "USimulatorErrorLog.h"
#include "USurfacePixels.h"

namespace
{
// A vertex: x, y, z in clip space, then u, v.
constexpr unsigned kVertexFloats = 5;
constexpr unsigned kQuadVertices = 6;
constexpr unsigned kVertexStride = kVertexFloats * sizeof(float);
constexpr unsigned kQuadBytes = kQuadVertices * kVertexStride;
static_assert(kQuadBytes == 120, "six vertices of five floats");

void LogFailure(int line, HRESULT hr, const char* text)
{
    USimulatorErrorLog::Instance()->Log(__FILE__, line, hr, text);
}
} // namespace

void USurfaceD3D::ReleaseObject(ID3D11Unknown* object)
{
    object->Release();
}

void USurfaceD3D::CreateTexture(ID3D11Device* device, ID3D11DeviceContext* context, const USurfacePixels& pixels,
                                ID3D11Texture2D*& texture, ID3D11ShaderResourceView*& view)
{
    if (device == nullptr || context == nullptr)
        return;
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(pixels.Width());
    desc.Height = static_cast<UINT>(pixels.Height());
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    HRESULT hr = device->CreateTexture2D(&desc, nullptr, &texture);
    if (FAILED(hr))
    {
        texture = nullptr;
        LogFailure(__LINE__, hr, "CreateTexture2D() Failed!");
        return;
    }
    const D3D11_BOX whole{0, 0, 0, desc.Width, desc.Height, 1};
    context->UpdateSubresource(texture, 0, &whole, pixels.Data(), desc.Width * 4u, 0);

    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D = {0, 1};
    hr = device->CreateShaderResourceView(texture, &viewDesc, &view);
    if (FAILED(hr))
    {
        view = nullptr;
        LogFailure(__LINE__, hr, "CreateShaderResourceView() Failed!");
    }
}

ID3D11BlendState* USurfaceD3D::CreateAlphaBlendState(ID3D11Device* device, bool transparent)
{
    if (device == nullptr)
        return nullptr;
    D3D11_BLEND_DESC desc{};
    desc.AlphaToCoverageEnable = false;
    desc.IndependentBlendEnable = false;
    D3D11_RENDER_TARGET_BLEND_DESC& rt = desc.RenderTarget[0];
    rt.BlendEnable = transparent;
    rt.SrcBlend = D3D11_BLEND_SRC_ALPHA;
    rt.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    rt.BlendOp = D3D11_BLEND_OP_ADD;
    rt.SrcBlendAlpha = D3D11_BLEND_ONE;
    rt.DestBlendAlpha = D3D11_BLEND_ZERO;
    rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    ID3D11BlendState* state = nullptr;
    const HRESULT hr = device->CreateBlendState(&desc, &state);
    if (FAILED(hr))
    {
        LogFailure(__LINE__, hr, "CreateBlendState() Failed!");
        return nullptr;
    }
    return state;
}

bool USurfaceD3D::BuildQuad(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Buffer*& vertices,
                            int windowWidth, int windowHeight, int texWidth, int texHeight, const RECT& source,
                            const RECT& destination)
{
    if (device == nullptr || context == nullptr || windowWidth <= 0 || windowHeight <= 0 || texWidth <= 0 ||
        texHeight <= 0)
        return false;
    if (vertices == nullptr)
    {
        const D3D11_BUFFER_DESC desc{kQuadBytes, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        const HRESULT hr = device->CreateBuffer(&desc, nullptr, &vertices);
        if (FAILED(hr))
        {
            vertices = nullptr;
            LogFailure(__LINE__, hr, "CreateBuffer() Failed!");
            return false;
        }
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    const float left = (2.0f * static_cast<float>(destination.left) - w) / w;
    const float right = (2.0f * static_cast<float>(destination.right) - w) / w;
    const float top = (h - 2.0f * static_cast<float>(destination.top)) / h;
    const float bottom = (h - 2.0f * static_cast<float>(destination.bottom)) / h;
    const float u0 = static_cast<float>(source.left) / static_cast<float>(texWidth);
    const float u1 = static_cast<float>(source.right) / static_cast<float>(texWidth);
    const float v0 = static_cast<float>(source.top) / static_cast<float>(texHeight);
    const float v1 = static_cast<float>(source.bottom) / static_cast<float>(texHeight);
    const float quad[kQuadVertices * kVertexFloats] = {
        left,  bottom, 0.0f, u0, v1, // left-bottom
        left,  top,    0.0f, u0, v0, // left-top
        right, top,    0.0f, u1, v0, // right-top
        left,  bottom, 0.0f, u0, v1, // left-bottom
        right, top,    0.0f, u1, v0, // right-top
        right, bottom, 0.0f, u1, v1, // right-bottom
    };
    context->UpdateSubresource(vertices, 0, nullptr, quad, 0, 0);
    return true;
}

void USurfaceD3D::UploadDirty(ID3D11DeviceContext* context, ID3D11Texture2D* texture, const USurfacePixels& pixels)
{
    const RECT& dirty = pixels.DirtyRect();
    if (context == nullptr || texture == nullptr || !DXIsRectDirty(&dirty))
        return;
    const D3D11_BOX box{static_cast<UINT>(dirty.left),  static_cast<UINT>(dirty.top),    0,
                        static_cast<UINT>(dirty.right), static_cast<UINT>(dirty.bottom), 1};
    const uint32_t* first = pixels.Data() + static_cast<size_t>(dirty.top) * pixels.Width() + dirty.left;
    context->UpdateSubresource(texture, 0, &box, first, static_cast<UINT>(pixels.Width()) * 4u, 0);
}

bool USurfaceD3D::DestinationInWindow(const RECT& destination, int windowWidth, int windowHeight)
{
    return windowWidth >= destination.left && destination.right > 0 && windowHeight >= destination.top &&
           destination.bottom > 0;
}

void USurfaceD3D::DrawQuad(ID3D11DeviceContext* context, ID3D11Buffer* vertices, ID3D11ShaderResourceView* view,
                           ID3D11BlendState* blend)
{
    const UINT stride = kVertexStride;
    const UINT offset = 0;
    const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->PSSetShaderResources(0, 1, &view);
    context->OMSetBlendState(blend, factor, 0xFFFFFFFFu);
    context->Draw(kQuadVertices, 0);
}
