/*
 * Label for the opacity percentage; the base class's Update is kept unchanged.
 */
#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectFinegrainOpacity : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    const char* FormatText(char* buffer) override;
};
