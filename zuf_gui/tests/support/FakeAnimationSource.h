#pragma once

// An animation source with known frames for the player's tests: frame n's
// pixel (x, y) is FramePixel(n, x, y); the end flags, a frame that fails
// and a connection that fails are set by the test; sound requests,
// frame reads and resets are noted.

#include "UAnimationSource.h"
#include "UDIB.h"

#include <cstdint>
#include <ostream>
#include <vector>

class FakeAnimationSource : public UAnimationSource
{
public:
    struct SoundCall
    {
        int offset;
        int length;
        bool restart;
        bool operator==(const SoundCall& o) const
        {
            return offset == o.offset && length == o.length && restart == o.restart;
        }
        friend void PrintTo(const SoundCall& c, std::ostream* os)
        {
            *os << "{0x" << std::hex << c.offset << ", 0x" << c.length << std::dec << (c.restart ? ", restart}" : "}");
        }
    };

    FakeAnimationSource(int width, int height, int frames, int rate, int bitCount = 24)
        : UAnimationSource(nullptr, 0), m_nWidth(width), m_nHeight(height), m_nFrames(frames), m_nRate(rate),
          m_nBitCount(bitCount)
    {
    }
    ~FakeAnimationSource() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }

    // Opaque and never black, so the image made from it keeps every value.
    static uint32_t FramePixel(int frame, int x, int y)
    {
        return 0xFF000000u | static_cast<uint32_t>(frame + 1) << 16 | static_cast<uint32_t>(x & 0xFF) << 8 |
               static_cast<uint32_t>(y & 0xFF);
    }

    int TotalOfFrames() const override { return m_nFrames; }
    int FrameRates() const override { return m_nRate; }
    int FrameWidth() const override { return m_nWidth; }
    int FrameHeight() const override { return m_nHeight; }
    int BitCount() const override { return m_nBitCount; }
    int CurrentFrameNo() const override { return m_nCurrent; }
    bool Connected() const override { return m_bConnected; }
    bool EndOfFrames() const override { return endOfFrames; }
    bool EndOfSound() const override { return endOfSound; }
    bool ConnectSource() override
    {
        ++connects;
        m_bConnected = !connectFails;
        return m_bConnected;
    }
    bool DisconnectSource() override
    {
        ++disconnects;
        m_bConnected = false;
        return true;
    }
    void Reset() override
    {
        ++resets;
        m_nCurrent = 0;
    }
    bool GetFrame(UDIB* dib, int frameNo) override
    {
        framesRead.push_back(frameNo);
        if (dib == nullptr || !m_bConnected || frameNo == failingFrame || frameNo < 0 || frameNo >= m_nFrames ||
            dib->Width() != m_nWidth || dib->Height() != m_nHeight || dib->BitCount() != m_nBitCount)
            return false;
        const int bytes = m_nBitCount / 8;
        unsigned char* to = dib->GetImageData();
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
            {
                const uint32_t value = FramePixel(frameNo, x, y);
                for (int b = 0; b < bytes; ++b)
                    to[(static_cast<size_t>(y) * m_nWidth + x) * bytes + b] =
                        static_cast<unsigned char>(value >> (8 * b));
            }
        m_nCurrent = frameNo + 1;
        return true;
    }
    bool GetFrame(UDIB* dib) override { return GetFrame(dib, m_nCurrent); }
    bool PlaySound(int offset, int length, bool restart) override
    {
        sounds.push_back({offset, length, restart});
        return true;
    }

    bool endOfFrames = false;
    bool endOfSound = false;
    bool connectFails = false;
    int failingFrame = -1;
    bool* deleted = nullptr;

    int connects = 0;
    int disconnects = 0;
    int resets = 0;
    std::vector<int> framesRead;
    std::vector<SoundCall> sounds;

private:
    int m_nWidth;
    int m_nHeight;
    int m_nFrames;
    int m_nRate;
    int m_nBitCount;
    int m_nCurrent = 0;
    bool m_bConnected = false;
};
