#pragma once

#include "UObject.h"
#include "ZufBaseExport.h"

class UDIB;

// A source of animation frames (and maybe sound) that players pull from:
// connect, ask for frames by number or in turn, disconnect.
class ZUF_BASE_EXPORT UAnimationSource : public UObject
{
public:
    UAnimationSource(UObject* parent, int id);
    ~UAnimationSource() override;

    virtual int TotalOfFrames() const = 0;
    virtual int FrameRates() const = 0;
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    virtual int BitCount() const = 0;
    virtual int CurrentFrameNo() const = 0;
    virtual bool Connected() const = 0;
    virtual bool EndOfFrames() const = 0;
    virtual bool ConnectSource() = 0;
    virtual bool DisconnectSource() = 0;
    virtual void Reset() = 0;
    virtual bool GetFrame(UDIB* dib, int frameNo) = 0;
    virtual bool GetFrame(UDIB* dib) = 0;
    // A source without sound has played and ended it at once.
    virtual bool PlaySound(int, int, bool);
    virtual bool EndOfSound() const;
    virtual unsigned int GetSoundFreq() const;

    // ConnectSource unless already connected.
    bool Connect();
    // DisconnectSource when connected; always true.
    bool Disconnect();
};
