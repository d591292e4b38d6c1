#pragma once

#include "GaugeworkExport.h"

// What the host of the follicle-measurement settings may ask of the
// settings view: end it, saving or not.
class GAUGEWORK_EXPORT UKeenFLCParamSettingViewInter
{
public:
    virtual ~UKeenFLCParamSettingViewInter() = default;
    virtual void ExitDialog(bool b_save) = 0;

protected:
    UKeenFLCParamSettingViewInter() = default;
    UKeenFLCParamSettingViewInter(const UKeenFLCParamSettingViewInter&) = default;
    UKeenFLCParamSettingViewInter& operator=(const UKeenFLCParamSettingViewInter&) = default;
};
