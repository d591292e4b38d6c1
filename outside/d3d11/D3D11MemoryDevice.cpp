/*
 * A software version of the Direct3D 11 style interface that keeps textures, buffers and the
 * render target in ordinary memory and rasterises textured triangles on the CPU. The device
 * validates descriptions and makes reference-counted objects. The context fills them through
 * UpdateSubresource, holds references to what is bound, and on Draw takes each triangle through
 * DrawTriangle and BlendPixel into its target. Device, context and objects share one ledger with
 * live counts, planned create failures, an upload log and the mutex that the context's drawing and
 * binding calls take. A draw needs a vertex buffer, a view and the triangle list topology bound
 * first; a blend state is optional.
 */
#include "D3D11MemoryDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace d3d11mem
{
// What the device, its context and every object they made share: the live
// counts outlive the device, so objects released after it still count.
struct Ledger
{
    // Indexed through Index(kind). Only classes built on MemoryObject are counted here, so the
    // device and the context never show up in the totals.
    std::atomic<int> live[4] = {};
    // How many coming creates of each kind are still to fail; Injected counts it down.
    std::atomic<int> failNext[4] = {};
    std::mutex mutex; // the context's state and every resource's content
    // Accepted uploads in the order they were made, until TakeUploads empties the list.
    std::vector<Upload> uploads;
};

namespace
{
constexpr int Index(ObjectKind kind)
{
    // The result indexes the ledger's arrays of four, so a further kind needs those arrays widened
    // with it.
    return static_cast<int>(kind);
}

// Floats 0 and 1 are the clip space position and floats 3 and 4 the texture coordinates; float 2
// is copied along but takes no part in drawing. With four-byte floats a vertex is 20 bytes.
constexpr UINT kVertexFloats = 5;
constexpr UINT kVertexBytes = kVertexFloats * sizeof(float);

// Sub-pixel precision of the rasteriser: vertex positions snap to 1/256 of a
// pixel, so that edge tests are exact integer arithmetic and the shared edge
// of two triangles covers each pixel once.
constexpr int64_t kSubPixel = 256;

// Reference counting and live counting common to all created objects. An object starts with the
// one reference its creator receives, and it holds the ledger by shared pointer so that it can
// still be uncounted after the device is gone.
template <class Interface>
class MemoryObject : public Interface
{
public:
    MemoryObject(std::shared_ptr<Ledger> ledger, ObjectKind kind) : m_Ledger(std::move(ledger)), m_Kind(kind)
    {
        m_Ledger->live[Index(m_Kind)]++;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The count is kept in a local because the member no longer exists once the object has
        // deleted itself.
        const ULONG left = --m_nRefs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // The ledger pointer is still valid here: members are destroyed after the destructor's body
    // has run.
    ~MemoryObject() override { m_Ledger->live[Index(m_Kind)]--; }

    std::shared_ptr<Ledger> m_Ledger;

private:
    ObjectKind m_Kind;
    std::atomic<ULONG> m_nRefs{1};
};

// Pixels are stored without padding between rows: pixel (x, y) is word y * Width + x. Uploads and
// sampling both depend on this layout.
class MemoryTexture final : public MemoryObject<ID3D11Texture2D>
{
public:
    MemoryTexture(std::shared_ptr<Ledger> ledger, const D3D11_TEXTURE2D_DESC& desc)
        : MemoryObject(std::move(ledger), ObjectKind::Texture), m_Desc(desc),
          m_Pixels(static_cast<size_t>(desc.Width) * desc.Height, 0u)
    {
    }
    void GetDesc(D3D11_TEXTURE2D_DESC* desc) override { *desc = m_Desc; }

    D3D11_TEXTURE2D_DESC m_Desc;
    std::vector<uint32_t> m_Pixels;
};

class MemoryBuffer final : public MemoryObject<ID3D11Buffer>
{
public:
    MemoryBuffer(std::shared_ptr<Ledger> ledger, const D3D11_BUFFER_DESC& desc)
        : MemoryObject(std::move(ledger), ObjectKind::Buffer), m_Desc(desc), m_Bytes(desc.ByteWidth, 0)
    {
    }
    void GetDesc(D3D11_BUFFER_DESC* desc) override { *desc = m_Desc; }

    D3D11_BUFFER_DESC m_Desc;
    std::vector<unsigned char> m_Bytes;
};

// A view owns a reference to its texture, so the caller may release the texture while the view, or
// a context that has the view bound, goes on using it.
class MemoryView final : public MemoryObject<ID3D11ShaderResourceView>
{
public:
    MemoryView(std::shared_ptr<Ledger> ledger, MemoryTexture* texture)
        : MemoryObject(std::move(ledger), ObjectKind::View), m_pTexture(texture)
    {
        m_pTexture->AddRef();
    }
    void GetResource(ID3D11Resource** resource) override
    {
        m_pTexture->AddRef();
        *resource = m_pTexture;
    }

    MemoryTexture* m_pTexture;

private:
    // Private, as the object is meant to go through Release, whose delete reaches this by the
    // virtual destructor.
    ~MemoryView() override { m_pTexture->Release(); }
};

class MemoryBlendState final : public MemoryObject<ID3D11BlendState>
{
public:
    MemoryBlendState(std::shared_ptr<Ledger> ledger, const D3D11_BLEND_DESC& desc)
        : MemoryObject(std::move(ledger), ObjectKind::BlendState), m_Desc(desc)
    {
    }
    void GetDesc(D3D11_BLEND_DESC* desc) override { *desc = m_Desc; }

    D3D11_BLEND_DESC m_Desc;
};

// The factors that Factor can evaluate. Its default case returns 1, so CreateBlendState must turn
// other values away or they would act like D3D11_BLEND_ONE.
bool SupportedFactor(D3D11_BLEND f)
{
    return f == D3D11_BLEND_ZERO || f == D3D11_BLEND_ONE || f == D3D11_BLEND_SRC_ALPHA ||
           f == D3D11_BLEND_INV_SRC_ALPHA;
}

float Factor(D3D11_BLEND f, float sourceAlpha)
{
    switch (f)
    {
    case D3D11_BLEND_ZERO:
        return 0.0f;
    case D3D11_BLEND_SRC_ALPHA:
        return sourceAlpha;
    case D3D11_BLEND_INV_SRC_ALPHA:
        return 1.0f - sourceAlpha;
    default:
        return 1.0f;
    }
}

// A normalised channel back to 8 bits, rounded to nearest as render targets
// of unsigned normalised format store them.
uint32_t ToUnorm(float value)
{
    // Two factors of one can add up to more than 1, hence the clamp. For example 0.5 becomes 127.5
    // and is stored as 128.
    value = std::clamp(value, 0.0f, 1.0f);
    return static_cast<uint32_t>(std::lround(value * 255.0f));
}

// Edge function of the edge a -> b at point p (all in sub-pixels): positive
// on one side, zero on the edge.
int64_t Edge(const int64_t* a, const int64_t* b, const int64_t* p)
{
    // This is twice the signed area of triangle a, b, p. With a = (0, 0), b = (256, 0) and p = (0,
    // 256) it gives 65536; swapping a and b turns the sign round.
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
}

// The top-left rule: a pixel centre exactly on an edge belongs to the
// triangle only for a top edge (horizontal, the triangle below it) or a left
// edge. orientation is +1 or -1 so that the inside of the triangle is
// positive for every edge.
bool OwnsEdge(const int64_t* a, const int64_t* b, int orientation)
{
    // Two triangles of the same orientation run along their shared edge in opposite directions, so
    // dx and dy change sign between them and exactly one of the two owns a centre lying on it.
    // Without this, such pixels would be blended twice or left out.
    const int64_t dx = (b[0] - a[0]) * orientation;
    const int64_t dy = (b[1] - a[1]) * orientation;
    // With y down and the inside positive, a top edge runs left to right
    // (dy == 0, dx > 0 in this orientation's terms) and a left edge runs
    // upwards (dy < 0).
    return (dy == 0 && dx > 0) || dy < 0;
}
} // namespace

HRESULT CreateMemoryDevice(UINT width, UINT height, MemoryDevice** device, MemoryContext** context)
{
    // On bad arguments neither output pointer is written.
    if (device == nullptr || context == nullptr || width == 0 || height == 0)
        return E_INVALIDARG;
    // One ledger for both, so that uploads made through the context and objects made by the device
    // are tracked together.
    auto ledger = std::make_shared<Ledger>();
    *device = new MemoryDevice(ledger);
    *context = new MemoryContext(ledger, width, height);
    return S_OK;
}

// ---- device

MemoryDevice::MemoryDevice(std::shared_ptr<Ledger> ledger) : m_Ledger(std::move(ledger)) {}

MemoryDevice::~MemoryDevice() = default;

ULONG MemoryDevice::AddRef()
{
    return static_cast<ULONG>(++m_nRefs);
}

ULONG MemoryDevice::Release()
{
    const int left = --m_nRefs;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// Uses up one planned failure of this kind, if there is one. The create methods call it after
// checking their arguments, so a call rejected as invalid does not consume a failure.
HRESULT MemoryDevice::Injected(ObjectKind kind)
{
    std::atomic<int>& pending = m_Ledger->failNext[Index(kind)];
    int n = pending.load();
    // A failed exchange reloads n, so concurrent creates each take a different failure and the
    // count never drops below zero here. With a count of 2, two creates fail and the third
    // succeeds.
    while (n > 0)
        if (pending.compare_exchange_weak(n, n - 1))
            return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT MemoryDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                      ID3D11Texture2D** texture)
{
    if (texture == nullptr || desc == nullptr)
        return E_INVALIDARG;
    *texture = nullptr;
    // One mip level, one slice, one sample: the pixel vector has room for a single image, and the
    // rest of the code assumes exactly that.
    if (desc->Width == 0 || desc->Height == 0 || desc->MipLevels != 1 || desc->ArraySize != 1 ||
        desc->Format != DXGI_FORMAT_B8G8R8A8_UNORM || desc->SampleDesc.Count != 1 || desc->SampleDesc.Quality != 0)
        return E_INVALIDARG;
    if (FAILED(Injected(ObjectKind::Texture)))
        return E_OUTOFMEMORY;
    auto* made = new MemoryTexture(m_Ledger, *desc);
    // Source rows may be padded. With a width of 3 and a pitch of 16, 12 bytes are copied from
    // offsets 0, 16, 32 and so on. Initial content is not entered in the upload log.
    if (initial != nullptr && initial->pSysMem != nullptr)
    {
        const auto* from = static_cast<const unsigned char*>(initial->pSysMem);
        for (UINT y = 0; y < desc->Height; ++y)
            std::memcpy(&made->m_Pixels[static_cast<size_t>(y) * desc->Width],
                        from + static_cast<size_t>(y) * initial->SysMemPitch, desc->Width * 4u);
    }
    *texture = made;
    return S_OK;
}

HRESULT MemoryDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                               ID3D11ShaderResourceView** view)
{
    if (view == nullptr)
        return E_INVALIDARG;
    *view = nullptr;
    auto* texture = dynamic_cast<MemoryTexture*>(resource);
    // The cast yields null for a null resource as well as for a buffer, so both end here.
    if (texture == nullptr)
        return E_INVALIDARG;
    // A description is accepted only if it says the same as a null one: the whole texture in its
    // own format.
    if (desc != nullptr && (desc->Format != texture->m_Desc.Format ||
                            desc->ViewDimension != D3D11_SRV_DIMENSION_TEXTURE2D ||
                            desc->Texture2D.MostDetailedMip != 0 || desc->Texture2D.MipLevels != 1))
        return E_INVALIDARG;
    if (FAILED(Injected(ObjectKind::View)))
        return E_OUTOFMEMORY;
    *view = new MemoryView(m_Ledger, texture);
    return S_OK;
}

HRESULT MemoryDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                   ID3D11Buffer** buffer)
{
    if (buffer == nullptr || desc == nullptr)
        return E_INVALIDARG;
    *buffer = nullptr;
    if (desc->ByteWidth == 0)
        return E_INVALIDARG;
    if (FAILED(Injected(ObjectKind::Buffer)))
        return E_OUTOFMEMORY;
    auto* made = new MemoryBuffer(m_Ledger, *desc);
    // A buffer is one run of bytes, so the pitches in the initial data are not used; the source
    // must hold ByteWidth bytes.
    if (initial != nullptr && initial->pSysMem != nullptr)
        std::memcpy(made->m_Bytes.data(), initial->pSysMem, desc->ByteWidth);
    *buffer = made;
    return S_OK;
}

HRESULT MemoryDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state)
{
    if (state == nullptr || desc == nullptr)
        return E_INVALIDARG;
    *state = nullptr;
    // BlendPixel reads only the first render target entry, so only that one is checked. With
    // blending off its factors and operations are never evaluated and may hold anything.
    const D3D11_RENDER_TARGET_BLEND_DESC& rt = desc->RenderTarget[0];
    if (rt.BlendEnable && (!SupportedFactor(rt.SrcBlend) || !SupportedFactor(rt.DestBlend) ||
                           !SupportedFactor(rt.SrcBlendAlpha) || !SupportedFactor(rt.DestBlendAlpha) ||
                           rt.BlendOp != D3D11_BLEND_OP_ADD || rt.BlendOpAlpha != D3D11_BLEND_OP_ADD))
        return E_INVALIDARG;
    if (FAILED(Injected(ObjectKind::BlendState)))
        return E_OUTOFMEMORY;
    *state = new MemoryBlendState(m_Ledger, *desc);
    return S_OK;
}

