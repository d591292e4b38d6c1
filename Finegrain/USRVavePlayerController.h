#pragma once

#include "UPlayerControllerBase.h"

class QPixmap;
class USRCExamData;

// Plays the open exam's loop: the platform player gives the timer, states
// and speed; this class answers the exam's frame count and rate and, for
// every frame the player bar asks for, makes that frame current in the
// whole program and delivers two of its images. Which two depends on the
// display showing them (the frame mode): the ordinary display shows the
// tissue frame beside the fused one, the quality analysis the fused frame
// beside the super-resolution frame alone.
class USRVavePlayerController : public UPlayerControllerBase
{
    Q_OBJECT
public:
    // First image the tissue frame, second the fused frame.
    static constexpr int kModeImage = 1;
    // First image the fused frame, second the super-resolution frame.
    static constexpr int kModeQualityAnalysis = 2;

    explicit USRVavePlayerController(QObject* parent = nullptr);

    // The exam is the analysis manager's and outlives the controller; set
    // once, right after construction.
    void SetExamData(USRCExamData* exam);
    virtual int GetTotalFrames(USRCExamData* exam);

    int frameRate() const override;
    // Makes the frame current, then fills the pixmaps from the images the
    // frame mode names. A pixmap whose image is missing is left as it was;
    // the answer is the second image's conversion when there is one, else
    // the first's, false when neither came.
    bool getPixmap(int frameNumber, QPixmap& first, QPixmap& second) override;
    using UPlayerControllerBase::getPixmap;

    void SetFrameMode(int mode) { m_nFrameMode = mode; }
    int GetFrameMode() const { return m_nFrameMode; }

private:
    int m_nFrameMode = kModeImage;
    USRCExamData* m_pExam = nullptr;
};
