#pragma once

#include <cstdint>

// The colours the touch-panel controls paint with, 32-bit ARGB (an alpha
// of 0 where the painter takes the colour as plain RGB).
struct UTouchPadColor
{
    static constexpr uint32_t BUTTON_MIDLINE = 0x00AFB4F5;
    static constexpr uint32_t BUTTON_BOTHSIDE_SYMBOL_SINK = 0x00FFFFFF;
    static constexpr uint32_t BUTTON_SPREAS_VLINE = 0x00AFB4F5;
    static constexpr uint32_t BUTTON_BG_START = 0x00236ED5;
    static constexpr uint32_t BUTTON_BG_END = 0x00001A4C;
    static constexpr uint32_t BUTTON_BG_SINK_START = 0x0012386D;
    static constexpr uint32_t BUTTON_BG_SINK_END = 0x00000D26;
    static constexpr uint32_t BUTTON_BG_BOOL_START = 0x00660000;
    static constexpr uint32_t BUTTON_BG_BOOL_END = 0x00310101;
    static constexpr uint32_t BUTTON_CAPTION_NORMAL = 0xFFCCCCCC;
    static constexpr uint32_t BUTTON_CAPTION_DISABLE = 0xFF4F4F4F;
    static constexpr uint32_t BUTTON_CAPTION_SINK = 0xFFBABABA;
    static constexpr uint32_t BUTTON_CAPTION_SELECTED = 0xFF00D6CE;
    static constexpr uint32_t BUTTON_CAPTION_SINK_SELECTED = 0xFF00B2AD;
    static constexpr uint32_t BUTTON_CAPTION_TOTAL = 0x00395A7A;
    static constexpr uint32_t GROUPWIDGET_CAPTION_NORMAL = 0x00A1C2D3;
    static constexpr uint32_t GROUPWIDGET_CAPTION_DISABLE = 0x00A1C2D3;
    static constexpr uint32_t BUTTON_SELECTED_BORDER_START = 0x0000FF00;
    static constexpr uint32_t BUTTON_SELECTED_BORDER_END = 0x00B7FFB7;
    static constexpr uint32_t BORDER_3D_LIGHT_LINE = 0x00828282;
    static constexpr uint32_t BORDER_3D_SHADOW_LINE = 0x00464646;
    static constexpr uint32_t BORDER_3D_SHADOW_LINE2 = 0x00646464;
    static constexpr uint32_t BUTTON_CONTAINER_BKGROUND = 0x00202C3F;
    static constexpr uint32_t SHADOW_CAPTION_COLOR = 0x00202020;
};
