#pragma once

#include "HaldenExport.h"
#include "UGraphGroup.h"

class UTouchpadLGCSlider;
class UTouchpadLGCSliderButton;
struct UGestureInfo;

// The eight gain sliders of the touch panel, each with a plus button above
// and a minus button below. One finger swept across the group sets every
// slider it crosses to the finger's height.
class HALDEN_EXPORT ULGCSliderGroup : public UGraphGroup
{
public:
    static constexpr int sSlidersNum = 8;
    static constexpr int kFirstPlusId = 0x8000;
    static constexpr int kFirstMinusId = 0x8008;
    // A button press (from the buttons) and the mail that a value moved.
    static constexpr int MSG_BUTTON = 0x1002004;
    static constexpr int MSG_MOVED = 0x10020C3;
    static constexpr int kGestureValid = 4;

    ULGCSliderGroup(UObject* parent, int id, short x, short y, short width, short height);
    ~ULGCSliderGroup() override;

    // The shown values (100 less each scroll value), refreshed on each call.
    int* GetValues();
    // Sets every enabled slider whose shown value differs.
    void SetValues(const int* values);
    // A valid gesture sets the sliders it crosses; none after the slider
    // whose id is a positive stopId.
    void OnGesture(const UGestureInfo* info, int stopId);
    void HandleChildMessage(UChildMessage* mail) override;

    UTouchpadLGCSlider* GetSlider(int i) const { return m_pSliders[i]; }
    UTouchpadLGCSliderButton* GetPlusButton(int i) const { return m_pPlus[i]; }
    UTouchpadLGCSliderButton* GetMinusButton(int i) const { return m_pMinus[i]; }

private:
    void StepSlider(int index, int delta);

    UTouchpadLGCSlider* m_pSliders[sSlidersNum] = {};
    UTouchpadLGCSliderButton* m_pPlus[sSlidersNum] = {};
    UTouchpadLGCSliderButton* m_pMinus[sSlidersNum] = {};
    int m_nValues[sSlidersNum] = {};
    int m_nButtonStep = 1;
};
