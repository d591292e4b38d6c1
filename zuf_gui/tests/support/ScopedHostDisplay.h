#pragma once

// The host's side of a screen without a display device: a display buffer
// and an update notifier that counts its calls, installed for the scope and
// put back afterwards. Screens made in the scope must be gone before it ends.

#include "RudevUrudev.h"
#include "UZuvavirOutputNotifyBase.h"

#include <cstdint>
#include <vector>

class CountingNotifier : public UZuvavirOutputNotifyBase
{
public:
    void Notify() override { ++count; }
    int count = 0;
};

class ScopedHostDisplay
{
public:
    ScopedHostDisplay(int width, int height)
        : m_Buffer(static_cast<size_t>(width) * static_cast<size_t>(height), 0u),
          m_pSavedBuffer(RudevUrudev::GetDisplayBuff()), m_pSavedNotifier(RudevUrudev::GetUpdateNotifier())
    {
        RudevUrudev::SetDisplayBuff(m_Buffer.data());
        RudevUrudev::SetUpdateNotifier(&notifier);
    }
    ~ScopedHostDisplay()
    {
        RudevUrudev::SetDisplayBuff(m_pSavedBuffer);
        RudevUrudev::SetUpdateNotifier(m_pSavedNotifier);
    }
    ScopedHostDisplay(const ScopedHostDisplay&) = delete;
    ScopedHostDisplay& operator=(const ScopedHostDisplay&) = delete;

    // Makes this scope's buffer the one the next adapter device takes.
    void Install() { RudevUrudev::SetDisplayBuff(m_Buffer.data()); }
    std::vector<uint32_t>& Buffer() { return m_Buffer; }

    CountingNotifier notifier;

private:
    std::vector<uint32_t> m_Buffer;
    uint32_t* m_pSavedBuffer;
    UZuvavirOutputNotifyBase* m_pSavedNotifier;
};
