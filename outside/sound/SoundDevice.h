#pragma once

#include <cstdint>
#include <memory>

#define ZUF_SOUND_EXPORT __attribute__((visibility("default")))

class SoundBuffer;
struct SoundDeviceState;

// The 16-byte id of a capture device; all zero names the server's default
// source. An id is made from the source's name, so it stays the same for as
// long as the server keeps the source.
struct ZUF_SOUND_EXPORT SoundDeviceId
{
    uint8_t bytes[16] = {};
    bool IsNull() const;
    bool operator==(const SoundDeviceId& other) const;
};

// The PCM layout of a sound buffer.
struct SoundFormat
{
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

// A connection to the sound server (the one PULSE_SERVER names, else the
// default). The server is never started on demand: without a running server
// Create gives null, so callers see a failure instead of a stalled start.
class ZUF_SOUND_EXPORT SoundDevice : public std::enable_shared_from_this<SoundDevice>
{
public:
    static std::shared_ptr<SoundDevice> Create();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // A buffer of `bytes` bytes, silent until written; null when the format
    // or size is unusable or the connection is gone.
    std::unique_ptr<SoundBuffer> CreateBuffer(uint32_t bytes, const SoundFormat& format);
    // The format the device mixes in; recorded only, the server mixes as it likes.
    void SetPrimaryFormat(const SoundFormat& format) { m_Primary = format; }
    SoundFormat GetPrimaryFormat() const { return m_Primary; }

private:
    SoundDevice();
    friend class SoundBuffer;
    friend class SoundCaptureDevice;
    friend class SoundCaptureBuffer;
    friend class SoundMixer;
    std::unique_ptr<SoundDeviceState> m_State;
    SoundFormat m_Primary;
};
