#pragma once

// A settable millisecond clock to install behind every UCommonTimer
// (UCommonTimerTestAccess::Initialize), so tests step time exactly instead
// of waiting for it. Readable from other threads.

#include "UCommonTimerImp.h"

#include <atomic>
#include <cstdint>

class SteppedClock : public UCommonTimerImp
{
public:
    void DelayAsTiming(uint32_t ms) override { m_Ms += ms; }
    void Now(uint32_t& s, uint32_t& us) override
    {
        const uint64_t ms = m_Ms.load();
        s = static_cast<uint32_t>(ms / 1000);
        us = static_cast<uint32_t>(ms % 1000) * 1000;
    }
    void StartT() override {}
    void StopT() override {}

    void Advance(uint64_t ms) { m_Ms += ms; }
    void Set(uint64_t ms) { m_Ms = ms; }
    uint64_t Ms() const { return m_Ms.load(); }

private:
    std::atomic<uint64_t> m_Ms{1000};
};
