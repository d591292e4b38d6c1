#include "UWallToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UWallToStr::Execute(long long value) const
{
    return meas_param_text::NewQualCaption(3, static_cast<int>(value));
}
