#pragma once

#include <QString>

// The style sheets the parameter buttons and their parts share.
class UPushButtonStyles
{
public:
    // A value label (unit widget and stepper) in the given text colour.
    static QString ValueLabel(const QString& colour);
};
