#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasChannelManager;

// Hands out the channels of one range: which are in use and which to offer
// next. Every manager, copies included, owns its own flags.
class GAUGEWORK_EXPORT UChannelMng
{
public:
    UChannelMng(const UChannelMng& other);
    UChannelMng& operator=(const UChannelMng& other);

    // Current back to the first channel, every channel free.
    void Reset();
    // Makes the lowest free channel current and returns it, without marking
    // it used; current unchanged when all are used or the range is empty.
    short AssignAvailableChannel();
    // Marks a free channel of the range used; current moves past it unless
    // b_keep_current, and wraps to the first channel beyond the last.
    bool UseChannel(short n_channel, bool b_keep_current);
    // Frees a used channel of the range; current stays.
    bool ReleaseChannel(short n_channel);

    short GetCurrentChannel() const { return m_nCurrent; }
    short GetFirstChannel() const { return m_nFirst; }
    short GetLastChannel() const { return m_nLast; }
    bool IsChannelUsed(short n_channel) const;

private:
    friend class UMeasChannelManager;
    // The measurement layer keeps the two managers of its controllers.
    friend class UMeasLayer;
    // Test programs build managers of their own ranges.
    friend class UChannelMngTestAccess;

    UChannelMng(short n_last, short n_first);
    virtual ~UChannelMng();

    // Channels in the range; 0 or less for an empty range.
    int16_t Count() const { return static_cast<int16_t>(m_nLast - m_nFirst + 1); }
    bool InRange(short n_channel) const { return n_channel >= m_nFirst && n_channel <= m_nLast; }
    void CopyFlagsFrom(const UChannelMng& other);

    unsigned char* m_pInUse = nullptr;
    short m_nCurrent;
    short m_nFirst;
    short m_nLast;
};
