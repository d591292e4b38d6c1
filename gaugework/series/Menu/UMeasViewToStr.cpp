#include "UMeasViewToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UMeasViewToStr::Execute(long long value) const
{
    switch (value)
    {
    case 0:
    case 2:
        return meas_param_text::NewTranslatedText("2D");
    case 1:
        return meas_param_text::NewTranslatedText("M");
    case 3:
        return meas_param_text::NewTranslatedText("Zuvavir");
    case 6:
        return meas_param_text::NewTranslatedText("TVI");
    default:
        return meas_param_text::NewText("Unknow");
    }
}
