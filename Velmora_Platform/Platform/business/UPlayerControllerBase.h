#pragma once

#include "VelmoraPlatformExport.h"

#include <QObject>

class QPixmap;
class QTimer;

// Plays a cine loop: keeps the frame count, the frame rate, the shown frame
// and a speed in percent, steps to the next frame on each tick of a Qt timer
// whose interval is the time one frame stays on screen, and reports frame,
// speed and state changes through signals. Where the pictures come from is
// the subclasses' business: they give the frame count, the frame rate and one
// of the getPixmap forms, which the views call when frameChanged arrives.
//
// Lives on one Qt thread; the timer ticks there. Every state change goes
// through the virtual operations, so a subclass that overrides one sees
// every path that reaches it.
class VELMORA_PLATFORM_EXPORT UPlayerControllerBase : public QObject
{
    Q_OBJECT
public:
    enum PlayerState
    {
        PLAYER_STOPPED = 0,
        PLAYER_PAUSED = 1,
        PLAYER_PLAYING = 2
    };
    Q_ENUM(PlayerState)

    explicit UPlayerControllerBase(QObject* parent = nullptr);
    ~UPlayerControllerBase() override;

    // Shows frame `frameNumber` paused. Out of range: false, and the loop
    // stops (ending paused) with the next pass starting over at frame 0. The
    // second argument is for subclasses.
    virtual bool jumpToFrame(int frameNumber, int second = 0);

    // The picture of a frame; false in the base.
    virtual bool getPixmap(int frameNumber, QPixmap& first, QPixmap& second);
    virtual bool getPixmap(int frameNumber, int option, QPixmap& pixmap);
    virtual bool getPixmap(int frameNumber, QPixmap& pixmap, long long* extra);
    virtual bool getPixmap(int frameNumber, QPixmap& pixmap);

    virtual int frameCount() const;
    virtual int frameRate() const;
    // Milliseconds one frame stays on screen at the current speed; 1 without
    // a frame rate.
    virtual int frameStayTime() const;

    int currentFrameNumber() const { return m_currentFrameNumber; }
    int speed() const { return m_speed; }
    PlayerState state() { return m_state; }

public slots:
    // Pauses or resumes; a stopped controller stays stopped.
    virtual void setPaused(bool paused);
    // A percentage of real time (100). Zero or less keeps the speed: the
    // frame time would be undefined.
    virtual void setSpeed(int percentSpeed);
    // Starts a stopped controller, playing or (initial) paused.
    virtual void start(bool initial);
    // Stops and rewinds the next pass to frame 0; the controller then ends
    // paused on the frame it showed.
    virtual void stop();

signals:
    void frameChanged(int frameNumber);
    void speedChanged(int percentSpeed);
    void stateChanged(UPlayerControllerBase::PlayerState state);

protected slots:
    // One tick: the next frame, frame 0 after the last when rewinding, or a
    // stop at the end. False when it stopped.
    virtual bool autoPlayToNextFrame();

protected:
    int m_frameCount = 0;
    int m_frameRate = 0;
    int m_currentFrameNumber = 0;
    int m_speed = 100;
    QTimer* m_timer = nullptr;
    PlayerState m_state = PLAYER_STOPPED;
    // The next automatic step after the last frame goes back to frame 0
    // instead of stopping.
    bool m_rewind = false;
};