int MemoryDevice::LiveObjects(ObjectKind kind) const
{
    return m_Ledger->live[Index(kind)].load();
}

// Each counter is read on its own, so the sum is exact only while no other thread is creating or
// releasing objects.
int MemoryDevice::LiveObjects() const
{
    int total = 0;
    for (const auto& n : m_Ledger->live)
        total += n.load();
    return total;
}

void MemoryDevice::FailNextCreates(ObjectKind kind, int count)
{
    // Replaces what is left of an earlier count instead of adding to it; zero cancels it.
    m_Ledger->failNext[Index(kind)] = count;
}

// Points into the texture's own storage: later uploads show through it, and it is valid only while
// the texture lives. Null for anything that is not a texture of this device type.
const uint32_t* MemoryDevice::TexturePixels(ID3D11Resource* texture)
{
    auto* memory = dynamic_cast<MemoryTexture*>(texture);
    return memory != nullptr ? memory->m_Pixels.data() : nullptr;
}

// ---- context

MemoryContext::MemoryContext(std::shared_ptr<Ledger> ledger, UINT width, UINT height)
    : m_Ledger(std::move(ledger)), m_nWidth(width), m_nHeight(height),
      m_Target(static_cast<size_t>(width) * height, 0u)
{
}

MemoryContext::~MemoryContext()
{
    // Gives back the references held by the bindings, which would otherwise keep those objects
    // alive and counted.
    ClearState();
}

