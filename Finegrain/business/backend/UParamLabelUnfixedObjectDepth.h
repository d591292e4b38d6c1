/*
 * Label for the depth; the base class's Update is kept unchanged.
 */
#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectDepth : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    const char* FormatText(char* buffer) override;
};
