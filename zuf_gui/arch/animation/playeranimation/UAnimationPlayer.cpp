/*
 * Plays a source's frames and sound in a loop, driven by time ticks. Initialize connects the
 * source and shows frame 0, SetPlayState turns the ticks on or off, and each tick runs PlayStep,
 * which works out the due frame from the clock and tops up the sound ring behind the device's play
 * position. LoadFrame reads a frame, fits it to the target size and sends it to the receiver. The
 * player owns both the source and the current image, and a frame that cannot be loaded ends
 * playback through Cleanup.
 */
#include "UAnimationPlayer.h"

#include "UAnimationSource.h"
#include "UDIB.h"
#include "UException.h"
#include "UImage.h"
#include "UImageFillToolForVistelle.h"
#include "UMessage.h"
#include "USimpleZoomStrategy.h"
#include "USoundPlayTool.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstdint>
#include <memory>
#include <new>

UAnimationPlayer::UAnimationPlayer(UObject* parent, int id, int targetWidth, int targetHeight, int receiverId,
                                   int messageId)
    : UObject(parent, id), m_nTargetWidth(targetWidth), m_nTargetHeight(targetHeight), m_nReceiverId(receiverId),
      m_nMessageId(messageId), m_pSource(nullptr), m_pFrame(nullptr), m_bTicking(false), m_nStartTime(0),
      m_nFrameInterval(0), mCurFrame(0), m_nTotalFrames(0), m_bStarted(false), m_nLastSoundPosi(0),
      m_nCurSoundPosi(0), m_bDraining(false), m_nDrainedBytes(0)
{
}

UAnimationPlayer::~UAnimationPlayer()
{
    delete m_pFrame;
    m_pFrame = nullptr;
    delete m_pSource;
    m_pSource = nullptr;
}

// Takes ownership of the source and deletes a different one held before. After a refusal for size
// or frame rate the source is still held, only disconnected.
bool UAnimationPlayer::Initialize(UAnimationSource* source)
{
    ZUF_ASSERT(source);
    if (source != m_pSource)
    {
        delete m_pSource;
        m_pSource = source;
    }
    if (m_pSource == nullptr)
        return false;

    ZUF_ASSERT(!m_pSource->Connected());
    if (!m_pSource->Connect())
        return false;

    ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    if (m_pSource->FrameWidth() > layout->GetScreenWidth() || m_pSource->FrameHeight() > layout->GetScreenHeight())
    {
        m_pSource->Disconnect();
        return false;
    }
    // A source without a frame rate has no frame interval to count by.
    const int rate = m_pSource->FrameRates();
    if (rate <= 0)
    {
        m_pSource->Disconnect();
        return false;
    }

    // No Disconnect is needed here: a failed LoadFrame has already run Cleanup, which deletes the
    // source, so the caller's pointer is no longer valid.
    if (!LoadFrame(0))
        return false;
    // Microseconds per frame, rounded down: 25 frames a second give 40000, 15 give 66666.
    m_nFrameInterval = static_cast<uint32_t>(1000000 / rate);
    m_nTotalFrames = m_pSource->TotalOfFrames();
    return true;
}

// True stops and false starts. A call that asks for the current state returns early, so the tick
// subscription is not doubled and the frame counter is not reset.
void UAnimationPlayer::SetPlayState(bool stop)
{
    if (stop)
    {
        if (!m_bTicking)
            return;
        StopTicking();
    }
    else
    {
        if (m_bTicking)
            return;
        StartTicking();
    }
    mCurFrame = 0;
    m_nStartTime = 0;
}

void UAnimationPlayer::StartTicking()
{
    SubscribeMessage(MSG_TIME_TICK);
    m_Timer.StartT();
    m_bTicking = true;
}

void UAnimationPlayer::StopTicking()
{
    UnSubscribeMessage(MSG_TIME_TICK);
    m_Timer.StopT();
    m_bTicking = false;
}

bool UAnimationPlayer::IsPlaying() const
{
    return m_pSource != nullptr && m_pSource->Connected();
}

// Deletes the source but keeps m_pFrame, so the image sent last lives on until another frame
// replaces it or the player is destroyed.
bool UAnimationPlayer::Cleanup()
{
    if (m_pSource != nullptr && m_pSource->Connected())
    {
        m_pSource->Disconnect();
        if (m_bTicking)
            SetPlayState(true);
        m_bStarted = false;
    }
    delete m_pSource;
    m_pSource = nullptr;
    return true;
}