ULONG MemoryContext::AddRef()
{
    return static_cast<ULONG>(++m_nRefs);
}

ULONG MemoryContext::Release()
{
    const int left = --m_nRefs;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

void MemoryContext::UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box,
                                      const void* source, UINT rowPitch, UINT depthPitch)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    const auto* from = static_cast<const unsigned char*>(source);
    // Refused uploads are counted and leave both the resource and the upload log as they were.
    if (resource == nullptr || from == nullptr || subresource != 0)
    {
        ++m_nRejected;
        return;
    }
    if (auto* texture = dynamic_cast<MemoryTexture*>(resource))
    {
        const UINT w = texture->m_Desc.Width;
        const UINT h = texture->m_Desc.Height;
        const D3D11_BOX whole{0, 0, 0, w, h, 1};
        const D3D11_BOX b = box != nullptr ? *box : whole;
        // An empty box is refused too. The far edges are exclusive, so right may equal the width
        // and bottom the height.
        if (b.left >= b.right || b.top >= b.bottom || b.right > w || b.bottom > h || b.front != 0 || b.back != 1)
        {
            ++m_nRejected;
            return;
        }
        // The source starts at the box's own corner, not the texture's. For a box from (2, 1) to
        // (5, 3) in a texture 8 wide, 12 bytes go to word 10 from source offset 0 and 12 to word
        // 18 from offset rowPitch.
        for (UINT y = b.top; y < b.bottom; ++y)
            std::memcpy(&texture->m_Pixels[static_cast<size_t>(y) * w + b.left],
                        from + static_cast<size_t>(y - b.top) * rowPitch, (b.right - b.left) * 4u);
        // Logged with the box actually written, so a null box appears as the full extent.
        m_Ledger->uploads.push_back({resource, b});
        return;
    }
    if (auto* buffer = dynamic_cast<MemoryBuffer*>(resource))
    {
        const UINT n = buffer->m_Desc.ByteWidth;
        const D3D11_BOX whole{0, 0, 0, n, 1, 1};
        const D3D11_BOX b = box != nullptr ? *box : whole;
        // For a buffer only left and right matter, as byte offsets; the other box fields and the
        // pitches are ignored.
        if (b.left >= b.right || b.right > n)
        {
            ++m_nRejected;
            return;
        }
        std::memcpy(&buffer->m_Bytes[b.left], from, b.right - b.left);
        m_Ledger->uploads.push_back({resource, b});
        return;
    }
    ++m_nRejected;
}

