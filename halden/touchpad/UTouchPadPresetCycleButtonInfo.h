#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdint>
#include <vector>

// The description of a lighting cycle button: the values it steps through,
// those that light it, and what it shows. The application that builds the
// info fills the fields directly.
class HALDEN_EXPORT UTouchPadPresetCycleButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadPresetCycleButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra,
                                   int secondExtra, int x, int y, int width, int height);
    UTouchPadPresetCycleButtonInfo(const UTouchPadPresetCycleButtonInfo&) = default;
    UTouchPadPresetCycleButtonInfo& operator=(const UTouchPadPresetCycleButtonInfo&) = default;
    ~UTouchPadPresetCycleButtonInfo() override;

    UWidgetInfo* Clone() const override;
    // The function's name when the caption shows, then the first value's
    // text when the value shows, with nothing between.
    std::string GetText() const override;
    UWidget* Create(UGraphObject* parent) override;
    // Function, touch type, the three flags and both lists; the dynamic
    // parse and request index do not count.
    bool EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const override;

    // The button asks its owner for the lists at run time.
    bool m_bDynamicParse = false;
    // With dynamic parse: the lParam of the list requests.
    int32_t m_nRequestIndex = 0;
    std::vector<int64_t> m_ParamList;
    std::vector<int64_t> m_LightingList;
    bool m_bShowCaption = true;
    bool m_bParamVisible = true;
    bool m_bCheckEnable = false;

protected:
    // The lighting button made and initialised from the info.
    void InitCreated(UCycleLightingTouchPadButton* button) const { InitCycleLightingButton(button, this); }
};
