#include "UPoleToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UPoleToStr::Execute(long long value) const
{
    return meas_param_text::NewQualCaption(6, static_cast<int>(value));
}