namespace
{
// Replaces a bound object, moving the context's reference.
template <class T>
void Rebind(T*& slot, T* object)
{
    // The new reference is taken before the old one is given back. If the same object is bound
    // again and the context holds its last reference, the other order would delete it first. The
    // release can run destructors while the ledger's mutex is held, so those must not lock it.
    if (object != nullptr)
        object->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = object;
}
} // namespace

void MemoryContext::IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                       const UINT* offsets)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    // Only slot 0 exists; calls that start at another slot change nothing. A null first entry
    // unbinds the buffer.
    if (startSlot != 0 || count < 1 || buffers == nullptr)
        return;
    Rebind(m_pVertexBuffer, buffers[0]);
    // Without strides the stride is 0, which Draw then refuses as too small for a vertex.
    m_nStride = strides != nullptr ? strides[0] : 0;
    m_nOffset = offsets != nullptr ? offsets[0] : 0;
}

void MemoryContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    m_Topology = topology;
}

void MemoryContext::PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    if (startSlot != 0 || count < 1 || views == nullptr)
        return;
    Rebind(m_pView, views[0]);
}

void MemoryContext::OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    Rebind(m_pBlend, state);
    // The constant factor is not stored, as none of the supported blend factors uses it. Of the
    // mask, Draw only tests whether it is zero.
    m_nSampleMask = sampleMask;
}

