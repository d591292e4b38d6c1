/*
 * Plays a ring of PCM bytes through a PulseAudio playback stream. Play makes a new stream in
 * Connect; from then on PulseAudio asks for data through OnWrite, and Feed copies it from the ring
 * at m_Position, wrapping round or draining at the end. Feed runs on the loop's thread, so the
 * public methods take the loop lock before they touch the stream, cursor or ring, while Connect,
 * Disconnect and ApplyVolume expect it to be held already. A stream can outlive its playing: after
 * a single pass m_Playing is false but m_Stream remains until the next Disconnect.
 */
#include "SoundBuffer.h"

#include "PulseLibrary.h"
#include "SoundDeviceState.h"
#include "SoundWaveOutput.h"

#include <algorithm>
#include <cstring>

namespace
{
// Data queued ahead of the play cursor: short, so that the cursor callers
// follow when they stream into the ring stays close to what is heard.
constexpr pa_usec_t kQueueUsec = 100000;

// Wakes the threads waiting on the loop so that they look at the stream's state again.
void OnStreamState(pa_stream*, void* loop)
{
    Pulse().pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}


// The lowest setting is true silence, not just a very small factor, and zero or more is full
// volume. In between, -600 means -6 dB.
pa_volume_t VolumeOf(long hundredthsDb)
{
    if (hundredthsDb <= SoundBuffer::kVolumeMin)
        return PA_VOLUME_MUTED;
    if (hundredthsDb >= 0)
        return PA_VOLUME_NORM;
    return Pulse().pa_sw_volume_from_dB(hundredthsDb / 100.0);
}
// Pan to one side lowers the other side's channel by its amount; a mono
// buffer has no sides. The wave output line scales both.
pa_cvolume ChannelVolumes(uint16_t channels, long volume, long pan)
{
    pa_cvolume out;
    Pulse().pa_cvolume_set(&out, channels, VolumeOf(volume));
    if (channels == 2)
    {
        // With volume -300 and pan 1000 the left channel gets -1300 (-13 dB) and the right stays
        // at -300. A sum below kVolumeMin ends as mute in VolumeOf.
        out.values[0] = VolumeOf(volume + std::min(0L, -pan));
        out.values[1] = VolumeOf(volume + std::min(0L, pan));
    }
    const pa_volume_t line = SoundWaveOutput::Factor();
    for (uint8_t i = 0; i < out.channels; ++i)
        out.values[i] = Pulse().pa_sw_volume_multiply(out.values[i], line);
    return out;
}
} // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<SoundDevice> device, std::shared_ptr<std::vector<uint8_t>> ring,
                         const SoundFormat& format)
    : m_Device(std::move(device)), m_Format(format), m_Ring(std::move(ring))
{
    SoundWaveOutput::Register(this);
}

// The copy plays the same ring, so a Write through either buffer is heard in both. Volume, pan,
// rate and cursor are not carried over.
std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const
{
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(m_Device, m_Ring, m_Format));
}

SoundBuffer::~SoundBuffer()
{
    // The buffer leaves SoundWaveOutput before the loop lock is taken and its stream is dropped.
    SoundWaveOutput::Unregister(this);
    SoundLoopLock lock(m_Device->m_State->loop);
    Disconnect();
}

uint32_t SoundBuffer::Write(uint32_t offset, const void* data, uint32_t len)
{
    if (!data || offset >= m_Ring->size())
        return 0;
    SoundLoopLock lock(m_Device->m_State->loop);
    // Writing stops at the end of the ring and does not wrap: with 1000 bytes, offset 900 and len
    // 300, 100 are copied, and the caller writes the other 200 at offset 0. The offset check above
    // keeps the subtraction from going below zero.
    const uint32_t n = std::min<uint32_t>(len, static_cast<uint32_t>(m_Ring->size()) - offset);
    std::memcpy(m_Ring->data() + offset, data, n);
    return n;
}

