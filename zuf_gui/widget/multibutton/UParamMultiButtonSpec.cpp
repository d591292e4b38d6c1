/*
 * Keeps the settings of a parameter button and builds a new UParamMultiButton from them on
 * request. The constructor only stores values. Progress hiding, display type and rotation are put
 * on the button after it is built, so changing the spec later does not alter buttons already made.
 */
#include "UParamMultiButtonSpec.h"

#include "UParamMultiButton.h"

UParamMultiButtonSpec::UParamMultiButtonSpec(int32_t funcId, const UParamToStr* paramToStr,
                                             UCurProgressParam::ProgressType progressType, int32_t clickFuncId,
                                             const UParamToStr* secondToStr, bool showCaption, bool showParam)
    : UMultiButtonSpec(funcId),
      mClickFuncId(clickFuncId),
      m_pSecondParamToStr(secondToStr),
      m_pParamToStr(paramToStr),
      mProgressType(progressType),
      mShowCaption(showCaption),
      mShowParam(showParam)
{
}

UParamMultiButtonSpec::~UParamMultiButtonSpec() = default;

UParamMultiButtonSpec* UParamMultiButtonSpec::Clone() const
{
    return new UParamMultiButtonSpec(*this);
}

bool UParamMultiButtonSpec::MakesButton() const
{
    return !mIsSubstitute && GetFuncId() != UMultiButtonElem::FUNCID_UNDEF;
}

UMultiButtonElem* UParamMultiButtonSpec::CreateMultiButtonItem()
{
    if (!MakesButton())
        return nullptr;
    auto* button =
        new UParamMultiButton(GetFuncId(), m_pParamToStr, mClickFuncId, m_pSecondParamToStr, mProgressType, mShowCaption,
                              true);
    // mHideProgress starts as true, so the button is told to hide its progress content unless
    // SetHideProgress(false) was called before this point.
    button->GetCurProgressParam()->SetContentHide(mHideProgress);
    button->SetMultiButtonDisplayType(GetMultiButtonDisplayType());
    button->SetRotate(mRotate);
    return button;
}
