/*
 * Declares a label that overrides just the text formatting of its base.
 */
#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectBGain : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    const char* FormatText(char* buffer) override;
};