void MemoryContext::ClearState()
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    // The casts are needed because Rebind deduces its type from both arguments, and a bare nullptr
    // has no pointer type to deduce from.
    Rebind(m_pVertexBuffer, static_cast<ID3D11Buffer*>(nullptr));
    Rebind(m_pView, static_cast<ID3D11ShaderResourceView*>(nullptr));
    Rebind(m_pBlend, static_cast<ID3D11BlendState*>(nullptr));
    m_Topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    m_nStride = 0;
    m_nOffset = 0;
    // All samples on, so that a draw after a reset is not masked out. The target's pixels, the
    // upload log and the counters are not part of this state.
    m_nSampleMask = 0xFFFFFFFFu;
}

void MemoryContext::ClearRenderTarget(uint32_t colour)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    std::fill(m_Target.begin(), m_Target.end(), colour);
}

std::vector<Upload> MemoryContext::TakeUploads()
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    std::vector<Upload> taken;
    // The swap hands over the log and leaves it empty in one step under the lock, so each upload
    // is returned by one call only.
    taken.swap(m_Ledger->uploads);
    return taken;
}

void MemoryContext::Draw(UINT vertexCount, UINT startVertex)
{
    std::lock_guard<std::mutex> guard(m_Ledger->mutex);
    // Both casts give null when nothing is bound, which the next check counts as a rejected draw.
    auto* buffer = dynamic_cast<MemoryBuffer*>(m_pVertexBuffer);
    auto* view = dynamic_cast<MemoryView*>(m_pView);
    if (buffer == nullptr || view == nullptr || m_Topology != D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST ||
        m_nStride < kVertexBytes)
    {
        ++m_nRejected;
        return;
    }
    // Each vertex must have its full stride inside the buffer, the last one too: three vertices
    // with a stride of 32 and no offset need 96 bytes, although the last one's floats end at byte
    // 84.
    const size_t end = m_nOffset + static_cast<size_t>(startVertex + vertexCount) * m_nStride;
    if (end > buffer->m_Bytes.size())
    {
        ++m_nRejected;
        return;
    }
    // A draw masked out by a zero sample mask still counts as a draw, not as a rejection.
    ++m_nDraws;
    if (m_nSampleMask == 0)
        return;
    const MemoryTexture* texture = view->m_pTexture;
    // Vertices left over after the last full triangle are ignored: a count of 7 draws two
    // triangles.
    for (UINT i = 0; i + 3 <= vertexCount; i += 3)
    {
        float v[3][kVertexFloats];
        for (UINT k = 0; k < 3; ++k)
            std::memcpy(v[k], &buffer->m_Bytes[m_nOffset + static_cast<size_t>(startVertex + i + k) * m_nStride],
                        kVertexBytes);
        DrawTriangle(v[0], v[1], v[2], texture->m_Pixels.data(), texture->m_Desc.Width, texture->m_Desc.Height);
    }
}

