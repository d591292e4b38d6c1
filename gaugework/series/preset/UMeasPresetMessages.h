#pragma once

#include <cstdint>

// The child requests the measurement preset pages send up the object tree
// and answer synchronously (UObject::RequestToParent); wParam is usually
// the view type. Widget child mail is the toolkit's own (UWidget,
// UComboBox, UTreeView ... constants).
enum UMeasPresetMessage : int32_t
{
    MSG_PRESET_SET_SELECTED_ITEMS = 26444,
    MSG_PRESET_GET_SELECTED_ITEMS = 26445,
    MSG_PRESET_GET_MEAS_SEQUENCE = 26446,
    MSG_PRESET_SET_MEAS_SEQUENCE = 26447,
    MSG_PRESET_GET_REGION_INDEX = 26448,
    MSG_PRESET_SET_REGION_INDEX = 26449,
    MSG_PRESET_GET_TYPE_INDEX = 26450,
    MSG_PRESET_SET_TYPE_INDEX = 26451,
    MSG_PRESET_GET_PAGE_CONTROLLER = 26452,
    MSG_PRESET_SET_DEFAULT_ITEM = 26453,
    MSG_PRESET_GET_PACKAGE_ID = 26454,
    MSG_PRESET_DATA_CHANGED = 26455,
    MSG_PRESET_REFRESH_VIEW = 26457,
    MSG_PRESET_GET_VIEW_TYPE = 26458,
    MSG_PRESET_SAVE_ALL = 26459,
    MSG_PRESET_REFRESH_APP_PAGE = 26460,
    MSG_PRESET_GET_DEFAULT_ITEM = 26464,
    MSG_PRESET_ADD_REPORT_ITEMS = 26465,
    MSG_PRESET_BIND_MEAS_CHAIN = 26471,
};
