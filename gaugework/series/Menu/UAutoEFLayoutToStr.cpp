#include "UAutoEFLayoutToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UAutoEFLayoutToStr::Execute(long long value) const
{
    static const meas_param_text::ValueText s_rows[] = {{1, "Single#01"}, {2, "Dual#01"}};
    return meas_param_text::NewTableText(s_rows, value, false);
}
