#pragma once

#include "ZufGuiExport.h"

// Supplies the captions of the track-ball's two side keys while a capture
// holds the mouse; the host application implements it.
class ZUF_GUI_EXPORT UTrackBallSideCaptionGenerator
{
public:
    virtual ~UTrackBallSideCaptionGenerator();
    virtual UTrackBallSideCaptionGenerator* Clone() = 0;
    virtual const char* GetLeftCaption() = 0;
    virtual const char* GetRightCaption() = 0;

protected:
    UTrackBallSideCaptionGenerator() = default;
    UTrackBallSideCaptionGenerator(const UTrackBallSideCaptionGenerator&) = default;
    UTrackBallSideCaptionGenerator& operator=(const UTrackBallSideCaptionGenerator&) = default;
};
