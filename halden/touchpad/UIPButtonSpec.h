#pragma once

#include "HaldenExport.h"
#include "UTouchPadQuickSwitchButtonSpec.h"

#include <string>

// The quick switch of an application (IP) button and its shadow twin. The
// name is kept with the spec; the button does not use it.
class HALDEN_EXPORT UIPButtonSpec : public UTouchPadQuickSwitchButtonSpec
{
public:
    UIPButtonSpec(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y,
                  int width, int height, const char* name);
    UIPButtonSpec(const UIPButtonSpec&) = default;
    ~UIPButtonSpec() override;

    UWidgetInfo* Clone() const override;
    // 59 the IP button, 68 its shadow; other types as the quick switch.
    UWidget* Create(UGraphObject* parent) override;

    const std::string& GetName() const { return m_Name; }

private:
    std::string m_Name;
};
