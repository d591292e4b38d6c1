#pragma once

#include "HaldenExport.h"
#include "UTouchFuncItem.h"

#include <string>

class UFuncTouchPadButton;

// A function that stands as one control of its own (or as one element of a
// composite control), with the icon of that control.
class HALDEN_EXPORT UTouchElementFuncItem : public UTouchFuncItem
{
public:
    static constexpr int kCtrlWidth = 146;
    static constexpr int kCtrlHeight = 76;

    UTouchElementFuncItem(int funcId, ETouchType touchType, UParamToStr* formatter, int subscribee,
                          const std::string& iconName, int statusAttr, int probeAttr, bool figure,
                          EParse_type parseType);

    const std::string& GetIconName() const { return m_strIconName; }
    // A new control for the function, without parent; the caller owns it.
    // Touch types 0 to 3 only; any other is reported and gives null.
    UFuncTouchPadButton* CreateTouchCtrl() const;

private:
    std::string m_strIconName;
};
