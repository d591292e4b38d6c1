#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

#include <cstdint>

// An on/off parameter: the value the owner gives is shown as the selected
// state, and a tap steps it by one through the UI queue.
class HALDEN_EXPORT UBoolTouchPadButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 176;
    // Right of the value text.
    static constexpr int kParamRightMargin = 9;

    UBoolTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    // A step of +1 when pressed (outside editing); the release in any case.
    void MouseLBUp(UMessage* msg) override;
    // The parameter button's set-up, then the value asked of the owner.
    void InitParam() override;
    // Right-aligned at the top; x the width without a text.
    UPoint GetParamStrPosi() override;
    // The value is kept even when the parent holds the text back.
    void OnUpdateCurrentData(UMessage* msg) override;

    bool GetParamBool() const { return m_nValue != 0; }
    int GetValue() const { return m_nValue; }
    // The caption's number stays readable beside it.
    using UParamTouchPadButton::GetValue;

private:
    void UpdateSelectedState();

    int32_t m_nValue = 0;
};
