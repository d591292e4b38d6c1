#include "UPwScopeToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UPwScopeToStr::Execute(long long value) const
{
    static const meas_param_text::ValueText s_rows[] = {{0, "Above"}, {1, "Below"}, {2, "All"}};
    return meas_param_text::NewTableText(s_rows, value, true);
}
