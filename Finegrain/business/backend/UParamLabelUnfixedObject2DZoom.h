#pragma once

#include "UParamLabelUnfixedObject.h"

class UParamLabelUnfixedObject2DZoom : public UParamLabelUnfixedObject {
public:
    using UParamLabelUnfixedObject::UParamLabelUnfixedObject;

    bool Update() override;
    const char* FormatText(char* buffer) override;
};
