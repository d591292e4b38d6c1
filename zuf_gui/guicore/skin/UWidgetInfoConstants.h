/*
 * Gives one spelling to each property key and widget type name. Apart from P_ERROR, the P_ texts
 * are keys of a widget description, V_YES is a value to compare with, and a T_ text is the name by
 * which UWidgetBuildFactory finds a creator. All are compile-time constants without state. They
 * are char pointers, so == between two of them compares addresses; compare the texts as strings.
 */
#pragma once

// The property keys of widget descriptions and the widget type names of the
// widget build factory. Each type name is the name of the class its creator
// builds. The key texts are part of the stored layout format: several are
// spelled as they were first stored and must stay so.
class UWidgetInfoConstants
{
public:
    // Returned for a missing type or position.
    static constexpr const char* P_ERROR = "error value";
    // Global keys: what identifies and places a widget.
    static constexpr const char* P_TYPE = "type";
    static constexpr const char* P_POSITION = "position";
    static constexpr const char* P_CTRL_FACTORY = "ctrl_factory";
    // Special keys: what a widget applies to itself.
    static constexpr const char* P_CAPTION = "caption";
    static constexpr const char* P_SUBCAPTION = "subcaption";
    // From here to P_FONTNAME_PARAM the keys begin with text_, which the constants leave out, so a
    // key cannot be worked out from its constant's name.
    static constexpr const char* P_H_ALIGN = "text_h_align";
    static constexpr const char* P_V_ALIGN = "text_v_align";
    // Left and right have a key each, while the vertical margin has a single one.
    static constexpr const char* P_LEFT_MARGIN = "text_left_margin";
    static constexpr const char* P_RIGHT_MARGIN = "text_right_margin";
    static constexpr const char* P_V_MARGIN = "text_v_margin";
    // This key is also the beginning of the next one, text_font_param, so keys must be matched
    // whole and not by prefix.
    static constexpr const char* P_FONTNAME = "text_font";
    static constexpr const char* P_FONTNAME_PARAM = "text_font_param";
    static constexpr const char* P_PAGE_NUMBER = "page_number";
    static constexpr const char* P_USER_DATA_STR = "user_data_str";
    // An example of a stored spelling: with can_be_deleted instead, the property would no longer
    // be found in layouts already stored.
    static constexpr const char* P_CAN_BE_DELETE = "can_be_delete";
    static constexpr const char* P_PASTE_IMAGE_NAME = "paste_image_name";
    // The constant may be renamed without touching any layout; the text may not.
    static constexpr const char* P_TRANSPARENTTOPARENT = "transparent_to_parent";
    static constexpr const char* P_FORCEPAINTBACKGROUND = "force_paint_background";
    // These four keys differ only in their last word. Swapping two of them still compiles, as all
    // the constants have the same type.
    static constexpr const char* P_FUNC_SERIALIZE_TITLE = "func_serialize_title";
    static constexpr const char* P_FUNC_SERIALIZE_ID = "func_serialize_id";
    static constexpr const char* P_FUNC_SERIALIZE_SUBTITLE = "func_serialize_subtitle";
    static constexpr const char* P_FUNC_SERIALIZE_SUBID = "func_serialize_subid";
    static constexpr const char* P_ICON_NAME = "icon_name";
    static constexpr const char* P_SELECT_NEEDQUERY = "select_need_query";
    static constexpr const char* P_TITLE_VISIBLE = "title_visible";
    static constexpr const char* P_PARAM_VISIBLE = "param_visible";
    static constexpr const char* P_IS_DYNAMICPARSE = "is_dynamic_parse";
    static constexpr const char* P_PARAM = "param";
    static constexpr const char* P_LIGHTING = "lighting";
    static constexpr const char* P_REQUEST_INDEX = "request_index";
    // The key is shorter than the constant suggests: is_show_string, without "user".
    static constexpr const char* P_IS_SHOW_USER_STRING = "is_show_string";
    static constexpr const char* P_UI_STYLE = "ui_style";
    static constexpr const char* P_IS_ASK_VAL_INDEX = "is_ask_val_index";
    static constexpr const char* P_IS_CHECK_ENABLE = "is_check_enable";
    static constexpr const char* P_IS_OPEN_LIST = "is_open_list";
    static constexpr const char* P_IS_ENCODER = "is_encoder";
    // Only the text, is_editable, has to match a layout; the constant's own spelling does not
    // reach it.
    static constexpr const char* P_IS_EDITAEBL = "is_editable";
    static constexpr const char* P_IS_LEAF_WIDGET = "is_leaf_widget";
    static constexpr const char* P_SUB_PARAM_ID = "sub_param_id";
    // The true value of yes/no properties; any other text is false.
    static constexpr const char* V_YES = "yes";

