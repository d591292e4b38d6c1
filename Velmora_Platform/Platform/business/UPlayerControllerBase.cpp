/*
 * Moves a frame number along on timer ticks and reports each step by signal. A tick runs
 * autoPlayToNextFrame, which advances, goes back to frame 0 or calls stop, while jumpToFrame
 * pauses and sets the frame directly. They share m_rewind, which decides whether a tick past the
 * last frame wraps or stops. Since stop ends in start(true), it leaves the controller paused and
 * ready to resume.
 */
#include "UPlayerControllerBase.h"

#include <QPixmap>
#include <QTimer>

UPlayerControllerBase::UPlayerControllerBase(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &UPlayerControllerBase::autoPlayToNextFrame);
}

UPlayerControllerBase::~UPlayerControllerBase()
{
    // Deleting the child timer here also takes it off the parent's list of children, so the
    // QObject destructor does not delete it again.
    delete m_timer;
}

bool UPlayerControllerBase::jumpToFrame(int frameNumber, int second)
{
    (void)second;
    if (frameNumber < 0 || frameNumber >= m_frameCount)
    {
        m_rewind = true;
        stop();
        return false;
    }
    m_rewind = false;
    setPaused(true);
    m_currentFrameNumber = frameNumber;
    emit frameChanged(frameNumber);
    // Playing on from the last frame starts the loop over.
    if (frameNumber == m_frameCount - 1)
        m_rewind = true;
    return true;
}

bool UPlayerControllerBase::getPixmap(int frameNumber, QPixmap& first, QPixmap& second)
{
    (void)frameNumber;
    (void)first;
    (void)second;
    return false;
}

bool UPlayerControllerBase::getPixmap(int frameNumber, int option, QPixmap& pixmap)
{
    (void)frameNumber;
    (void)option;
    (void)pixmap;
    return false;
}

bool UPlayerControllerBase::getPixmap(int frameNumber, QPixmap& pixmap, long long* extra)
{
    (void)frameNumber;
    (void)pixmap;
    (void)extra;
    return false;
}

bool UPlayerControllerBase::getPixmap(int frameNumber, QPixmap& pixmap)
{
    (void)frameNumber;
    (void)pixmap;
    return false;
}

int UPlayerControllerBase::frameCount() const
{
    return m_frameCount;
}

int UPlayerControllerBase::frameRate() const
{
    return m_frameRate;
}

int UPlayerControllerBase::frameStayTime() const
{
    if (m_frameRate == 0)
        return 1;
    // 1000 milliseconds times 100 percent: 25 frames a second give 40 ms at speed 100 and 80 ms at
    // speed 50. The fraction is cut off, so 30 frames a second give 33 ms.
    return static_cast<int>(100000.0 / m_frameRate / m_speed);
}

void UPlayerControllerBase::setPaused(bool paused)
{
    PlayerState target = paused ? PLAYER_PAUSED : PLAYER_PLAYING;
    if (m_state == PLAYER_STOPPED)
        target = PLAYER_STOPPED;
    if (target == m_state)
        return;
    m_state = target;
    emit stateChanged(target);
    if (target == PLAYER_PLAYING)
        m_timer->start(frameStayTime());
    else if (target == PLAYER_PAUSED)
        m_timer->stop();
}

void UPlayerControllerBase::setSpeed(int percentSpeed)
{
    if (percentSpeed <= 0)
        return;
    m_speed = percentSpeed;
    m_timer->setInterval(frameStayTime());
    emit speedChanged(m_speed);
}

void UPlayerControllerBase::start(bool initial)
{
    if (m_state != PLAYER_STOPPED)
        return;
    // Playing without a signal yet, so that pausing below is a change.
    m_state = PLAYER_PLAYING;
    if (initial)
    {
        setPaused(true);
        return;
    }
    m_timer->start(frameStayTime());
    emit stateChanged(PLAYER_PLAYING);
}

void UPlayerControllerBase::stop()
{
    if (m_state == PLAYER_PAUSED || m_state == PLAYER_PLAYING)
    {
        m_timer->stop();
        m_rewind = true;
        m_state = PLAYER_STOPPED;
        emit stateChanged(PLAYER_STOPPED);
    }
    // Listeners of a playing or paused controller thus get PLAYER_STOPPED and then PLAYER_PAUSED.
    start(true);
}

bool UPlayerControllerBase::autoPlayToNextFrame()
{
    // Widened: a subclass may leave the frame at any value.
    const long long next = static_cast<long long>(m_currentFrameNumber) + 1;
    if (next >= 0 && next < frameCount())
    {
        m_currentFrameNumber = static_cast<int>(next);
        emit frameChanged(m_currentFrameNumber);
        return true;
    }
    // With 3 frames and the flag clear, the tick after frame 2 stops and sets it; once resumed,
    // the next tick shows frame 0 and clears it, so that pass stops after frame 2 again.
    if (m_rewind)
    {
        m_rewind = false;
        m_currentFrameNumber = 0;
        emit frameChanged(0);
        return true;
    }
    stop();
    return false;
}
