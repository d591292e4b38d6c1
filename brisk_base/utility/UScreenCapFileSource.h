#pragma once

#include "BriskBaseExport.h"
#include "UAnimationSource.h"
#include "UScreenCapFile.h"

#include <string>

// An animation source over a screen-capture file: connecting opens the file,
// frames are its frames as 24-bit bitmaps, and there is no sound. Since no
// screen-capture file opens (UScreenCapFile), connecting fails and the
// source has no frames.
class BRISK_BASE_EXPORT UScreenCapFileSource : public UAnimationSource
{
public:
    UScreenCapFileSource(UObject* parent, int id, const char* path);
    ~UScreenCapFileSource() override;

    int TotalOfFrames() const override;
    // Frames per second.
    int FrameRates() const override;
    int FrameWidth() const override;
    int FrameHeight() const override;
    int BitCount() const override;
    int CurrentFrameNo() const override;
    bool Connected() const override;
    bool EndOfFrames() const override;
    bool ConnectSource() override;
    bool DisconnectSource() override;
    void Reset() override;
    // Reads frame frameNo (the next one for the other form) into dib; false
    // when not connected or the frame cannot be read.
    bool GetFrame(UDIB* dib, int frameNo) override;
    bool GetFrame(UDIB* dib) override;

private:
    std::string m_strPath;
    UScreenCapFile m_File;
    bool m_bConnected;
    int m_nCurrentFrame;
};
