#include "UAutoRimMethodToStr.h"

#include "UMeasParamTextTools.h"
#include "UException.h"

#include <cstdint>
#include <string>

char* UAutoRimMethodToStr::Execute(long long value) const
{
    static const meas_param_text::ValueText s_rows[] = {{1, "Trace"}, {2, "Ellipse"}};
    char* p_text = meas_param_text::NewTableText(s_rows, value, true);
    if (p_text == nullptr)
        ZUF_ASSERT(false);
    return p_text;
}
