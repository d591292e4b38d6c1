#pragma once

#include "UDcmPlayerCtrl.h"

#include <QRegion>

class UPlayerControllerBase;

// The cine bar under a contrast player view: the platform bar over the
// exam's frame player, whose frames carry their number among the real
// frames and whose loop may hold gap frames between its files. Every bar
// follows the frame position on its slider; only the bar of the panel on
// screen fetches and shows frames (ConnectController).
//
// The player is the exam's and shared by both panels' bars: unlike the
// platform bar, this bar does not take it over.
class UVavePlayerCtrl : public UDcmPlayerCtrl
{
    Q_OBJECT
public:
    UVavePlayerCtrl(UPlayerControllerBase* controller, QWidget* parent);

    // Wires the bar to the player again: the frame fetching and the play
    // button only when `showFrames`, the slider always; repeated calls never
    // duplicate a connection.
    void ConnectController(bool showFrames);

public slots:
    void slotGetFrame(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void slotFrameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void slotOnLastFrameClicked();
    void slotOnNextFrameClicked();

protected:
    void InitSlider() override;
    // The real frames of the exam: its files' frames, gap frames not counted.
    int labelFrameCount() override;

private:
    // What a new frame can change in the bar: the slider and the labels'
    // strip, in the bar's coordinates.
    QRegion ChangingPart() const;
};
