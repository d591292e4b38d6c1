#pragma once

#include "UDcmPlayerCtrl.h"

class UDicomPlayerController;

// The preview's player bar: the platform bar over the multi-file
// controller, whose texts count real frames only and whose previous and
// next buttons step over the gaps.
class UDicomPlayerCtrl : public UDcmPlayerCtrl
{
    Q_OBJECT
public:
    UDicomPlayerCtrl(UDicomPlayerController* controller, QWidget* parent);

    // Makes the bar's connections to the controller once each; without
    // frames the bar only follows the slider.
    void ConnectController(bool withFrames);

public slots:
    // The pixmap handed on with sigShowFrame belongs to the receiver.
    void slotGetFrame(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void slotFrameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void slotOnLastFrameClicked();
    void slotOnNextFrameClicked();

protected:
    void InitSlider() override;
    int labelFrameCount() override;

private:
    UDicomPlayerController* m_pDicomController;
};