void SoundBuffer::Disconnect()
{
    if (!m_Stream)
        return;
    // The callbacks go first, as OnWrite holds a plain pointer to this buffer. The cursor is left
    // alone, so a later Play goes on from there.
    Pulse().pa_stream_set_write_callback(m_Stream, nullptr, nullptr);
    Pulse().pa_stream_set_state_callback(m_Stream, nullptr, nullptr);
    Pulse().pa_stream_disconnect(m_Stream);
    Pulse().pa_stream_unref(m_Stream);
    m_Stream = nullptr;
    m_Playing = false;
}

bool SoundBuffer::Play(bool loop)
{
    SoundLoopLock lock(m_Device->m_State->loop);
    return Connect(loop);
}

// The caller holds the loop lock. An existing stream is replaced, and every failure leaves the
// buffer without a stream and not playing.
bool SoundBuffer::Connect(bool loop)
{
    SoundDeviceState& st = *m_Device->m_State;
    Disconnect();
    if (Pulse().pa_context_get_state(st.context) != PA_CONTEXT_READY)
        return false;
    pa_sample_spec spec;
    spec.format = m_Format.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.channels = static_cast<uint8_t>(m_Format.channels);
    // An m_Rate of 0 stands for the format's own rate.
    spec.rate = m_Rate ? m_Rate : m_Format.rate;
    m_Stream = Pulse().pa_stream_new(st.context, "zuf_sound buffer", &spec, nullptr);
    if (!m_Stream)
        return false;
    Pulse().pa_stream_set_state_callback(m_Stream, OnStreamState, st.loop);
    Pulse().pa_stream_set_write_callback(m_Stream, OnWrite, this);

    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    // At 44100 Hz, 16 bits and two channels this is 4410 frames or 17640 bytes. The fields set to
    // -1 leave the choice to the server.
    attr.tlength = static_cast<uint32_t>(Pulse().pa_usec_to_bytes(kQueueUsec, &spec));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    const pa_cvolume volume = ChannelVolumes(m_Format.channels, m_Volume, m_Pan);
    // Set before connecting, because the server can ask for data while the wait below is still
    // going on, and Feed sends nothing unless m_Playing is true.
    m_Loop = loop;
    m_Playing = true;
    // Made at the rate wanted rather than as a variable-rate stream: those are
    // always resampled, which alters even samples played at their own rate.
    // Mute is given either way, so that no mute the server remembers for
    // such streams overrides the wave output line.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_ADJUST_LATENCY | (SoundWaveOutput::GetMute() ? PA_STREAM_START_MUTED : PA_STREAM_START_UNMUTED));
    if (Pulse().pa_stream_connect_playback(m_Stream, nullptr, &attr, flags, &volume, nullptr) < 0)
    {
        Disconnect();
        return false;
    }
    if (SoundWaitStreamReady(st.loop, m_Stream))
        return true;
    Disconnect();
    return false;
}

void SoundBuffer::OnWrite(pa_stream*, size_t bytes, void* self)
{
    static_cast<SoundBuffer*>(self)->Feed(bytes);
}

