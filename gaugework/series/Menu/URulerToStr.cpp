#include "URulerToStr.h"

#include "UMeasParamTextTools.h"
#include "URulerLib.h"

#include <cstdint>
#include <string>

char* URulerToStr::Execute(long long value) const
{
    const URulerProperty* p_property =
        (value < INT32_MIN || value > INT32_MAX) ? nullptr : URulerLib::GetRulerProperty(static_cast<int>(value));
    const char* sz_caption =
        p_property != nullptr && p_property->GetCaption() != nullptr ? p_property->GetCaption() : "";
    return meas_param_text::NewTranslatedText(sz_caption);
}
