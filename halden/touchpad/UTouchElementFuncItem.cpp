#include "UTouchElementFuncItem.h"

#include "UBoolTouchPadButton.h"
#include "UBothsideTouchPadButton.h"
#include "UCmdTouchPadButton.h"
#include "UCycleTouchPadButton.h"
#include "UException.h"

UTouchElementFuncItem::UTouchElementFuncItem(int funcId, ETouchType touchType, UParamToStr* formatter,
                                             int subscribee, const std::string& iconName, int statusAttr,
                                             int probeAttr, bool figure, EParse_type parseType)
    : UTouchFuncItem(funcId, touchType, formatter, subscribee, statusAttr, probeAttr, figure, parseType),
      m_strIconName(iconName)
{
}

UFuncTouchPadButton* UTouchElementFuncItem::CreateTouchCtrl() const
{
    UParamTouchPadButton* button = nullptr;
    switch (GetItemType())
    {
    case 0:
        return new UCmdTouchPadButton(GetFuncId(), nullptr, 0, 0);
    case 1:
        button = new UCycleTouchPadButton(nullptr, 0, 0, 0, kCtrlWidth, kCtrlHeight);
        break;
    case 2:
        button = new UBothsideTouchPadButton(nullptr, 0, 0, 0, kCtrlWidth, kCtrlHeight);
        break;
    case 3:
        button = new UBoolTouchPadButton(nullptr, 0, 0, 0, kCtrlWidth, kCtrlHeight);
        break;
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
    button->SetFuncId(GetFuncId());
    button->SetSubscribeId(GetSubscribee());
    button->SetParamToStr(GetParamDesc());
    button->InitParam();
    return button;
}
