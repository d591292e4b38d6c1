#pragma once

#include "BtnAdjustType.h"
#include "HaldenExport.h"
#include "UIniProfile.h"
#include "UString.h"
#include "UWidget.h"

#include <cstdint>
#include <memory>

class UAdjustBtnBlock;
class UBtnPanAdjustTimer;

// Adjusts an integer value by touch: a tap on the left or right part steps
// it down or up once (with a short circuit animation of the centre block,
// a bump when the value is at its bound); dragging the block sideways past
// a threshold starts a repeat that, with acceleration, speeds up while the
// finger stays; a press on the block switches the category. Sizes,
// distances and times come from section "LR_PAN_BUTTON" of the INI file
// at the environment location "UI_TEST_CONFIG"; each button loads its own
// copy when built.
class HALDEN_EXPORT ULRPanAdjustBtn : public UWidget
{
public:
    static constexpr const char* kSection = "LR_PAN_BUTTON";

    // The id is not used: the widget gets id 0.
    ULRPanAdjustBtn(UObject* parent, int id, int x, int y, bool accelerate);
    ~ULRPanAdjustBtn() override;
    ULRPanAdjustBtn(const ULRPanAdjustBtn&) = delete;
    ULRPanAdjustBtn& operator=(const ULRPanAdjustBtn&) = delete;

    void MouseLBUp(UMessage* msg) override;
    void Paint(UPainter* painter) override;

    // --- appended, in this order ---------------------------------------------
    // Clamps into the bounds, stores, updates the block's labels and the
    // corresponding widget's caption.
    virtual void SetCurrentValue(int value);
    // The current value in decimal.
    virtual UString GetParamValue();
    virtual int GetCurrentValue();
    // A bump to the right at the maximum, then one step up.
    virtual void SwitchCategory();
    virtual void SetAdjustType(BTN_ADJUST_TYPE type);

    void SetBound(int max, int min, int step);
    void SetParamName(const UString& name);
    const UString& GetParamName() const { return m_ParamName; }
    // Takes the widget over; it shows name + ": " + the value text.
    void SetCorrespondingWidget(UWidget* widget);
    UWidget* GetCorrespondingWidget() const { return m_pCorresponding.get(); }
    BTN_ADJUST_TYPE GetAdjustType() const { return m_eAdjustType; }

    // One step at once, then a step every "LR_PAN_BTN_ADJUST_INTERVAL".
    void BeginAdjust(bool increase);
    // One step by the increase flag; with acceleration the next interval.
    void OnTimer();
    void StopAdjust();
    // A change also restarts the acceleration.
    void SetIncreaseAdjust(bool increase);
    bool IsIncreaseAdjust() const { return m_bIncrease; }
    int GetTickCount() const { return m_nTickCount; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetStep() const { return m_nStep; }
    UAdjustBtnBlock* GetBlock() const { return m_pBlock; }
    UBtnPanAdjustTimer* GetRepeatTimer() const { return m_pTimer.get(); }
    // A key of the button's own profile; 0 when missing.
    int Key(const char* key) const;
    // Loads the family's profile from "UI_TEST_CONFIG"; a missing location
    // is reported and leaves the profile empty.
    static void LoadProfile(UIniProfile& profile);
    static int ProfileKey(const UIniProfile& profile, const char* key);

protected:
    // Stores the value without the label and caption update.
    void StoreValue(int value) { m_nCurrent = value; }
    // The labels and the corresponding widget follow the value.
    void ShowValue();

private:
    BTN_ADJUST_TYPE m_eAdjustType = BTN_ADJUST_TYPE_2;
    UString m_ParamName;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nCurrent = 0;
    int32_t m_nStep = 1;
    UAdjustBtnBlock* m_pBlock = nullptr; // a child
    std::unique_ptr<UBtnPanAdjustTimer> m_pTimer;
    bool m_bIncrease = true;
    UIniProfile m_Profile;
    bool m_bAccelerate;
    int32_t m_nTickCount = 0;
    std::unique_ptr<UWidget> m_pCorresponding;
};
