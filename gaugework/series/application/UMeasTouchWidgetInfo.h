#pragma once

// The keys and widget types under which the measurement touch pages
// describe their buttons to the page editor and the page filling.
struct UMeasTouchWidgetInfo
{
    static constexpr const char* P_MEASTOUCH_ID = "MeasTouchId";
    static constexpr const char* P_MEASTOUCH_SHOW_CAPTION = "ShowCaption";
    static constexpr const char* P_MEASTOUCH_BTN_INDEX = "ButtonIndex";
    static constexpr const char* P_MEASTOUCH_ALTERNATIVE_BTN = "UMeasTouchPadAlternativeButton";
    static constexpr const char* P_MEASTOUCH_NULL_BTN = "UTouchEditNullMeasButton";
};
