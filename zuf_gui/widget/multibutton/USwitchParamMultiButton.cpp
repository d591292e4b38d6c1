/*
 * Sets up a parameter button with show-param fixed to true.
 */
#include "USwitchParamMultiButton.h"

USwitchParamMultiButton::USwitchParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId,
                                                 const UParamToStr* secondToStr,
                                                 UCurProgressParam::ProgressType progressType, bool showCaption)
    : UParamMultiButton(funcId, paramToStr, clickFuncId, secondToStr, progressType, showCaption, true)
{
    // Set after the base constructor has run, so a caption given there does not remain.
    SetCaption("");
}

USwitchParamMultiButton::~USwitchParamMultiButton() = default;
