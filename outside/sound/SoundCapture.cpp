/*
 * Records from a source of the sound server into a byte ring. Enumerate and Create each open a
 * connection of their own; a capture device shares its connection with the buffers it makes, so a
 * buffer keeps working after the device object is gone. Start opens a record stream, the loop's
 * thread then calls OnRead as data arrives, and Take copies it to the cursor and signals the
 * positions passed. The stream, cursor and positions are shared with that thread, so the public
 * methods use them under the loop's lock.
 */
#include "SoundCapture.h"

#include "PulseLibrary.h"
#include "SoundDeviceState.h"
#include "SoundServerView.h"

#include <algorithm>
#include <cstring>

namespace
{
// Captured data arrives in pieces this long, so the cursor moves on smoothly.
constexpr pa_usec_t kFragmentUsec = 20000;

// Start sleeps in SoundWaitStreamReady until the loop is signalled. The new state is not passed
// along, because the waiter reads it again itself.
void OnStreamState(pa_stream*, void* loop)
{
    Pulse().pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
} // namespace

std::vector<SoundCaptureDeviceInfo> SoundCaptureDevice::Enumerate()
{
    std::vector<SoundCaptureDeviceInfo> out;
    std::shared_ptr<SoundDevice> device = SoundDevice::Create();
    if (!device)
        return out;
    SoundDeviceState& st = *device->m_State;
    // Declared after the device, so the lock is released before the device's destructor stops the
    // loop's thread.
    SoundLoopLock lock(st.loop);
    SoundServerView view;
    if (!view.Read(st))
        return out;
    for (size_t i = 0; i < view.sources.size(); ++i)
        out.push_back({SoundDeviceIdOf(view.sources[i].name), view.DescriptionOf(i)});
    return out;
}

std::unique_ptr<SoundCaptureDevice> SoundCaptureDevice::Create(const SoundDeviceId& id)
{
    std::shared_ptr<SoundDevice> device = SoundDevice::Create();
    if (!device)
        return nullptr;
    std::string source;
    // The null id leaves the name empty, which Start turns into a null source name, so the server
    // picks its default then.
    if (!id.IsNull())
    {
        SoundDeviceState& st = *device->m_State;
        SoundLoopLock lock(st.loop);
        SoundServerView view;
        if (!view.Read(st))
            return nullptr;
        // An id cannot be turned back into a name, so the id of each listed source is worked out
        // and compared.
        const auto found = std::find_if(view.sources.begin(), view.sources.end(),
                                        [&](const SoundSourceEntry& s) { return SoundDeviceIdOf(s.name) == id; });
        if (found == view.sources.end())
            return nullptr;
        source = found->name;
    }
    return std::unique_ptr<SoundCaptureDevice>(new SoundCaptureDevice(std::move(device), std::move(source)));
}

SoundCaptureDevice::SoundCaptureDevice(std::shared_ptr<SoundDevice> device, std::string source)
    : m_Device(std::move(device)), m_Source(std::move(source))
{
}

SoundCaptureDevice::~SoundCaptureDevice() = default;

std::unique_ptr<SoundCaptureBuffer> SoundCaptureDevice::CreateBuffer(uint32_t bytes, const SoundFormat& format)
{
    const bool bitsOk = format.bits == 8 || format.bits == 16;
    if (bytes == 0 || !bitsOk || format.channels < 1 || format.channels > 2 || format.rate == 0 ||
        format.rate > PA_RATE_MAX)
        return nullptr;
    // Only whole frames fit: 16-bit stereo takes 4 bytes a frame, so 4096 bytes pass and 4098 do
    // not. A split frame at the end would shift the samples each time the ring wraps.
    if (bytes % (format.channels * (format.bits / 8u)) != 0)
        return nullptr;
    return std::unique_ptr<SoundCaptureBuffer>(new SoundCaptureBuffer(m_Device, m_Source, bytes, format));
}

SoundCaptureBuffer::SoundCaptureBuffer(std::shared_ptr<SoundDevice> device, std::string source, uint32_t bytes,
                                       const SoundFormat& format)
    : m_Device(std::move(device)), m_Source(std::move(source)), m_Format(format),
      m_Ring(bytes, format.bits == 8 ? 128 : 0)
{
}

// With the lock held no OnRead can be running on this object, and Disconnect sees to it that none
// follows. The lock is gone again before m_Device is released.
SoundCaptureBuffer::~SoundCaptureBuffer()
{
    SoundLoopLock lock(m_Device->m_State->loop);
    Disconnect();
}

bool SoundCaptureBuffer::SetNotificationPositions(std::vector<NotifyPosition> positions)
{
    for (const NotifyPosition& p : positions)
        if (p.offset >= m_Ring.size())
            return false;
    // Take walks the positions on the loop's thread, so they stay fixed for as long as a stream
    // exists; Stop must come before a change.
    SoundLoopLock lock(m_Device->m_State->loop);
    if (m_Stream)
        return false;
    m_Positions = std::move(positions);
    return true;
}

bool SoundCaptureBuffer::Start()
{
    SoundDeviceState& st = *m_Device->m_State;
    SoundLoopLock lock(st.loop);
    if (m_Stream)
        return true;
    if (Pulse().pa_context_get_state(st.context) != PA_CONTEXT_READY)
        return false;
    pa_sample_spec spec;
    spec.format = m_Format.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.channels = static_cast<uint8_t>(m_Format.channels);
    spec.rate = m_Format.rate;
    m_Stream = Pulse().pa_stream_new(st.context, "zuf_sound capture", &spec, nullptr);
    if (!m_Stream)
        return false;
    Pulse().pa_stream_set_state_callback(m_Stream, OnStreamState, st.loop);
    Pulse().pa_stream_set_read_callback(m_Stream, OnRead, this);
    pa_buffer_attr attr;
    // The value -1 leaves a field to the server. Only the fragment size is chosen here: 20 ms of
    // 16-bit stereo at 22050 Hz is 441 frames, or 1764 bytes.
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(-1);
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(Pulse().pa_usec_to_bytes(kFragmentUsec, &spec));
    const char* source = m_Source.empty() ? nullptr : m_Source.c_str();
    if (Pulse().pa_stream_connect_record(m_Stream, source, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
    {
        Disconnect();
        return false;
    }
    if (SoundWaitStreamReady(st.loop, m_Stream))
        return true;
    Disconnect();
    return false;
}

// The ring, cursor and positions are left as they are, so a later Start carries on at the same
// offset.
void SoundCaptureBuffer::Stop()
{
    SoundLoopLock lock(m_Device->m_State->loop);
    Disconnect();
}

bool SoundCaptureBuffer::IsCapturing() const
{
    SoundLoopLock lock(m_Device->m_State->loop);
    // A stream the server has dropped is still held here but is no longer ready, so it counts as
    // not capturing.
    return m_Stream && Pulse().pa_stream_get_state(m_Stream) == PA_STREAM_READY;
}

// Call with the loop's lock held. The callbacks go first, so that disconnecting cannot call back
// into this buffer; without a stream it does nothing, which lets the destructor follow Stop.
void SoundCaptureBuffer::Disconnect()
{
    if (!m_Stream)
        return;
    Pulse().pa_stream_set_read_callback(m_Stream, nullptr, nullptr);
    Pulse().pa_stream_set_state_callback(m_Stream, nullptr, nullptr);
    Pulse().pa_stream_disconnect(m_Stream);
    Pulse().pa_stream_unref(m_Stream);
    m_Stream = nullptr;
}

void SoundCaptureBuffer::OnRead(pa_stream* stream, size_t, void* self)
{
    auto* buffer = static_cast<SoundCaptureBuffer*>(self);
    const void* data = nullptr;
    size_t bytes = 0;
    while (Pulse().pa_stream_readable_size(stream) > 0)
    {
        // Zero bytes means nothing is queued, and then there is nothing to drop. A hole has null
        // data but a length, and must be dropped like data or the next peek would return it again.
        if (Pulse().pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // A hole (no data) is captured as silence.
        buffer->Take(static_cast<const uint8_t*>(data), bytes);
        Pulse().pa_stream_drop(stream);
    }
}

// Copies up to the ring's end, then goes on from its start. With a ring of 4096, the cursor at
// 4000 and 200 bytes, the first round takes 96 and sets the cursor to 0, the second takes 104 and
// leaves it at 104. CreateBuffer refuses an empty ring, so each round makes progress.
void SoundCaptureBuffer::Take(const uint8_t* data, size_t bytes)
{
    const uint8_t silence = m_Format.bits == 8 ? 128 : 0;
    const uint32_t size = static_cast<uint32_t>(m_Ring.size());
    while (bytes > 0)
    {
        const uint32_t from = m_Cursor;
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(bytes, size - from));
        if (data)
        {
            std::memcpy(m_Ring.data() + from, data, n);
            data += n;
        }
        else
            std::memset(m_Ring.data() + from, silence, n);
        bytes -= n;
        m_Cursor = from + n == size ? 0 : from + n;
        // Each round checks just the range it wrote, after the bytes and cursor are in place. The
        // signals run with the loop's lock held, so a slow one holds up the whole connection.
        for (const NotifyPosition& p : m_Positions)
            if (p.offset >= from && p.offset < from + n && p.signal)
                p.signal();
    }
}

void SoundCaptureBuffer::GetCurrentPosition(uint32_t* capture, uint32_t* read) const
{
    SoundLoopLock lock(m_Device->m_State->loop);
    if (capture)
        *capture = m_Cursor;
    if (read)
        *read = m_Cursor;
}

// For a ring of 4096, offset 4000 and 200 bytes give 96 bytes at 4000 and 104 at the start. Both
// regions are cleared first, so a refused call leaves them empty.
bool SoundCaptureBuffer::Lock(uint32_t offset, uint32_t bytes, Region& first, Region& second) const
{
    first = Region();
    second = Region();
    const uint32_t size = static_cast<uint32_t>(m_Ring.size());
    if (offset >= size || bytes > size)
        return false;
    first.data = m_Ring.data() + offset;
    first.size = std::min(bytes, size - offset);
    if (first.size < bytes)
    {
        second.data = m_Ring.data();
        second.size = bytes - first.size;
    }
    return true;
}
