#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UButton;
class UCtrlAbstractFactory;
class UPressingAlarmee;

// A number edit with an up and a down button at its right edge. A click
// steps the value once; a held button repeats the step every half second.
// The value stays between a minimum and a maximum, clamped or wrapped
// around, and is shown with a fixed number of decimals.
class ZUF_GUI_EXPORT USpinBox : public UEditText
{
public:
    enum : int
    {
        ID_UP_BUTTON = 0x1004006,
        ID_DOWN_BUTTON = 0x1004007,
        MAIL_VALUE_CHANGED = 0x1002064,
    };
    static constexpr int Id_UpDown = 0x8000;
    static constexpr short mUpDownWidth = 20;

    // The factory builds the buttons; it is required.
    USpinBox(UObject* parent, int id, short x, short y, short width, short height,
             UCtrlAbstractFactory* factory = nullptr);
    ~USpinBox() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 71; }
    void SetEnable(bool enable) override;
    bool GetValue(int* value) override;
    // The shown value cut toward zero to the set number of decimals.
    bool GetValue(float* value) override;
    // One step in the held button's direction.
    virtual void OnPressing();

    void SetValue(float value);
    void SetValueBound(float minValue, float maxValue);
    void SetStep(float step) { mStep = step; }
    void SetRadixPointNumber(short count) { mRadixPointNumber = count; }
    void SetCanBeCirculate(bool can) { mCanBeCirculate = can; }
    // Kept for callers; the buttons' colours come from the skin.
    void SetUpDownColor(UWidgetState, unsigned) {}

    float GetMinValue() const { return mMinValue; }
    float GetMaxValue() const { return mMaxValue; }
    float GetStep() const { return mStep; }
    short GetRadixPointNumber() const { return mRadixPointNumber; }
    bool GetCanBeCirculate() const { return mCanBeCirculate; }
    bool IsRepeating() const { return mRepeating; }
    UButton* GetUpButton() const { return mUpButton; }
    UButton* GetDownButton() const { return mDownButton; }
    UPressingAlarmee* GetAlarmee() const { return mAlarmee; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    UButton* CreateStepButton(int id, short x, short y, short width, short height, const char* direction);
    void ModifyCurValue(int direction);
    void StopRepeating();

    UCtrlAbstractFactory* mFactory;
    UButton* mUpButton;
    UButton* mDownButton;
    float mMinValue;
    float mMaxValue;
    bool mCanBeCirculate;
    int16_t mRadixPointNumber;
    float mStep;
    bool mUpPressing;
    bool mDownPressing;
    bool mRepeating;
    UPressingAlarmee* mAlarmee;
};
