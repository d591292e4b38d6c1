/*
 * Narrows the value to int and asks for its caption under qualifier 4.
 */
#include "UIMTAngleToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UIMTAngleToStr::Execute(long long value) const
{
    return meas_param_text::NewQualCaption(4, static_cast<int>(value));
}
