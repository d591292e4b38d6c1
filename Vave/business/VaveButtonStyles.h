#pragma once

// The round 30 x 30 image buttons of the program's windows (page arrows,
// layout switches, settings): grey, lighter with focus and under the mouse,
// darker pressed, faded disabled. %1 is the image, %2 the image when
// disabled.

#include <QString>

// The image centred on the button, not repeated.
extern const QString VaveRoundImageButtonStyle;
// The image stretched over the button.
extern const QString VaveRoundBorderImageButtonStyle;
