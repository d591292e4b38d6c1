/*
 * Presents a screen-capture file as an animation source with a current frame position. Connecting
 * opens the file and rewinds; while disconnected, the frame count and sizes read 0 and no frame
 * can be fetched. Sequential reading goes through the indexed form, so both share one position.
 */
#include "UScreenCapFileSource.h"

namespace
{
constexpr int kBitCount = 24;
} // namespace

// A null path becomes an empty string, because std::string cannot be built from null.
UScreenCapFileSource::UScreenCapFileSource(UObject* parent, int id, const char* path)
    : UAnimationSource(parent, id), m_strPath(path != nullptr ? path : ""), m_bConnected(false), m_nCurrentFrame(0)
{
}

UScreenCapFileSource::~UScreenCapFileSource() = default;

int UScreenCapFileSource::TotalOfFrames() const
{
    return m_bConnected ? m_File.GetFrameCount() : 0;
}

int UScreenCapFileSource::FrameRates() const
{
    // The frame rate would come from the file; none opens.
    return 0;
}

int UScreenCapFileSource::FrameWidth() const
{
    return m_bConnected ? m_File.GetFrameWidth() : 0;
}

int UScreenCapFileSource::FrameHeight() const
{
    return m_bConnected ? m_File.GetFrameHeight() : 0;
}

int UScreenCapFileSource::BitCount() const
{
    return kBitCount;
}

int UScreenCapFileSource::CurrentFrameNo() const
{
    return m_nCurrentFrame;
}

bool UScreenCapFileSource::Connected() const
{
    return m_bConnected;
}

bool UScreenCapFileSource::EndOfFrames() const
{
    // Without a connection the total is 0, so the end is reached at position 0 already.
    return m_nCurrentFrame >= TotalOfFrames();
}

bool UScreenCapFileSource::ConnectSource()
{
    // An empty path goes on as null, so that OpenFile logs it as missing.
    m_bConnected = m_File.OpenFile(m_strPath.empty() ? nullptr : m_strPath.c_str());
    m_nCurrentFrame = 0;
    return m_bConnected;
}

bool UScreenCapFileSource::DisconnectSource()
{
    m_bConnected = false;
    m_nCurrentFrame = 0;
    return true;
}

void UScreenCapFileSource::Reset()
{
    m_nCurrentFrame = 0;
}

bool UScreenCapFileSource::GetFrame(UDIB* dib, int frameNo)
{
    if (!m_bConnected || dib == nullptr || !m_File.GetFrameImage(frameNo, *dib))
        return false;
    // Reading frame 7 makes 8 the next one; a failed read leaves the position unchanged.
    m_nCurrentFrame = frameNo + 1;
    return true;
}

bool UScreenCapFileSource::GetFrame(UDIB* dib)
{
    return GetFrame(dib, m_nCurrentFrame);
}