// Called on the loop's thread with the lock held. With a looping ring of 1000 bytes, the cursor at
// 900 and 300 bytes asked for, it sends 100, wraps, sends 200 and leaves the cursor at 200.
void SoundBuffer::Feed(size_t bytes)
{
    while (bytes > 0 && m_Playing)
    {
        const size_t n = std::min<size_t>(bytes, m_Ring->size() - m_Position);
        // Without a free callback PulseAudio copies the data, so the ring may be overwritten as
        // soon as this returns.
        if (Pulse().pa_stream_write(m_Stream, m_Ring->data() + m_Position, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        {
            m_Playing = false;
            return;
        }
        bytes -= n;
        m_Position += static_cast<uint32_t>(n);
        if (m_Position < m_Ring->size())
            continue;
        if (m_Loop)
        {
            m_Position = 0;
            continue;
        }
        // Played once: the cursor rests at the end, and the server is told
        // to play out what it holds even if that is less than it waits for.
        m_Position = 0;
        m_Playing = false;
        // The drain is not waited for, so only the reference to the operation is dropped.
        if (pa_operation* op = Pulse().pa_stream_drain(m_Stream, nullptr, nullptr))
            Pulse().pa_operation_unref(op);
    }
}

void SoundBuffer::Stop()
{
    SoundLoopLock lock(m_Device->m_State->loop);
    Disconnect();
}

void SoundBuffer::SetCurrentPosition(uint32_t offset)
{
    SoundLoopLock lock(m_Device->m_State->loop);
    // An offset outside the ring means its start. Data already queued is still played; the new
    // position counts from the next request.
    m_Position = offset < m_Ring->size() ? offset : 0;
}

void SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const
{
    SoundLoopLock lock(m_Device->m_State->loop);
    // Both cursors are the offset of the next byte to queue, which runs ahead of what is heard by
    // the data still queued.
    if (play)
        *play = m_Position;
    if (write)
        *write = m_Position;
}

uint32_t SoundBuffer::GetStatus() const
{
    SoundLoopLock lock(m_Device->m_State->loop);
    // A single pass counts as ended once its last bytes are queued, even if the server is still
    // playing them.
    if (!m_Playing)
        return 0;
    return kStatusPlaying | (m_Loop ? kStatusLooping : 0);
}

bool SoundBuffer::ApplyVolume()
{
    SoundDeviceState& st = *m_Device->m_State;
    // Without a stream there is nothing to send: Connect uses the stored volume and pan for the
    // next one.
    if (!m_Stream)
        return true;
    const pa_cvolume volume = ChannelVolumes(m_Format.channels, m_Volume, m_Pan);
    return SoundFinish(st.loop,
                       Pulse().pa_context_set_sink_input_volume(st.context, Pulse().pa_stream_get_index(m_Stream),
                                                                &volume, SoundSignalLoop, st.loop));
}

bool SoundBuffer::ApplyLevel()
{
    SoundDeviceState& st = *m_Device->m_State;
    SoundLoopLock lock(st.loop);
    if (!m_Stream)
        return true;
    // Kept in a variable so that the mute is sent even when setting the volume fails.
    const bool volume = ApplyVolume();
    const bool mute = SoundFinish(
        st.loop, Pulse().pa_context_set_sink_input_mute(st.context, Pulse().pa_stream_get_index(m_Stream),
                                                        SoundWaveOutput::GetMute() ? 1 : 0, SoundSignalLoop, st.loop));
    return volume && mute;
}

bool SoundBuffer::SetVolume(long hundredthsDb)
{
    SoundLoopLock lock(m_Device->m_State->loop);
    // Values out of range are clamped, not refused, and the setting stays stored even if the
    // server call fails.
    m_Volume = std::clamp(hundredthsDb, kVolumeMin, kVolumeMax);
    return ApplyVolume();
}

bool SoundBuffer::SetPan(long hundredthsDb)
{
    SoundLoopLock lock(m_Device->m_State->loop);
    m_Pan = std::clamp(hundredthsDb, kPanLeft, kPanRight);
    return ApplyVolume();
}

bool SoundBuffer::SetFrequency(uint32_t rate)
{
    // A rate of 0 passes and brings back the format's own; one that is too high changes nothing.
    if (rate > PA_RATE_MAX)
        return false;
    SoundLoopLock lock(m_Device->m_State->loop);
    m_Rate = rate;
    if (!m_Stream)
        return true;
    // A new stream at the new rate goes on from the cursor.
    if (!m_Playing)
    {
        // The stream left from a finished pass has the old rate, so it is dropped and the next
        // Play makes one at the new rate.
        Disconnect();
        return true;
    }
    return Connect(m_Loop);
}

uint32_t SoundBuffer::GetFrequency() const
{
    SoundLoopLock lock(m_Device->m_State->loop);
    return m_Rate ? m_Rate : m_Format.rate;
}
