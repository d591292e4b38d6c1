/*
 * Makes switch buttons from the settings kept by UParamMultiButtonSpec, with show-param fixed to
 * true.
 */
#include "USwitchParamMultiButtonSpec.h"

#include "USwitchParamMultiButton.h"

USwitchParamMultiButtonSpec::USwitchParamMultiButtonSpec(int32_t funcId, const UParamToStr* paramToStr,
                                                         UCurProgressParam::ProgressType progressType,
                                                         int32_t clickFuncId, const UParamToStr* secondToStr,
                                                         bool showCaption)
    : UParamMultiButtonSpec(funcId, paramToStr, progressType, clickFuncId, secondToStr, showCaption, true)
{
}

USwitchParamMultiButtonSpec::~USwitchParamMultiButtonSpec() = default;

USwitchParamMultiButtonSpec* USwitchParamMultiButtonSpec::Clone() const
{
    // Copying as this type keeps the override below in force, so a clone reached through a base
    // pointer still makes switch buttons.
    return new USwitchParamMultiButtonSpec(*this);
}

UMultiButtonElem* USwitchParamMultiButtonSpec::CreateMultiButtonItem()
{
    // MakesButton is not asked, so unlike the base version this one does not return null.
    auto* button = new USwitchParamMultiButton(GetFuncId(), GetParamToStr(), GetClickFuncId(), GetSecondParamToStr(),
                                               GetProgressType(), IsShowCaption());
    button->SetCaption("");
    // Of the base spec's later settings only the display type is carried over.
    button->SetMultiButtonDisplayType(GetMultiButtonDisplayType());
    return button;
}
