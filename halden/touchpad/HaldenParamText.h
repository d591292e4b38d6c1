#pragma once

#include "UParamTouchPadButton.h"

// The parameter text of a button dropped: the parameter button keeps no
// text when it formats without a formatter, so the formatter is set aside
// for the one call and put back.
namespace haldenparam
{
inline void ClearParamStr(UParamTouchPadButton& button)
{
    UParamToStr* formatter = button.GetParamToStr();
    button.SetParamToStr(nullptr);
    button.SetParamStr(0);
    button.SetParamToStr(formatter);
}
} // namespace haldenparam
