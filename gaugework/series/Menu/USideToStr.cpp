#include "USideToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* USideToStr::Execute(long long value) const
{
    return meas_param_text::NewQualCaption(1, static_cast<int>(value));
}
