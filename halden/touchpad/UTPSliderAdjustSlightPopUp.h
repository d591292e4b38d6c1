#pragma once

#include "HaldenExport.h"
#include "UTPSliderPopUp.h"

class UButtonWithPtn;
class ULongPressTouchPadButton;

// A slider pop-up with minus and plus buttons for single steps and the
// value between them; the steps go to its logical parent (the slider).
class HALDEN_EXPORT UTPSliderAdjustSlightPopUp : public UTPSliderPopUp
{
public:
    static constexpr int MSG_BUTTON = 0x1002004;
    static constexpr long long kButtonPressed = 0x1001035;
    static constexpr int MSG_STEP = 0x10020C3;

    UTPSliderAdjustSlightPopUp(short x, short y, short width, short height);
    ~UTPSliderAdjustSlightPopUp() override;

    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    void HandleChildMessage(UChildMessage* mail) override;

    ULongPressTouchPadButton* GetMinusButton() const { return m_pMinus; }
    ULongPressTouchPadButton* GetPlusButton() const { return m_pPlus; }
    UButtonWithPtn* GetValueDisplay() const { return m_pValue; }

private:
    ULongPressTouchPadButton* m_pMinus;
    ULongPressTouchPadButton* m_pPlus;
    UButtonWithPtn* m_pValue;
};
