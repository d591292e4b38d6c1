#include "USectionToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* USectionToStr::Execute(long long value) const
{
    if (value < 1 || value > 12)
        return meas_param_text::NewText("");
    return meas_param_text::NewText(std::to_string(value) + ":00 ");
}
