#pragma once

#include "HaldenExport.h"
#include "UFuncDesc.h"

#include <cstdint>
#include <string>

// The description of a measurement function on the touch panel: the
// function's description with a second integer and a flag the measurement
// package gives it.
class HALDEN_EXPORT UMeasFuncDesc : public UFuncDesc
{
public:
    UMeasFuncDesc(int funcId, int measParam, std::string caption, UParamToStr* formatter, bool measFlag);
    UMeasFuncDesc(const UMeasFuncDesc& other);
    UMeasFuncDesc& operator=(const UMeasFuncDesc& other);
    ~UMeasFuncDesc() override;

    int32_t m_nMeasParam;
    bool m_bMeasFlag;
};
