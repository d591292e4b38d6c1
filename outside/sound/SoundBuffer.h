#pragma once

#include "SoundDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SoundStreamState;

// A ring of PCM bytes played through one server stream. Written at byte
// offsets; played from the play cursor to the end, or round and round when
// looping. Volume and pan are in hundredths of a decibel (0 = unchanged,
// -10000 = silent); pan attenuates the channel on the other side. The
// mixer's wave output line scales and mutes every buffer on top of that.
class ZUF_SOUND_EXPORT SoundBuffer
{
public:
    static constexpr uint32_t kStatusPlaying = 1;
    static constexpr uint32_t kStatusLooping = 4;
    static constexpr long kVolumeMin = -10000;
    static constexpr long kVolumeMax = 0;
    static constexpr long kPanLeft = -10000;
    static constexpr long kPanRight = 10000;

    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    uint32_t GetSize() const { return static_cast<uint32_t>(m_Ring->size()); }
    const SoundFormat& GetFormat() const { return m_Format; }

    // A further buffer playing the same bytes: a write to either is heard
    // in both. Cursors, volume, pan and frequency are its own.
    std::unique_ptr<SoundBuffer> Duplicate() const;

    // Copies up to `len` bytes to `offset`, never past the buffer's end;
    // returns the number copied.
    uint32_t Write(uint32_t offset, const void* data, uint32_t len);
    // Starts the stream at the play cursor; false when the server refuses.
    bool Play(bool loop);
    void Stop();
    void SetCurrentPosition(uint32_t offset);
    // The play cursor is where the server has taken data up to; the write
    // cursor, where writing is safe from, is the same point here.
    void GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    uint32_t GetStatus() const;

    bool SetVolume(long hundredthsDb);
    long GetVolume() const { return m_Volume; }
    bool SetPan(long hundredthsDb);
    long GetPan() const { return m_Pan; }
    // Sample rate the data is played at; 0 means the format's own rate. A
    // playing buffer goes on at the new rate from its cursor.
    bool SetFrequency(uint32_t rate);
    uint32_t GetFrequency() const;

private:
    friend class SoundDevice;
    friend class SoundWaveOutput;
    SoundBuffer(std::shared_ptr<SoundDevice> device, std::shared_ptr<std::vector<uint8_t>> ring,
                const SoundFormat& format);
    bool Connect(bool loop);
    void Feed(size_t bytes);
    bool ApplyVolume();
    // Volume, pan and the wave output line's level again, with the lock.
    bool ApplyLevel();
    void Disconnect();
    static void OnWrite(struct pa_stream* s, size_t bytes, void* self);

    std::shared_ptr<SoundDevice> m_Device;
    SoundFormat m_Format;
    // Shared with the buffer's duplicates; each plays it on its own stream.
    std::shared_ptr<std::vector<uint8_t>> m_Ring;
    struct pa_stream* m_Stream = nullptr;
    uint32_t m_Position = 0;
    bool m_Playing = false;
    bool m_Loop = false;
    long m_Volume = 0;
    long m_Pan = 0;
    uint32_t m_Rate = 0;
};
