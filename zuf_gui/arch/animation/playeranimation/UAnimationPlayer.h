#pragma once

#include "UCommonTimer.h"
#include "UObject.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAnimationSource;
class UImage;
class UDIB;

// Plays an animation source: on every time tick of the message loop it
// works out which frame is due, reads it, scales it to the target size when
// needed and sends it to the receiver as a synchronous message (wParam 0,
// lParam the UImage*, null when a frame could not be read). The image
// belongs to the player and stays valid until the next frame. The sound
// device's ring is kept filled from the source while the frames run; when
// frames and sound are used up the animation starts over, so it loops until
// the host stops it. Main task only.
class ZUF_GUI_EXPORT UAnimationPlayer : public UObject
{
public:
    // The size in bytes of the sound device's ring buffer.
    static constexpr uint32_t MAX_SOUND_OFFSET = 0x72000;
    // Sound is topped up in pieces of at least half the ring.
    static constexpr uint32_t MIN_SOUND_FEED = MAX_SOUND_OFFSET / 2;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    // The receiver that wants its frames masked by the fill tool.
    static constexpr int Id_MaskedFrameReceiver = 0x1001041;

    UAnimationPlayer(UObject* parent, int id, int targetWidth, int targetHeight, int receiverId, int messageId);
    ~UAnimationPlayer() override;

    // Takes the source (owned from now on), connects it and sends frame 0.
    // False when it does not connect, is larger than the screen, has no frame
    // rate, or its first frame cannot be read.
    bool Initialize(UAnimationSource* source);
    // true stops the ticking, false starts it; a real change counts the
    // frames from 0 again.
    void SetPlayState(bool stop);
    bool IsPlaying() const;
    // Disconnects and deletes the source and stops the ticking; the last
    // frame image stays. Always true.
    bool Cleanup();

    void HandleSyncMessage(UMessage* msg) override;
    const char* GetClassName() const override { return "UAnimationPlayer"; }

protected:
    // The sound device's play position in its ring, in bytes.
    virtual uint32_t ReadSoundPosition();

private:
    bool PlayStep();
    bool LoadFrame(int frameNo);
    // Replaces the frame image by one made from the bitmap read: masked for
    // the receiver that wants it, scaled when neither side matches the
    // target.
    void MakeFrameImage(UDIB& dib);
    void StartTicking();
    void StopTicking();
    void RestartSound();
    // Refills the part of the ring the device played since the position fed
    // last; without whateverTheAmount only once it is half the ring or more.
    void FeedSound(uint32_t position, bool whateverTheAmount);
    uint32_t NowUs();

    int32_t m_nTargetWidth;
    int32_t m_nTargetHeight;
    int32_t m_nReceiverId;
    int32_t m_nMessageId;
    UAnimationSource* m_pSource; // owned
    UImage* m_pFrame;            // owned: the image last sent
    bool m_bTicking;
    UCommonTimer m_Timer;
    uint32_t m_nStartTime;     // microseconds of the timer
    uint32_t m_nFrameInterval; // microseconds
    int32_t mCurFrame;
    int32_t m_nTotalFrames;
    bool m_bStarted;
    uint32_t m_nLastSoundPosi;
    uint32_t m_nCurSoundPosi;
    bool m_bDraining;
    uint32_t m_nDrainedBytes;
};
