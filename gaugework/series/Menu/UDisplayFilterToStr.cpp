/*
 * Maps the codes 0, 1 and 2 to fixed texts; any other code yields an empty text rather than null.
 */
#include "UDisplayFilterToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UDisplayFilterToStr::Execute(long long value) const
{
    switch (value)
    {
    case 0:
        return meas_param_text::NewText("Max 5");
    case 1:
        return meas_param_text::NewText("Max 10");
    case 2:
        return meas_param_text::NewText("All");
    default:
        return meas_param_text::NewText("");
    }
}
