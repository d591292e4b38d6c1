/*
 * Opens a connection to the sound server, with a loop thread of its own, and makes playback
 * buffers on it. Create blocks until the connection is ready or has failed. Loop and context are
 * stored in the state as soon as they exist, so on an early return the destructor clears up
 * whatever was made. Each buffer shares ownership of the device, which keeps the connection open.
 */
#include "SoundDevice.h"

#include "PulseLibrary.h"
#include "SoundBuffer.h"
#include "SoundDeviceState.h"

namespace
{
// Wakes Create, which reads the context's state again for itself.
void OnContextState(pa_context*, void* loop)
{
    Pulse().pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
} // namespace

SoundDevice::SoundDevice() : m_State(std::make_unique<SoundDeviceState>()) {}

std::shared_ptr<SoundDevice> SoundDevice::Create()
{
    std::shared_ptr<SoundDevice> device(new SoundDevice());
    SoundDeviceState& st = *device->m_State;
    st.loop = Pulse().pa_threaded_mainloop_new();
    if (!st.loop)
        return nullptr;
    if (Pulse().pa_threaded_mainloop_start(st.loop) != 0)
        return nullptr;
    // Declared after the device, so a failed return unlocks before the destructor stops the loop.
    SoundLoopLock lock(st.loop);
    st.context = Pulse().pa_context_new(Pulse().pa_threaded_mainloop_get_api(st.loop), "zuf_sound");
    if (!st.context)
        return nullptr;
    Pulse().pa_context_set_state_callback(st.context, OnContextState, st.loop);
    if (Pulse().pa_context_connect(st.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return nullptr;
    for (;;)
    {
        const pa_context_state_t state = Pulse().pa_context_get_state(st.context);
        if (state == PA_CONTEXT_READY)
            return device;
        if (!PA_CONTEXT_IS_GOOD(state))
            return nullptr;
        Pulse().pa_threaded_mainloop_wait(st.loop);
    }
}

// The order matters: the context is disconnected under the lock, but the loop is stopped without
// it, since stopping waits for a thread that may need the lock. The context is released once that
// thread has ended, and the loop it was built on goes last.
SoundDevice::~SoundDevice()
{
    if (!m_State->loop)
        return;
    if (m_State->context)
    {
        {
            SoundLoopLock lock(m_State->loop);
            Pulse().pa_context_set_state_callback(m_State->context, nullptr, nullptr);
            Pulse().pa_context_disconnect(m_State->context);
        }
    }
    Pulse().pa_threaded_mainloop_stop(m_State->loop);
    if (m_State->context)
        Pulse().pa_context_unref(m_State->context);
    Pulse().pa_threaded_mainloop_free(m_State->loop);
}

std::unique_ptr<SoundBuffer> SoundDevice::CreateBuffer(uint32_t bytes, const SoundFormat& format)
{
    const bool bitsOk = format.bits == 8 || format.bits == 16;
    if (bytes == 0 || !bitsOk || format.channels < 1 || format.channels > 2 || format.rate == 0 ||
        format.rate > PA_RATE_MAX)
        return nullptr;
    // One sample for each channel: 8-bit mono is 1 byte, 16-bit stereo 4.
    const uint32_t frame = format.channels * (format.bits / 8u);
    if (bytes % frame != 0)
        return nullptr;
    {
        SoundLoopLock lock(m_State->loop);
        if (Pulse().pa_context_get_state(m_State->context) != PA_CONTEXT_READY)
            return nullptr;
    }
    // Silence: unsigned 8-bit samples rest at their middle.
    auto ring = std::make_shared<std::vector<uint8_t>>(bytes, format.bits == 8 ? 128 : 0);
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(shared_from_this(), std::move(ring), format));
}
