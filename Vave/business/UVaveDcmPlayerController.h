#pragma once

#include "UPlayerControllerBase.h"

#include <cstdint>
#include <memory>

class UVaveExamDataMng;
class UVaveRgbFrameReader;

// Plays the open exam's contrast loop from its converted RGB frames and
// never shows a frame outside the loop: the gaps between the exam's files
// and the frame segments the user excluded are skipped by playback and
// jumps. While it plays, regions may not be drawn (sigCanDrawRoi). Main
// thread only; its frame reader is its own.
class UVaveDcmPlayerController : public UPlayerControllerBase
{
    Q_OBJECT
public:
    explicit UVaveDcmPlayerController(QObject* parent = nullptr);
    ~UVaveDcmPlayerController() override;

    // Binds the exam (not owned): its frame count and rate; the reader is
    // made anew on demand.
    void SetExamData(UVaveExamDataMng* exam);

    // Shows a visible frame near `frameNumber` paused: direction 1 the next
    // visible one, -1 the previous one, 0 the nearer (forward on a tie).
    // Out of range: the frame before it, and the player stops.
    bool jumpToFrame(int frameNumber, int direction = 0) override;
    // The frame's pixels (no copy until the pixmap's conversion); false for
    // a frame without data. `time` receives the frame's time value.
    bool getPixmap(int frameNumber, QPixmap& pixmap, long long* time) override;
    using UPlayerControllerBase::getPixmap;
    int frameCount() const override;
    int frameRate() const override;

    // The frame minus the gap frames before it.
    int ShownIndex(int frame) const;
    // The first visible frame from `frame` on, or the last one before an
    // exclusion that reaches the end; -1 when there is none.
    int SkipForward(int frame) const;
    // The last visible frame up to `frame`; -1 when there is none.
    int SkipBackward(int frame) const;
    bool IsRestarting() const { return m_rewind; }

public slots:
    void setPaused(bool paused) override;
    void start(bool initial) override;
    void stop() override;
    bool autoPlayToNextFrame() override;

signals:
    void frameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void sigCanDrawRoi(bool canDraw);

private:
    void MakeReader();
    bool IsFrame(int frame) const { return frame >= 0 && frame < m_frameCount; }
    void Show(int frame, bool autoPlay);

    UVaveExamDataMng* m_pExam = nullptr;
    std::unique_ptr<UVaveRgbFrameReader> m_pReader;
};
