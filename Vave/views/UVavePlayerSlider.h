#pragma once

#include "USlider2.h"

#include <QString>

class QPainter;
class QRect;

// The frame slider of the contrast player's bar: the platform slider with a
// groove that also marks, in red, the gaps between the exam's files and the
// frame ranges the user excluded. Reads the open exam on every paint.
class UVavePlayerSlider : public USlider2
{
    Q_OBJECT
public:
    UVavePlayerSlider(QWidget* parent, float margin, float grooveLength, float barHeight, QString grooveColour,
                      QString secondColour);

    // The groove's span from frame `begin` - 1 to frame `end` + 1 of a
    // groove `grooveWidth` wide that starts at `margin` and holds
    // `divisor` frames; an empty rectangle when the divisor is not positive.
    static QRect RangeRect(float margin, float grooveWidth, float y, float barHeight, int begin, int end,
                           int divisor);

public slots:
    void paintSlider(QPainter* painter) override;
};
