#pragma once

// The 3-D interface over plain memory: textures and buffers are byte arrays,
// the render target a buffer of 32-bit 0xAARRGGBB words (rows top-down), and
// Draw rasterises textured triangles onto it with nearest-texel sampling and
// the bound blend state.
//
// The pipeline stages that a real device programs with shaders are fixed
// here: a vertex is x, y, z, u, v (five floats; x and y in clip space, -1 to
// 1 with y up; z ignored), and the pixel stage returns the texel of slot 0's
// view at (u, v).
//
// For tests, the device counts the objects that are alive, records every
// upload and can make its next Create calls of a kind fail.

#include "D3D11Interfaces.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace d3d11mem
{
struct Ledger;

enum class ObjectKind
{
    Texture,
    View,
    Buffer,
    BlendState
};

// One UpdateSubresource call that reached a resource.
struct Upload
{
    const ID3D11Resource* resource;
    D3D11_BOX box; // the whole resource when the call named none
};

class D3D11_EXPORT MemoryDevice : public ID3D11Device
{
public:
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                            ID3D11Texture2D** texture) override;
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override;
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                         ID3D11Buffer** buffer) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;

    // Objects made by this device (and its context's bindings) not yet
    // released, of one kind or of all kinds.
    int LiveObjects(ObjectKind kind) const;
    int LiveObjects() const;
    // The next count Create calls of that kind fail with E_OUTOFMEMORY.
    void FailNextCreates(ObjectKind kind, int count);

    // The pixels of a texture made by this device (null for another
    // resource); rows are the texture's width apart.
    static const uint32_t* TexturePixels(ID3D11Resource* texture);

private:
    friend D3D11_EXPORT HRESULT CreateMemoryDevice(UINT, UINT, MemoryDevice**, class MemoryContext**);
    explicit MemoryDevice(std::shared_ptr<Ledger> ledger);
    ~MemoryDevice() override;

    HRESULT Injected(ObjectKind kind);

    std::shared_ptr<Ledger> m_Ledger;
    int m_nRefs = 1;
};

class D3D11_EXPORT MemoryContext : public ID3D11DeviceContext
{
public:
    ULONG AddRef() override;
    ULONG Release() override;

    void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* source,
                           UINT rowPitch, UINT depthPitch) override;
    void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;
    void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
    void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) override;
    void Draw(UINT vertexCount, UINT startVertex) override;
    void ClearState() override;

    // The render target.
    UINT Width() const { return m_nWidth; }
    UINT Height() const { return m_nHeight; }
    const uint32_t* RenderTarget() const { return m_Target.data(); }
    uint32_t TargetPixel(UINT x, UINT y) const { return m_Target[static_cast<size_t>(y) * m_nWidth + x]; }
    void ClearRenderTarget(uint32_t colour);

    // Uploads since the last TakeUploads, oldest first.
    std::vector<Upload> TakeUploads();
    // Draw calls that had everything they need bound.
    int DrawCount() const { return m_nDraws; }
    // Calls the context refused (a box outside its resource, a draw without
    // a vertex buffer or view, a wrong topology).
    int RejectedCalls() const { return m_nRejected; }

private:
    friend D3D11_EXPORT HRESULT CreateMemoryDevice(UINT, UINT, MemoryDevice**, MemoryContext**);
    MemoryContext(std::shared_ptr<Ledger> ledger, UINT width, UINT height);
    ~MemoryContext() override;

    void DrawTriangle(const float* v0, const float* v1, const float* v2, const uint32_t* texels, UINT texWidth,
                      UINT texHeight);
    uint32_t BlendPixel(uint32_t source, uint32_t destination) const;

    std::shared_ptr<Ledger> m_Ledger;
    int m_nRefs = 1;
    UINT m_nWidth;
    UINT m_nHeight;
    std::vector<uint32_t> m_Target;
    ID3D11Buffer* m_pVertexBuffer = nullptr;
    UINT m_nStride = 0;
    UINT m_nOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY m_Topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    ID3D11ShaderResourceView* m_pView = nullptr;
    ID3D11BlendState* m_pBlend = nullptr;
    UINT m_nSampleMask = 0xFFFFFFFFu;
    int m_nDraws = 0;
    int m_nRejected = 0;
};

// A device and its context whose render target is width x height pixels,
// cleared to 0. Each comes with one reference for the caller.
D3D11_EXPORT HRESULT CreateMemoryDevice(UINT width, UINT height, MemoryDevice** device, MemoryContext** context);

} // namespace d3d11mem