    // A type name works only once a creator is registered under the same text. With
    // UWidgetCreatorT the class is given as the template argument and again as this text, and the
    // compiler does not check that the two agree.
    static constexpr const char* T_GRAPHOBJECT = "UGraphObject";
    static constexpr const char* T_WIDGET = "UWidget";
    static constexpr const char* T_TOUCHPADPAGESPANEL = "UTouchPadPagesPanel";
    static constexpr const char* T_EDITEABLETOUCHPADPERPAGE = "UEditableTouchPadPerPage";
    static constexpr const char* T_EDITEABLETOUCHPADPAGESPANEL = "UEditableTouchPadPagesPanel";
    // This name and the next two write Touchpad with a small p, unlike UTouchPadPagesPanel above;
    // class names are case-sensitive, so the difference must be kept.
    static constexpr const char* T_TOUCHPADEDITWIDGETINFOSUBSTITUTE = "UTouchpadEditWidgetInfoSubstitute";
    static constexpr const char* T_TOUCHPADEDITPLACEHOLDER = "UNewTouchpadEditPlaceholder";
    static constexpr const char* T_TOUCHPADEDITNULLBUTTON = "UTouchpadEditNullButton";
    static constexpr const char* T_TOUCHPADBUTTON = "UTouchPadButton";
    static constexpr const char* T_TOUCHPAD_CYCLEBUTTON = "UCycleTouchPadButton";
    static constexpr const char* T_TOUCHPAD_CMDBUTTON = "UCmdTouchPadButton";
    // The class name has no TouchPad in it although the constant does, as with UTGCAdjustPanel
    // below.
    static constexpr const char* T_TOUCHPAD_NCHOOSE1BUTTON = "UNChoose1Button";
    // Differs from UEditableTouchPadPagesPanel only by "Pop"; the two are separate names, each
    // needing its own creator.
    static constexpr const char* T_EDITEABLETOUCHPADPAGESPOPPANEL = "UEditableTouchPadPagesPopPanel";
    static constexpr const char* T_TOUCHPADADVANCEEDITBUTTON = "UTouchPadAdvanceEditButton";
    static constexpr const char* T_TOUCHPADEDITABLEPANELCTRL = "UTouchPadEditablePanelCtrl";
    static constexpr const char* T_TOUCHPAD_TGCADJUSTPANEL = "UTGCAdjustPanel";
    static constexpr const char* T_TOUCHPAD_BOTHSIDEBUTTON = "UBothsideTouchPadButton";
    static constexpr const char* T_TOUCHPAD_ADVANCEFEATURECMDBUTTON = "UTouchPadAdvanceFeatureCmdButton";
    // Here the class name has Img where its neighbours have Pad.
    static constexpr const char* T_TOUCHPAD_ADJUSTBUTTON = "UTouchImgAdjustButton";
    static constexpr const char* T_TOUCHPAD_GROUPWIDGET = "UTouchPadGroupWidget";
    static constexpr const char* T_TOUCHPAD_SPREADVOLUMEBUTTON = "UTouchPadSpreadVolumeButton";
    static constexpr const char* T_TOUCHPAD_ZOOMBUTTON = "UTouchPadZoomButton";
    static constexpr const char* T_TOUCHPAD_SWITCH_PROBE_BUTTON = "UTouchPadSwitchProbeButton";
    static constexpr const char* T_TOUCHPADPERPAGE = "UTouchPadPerPage";
    // The editable and the plain panel are looked up independently: CreateWidget does not fall
    // back from one name to the other.
    static constexpr const char* T_EDITABLEPANELCTRL = "UEditablePanelCtrl";
    static constexpr const char* T_PANELCTRL = "UPanelCtrl";
    static constexpr const char* T_CYCLELIGHTTOUCHPADBUTTON = "UCycleLightingTouchPadButton";
    static constexpr const char* T_SCREENKEYBOARDBUTTON = "UScreenKeyboardButton";
    static constexpr const char* T_TOUCHPADSPREADBUTTON = "UTouchPadSpreadButton";
    static constexpr const char* T_TOUCHPAD_DUALFUNCBUTTON = "UTouchPadDualFuncButton";
};
