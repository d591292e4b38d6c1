#include "SoundWaveOutput.h"

#include "SoundBuffer.h"

#include <atomic>
#include <mutex>
#include <set>

namespace
{
// The level is read by streams under their own device's lock, so it is kept
// in atomics; the set of streams and the walk over them are under gLock,
// which is always taken before a device's lock.
std::atomic<uint32_t> gVolume{SoundWaveOutput::kVolumeMax};
std::atomic<bool> gMute{false};
std::mutex gLock;
std::set<SoundBuffer*> gBuffers;
} // namespace

uint32_t SoundWaveOutput::GetVolume()
{
    return gVolume.load();
}

bool SoundWaveOutput::GetMute()
{
    return gMute.load();
}

bool SoundWaveOutput::SetVolume(uint32_t value)
{
    gVolume.store(value > kVolumeMax ? kVolumeMax : value);
    return ApplyAll();
}

bool SoundWaveOutput::SetMute(bool mute)
{
    gMute.store(mute);
    return ApplyAll();
}

pa_volume_t SoundWaveOutput::Factor()
{
    const uint64_t value = gVolume.load();
    return static_cast<pa_volume_t>((value * PA_VOLUME_NORM + kVolumeMax / 2) / kVolumeMax);
}

void SoundWaveOutput::Register(SoundBuffer* buffer)
{
    std::lock_guard<std::mutex> guard(gLock);
    gBuffers.insert(buffer);
}

void SoundWaveOutput::Unregister(SoundBuffer* buffer)
{
    std::lock_guard<std::mutex> guard(gLock);
    gBuffers.erase(buffer);
}

void SoundWaveOutput::Reset()
{
    gVolume.store(kVolumeMax);
    gMute.store(false);
    ApplyAll();
}

bool SoundWaveOutput::ApplyAll()
{
    std::lock_guard<std::mutex> guard(gLock);
    bool ok = true;
    for (SoundBuffer* buffer : gBuffers)
        ok = buffer->ApplyLevel() && ok;
    return ok;
}
