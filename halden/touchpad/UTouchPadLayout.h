#pragma once

#include "HaldenExport.h"

#include <cstdint>

// The geometry of the touch panel in pixels (counts where so named): tab
// sizes, page-control rectangles, button sizes, gaps and grid counts. The
// controls read some as their default sizes; the measurement package reads
// the tab size, the page control's tab distance and its button geometry.
// The constant groups never change; the plain integers at the end are
// variables a hosting application may set, which the library itself never
// changes.
struct HALDEN_EXPORT UTouchPadLayout
{
    // --- tabs ---
    static const int32_t BM_TAB_DISTANCE;
    static const int32_t COMMENT_TAB_DISTANCE;
    static const int32_t TAB_WIDTH_2DQA;
    static const int32_t COMMENT_PAGE_TAB_WIDTH;
    static const int32_t COMMENT_PAGE_TAB_HEIGHT;
    static const int32_t BODYMARK_PAGE_TAB_WIDTH;
    static const int32_t BODYMARK_PAGE_TAB_HEIGHT;

    // --- measurement page ---
    static const int32_t MEAS_PAGE_CTRL_X;
    static const int32_t MEAS_PAGE_CTRL_Y;
    static const int32_t MEAS_PAGE_BOTTOM_HEIGHT;
    static const int32_t MEAS_BUTTON_WIDTH;
    static const int32_t MEAS_BUTTON_HEIGHT;
    static const int16_t MEAS_SIGN_X;
    static const int16_t MEAS_SIGN_Y;
    static const int16_t MEAS_ARROW_X;
    static const int16_t MEAS_ARROW_Y;

    // --- buttons ---
    static const int32_t BUTTON_EXPEND_HEIGHT;
    static const int32_t BUTTON_WIDTH_BIG;
    static const int32_t BUTTON_HEIGHT_BIG;
    static const int32_t BUTTON_WIDTH_MIDDLE;
    static const int32_t BUTTON_HEIGHT_MIDDLE;
    static const int32_t BUTTON_WIDTH_SMALL;
    static const int32_t BUTTON_HEIGHT_SMALL;
    static const int32_t BUTTON_WIDTH_BOTTOM;
    static const int32_t BUTTON_HEIGHT_BOTTOM;
    static const int32_t BUTTON_ROW_GAP;
    static const int32_t BUTTON_COL_GAP;
    static const int32_t BUTTON_UD_MARGIN;
    static const int32_t BUTTON_LR_MARGIN;
    static const int32_t CMD_BUTTON_WIDTH;
    static const int32_t CMD_BUTTON_HEIGHT;
    static const int32_t COMMENT_BUTTON_WIDTH;
    static const int32_t COMMENT_BUTTON_HEIGHT;
    static const int32_t ICON_BUTTON_WIDTH;
    static const int32_t ICON_BUTTON_HEIGHT;
    static const int32_t BUTTON_GROUP_MAGIN;
    static const int32_t BUTTON_SELECTABLE_GROUP_MAGIN;
    static const int32_t GROUP_SHADOW_WIDTH;

    // --- pages and containers ---
    static const int32_t IMG_PAGE_BOTTOM_HEIGHT;
    static const int32_t MULTIBUTTONWIDGET_WIDTH;
    static const int32_t MULTIBUTTONWIDGET_HEIGHT;
    static const int32_t DYNAMIC_PAGE_ROW_SAPCE;
    static const int32_t DYNAMIC_PAGE_COL_SAPCE;
    static const int32_t SPREAD_ARROW_RECT_WIDTH;
    static const int32_t SPREAD_CONTAINER_WIDTH;
    static const int32_t SPREAD_CONTAINER_HEIGHT;
    static const int32_t ITEMS_PER_PAGE;

    // --- touch grid ---
    static const int32_t TOUCH_ROW_NUM;
    static const int32_t TOUCH_COL_NUM;
    static const int32_t TOUCH_ROW_GAP;
    static const int32_t TOUCH_COL_GAP;
    static const int32_t TOUCH_CUSTOM_WIDTH;
    static const int32_t TOUCH_CUSTOM_HEIGHT;
    static const int32_t TOUCH_NEXTBUTTON_ROW;
    static const int32_t TOUCH_NEXTBUTTON_COL;
    static const int32_t TOUCH_MESSAGE_BUTTON_WIDTH;
    static const int32_t TOUCH_MESSAGE_BUTTON_HEIGHT;
    static const int32_t TOUCH_IMAGE_BOTTOM_BUTTON_HEIGHT;
    static const int32_t TOUCH_IMAGE_NEXT_BUTTON_HEIGHT;

    // --- plain integers (variables) ---
    static int32_t PAGE_CTRL_X;
    static int32_t PAGE_CTRL_Y;
    static int32_t PAGE_CTRL_WIDTH;
    static int32_t PAGE_CTRL_HEIGHT;
    static int32_t PAGE_CTRL_TAB_DISTANCE;
    static int32_t PAGE_CTRL_TAB_MAGIN;
    static int32_t TAB_WIDTH;
    static int32_t TAB_HEIGHT;
    static int32_t TAB_WIDTH_VOLUME;
    static int32_t TAB_HEIGHT_VOLUME;
    static int32_t GENERAL_IMG_PAGE_CTRL_Y;
    static int32_t GENERAL_IMG_PAGE_CTRL_HEIGHT;
    static int32_t MEAS_PAGE_TAB_WIDTH;
    static int32_t MEAS_PAGE_TAB_HEIGHT;
    static int32_t EXAMMODE_BUTTON_X_START;
    static int32_t EXAMMODE_BUTTON_Y_START;
    static int32_t EXAMMODE_BUTTON_WIDTH;
    static int32_t EXAMMODE_BUTTON_HEIGHT;
    static int32_t EXAMMODE_BUTTON_ROW_GAP;
    static int32_t EXAMMODE_BUTTON_COL_GAP;
    static int32_t VOLUME_PAGE_CTRL_X;
    static int32_t VOLUME_PAGE_CTRL_Y;
    static int32_t VOLUME_PAGE_CTRL_WIDTH;
    static int32_t VOLUME_PAGE_CTRL_HEIGHT;
};
