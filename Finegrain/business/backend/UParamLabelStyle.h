#pragma once

#include <cstdint>
#include <string>

// The style of the parameter label area, read once per process from the
// label configuration file's root element.
struct UParamLabelStyle {
    static UParamLabelStyle& Instance();

    std::string version;
    std::int16_t top = 0, left = 0, right = 0, row_gap = 0, group_gap = 0;
    std::uint32_t fg_color = 0, bg_color = 0, hightlight_fg_color = 0, highlight_bg_color = 0;
    std::uint32_t mousein_bd_color = 0, unit_fg_color = 0, unit_bg_color = 0;
    std::string param_font, title_font;
    std::uint32_t title_color = 0;
    std::int16_t title_height = 0, param_height = 0;
    bool align_left = true;
    std::string sparator_font;
    std::uint32_t sparator_color_fg = 0, sparator_color_bg = 0;
    std::string sparator_str;
    // Put between a label's short title and its value.
    std::string title_param_separator;
    bool loaded = false;
};