uint32_t MemoryContext::BlendPixel(uint32_t source, uint32_t destination) const
{
    // Without a bound blend state the source replaces the destination in all four channels.
    D3D11_RENDER_TARGET_BLEND_DESC rt{};
    rt.BlendEnable = false;
    rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    if (auto* state = dynamic_cast<MemoryBlendState*>(m_pBlend))
        rt = state->m_Desc.RenderTarget[0];

    // Channels in the order of the write mask: red, green, blue, alpha.
    const int shifts[4] = {16, 8, 0, 24};
    // Taken from the source once, as every alpha factor here, including those for the alpha
    // channel, refers to the source's alpha.
    const float sourceAlpha = static_cast<float>(source >> 24) / 255.0f;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
    {
        const uint32_t s8 = (source >> shifts[c]) & 0xFFu;
        const uint32_t d8 = (destination >> shifts[c]) & 0xFFu;
        uint32_t value = s8;
        if (rt.BlendEnable)
        {
            const bool alpha = c == 3;
            const float s = static_cast<float>(s8) / 255.0f;
            const float d = static_cast<float>(d8) / 255.0f;
            const float fs = Factor(alpha ? rt.SrcBlendAlpha : rt.SrcBlend, sourceAlpha);
            const float fd = Factor(alpha ? rt.DestBlendAlpha : rt.DestBlend, sourceAlpha);
            // Source 0x80FF0000 over 0xFF0000FF with SRC_ALPHA and INV_SRC_ALPHA for colour, ONE
            // and INV_SRC_ALPHA for alpha: red gives 128, green 0, blue 127 and alpha 255, so the
            // result is 0xFF80007F.
            value = ToUnorm(s * fs + d * fd);
        }
        // The mask holds with blending off as well. A mask of 0x7 writes the colours and keeps the
        // destination's alpha.
        if ((rt.RenderTargetWriteMask & (1u << c)) == 0)
            value = d8;
        out |= value << shifts[c];
    }
    return out;
}