void UAnimationPlayer::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_TIME_TICK)
    {
        // The tick's sender learns from the result whether playback goes on; without a connected
        // source it is false.
        msg->Result = IsPlaying() ? PlayStep() : false;
        return;
    }
    UObject::HandleSyncMessage(msg);
}

uint32_t UAnimationPlayer::ReadSoundPosition()
{
    return USoundPlayTool::GetInstance()->GetCurrentPosi();
}

uint32_t UAnimationPlayer::NowUs()
{
    return m_Timer.Now().ToMicrosecond();
}

void UAnimationPlayer::RestartSound()
{
    // Fills the whole ring from its beginning, so that later feeds merely replace what the device
    // has already played.
    m_pSource->PlaySound(0, static_cast<int>(MAX_SOUND_OFFSET), true);
}

void UAnimationPlayer::FeedSound(uint32_t position, bool whateverTheAmount)
{
    // Refills the part of the ring played since the last feed, from last up to position. An amount
    // below MIN_SOUND_FEED is left alone, and because m_nLastSoundPosi then stays put, it adds up
    // until a later call feeds it.
    const uint32_t last = m_nLastSoundPosi;
    m_nCurSoundPosi = position;
    if (position > last)
    {
        if (whateverTheAmount || position - last >= MIN_SOUND_FEED)
        {
            m_pSource->PlaySound(static_cast<int>(last), static_cast<int>(position - last), false);
            m_nLastSoundPosi = position;
        }
        return;
    }
    // The device has wrapped round the ring; an unchanged position is a whole
    // turn.
    if (whateverTheAmount || MAX_SOUND_OFFSET - (last - position) >= MIN_SOUND_FEED)
    {
        // The stretch crosses the ring's end and is fed in two pieces. In a ring of 1000 with last
        // at 900 and position at 100, 200 bytes are due: 100 at offset 900, then 100 at offset 0.
        m_pSource->PlaySound(static_cast<int>(last), static_cast<int>(MAX_SOUND_OFFSET - last), false);
        m_pSource->PlaySound(0, static_cast<int>(position), false);
        m_nLastSoundPosi = position;
    }
}

bool UAnimationPlayer::PlayStep()
{
    ZUF_ASSERT(m_pSource && m_pSource->Connected());
    if (m_pSource == nullptr)
        return false;

    // Frames and sound must both have ended before the source is rewound; clearing m_bStarted
    // makes the block below begin a new round in this same tick.
    if (m_pSource->EndOfFrames() && m_pSource->EndOfSound())
    {
        m_pSource->Reset();
        mCurFrame = 0;
        m_bStarted = false;
        m_nLastSoundPosi = m_nCurSoundPosi = 0;
        m_bDraining = false;
        m_nDrainedBytes = 0;
    }

    if (!m_bStarted)
    {
        ZUF_ASSERT(mCurFrame==0);
        m_nLastSoundPosi = m_nCurSoundPosi = 0;
        m_bStarted = true;
        m_bDraining = false;
        m_nDrainedBytes = 0;
        m_nStartTime = NowUs();
        RestartSound();
        return LoadFrame(mCurFrame);
    }

    const uint32_t now = NowUs();
    // Unsigned subtraction gives the right span even when the 32-bit microsecond count has wrapped
    // between the two readings.
    const uint32_t elapsed = now - m_nStartTime;
    // A rate above 1000000 gives an interval of 0, which must not reach the division.
    const uint32_t interval = m_nFrameInterval == 0 ? 1 : m_nFrameInterval;
    if (elapsed < interval)
        return true;
    // Late ticks skip the frames that fell due meanwhile.
    mCurFrame += static_cast<int32_t>(elapsed / interval);
    // What is left over counts toward the next frame.
    const uint32_t kept = elapsed % interval;

    if (mCurFrame < m_nTotalFrames)
    {
        // Setting the start back by the remainder avoids drift. With an interval of 40000 and
        // 100000 elapsed, the counter moves on by two frames and 20000 is kept, so the next frame
        // is due in 20000.
        m_nStartTime = now - kept;
        FeedSound(ReadSoundPosition(), false);
        return LoadFrame(mCurFrame);
    }

    if (!m_pSource->EndOfSound())
    {
        // The last frame stays on show while the sound plays out.
        m_nStartTime = now - kept;
        m_bDraining = true;
        FeedSound(ReadSoundPosition(), true);
        return true;
    }

    const uint32_t position = ReadSoundPosition();
    if (m_bDraining)
    {
        // The ring still holds sound fed before the source ended: let one
        // whole ring play before starting over.
        const uint32_t last = m_nLastSoundPosi;
        // After a wrap the distance is taken round the ring: in a ring of 1000, from 900 to 100 is
        // 200. An unchanged position adds 0 here, whereas FeedSound treats it as a whole turn.
        m_nDrainedBytes += position > last ? position - last : (position + MAX_SOUND_OFFSET - last) % MAX_SOUND_OFFSET;
        if (m_nDrainedBytes < MAX_SOUND_OFFSET)
        {
            m_nLastSoundPosi = m_nCurSoundPosi = position;
            return true;
        }
    }
    // A new round begins without rewinding the source here; all sound positions return to 0 to
    // match the ring that RestartSound refills.
    m_bDraining = false;
    m_nDrainedBytes = 0;
    m_nLastSoundPosi = m_nCurSoundPosi = 0;
    mCurFrame = 0;
    m_nStartTime = now;
    RestartSound();
    return LoadFrame(0);
}

