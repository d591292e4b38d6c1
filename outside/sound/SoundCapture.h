#pragma once

#include "SoundDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SoundCaptureBuffer;

// A capture device as the server lists it.
struct SoundCaptureDeviceInfo
{
    SoundDeviceId id;
    // The source's own description, after its role where it has one:
    // "Stereo Mix (...)" for the default sink's monitor, "Microphone (...)"
    // and "Line In (...)" for the sources the mixer's lines of those names
    // control.
    std::string description;
};

// A source of the sound server to record from.
class ZUF_SOUND_EXPORT SoundCaptureDevice
{
public:
    // Every source of the server; empty without a server.
    static std::vector<SoundCaptureDeviceInfo> Enumerate();
    // The source of this id (the null id: the server's default source at the
    // time a buffer starts); null without a server or such a source.
    static std::unique_ptr<SoundCaptureDevice> Create(const SoundDeviceId& id);
    ~SoundCaptureDevice();
    SoundCaptureDevice(const SoundCaptureDevice&) = delete;
    SoundCaptureDevice& operator=(const SoundCaptureDevice&) = delete;

    // A ring of `bytes` bytes that capture fills round and round; null when
    // the format or size is unusable.
    std::unique_ptr<SoundCaptureBuffer> CreateBuffer(uint32_t bytes, const SoundFormat& format);
    // Empty for the default source.
    const std::string& SourceName() const { return m_Source; }

private:
    SoundCaptureDevice(std::shared_ptr<SoundDevice> device, std::string source);
    std::shared_ptr<SoundDevice> m_Device;
    std::string m_Source;
};

// Captured PCM in a ring: the capture cursor goes round the buffer while it
// captures, and each notification position is signalled once the byte at its
// offset has been captured. Signals run on the connection's own thread and
// must not wait for anything.
class ZUF_SOUND_EXPORT SoundCaptureBuffer
{
public:
    struct NotifyPosition
    {
        uint32_t offset;
        std::function<void()> signal;
    };
    struct Region
    {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
    };

    ~SoundCaptureBuffer();
    SoundCaptureBuffer(const SoundCaptureBuffer&) = delete;
    SoundCaptureBuffer& operator=(const SoundCaptureBuffer&) = delete;

    uint32_t GetSize() const { return static_cast<uint32_t>(m_Ring.size()); }
    // Replaces the positions; false (nothing changed) while capturing or for
    // an offset outside the buffer.
    bool SetNotificationPositions(std::vector<NotifyPosition> positions);
    // Starts capturing from the capture cursor; false when the server
    // refuses. Capture goes round the ring until Stop.
    bool Start();
    void Stop();
    bool IsCapturing() const;
    // Both cursors are where captured data ends: data before the read
    // cursor is complete.
    void GetCurrentPosition(uint32_t* capture, uint32_t* read) const;
    // The `bytes` bytes at `offset` as up to two regions (the second when
    // they wrap to the buffer's start); false when they do not fit the
    // buffer. The regions stay valid while the buffer lives; capture that
    // goes round overwrites them, so read them before it gets there.
    bool Lock(uint32_t offset, uint32_t bytes, Region& first, Region& second) const;

private:
    friend class SoundCaptureDevice;
    SoundCaptureBuffer(std::shared_ptr<SoundDevice> device, std::string source, uint32_t bytes,
                       const SoundFormat& format);
    void Disconnect();
    void Take(const uint8_t* data, size_t bytes);
    static void OnRead(struct pa_stream* s, size_t bytes, void* self);

    std::shared_ptr<SoundDevice> m_Device;
    std::string m_Source;
    SoundFormat m_Format;
    std::vector<uint8_t> m_Ring;
    std::vector<NotifyPosition> m_Positions;
    struct pa_stream* m_Stream = nullptr;
    uint32_t m_Cursor = 0;
};
