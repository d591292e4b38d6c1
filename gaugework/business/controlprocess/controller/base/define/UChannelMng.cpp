/*
 * Keeps one byte per channel of a range, indexed by the channel number less the first channel,
 * plus the channel to offer next. A caller asks AssignAvailableChannel for a channel and must then
 * mark it with UseChannel, since asking alone reserves nothing. An empty range has no flag array,
 * and the methods test for that null before they touch a flag.
 */
#include "UChannelMng.h"

#include <cstring>

UChannelMng::UChannelMng(short n_last, short n_first) : m_nCurrent(n_first), m_nFirst(n_first), m_nLast(n_last)
{
    // The trailing () zeroes the flags, so every channel starts free.
    if (Count() > 0)
        m_pInUse = new unsigned char[Count()]();
}

UChannelMng::~UChannelMng() { delete[] m_pInUse; }

UChannelMng::UChannelMng(const UChannelMng& other)
    : m_nCurrent(other.m_nCurrent), m_nFirst(other.m_nFirst), m_nLast(other.m_nLast)
{
    CopyFlagsFrom(other);
}

UChannelMng& UChannelMng::operator=(const UChannelMng& other)
{
    if (this == &other)
        return *this;
    delete[] m_pInUse;
    // Cleared at once because CopyFlagsFrom may return without setting it, and a stale pointer
    // would then be freed a second time.
    m_pInUse = nullptr;
    m_nCurrent = other.m_nCurrent;
    m_nFirst = other.m_nFirst;
    m_nLast = other.m_nLast;
    CopyFlagsFrom(other);
    return *this;
}

// Expects the range fields set and no flags held.
void UChannelMng::CopyFlagsFrom(const UChannelMng& other)
{
    if (other.m_pInUse == nullptr || Count() <= 0)
        return;
    m_pInUse = new unsigned char[Count()];
    std::memcpy(m_pInUse, other.m_pInUse, static_cast<std::size_t>(Count()));
}

void UChannelMng::Reset()
{
    m_nCurrent = m_nFirst;
    if (m_pInUse != nullptr)
        std::memset(m_pInUse, 0, static_cast<std::size_t>(Count()));
}

bool UChannelMng::IsChannelUsed(short n_channel) const
{
    return m_pInUse != nullptr && InRange(n_channel) && m_pInUse[n_channel - m_nFirst] != 0;
}

short UChannelMng::AssignAvailableChannel()
{
    if (m_pInUse == nullptr)
        return m_nCurrent;
    for (int16_t n_index = 0; n_index < Count(); ++n_index)
    {
        if (m_pInUse[n_index] == 0)
        {
            // The index counts from the first channel: in a range starting at 5, index 2 is
            // channel 7.
            m_nCurrent = static_cast<short>(m_nFirst + n_index);
            return m_nCurrent;
        }
    }
    return m_nCurrent;
}

bool UChannelMng::UseChannel(short n_channel, bool b_keep_current)
{
    if (m_pInUse == nullptr || !InRange(n_channel) || m_pInUse[n_channel - m_nFirst] != 0)
        return false;
    m_pInUse[n_channel - m_nFirst] = 1;
    if (!b_keep_current)
        m_nCurrent = static_cast<short>(n_channel + 1);
    // In the range 1 to 16, using channel 16 moves current to 17, which wraps to 1. The channel
    // arrived at may itself be in use.
    if (m_nCurrent > m_nLast)
        m_nCurrent = m_nFirst;
    return true;
}

bool UChannelMng::ReleaseChannel(short n_channel)
{
    if (m_pInUse == nullptr || !InRange(n_channel) || m_pInUse[n_channel - m_nFirst] == 0)
        return false;
    m_pInUse[n_channel - m_nFirst] = 0;
    return true;
}
