#pragma once

// The widget type names of the widget build factory: each is the name of
// the class its creator builds.
class UWidgetInfoConstants
{
public:
    static constexpr const char* T_WIDGET = "UWidget";
    static constexpr const char* T_GRAPHOBJECT = "UGraphObject";
    static constexpr const char* T_PANELCTRL = "UPanelCtrl";
    static constexpr const char* T_TOUCHPADBUTTON = "UTouchPadButton";
};