bool UAnimationPlayer::LoadFrame(int frameNo)
{
    ZUF_ASSERT(m_pSource->Connect());
    const int width = m_pSource->FrameWidth();
    const int height = m_pSource->FrameHeight();
    const int bitCount = m_pSource->BitCount();
    // The source's own sizes: a bitmap that cannot hold them is a failed
    // frame.
    const int64_t bytes = static_cast<int64_t>(width) * (bitCount + 7) * height / 8;
    std::unique_ptr<unsigned char[]> buffer;
    // A size that is not positive or exceeds INT32_MAX leaves the buffer null, as does a failed
    // allocation, and all of these end in the failure branch below. The parentheses zero the
    // pixels.
    if (width > 0 && height > 0 && bitCount > 0 && bytes > 0 && bytes <= INT32_MAX)
        buffer.reset(new (std::nothrow) unsigned char[static_cast<size_t>(bytes)]());
    ZUF_ASSERT(buffer);

    UDIB dib(height, width, bitCount, buffer.get());
    if (!buffer || !m_pSource->GetFrame(&dib, frameNo))
    {
        // Cleanup deletes the source, so nothing after this may use m_pSource. The receiver is
        // then sent 0 in place of an image address.
        Cleanup();
        SendSyncMessage(m_nReceiverId, m_nMessageId, 0, 0);
        return false;
    }
    MakeFrameImage(dib);
    // The image still belongs to the player and is deleted when the next one is made, so the
    // receiver must not hold on to the pointer past that.
    SendSyncMessage(m_nReceiverId, m_nMessageId, 0, static_cast<long long>(reinterpret_cast<intptr_t>(m_pFrame)));
    return true;
}

void UAnimationPlayer::MakeFrameImage(UDIB& dib)
{
    const bool masked = m_nReceiverId == Id_MaskedFrameReceiver;
    // One matching side is enough to skip the zoom: a 320 by 200 frame for a 320 by 240 target
    // keeps its size.
    if (dib.Height() == m_nTargetHeight || dib.Width() == m_nTargetWidth)
    {
        delete m_pFrame;
        m_pFrame = nullptr;
        if (masked)
            m_pFrame = UImageFillToolForVistelle().FillDib(&dib, 0);
        if (m_pFrame == nullptr)
            m_pFrame = new UImage(dib);
        ZUF_ASSERT(m_pFrame);
        return;
    }

    if (masked)
    {
        // The filled image is written back into the bitmap, so that the zoom below scales the
        // filled pixels.
        std::unique_ptr<UImage> filled(UImageFillToolForVistelle().FillDib(&dib, 0));
        if (filled)
            filled->ToDIB(&dib, dib.BitCount() / 8);
    }
    short zoomedWidth = 0;
    short zoomedHeight = 0;
    std::unique_ptr<UDIB> zoomed(USimpleZoomStrategy().Zoom(dib, static_cast<short>(m_nTargetWidth),
                                                            static_cast<short>(m_nTargetHeight), zoomedWidth,
                                                            zoomedHeight, true));
    // A bitmap the zoom refuses (a target without pixels, a bit count it
    // cannot scale) goes out at its own size.
    ZUF_ASSERT(zoomed);
    delete m_pFrame;
    m_pFrame = new UImage(zoomed ? *zoomed : dib);
    ZUF_ASSERT(m_pFrame);
}
