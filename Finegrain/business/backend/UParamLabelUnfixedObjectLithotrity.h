/*
 * Label for the lithotrity depth, with its own on/off condition in Update.
 */
#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectLithotrity : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    bool Update() override;
    const char* FormatText(char* buffer) override;
};
