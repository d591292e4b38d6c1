#pragma once

#include "UCoreParamTransform.h"

// The B image's conversion parameters from the loaded parameter pack.
class UBCoreParamTransform : public UCoreParamTransform {
public:
    void Fill(const UBackEndImgParam* image, UCoordiConvertCoreParam* param) override;
};
