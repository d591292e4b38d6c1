/*
 * Plays an exam's frame sequence: it keeps a position, a play state and a timer, and turns every
 * move into a visible frame number, announced by signal. Playback and jumps send the wanted frame
 * through SkipForward and SkipBackward, which step over gaps and excluded ranges, and then usually
 * through Show, which stores the position and emits it. Pixels travel separately: getPixmap
 * fetches them from a reader made on first need. m_rewind links the paths: stop and a jump to the
 * last frame set it, and the next playback step consumes it. SetExamData has to run first, since
 * the frame range is cached there.
 */
#include "UVaveDcmPlayerController.h"

#include "UVaveExamDataMng.h"
#include "UVaveRgbFrameReader.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

UVaveDcmPlayerController::UVaveDcmPlayerController(QObject* parent) : UPlayerControllerBase(parent) {}

// Defaulted here, where the reader's header is included, because unique_ptr needs the complete
// type to delete it.
UVaveDcmPlayerController::~UVaveDcmPlayerController() = default;

void UVaveDcmPlayerController::SetExamData(UVaveExamDataMng* exam)
{
    m_pExam = exam;
    // A reader belongs to the exam that created it, so it is dropped here and MakeReader builds
    // one from the new exam. The two counts below read m_pExam, so they must follow its
    // assignment; a null exam gives 0 for both.
    m_pReader.reset();
    m_frameCount = frameCount();
    m_frameRate = frameRate();
}

int UVaveDcmPlayerController::frameCount() const
{
    return m_pExam != nullptr ? m_pExam->GetFrameCount() : 0;
}

int UVaveDcmPlayerController::frameRate() const
{
    return m_pExam != nullptr ? m_pExam->GetFrameRate() : 0;
}

void UVaveDcmPlayerController::MakeReader()
{
    if (!m_pReader && m_pExam != nullptr)
        m_pReader.reset(m_pExam->CreateRgbFrameReader());
}

// Relies on the timeline being in ascending order. With segments 0-9, gap 10-14 and 15-29, frame
// 20 has 5 gap frames before it and gives 15. A gap counts only once its last frame is reached, so
// frame 12 stays 12.
int UVaveDcmPlayerController::ShownIndex(int frame) const
{
    if (m_pExam == nullptr)
        return frame;
    int gaps = 0;
    for (const UVaveFrameSegment& segment : m_pExam->GetTimeline())
    {
        if (segment.m_nLastFrame > frame)
            break;
        if (segment.m_bGap)
            gaps += segment.m_nLastFrame - segment.m_nFirstFrame + 1;
    }
    return frame - gaps;
}

int UVaveDcmPlayerController::SkipForward(int frame) const
{
    if (m_pExam == nullptr)
        return IsFrame(frame) ? frame : -1;
    // Every move goes forward, so the walk ends.
    for (bool moved = true; moved;)
    {
        moved = false;
        for (const UVaveFrameSegment& segment : m_pExam->GetTimeline())
        {
            if (segment.m_bGap && frame >= segment.m_nFirstFrame && frame <= segment.m_nLastFrame)
            {
                frame = segment.m_nLastFrame + 1;
                moved = true;
            }
        }
        for (const UVaveExclusiveFrames& excluded : m_pExam->GetExclusiveFrames())
        {
            if (frame < excluded.BeginIndex || frame > excluded.EndIndex)
                continue;
            // Nothing visible follows, so the result can lie before the requested frame. With 100
            // frames and 90-99 excluded, asking for 95 gives 89; callers must not assume the
            // result is ahead.
            if (excluded.EndIndex + 1 >= m_frameCount)
                return SkipBackward(excluded.BeginIndex - 1);
            frame = excluded.EndIndex + 1;
            moved = true;
        }
    }
    // A loop without a visible frame ahead gives none, never a frame past
    // the end.
    return IsFrame(frame) ? frame : -1;
}

int UVaveDcmPlayerController::SkipBackward(int frame) const
{
    if (m_pExam == nullptr)
        return IsFrame(frame) ? frame : -1;
    const std::vector<UVaveFrameSegment>& timeline = m_pExam->GetTimeline();
    // Every move goes backward, so the walk ends.
    for (bool moved = true; moved && frame >= 0;)
    {
        moved = false;
        for (const UVaveExclusiveFrames& excluded : m_pExam->GetExclusiveFrames())
        {
            if (frame >= excluded.BeginIndex && frame <= excluded.EndIndex)
            {
                frame = excluded.BeginIndex - 1;
                moved = true;
            }
        }
        // Stops at the second segment because a gap is left through its predecessor, timeline[i -
        // 2].
        for (size_t i = timeline.size(); i > 1; --i)
        {
            const UVaveFrameSegment& segment = timeline[i - 1];
            if (segment.m_bGap && frame >= segment.m_nFirstFrame && frame <= segment.m_nLastFrame)
            {
                frame = timeline[i - 2].m_nLastFrame;
                moved = true;
            }
        }
    }
    return IsFrame(frame) ? frame : -1;
}

void UVaveDcmPlayerController::Show(int frame, bool autoPlay)
{
    // Stored before the signal, so a directly connected slot already sees the new position.
    m_currentFrameNumber = frame;
    emit frameChanged(frame, ShownIndex(frame), autoPlay);
}

