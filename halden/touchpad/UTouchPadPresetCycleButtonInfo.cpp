/*
 * Describes a cycle button and turns the description into a widget, a text or a copy. The value
 * lists and flags are plain fields filled in after construction; Create passes the whole info to
 * the button's initialisation, while GetText and EqualWidgetInfo read the fields directly.
 */
#include "UTouchPadPresetCycleButtonInfo.h"

#include "UCycleLightingTouchPadButton.h"
#include "UParamToStr.h"

#include <memory>

UTouchPadPresetCycleButtonInfo::UTouchPadPresetCycleButtonInfo(int funcId, ETouchType type, UParamToStr* formatter,
                                                               int firstExtra, int secondExtra, int x, int y,
                                                               int width, int height)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, -1, -1)
{
}

UTouchPadPresetCycleButtonInfo::~UTouchPadPresetCycleButtonInfo() = default;

// Derived infos need their own Clone, or the copy would lose their type.
UWidgetInfo* UTouchPadPresetCycleButtonInfo::Clone() const
{
    return new UTouchPadPresetCycleButtonInfo(*this);
}

std::string UTouchPadPresetCycleButtonInfo::GetText() const
{
    std::string text;
    if (m_bShowCaption)
        text += UTouchPadPresetWidgetInfo::GetText();
    if (m_bParamVisible && !m_ParamList.empty() && GetParamToStr() != nullptr)
    {
        // The formatter returns a char array that the caller must free, so the unique_ptr takes it
        // over. A caption "A" and a value text "5" give "A5".
        const std::unique_ptr<char[]> value(GetParamToStr()->Execute(m_ParamList.front()));
        if (value != nullptr)
            text += value.get();
    }
    return text;
}

UWidget* UTouchPadPresetCycleButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UCycleLightingTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    InitCreated(button);
    return button;
}

bool UTouchPadPresetCycleButtonInfo::EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const
{
    // The cast yields null for a null argument or an unrelated type, and both compare unequal. A
    // derived info passes the cast, and position and size are not compared.
    const auto* cycle = dynamic_cast<const UTouchPadPresetCycleButtonInfo*>(other);
    return cycle != nullptr && cycle->GetFuncid() == GetFuncid() && cycle->GetETouchType() == GetETouchType() &&
           cycle->m_bShowCaption == m_bShowCaption && cycle->m_bParamVisible == m_bParamVisible &&
           cycle->m_bCheckEnable == m_bCheckEnable && cycle->m_ParamList == m_ParamList &&
           cycle->m_LightingList == m_LightingList;
}
