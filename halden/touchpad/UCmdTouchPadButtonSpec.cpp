/*
 * Turns a layout description into a live command button. The XML node supplies position and
 * parameters, while the function id and UI style are set separately; all of them must be in place
 * before CreateCtrl, which reads them once.
 */
#include "UCmdTouchPadButtonSpec.h"

#include "UCmdTouchPadButton.h"
#include "UTouchPadAdvanceFeatureCmdButton.h"

UCmdTouchPadButtonSpec::UCmdTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UFuncTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UCmdTouchPadButtonSpec");
}

UCmdTouchPadButtonSpec::~UCmdTouchPadButtonSpec() = default;

UWidget* UCmdTouchPadButtonSpec::CreateCtrl(UObject* parent)
{
    UCmdTouchPadButton* button = nullptr;
    if (m_AppUiStyle == "AdvaceFeature")
        button = new UTouchPadAdvanceFeatureCmdButton(parent, GetCtrlId(), GetX(), GetY(), GetWidth(), GetHeight());
    else
        button = new UCmdTouchPadButton(parent, GetCtrlId(), GetX(), GetY(), GetWidth(), GetHeight());
    std::string icon;
    if (ParseParamToString("ICOFileName", icon))
        button->SetIcoFileName(icon);
    // InitParam looks up the library item by function id and adds icons from the icon name, so
    // both are set before it runs.
    button->SetFuncId(GetFuncID());
    button->InitParam();
    return button;
}

UTouchPadCtrlSpec* UCmdTouchPadButtonSpec::Clone() const
{
    return new UCmdTouchPadButtonSpec(*this);
}

void UCmdTouchPadButtonSpec::InitSpecByXmlNode(UXmlNode* node)
{
    InitPositionByXmlNode(node);
    InitParamMapByXmlNode(node);
}

void UCmdTouchPadButtonSpec::SetAppUiStyle(const std::string& style)
{
    m_AppUiStyle = style;
}
