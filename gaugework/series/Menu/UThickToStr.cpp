#include "UThickToStr.h"

#include "UMeasParamTextTools.h"
#include "UStrConvertor.h"

#include <cstdint>
#include <string>

char* UThickToStr::Execute(long long value) const
{
    const auto* p_value = reinterpret_cast<const float*>(static_cast<intptr_t>(value));
    if (p_value == nullptr)
        return nullptr;
    const float f_x = *p_value;
    std::string str_text;
    if (f_x >= -0.000001f && f_x <= 0.000001f)
        str_text = "0.0";
    else if (f_x >= 0.499999f && f_x <= 0.500001f)
        str_text = "0.5";
    else if (f_x >= -0.500001f && f_x <= -0.499999f)
        str_text = "-0.5";
    else
        str_text = UStrConvertor::fToChar2(f_x, 2);
    return meas_param_text::NewText(str_text + " mm");
}
