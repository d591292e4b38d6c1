/*
 * Turns a stored description of a touch-panel button into the matching widget. Create checks for a
 * missing function first, then for the substitute flag, and only then chooses the class by touch
 * type, leaving unlisted types to the base class. Optional text parameters refine the button
 * before its InitParam runs. Deform changes the rectangle and sometimes the touch type, and so
 * what a later Create builds.
 */
#include "UTouchPadIndicatorButtonInfo.h"

#include "UCmdTouchpadBottomButton.h"
#include "UCurProgressParam.h"
#include "UFractionTouchPadBottomButton.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "UGeneralImgIndicatorTouchPadBottomPopButton.h"
#include "UTouchImgAdjustButton.h"
#include "UTouchpadEditSubstituteButton.h"

#include <cstdlib>

UTouchPadIndicatorButtonInfo::UTouchPadIndicatorButtonInfo(int funcId, ETouchType type, UParamToStr* formatter,
                                                           int firstExtra, int secondExtra, int x, int y, int width,
                                                           int height)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, -1, -1)
{
}

UTouchPadIndicatorButtonInfo::~UTouchPadIndicatorButtonInfo() = default;

UWidgetInfo* UTouchPadIndicatorButtonInfo::Clone() const
{
    // The copy holds the same sub formatter pointer, so the formatter must outlive both infos.
    return new UTouchPadIndicatorButtonInfo(*this);
}

// A sub function id of -10 stands for none, which IsSubButtonInfoExist tests. The formatter is not
// deleted here, neither on replacement nor in the destructor.
void UTouchPadIndicatorButtonInfo::SetSubButtonInfo(int subFuncId, UParamToStr* subFormatter)
{
    SetSubFuncId(subFuncId);
    m_pSubParamToStr = subFormatter;
}

UWidget* UTouchPadIndicatorButtonInfo::Create(UGraphObject* parent)
{
    // Tested before the substitute flag, so a substitute without a function gives null as well.
    // Callers must expect null.
    if (GetFuncid() == -10)
        return nullptr;
    // The substitute gets only the caption, the id and the rectangle; function id, formatter and
    // parameters are not passed on. It is returned hidden and barred from being visible.
    if (m_bIsSubstitute)
    {
        auto* button = new UTouchpadEditSubstituteButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetCaption(GetText().c_str());
        button->SetButtonId(GetId().c_str());
        if (GetNeedChangeZOrder())
            button->PushToBottom();
        button->SetCanBeVisible(false);
        button->Hide();
        return button;
    }
    // Presence and value are kept apart so that a missing parameter can leave a button's own
    // default alone. Only the exact text "yes" counts as true; "Yes" or "1" reads as false.
    const bool hasShowStr = HasParam("IsShowStr");
    const bool showStr = GetParam("IsShowStr") == "yes";
    const bool hasThreshold = HasParam("IsThreshhold");
    const bool threshold = GetParam("IsThreshhold") == "yes";
    // In each button branch InitParam is the last call, after the ids, formatters and options are
    // set. Keep that order when adding an option or a branch.
    switch (GetETouchType())
    {
    case TouchCmdBottomButton:
    {
        auto* button = new UCmdTouchpadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetFuncId(GetFuncid());
        button->SetParamToStr(GetParamToStr());
        button->InitParam();
        return button;
    }
    case TouchImgAdjustButton:
    case TouchImgAdjustButtonPartner:
    {
        auto* button = new UTouchImgAdjustButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetFuncId(GetFuncid());
        button->SetParamToStr(GetParamToStr());
        if (HasParam("UiStyle"))
            button->SetAppUiStyle(GetParam("UiStyle"));
        if (HasParam("IndicatorStr"))
            button->SetIndicatorCaption(GetParam("IndicatorStr"));
        button->InitParam();
        return button;
    }
    case TouchFractionBottomButton:
    {
        auto* button = new UFractionTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight(), true);
        button->SetFuncId(GetFuncid());
        button->SetParamToStr(GetParamToStr());
        // Set without asking whether the parameter exists, so a missing "IsShowStr" turns the
        // string off here. The threshold state is touched only when it is given.
        button->SetNeedShowString(showStr);
        if (hasThreshold)
            button->SetThreshholdState(threshold);
        button->InitParam();
        return button;
    }
    case TouchGeneralImgIndicator:
    case TouchGeneralImgIndicator63:
    {
        auto* button = new UGeneralImgIndicatorTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetFuncId(GetFuncid());
        button->SetParamToStr(GetParamToStr());
        button->SetSubFuncId(GetSubFuncId());
        button->SetSubParamToStr(m_pSubParamToStr);
        // The info's own style goes in first and a "ProgressStyle" parameter then replaces it:
        // with a stored 1 and the text "3" the button ends with 3. Text that is not a number
        // becomes 0 through atoi.
        button->SetProgressBarUiStyle(m_nProgressBarUiStyle);
        if (HasParam("ProgressStyle"))
            button->SetProgressBarUiStyle(std::atoi(GetParam("ProgressStyle").c_str()));
        button->SetNeedShowString(showStr);
        if (hasThreshold)
            button->SetThreshholdState(threshold);
        // The progress parameter can be null, so it is checked before use; the option is then
        // skipped.
        if (HasParam("IsShowContent") && button->GetCurrentProgressParam() != nullptr)
            button->GetCurrentProgressParam()->SetContentHide(GetParam("IsShowContent") == "yes");
        button->InitParam();
        return button;
    }
    case TouchGeneralImgIndicatorPop:
    {
        auto* button =
            new UGeneralImgIndicatorTouchPadBottomPopButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetFuncId(GetFuncid());
        button->SetParamToStr(GetParamToStr());
        button->SetSubFuncId(GetSubFuncId());
        button->SetSubParamToStr(m_pSubParamToStr);
        // Unlike the two branches above, a missing "IsShowStr" leaves this button's own default in
        // force.
        if (hasShowStr)
            button->SetNeedShowString(showStr);
        if (hasThreshold)
            button->SetThreshholdState(threshold);
        if (HasParam("IsShowContent") && button->GetCurrentProgressParam() != nullptr)
            button->GetCurrentProgressParam()->SetContentHide(GetParam("IsShowContent") == "yes");
        if (HasParam("IsShowCaption"))
            button->SetNeedShowProgressTouchPadUnitCaption(GetParam("IsShowCaption") == "yes");
        button->InitParam();
        return button;
    }
    default:
        return UTouchPadPresetWidgetInfo::Create(parent);
    }
}