void MemoryContext::DrawTriangle(const float* v0, const float* v1, const float* v2, const uint32_t* texels,
                                 UINT texWidth, UINT texHeight)
{
    const float* v[3] = {v0, v1, v2};
    // Clip space to sub-pixel window coordinates, y down.
    int64_t p[3][2];
    for (int k = 0; k < 3; ++k)
    {
        // Clip -1 to 1 spans the target. In a target 640 wide x = 0 lands at pixel position 320,
        // sub-pixel 81920. The y axis is flipped, so clip y = 1 is the top row.
        const double x = (static_cast<double>(v[k][0]) + 1.0) * 0.5 * m_nWidth;
        const double y = (1.0 - static_cast<double>(v[k][1])) * 0.5 * m_nHeight;
        p[k][0] = std::llround(x * kSubPixel);
        p[k][1] = std::llround(y * kSubPixel);
    }
    const int64_t area = Edge(p[0], p[1], p[2]);
    // A triangle without area covers nothing, and its weights below would be divided by zero.
    if (area == 0)
        return;
    // Both windings are drawn; the sign only serves to make the inside positive in the tests
    // below.
    const int orientation = area > 0 ? 1 : -1;

    // Integer division rounds towards zero, so a margin of one pixel on each side makes sure no
    // covered pixel is missed; the exact test per pixel drops the extra ones.
    int64_t minX = std::min({p[0][0], p[1][0], p[2][0]}) / kSubPixel - 1;
    int64_t maxX = std::max({p[0][0], p[1][0], p[2][0]}) / kSubPixel + 1;
    int64_t minY = std::min({p[0][1], p[1][1], p[2][1]}) / kSubPixel - 1;
    int64_t maxY = std::max({p[0][1], p[1][1], p[2][1]}) / kSubPixel + 1;
    // Clamping keeps the writes inside the target. A triangle wholly outside it ends with a
    // minimum above the maximum, and the loops do not run.
    minX = std::max<int64_t>(minX, 0);
    minY = std::max<int64_t>(minY, 0);
    maxX = std::min<int64_t>(maxX, static_cast<int64_t>(m_nWidth) - 1);
    maxY = std::min<int64_t>(maxY, static_cast<int64_t>(m_nHeight) - 1);

    // Edge k is opposite vertex k.
    const bool owns[3] = {OwnsEdge(p[1], p[2], orientation), OwnsEdge(p[2], p[0], orientation),
                          OwnsEdge(p[0], p[1], orientation)};
    const double total = static_cast<double>(area * orientation);
    for (int64_t y = minY; y <= maxY; ++y)
    {
        for (int64_t x = minX; x <= maxX; ++x)
        {
            // Coverage is decided at the pixel's centre: pixel 3 is tested at 3 * 256 + 128 = 896.
            const int64_t centre[2] = {x * kSubPixel + kSubPixel / 2, y * kSubPixel + kSubPixel / 2};
            // Each value grows with the distance from edge k and so serves as the weight of vertex
            // k. The three add up to the total, which makes the fractions below sum to 1.
            const int64_t w[3] = {Edge(p[1], p[2], centre) * orientation, Edge(p[2], p[0], centre) * orientation,
                                  Edge(p[0], p[1], centre) * orientation};
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k)
                inside = w[k] > 0 || (w[k] == 0 && owns[k]);
            if (!inside)
                continue;
            double u = 0.0;
            double t = 0.0;
            for (int k = 0; k < 3; ++k)
            {
                // Plain linear interpolation over the triangle in window space, with no
                // perspective correction.
                u += v[k][3] * (static_cast<double>(w[k]) / total);
                t += v[k][4] * (static_cast<double>(w[k]) / total);
            }
            // Nearest texel, clamped to the edge.
            const int64_t tx = std::clamp<int64_t>(static_cast<int64_t>(std::floor(u * texWidth)), 0, texWidth - 1);
            // In a texture 4 texels high, t = 0.6 picks row 2, while t = 1.0 gives 4 and is
            // clamped to row 3; negative values end at row 0.
            const int64_t ty = std::clamp<int64_t>(static_cast<int64_t>(std::floor(t * texHeight)), 0, texHeight - 1);
            // The target is updated in place, so where triangles overlap, a later one blends over
            // the result of the earlier ones.
            uint32_t& target = m_Target[static_cast<size_t>(y) * m_nWidth + static_cast<size_t>(x)];
            target = BlendPixel(texels[static_cast<size_t>(ty) * texWidth + static_cast<size_t>(tx)], target);
        }
    }
}

} // namespace d3d11mem
