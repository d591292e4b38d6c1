/*
 * Reads and sets volume and mute of the mixer's lines. The wave output line is passed straight to
 * SoundWaveOutput; the others belong to the server, and Find looks them up afresh on each call, so
 * a changed default sink is followed. Server requests are asynchronous: each is sent with a
 * request struct on the caller's stack, and SoundFinish waits under the loop's lock until the
 * callback has filled it in.
 */
#include "SoundMixer.h"

#include "PulseLibrary.h"
#include "SoundDeviceState.h"
#include "SoundServerView.h"
#include "SoundWaveOutput.h"

#include <algorithm>

namespace
{
// Scales a server volume to 0..kVolumeMax, rounding to the nearest step. Half of PA_VOLUME_NORM
// gives half of kVolumeMax, and a line boosted above PA_VOLUME_NORM reads as kVolumeMax. The
// product is taken in 64 bits so it cannot overflow.
uint32_t ValueOf(pa_volume_t volume)
{
    const uint64_t v = std::min<uint64_t>(volume, PA_VOLUME_NORM);
    return static_cast<uint32_t>((v * SoundMixer::kVolumeMax + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

// The reverse of ValueOf: values above kVolumeMax are cut to it, so a line is never set above
// PA_VOLUME_NORM.
pa_volume_t VolumeOf(uint32_t value)
{
    const uint64_t v = std::min(value, SoundMixer::kVolumeMax);
    return static_cast<pa_volume_t>((v * PA_VOLUME_NORM + SoundMixer::kVolumeMax / 2) / SoundMixer::kVolumeMax);
}

struct SinkRequest
{
    pa_threaded_mainloop* loop;
    bool found = false;
    uint32_t index = 0;
    pa_cvolume volume{};
    bool mute = false;
};

// Called with eol 0 for a sink, then once more with eol set at the end or on an error. Only that
// last call wakes the waiter. The fields are copied because info is valid only during the call.
void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* user)
{
    auto* request = static_cast<SinkRequest*>(user);
    if (eol == 0 && info)
    {
        request->found = true;
        request->index = info->index;
        request->volume = info->volume;
        request->mute = info->mute != 0;
        return;
    }
    Pulse().pa_threaded_mainloop_signal(request->loop, 0);
}

struct SuccessRequest
{
    pa_threaded_mainloop* loop;
    // A finished operation only means that the server answered; whether it agreed is kept here.
    bool success = false;
};

void OnSuccess(pa_context*, int success, void* user)
{
    auto* request = static_cast<SuccessRequest*>(user);
    request->success = success != 0;
    Pulse().pa_threaded_mainloop_signal(request->loop, 0);
}
} // namespace

// A sink or source line as found: its index and current volume and mute.
struct SoundMixer::LineState
{
    // Sinks and sources are numbered separately, so the index means nothing without this flag.
    bool sink = false;
    uint32_t index = 0;
    pa_cvolume volume{};
    bool mute = false;
};

std::unique_ptr<SoundMixer> SoundMixer::Open()
{
    std::shared_ptr<SoundDevice> device = SoundDevice::Create();
    if (!device)
        return nullptr;
    return std::unique_ptr<SoundMixer>(new SoundMixer(std::move(device)));
}

SoundMixer::SoundMixer(std::shared_ptr<SoundDevice> device) : m_Device(std::move(device)) {}

SoundMixer::~SoundMixer() = default;

void SoundMixer::ResetForTesting()
{
    SoundWaveOutput::Reset();
}

// Call with the loop's lock held.
bool SoundMixer::Find(Line line, LineState& state)
{
    SoundDeviceState& st = *m_Device->m_State;
    SoundServerView view;
    if (!view.Read(st))
        return false;
    if (line == Line::Speakers)
    {
        if (view.defaultSink.empty())
            return false;
        // The view gives just the default sink's name, so its index, volume and mute take a second
        // request.
        SinkRequest request{st.loop};
        if (!SoundFinish(st.loop, Pulse().pa_context_get_sink_info_by_name(st.context, view.defaultSink.c_str(),
                                                                           OnSinkInfo, &request)) ||
            !request.found)
            return false;
        state.sink = true;
        state.index = request.index;
        state.volume = request.volume;
        state.mute = request.mute;
        return true;
    }
    // Callers deal with the wave output line beforehand, so what is left here is the microphone or
    // the line input; a negative index means there is no such source.
    const int at = line == Line::Microphone ? view.microphone : view.lineInput;
    if (at < 0)
        return false;
    const SoundSourceEntry& source = view.sources[static_cast<size_t>(at)];
    state.sink = false;
    state.index = source.index;
    state.volume = source.volume;
    state.mute = source.mute;
    return true;
}

bool SoundMixer::HasLine(Line line)
{
    if (line == Line::WaveOutput)
        return true;
    SoundLoopLock lock(m_Device->m_State->loop);
    LineState state;
    return Find(line, state);
}

bool SoundMixer::GetVolume(Line line, uint32_t& value)
{
    if (line == Line::WaveOutput)
    {
        value = SoundWaveOutput::GetVolume();
        return true;
    }
    SoundLoopLock lock(m_Device->m_State->loop);
    LineState state;
    if (!Find(line, state))
        return false;
    // The loudest channel stands for the line, matching SetVolume, which brings that channel to
    // the value asked for.
    value = ValueOf(Pulse().pa_cvolume_max(&state.volume));
    return true;
}

bool SoundMixer::SetVolume(Line line, uint32_t value)
{
    if (line == Line::WaveOutput)
        return SoundWaveOutput::SetVolume(value);
    SoundDeviceState& st = *m_Device->m_State;
    SoundLoopLock lock(st.loop);
    LineState state;
    if (!Find(line, state))
        return false;
    // Scaling keeps the balance: channels at 0x8000 and 0x4000, set to kVolumeMax, become 0x10000
    // and 0x8000. From silence there is no ratio to scale by, so all channels get the same volume.
    pa_cvolume volume = state.volume;
    // A line at silence has no balance left to keep.
    if (Pulse().pa_cvolume_max(&volume) == PA_VOLUME_MUTED)
        Pulse().pa_cvolume_set(&volume, volume.channels, VolumeOf(value));
    else
        Pulse().pa_cvolume_scale(&volume, VolumeOf(value));
    SuccessRequest request{st.loop};
    pa_operation *op =
        state.sink
            ? Pulse().pa_context_set_sink_volume_by_index(st.context, state.index, &volume, OnSuccess, &request)
            : Pulse().pa_context_set_source_volume_by_index(st.context, state.index, &volume, OnSuccess, &request);
    // SoundFinish must come first, since success is not filled in until the wait is over.
    return SoundFinish(st.loop, op) && request.success;
}

bool SoundMixer::GetMute(Line line, bool& mute)
{
    if (line == Line::WaveOutput)
    {
        mute = SoundWaveOutput::GetMute();
        return true;
    }
    SoundLoopLock lock(m_Device->m_State->loop);
    LineState state;
    if (!Find(line, state))
        return false;
    mute = state.mute;
    return true;
}

bool SoundMixer::SetMute(Line line, bool mute)
{
    if (line == Line::WaveOutput)
        return SoundWaveOutput::SetMute(mute);
    SoundDeviceState& st = *m_Device->m_State;
    SoundLoopLock lock(st.loop);
    LineState state;
    if (!Find(line, state))
        return false;
    // Stays valid for the callback because SoundFinish does not return while the operation is
    // still running.
    SuccessRequest request{st.loop};
    pa_operation *op =
        state.sink
            ? Pulse().pa_context_set_sink_mute_by_index(st.context, state.index, mute ? 1 : 0, OnSuccess, &request)
            : Pulse().pa_context_set_source_mute_by_index(st.context, state.index, mute ? 1 : 0, OnSuccess, &request);
    return SoundFinish(st.loop, op) && request.success;
}