// A null spec, or one of a type not listed below, changes nothing.
bool UTouchPadIndicatorButtonInfo::Deform(const UTouchpadAbsSpec* other)
{
    if (other == nullptr)
        return false;
    const int otherType = other->GetETouchType();
    // Read before SetETouchType replaces it, as the new type depends on the old one.
    const int ownType = GetETouchType();
    if (otherType == TouchImgAdjustButton || otherType == TouchImgAdjustButtonPartner)
    {
        SetPosition(other->GetX(), other->GetY(), other->GetWidth(), other->GetHeight());
        // An own type of TouchGeneralImgIndicator becomes TouchImgAdjustButtonPartner, and a
        // partner stays one. Other own types, such as TouchFractionBottomButton, become
        // TouchImgAdjustButton.
        const bool partner = ownType == TouchImgAdjustButtonPartner || ownType == TouchGeneralImgIndicator;
        SetETouchType(partner ? TouchImgAdjustButtonPartner : TouchImgAdjustButton);
    }
    else if (otherType == TouchGeneralImgIndicator || otherType == TouchGeneralImgIndicatorPartner)
    {
        SetPosition(other->GetX(), other->GetY(), other->GetWidth(), other->GetHeight());
        const bool partner = ownType == TouchImgAdjustButtonPartner || ownType == TouchGeneralImgIndicatorPartner;
        SetETouchType(partner ? TouchGeneralImgIndicator : TouchGeneralImgIndicatorPartner);
    }
    else if (otherType == TouchFractionBottomButton)
    {
        // Only the rectangle is taken over; the own touch type stays, so Create still builds the
        // same class.
        SetPosition(other->GetX(), other->GetY(), other->GetWidth(), other->GetHeight());
    }
    // The callers read the new kind from the info, not from the answer.
    return false;
}
