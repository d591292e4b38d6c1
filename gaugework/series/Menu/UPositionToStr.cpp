#include "UPositionToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UPositionToStr::Execute(long long value) const
{
    const int n_position = static_cast<int>(static_cast<uint16_t>(value));
    char* p_text = meas_param_text::NewQualCaption(12, n_position);
    return p_text != nullptr ? p_text : meas_param_text::NewText("");
}
