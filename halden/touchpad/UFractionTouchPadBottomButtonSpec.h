#pragma once

#include "UParamTouchPadButtonSpec.h"

#include <string>

// Describes a fraction bottom-bar button. Creating one also hands the
// multi-function button manager the button's parameter spec for its
// bottom-bar column.
class HALDEN_EXPORT UFractionTouchPadBottomButtonSpec : public UParamTouchPadButtonSpec
{
public:
    static constexpr int ID_MULTI_BUTTON_MANAGER = 0x100103B;
    static constexpr int MSG_ADD_MULTI_BUTTON = 0x1001124;

    UFractionTouchPadBottomButtonSpec(int ctrlId, int x, int y, int width, int height);
    UFractionTouchPadBottomButtonSpec(const UFractionTouchPadBottomButtonSpec&) = default;
    UFractionTouchPadBottomButtonSpec& operator=(const UFractionTouchPadBottomButtonSpec&) = default;
    ~UFractionTouchPadBottomButtonSpec() override;

    // The indicator look exactly for the style "Indicator" (case matters).
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    virtual void SetProgressUiStyle(const std::string& style);

    const std::string& GetProgressUiStyle() const { return m_ProgressUiStyle; }
    // The bottom-bar column of a button at x with that width: the column
    // of its centre, 169 pixels a column after a 7-pixel margin.
    static short BottomBarColumn(int x, int width);

private:
    std::string m_ProgressUiStyle;
};
