#pragma once

#include "USlider2.h"

class UDicomPlayerController;

// The preview's position slider: the platform slider's track and played
// part, with the timeline's gaps painted red over them.
class UDicomPlayerSlider : public USlider2
{
    Q_OBJECT
public:
    UDicomPlayerSlider(UDicomPlayerController* controller, QWidget* parent, float handleSize, float length,
                       float trackHeight, QString trackColour, QString secondColour);

    void paintSlider(QPainter* painter) override;

private:
    UDicomPlayerController* m_pController;
};
