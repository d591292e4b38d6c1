/*
 * Label for the contrast percentage; the base class's Update is kept unchanged.
 */
#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectFinegrainContrast : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    const char* FormatText(char* buffer) override;
};
