/*
 * Extends the parameter button's click with a published request for a pop-up.
 */
#include "UPopParamMultiButton.h"

UPopParamMultiButton::UPopParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId,
                                           const UParamToStr* secondToStr,
                                           UCurProgressParam::ProgressType progressType, bool showCaption,
                                           bool showParam)
    : UParamMultiButton(funcId, paramToStr, clickFuncId, secondToStr, progressType, showCaption, showParam)
{
}

UPopParamMultiButton::~UPopParamMultiButton() = default;

void UPopParamMultiButton::OnClick()
{
    // The base click runs to its end before the request goes out, and the function id tells
    // receivers which pop-up is meant.
    UParamMultiButton::OnClick();
    PublishMessage(MSG_POPUP_REQUEST, 0, GetFuncId());
}