bool UVaveDcmPlayerController::getPixmap(int frameNumber, QPixmap& pixmap, long long* time)
{
    MakeReader();
    if (!m_pReader)
        return false;
    const unsigned char* data = nullptr;
    int64_t stamp = 0;
    const int64_t size = m_pReader->ReadFrame(frameNumber, &data, &stamp);
    // Written before the size checks, so the caller gets the reader's stamp even when no pixmap
    // results.
    if (time != nullptr)
        *time = stamp;
    const int width = m_pExam->GetFrameWidth();
    const int height = m_pExam->GetFrameHeight();
    // A frame shorter than its geometry is not drawn (the image would read
    // past its data).
    if (size <= 0 || data == nullptr || size < int64_t(width) * height * 3)
        return false;
    // The image only wraps the reader's buffer. The row length is given because QImage otherwise
    // assumes rows padded to 4 bytes: a width of 5 has 15 bytes here, not 16.
    const QImage image(data, width, height, width * 3, QImage::Format_RGB888);
    if (image.isNull())
        return false;
    return pixmap.convertFromImage(image);
}

void UVaveDcmPlayerController::setPaused(bool paused)
{
    const PlayerState old = m_state;
    // A stopped player ignores this call; only start leaves PLAYER_STOPPED.
    const PlayerState now = old == PLAYER_STOPPED ? PLAYER_STOPPED : (paused ? PLAYER_PAUSED : PLAYER_PLAYING);
    if (now == old)
        return;
    m_state = now;
    emit stateChanged(now);
    if (now == PLAYER_PLAYING)
    {
        MakeReader();
        m_timer->start(frameStayTime());
        emit sigCanDrawRoi(false);
    }
    else if (now == PLAYER_PAUSED)
    {
        m_timer->stop();
        emit sigCanDrawRoi(true);
    }
}

void UVaveDcmPlayerController::start(bool initial)
{
    if (m_state != PLAYER_STOPPED)
        return;
    // Set even for a paused start, since setPaused would otherwise see PLAYER_STOPPED and do
    // nothing. In that case only the paused state is announced.
    m_state = PLAYER_PLAYING;
    if (initial)
    {
        setPaused(true);
        return;
    }
    MakeReader();
    m_timer->start(frameStayTime());
    emit sigCanDrawRoi(false);
    emit stateChanged(PLAYER_PLAYING);
}

void UVaveDcmPlayerController::stop()
{
    if (m_state == PLAYER_PAUSED || m_state == PLAYER_PLAYING)
    {
        m_timer->stop();
        emit sigCanDrawRoi(true);
        m_rewind = true;
        m_state = PLAYER_STOPPED;
        emit stateChanged(PLAYER_STOPPED);
    }
    // The player does not remain stopped: listeners see PLAYER_STOPPED, then PLAYER_PAUSED, from
    // which setPaused(false) can resume.
    start(true);
}

bool UVaveDcmPlayerController::autoPlayToNextFrame()
{
    // This step only settles the position and emits no frame; the next call advances from it. The
    // position returns to 0 only if nothing visible lies ahead.
    if (m_rewind)
    {
        const int ahead = m_currentFrameNumber < m_frameCount - 1 ? SkipForward(m_currentFrameNumber + 1) : -1;
        if (ahead < 0 || ahead == m_currentFrameNumber)
            m_currentFrameNumber = 0;
        m_rewind = false;
        return true;
    }
    const int next = m_currentFrameNumber + 1;
    if (IsFrame(next))
    {
        const int frame = SkipForward(next);
        // An exclusion up to the end makes SkipForward return the current frame: at 89 with 90-99
        // excluded, next is 90 and the result 89. That counts as the end.
        if (frame >= 0 && frame != m_currentFrameNumber)
        {
            Show(frame, true);
            return true;
        }
    }
    stop();
    return false;
}

bool UVaveDcmPlayerController::jumpToFrame(int frameNumber, int direction)
{
    const int visibleAhead = SkipForward(frameNumber);
    if (!IsFrame(frameNumber))
    {
        Show(frameNumber < 0 ? 0 : std::clamp(frameNumber - 1, 0, std::max(m_frameCount - 1, 0)), false);
        stop();
        return false;
    }
    setPaused(true);
    m_rewind = false;
    int frame = -1;
    if (direction == 1)
    {
        frame = SkipForward(frameNumber);
    }
    else if (direction == -1)
    {
        frame = SkipBackward(frameNumber);
    }
    else if (direction == 0)
    {
        // With 10-14 hidden, frame 11 is 2 from 9 and 4 from 15, so 9 wins; frame 12 is 3 from
        // both and goes to 15. A visible frame yields itself from both searches.
        const int forward = SkipForward(frameNumber);
        const int backward = SkipBackward(frameNumber);
        if (forward < 0)
            frame = backward;
        else if (backward < 0)
            frame = forward;
        else
            frame = frameNumber - backward < forward - frameNumber ? backward : forward;
    }
    else
    {
        return false;
    }
    // No visible frame that way: the player stays where it is, stopped.
    if (frame < 0)
    {
        stop();
        return false;
    }
    Show(frame, false);
    if (frame == m_frameCount - 1 || (visibleAhead >= 0 && frame == visibleAhead + 1))
        m_rewind = true;
    return true;
}
