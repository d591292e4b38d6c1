/*
 * Narrows the value to int and asks for its caption under qualifier 2.
 */
#include "ULocToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* ULocToStr::Execute(long long value) const
{
    return meas_param_text::NewQualCaption(2, static_cast<int>(value));
}
