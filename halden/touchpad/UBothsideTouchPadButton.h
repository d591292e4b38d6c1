#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

#include <string>

// A parameter button whose left half steps the parameter down and whose
// right half steps it up. It keeps its own copy of the application style:
// the touch-pad button's own stays as it was.
class HALDEN_EXPORT UBothsideTouchPadButton : public UParamTouchPadButton
{
public:
    static constexpr int kType3D4D = 171;
    static constexpr int kType = 170;

    UBothsideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override;
    UString GetWidgetType() override;
    // -1 on the left half, +1 on the right, when pressed; the release in
    // any case.
    void MouseLBUp(UMessage* msg) override;
    void SetAppUiStyle(const std::string& style) override { m_strAppUiStyle = style; }

private:
    std::string m_strAppUiStyle;
};
