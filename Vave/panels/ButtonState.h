#pragma once

#include <QString>

// What an analysis panel remembers of one of its command buttons: whether it
// is in its activated (on) state and the stem of its image file names (for
// example "Button_Calculate_"). A button looked up without a record reads as
// not activated with no stem.
struct ButtonState
{
    bool bActivated = false;
    QString strStem;
};
