#include "USeekScreenToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* USeekScreenToStr::Execute(long long value) const
{
    (void)value;
    return meas_param_text::NewText("");
}
