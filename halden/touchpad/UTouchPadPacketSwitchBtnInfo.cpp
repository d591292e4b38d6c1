/*
 * Describes a switch button and builds it on request: AddChildWidget collects the infos to switch
 * between, SetCurrentParamIndex chooses the current one, and Create passes both to the button
 * class that fits the touch type. Both should therefore be set before Create.
 */
#include "UTouchPadPacketSwitchBtnInfo.h"

#include "UGeneralImgIndicatorSwitchTouchPadBottomButton.h"
#include "USwitchUGeneralImgFractionTouchPadBottomButton.h"

UTouchPadPacketSwitchBtnInfo::UTouchPadPacketSwitchBtnInfo(int funcId, ETouchType type, UParamToStr* formatter,
                                                           int firstExtra, int secondExtra, int x, int y, int width,
                                                           int height, int pageIndex, int positionNumber)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, pageIndex,
                                positionNumber)
{
}

UTouchPadPacketSwitchBtnInfo::~UTouchPadPacketSwitchBtnInfo() = default;

UWidgetInfo* UTouchPadPacketSwitchBtnInfo::Clone() const
{
    return new UTouchPadPacketSwitchBtnInfo(*this);
}

UWidget* UTouchPadPacketSwitchBtnInfo::Create(UGraphObject* parent)
{
    if (GetETouchType() == TouchGeneralImgIndicatorSwitch)
    {
        auto* button =
            new UGeneralImgIndicatorSwitchTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        // This button is told the current index before Init, whereas the fraction button below
        // takes it as an argument of Init.
        button->SetActivedParam(m_nCurrentParamIndex);
        button->Init(m_Children, GetFuncid());
        return button;
    }
    if (GetETouchType() == TouchSwitchGeneralImgFraction)
    {
        auto* button =
            new USwitchUGeneralImgFractionTouchPadBottomButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->Init(m_Children, m_nCurrentParamIndex);
        return button;
    }
    // Callers must expect null for the remaining touch types.
    return nullptr;
}

void UTouchPadPacketSwitchBtnInfo::AddChildWidget(UTouchPadPresetWidgetInfo* info)
{
    // Nulls are dropped here, so Init gets a list without null entries.
    if (info != nullptr)
        m_Children.push_back(info);
}
