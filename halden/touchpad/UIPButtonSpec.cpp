/*
 * Turns a quick-switch spec into one of two button widgets according to its touch type, and fills
 * in function id, caption and optional parameters before returning it. Other touch types are left
 * to the base class.
 */
#include "UIPButtonSpec.h"

#include "UTouchPadIPButton.h"
#include "UTouchPadShaodwIPButton.h"

// A null name is stored as empty text, since a std::string must not be built from null.
UIPButtonSpec::UIPButtonSpec(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra,
                             int x, int y, int width, int height, const char* name)
    : UTouchPadQuickSwitchButtonSpec(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height),
      m_Name(name != nullptr ? name : "")
{
}

UIPButtonSpec::~UIPButtonSpec() = default;

UWidgetInfo* UIPButtonSpec::Clone() const
{
    return new UIPButtonSpec(*this);
}

UWidget* UIPButtonSpec::Create(UGraphObject* parent)
{
    UTouchPadIPButton* button = nullptr;
    if (GetETouchType() == TouchIPButton)
        button = new UTouchPadIPButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    else if (GetETouchType() == TouchShadowIPButton)
        button = new UTouchPadShaodwIPButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    else
        return UTouchPadQuickSwitchButtonSpec::Create(parent);
    button->SetFuncId(GetFuncid());
    button->SetCaption(GetText().c_str());
    if (HasParam("AppField"))
        button->SetTitle(GetParam("AppField"));
    if (HasParam("ExamModeId"))
        button->SetExamModeId(GetParam("ExamModeId"));
    button->SetFuncId(GetFuncid());
    // Runs last, when caption, title and exam mode are already in place.
    button->InitParam();
    return button;
}
