#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObjectBDynamicRange : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    const char* FormatText(char* buffer) override;
};
