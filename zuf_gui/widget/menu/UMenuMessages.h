#pragma once

// The messages, child requests and mail that menus and their entries
// exchange, and the objects they reach by id.
namespace UMenuMessages
{
// --- objects ---------------------------------------------------------------------
constexpr int ID_SCREEN = 0x1001001;
// The menu resource manager.
constexpr int ID_MENU_RES_MANAGER = 0x100100D;
// The mouse resource manager; it answers MSG_MOUSE_TAKEN.
constexpr int ID_MOUSE_RES_MANAGER = 0x100100A;
// The second screen; it answers MSG_SECOND_SCREEN_ON.
constexpr int ID_SECOND_SCREEN = 0x1001002;
// The multi-encoder resource manager of menus and dialogs.
constexpr int ID_MULTIENC_RES_MANAGER = 0x1000005;

// --- published messages handed down to the entries ---------------------------------
// wParam: the count; lParam: the functions' UFuncEnState records.
constexpr int PUB_ENABLE_STATES = 0x100000E;
// Select states: wParam low byte the count, high byte the off-state; lParam
// the function ids.
constexpr int PUB_SELECT_STATES = 0x100000D;
// lParam: non-zero when the system menu opens.
constexpr int PUB_SYSMENU_ONOFF = 0x1000015;
constexpr int PUB_CHECK_SIGN = 0x1000016;
constexpr int PUB_SELECTABLE_INDEX = 0x1000017;
constexpr int PUB_PARAM_CHANGED = 0x1000032;
// lParam: non-zero turns cursor snapping on.
constexpr int PUB_CURSOR_SNAPPING = 0x1000087;
// lParam: the address of a 64-bit function id whose entry resets itself.
constexpr int PUB_RESET_FROM_DATA = 0x1000088;
// lParam 1 clears the current-item lock.
constexpr int PUB_CURRENT_ITEM_LOCK = 0x1000083;
// A dialog was shown: open lists close, locked entries unlock.
constexpr int PUB_DIALOG_SHOWN = 0x1000051;
// Open drop-down lists of menu entries close.
constexpr int PUB_CLOSE_LISTS = 0x1000098;
// A pop-up entry opened its sub-menu (wParam 1) or asks the others to
// close theirs (wParam 0); lParam the entry.
constexpr int PUB_SUBMENU_OPENED = 0x100008A;
// The options of a selectable parameter changed: wParam the new index,
// lParam the function id.
constexpr int PUB_OPTIONS_CHANGED = 0x1000028;
// The idle message: lParam the time since the previous one in 10 ms units.
constexpr int PUB_IDLE = 0x1000002;
// A notice the menus hand to their entries as it is.
constexpr int PUB_ENTRY_NOTICE = 0x1000097;

// --- synchronous messages ------------------------------------------------------------
// Encoder rotation (wParam low byte: 2 forward, 3 backward; lParam the
// steps) and the encoder's switch press.
constexpr int MSG_ENCODER_ROTATION = 0x100100D;
constexpr int MSG_ENCODER_SWITCH = 0x1001109;
// To the menu resource manager: whether the system menu is shown.
constexpr int MSG_IS_SYSMENU_SHOWN = 0x1000024;
// To the screen: move the cursor to lParam (y << 16) | x.
constexpr int MSG_MOVE_CURSOR = 0x1001026;
// To the menu resource manager: the table of remembered items per key.
constexpr int MSG_REMEMBERED_ITEMS = 0x10010B7;
// To the menu resource manager: the menu's position (wParam 9, lParam the
// address of a point).
constexpr int MSG_MENU_POSITION = 0x1000080;
// To the mouse resource manager: whether someone holds the mouse (0: no).
constexpr int MSG_MOUSE_TAKEN = 0x1000045;
// To the second screen: whether it is in use.
constexpr int MSG_SECOND_SCREEN_ON = 0x100118D;
// To a menu.
constexpr int MSG_ASK_REGION = 0x1000021;
constexpr int MSG_REFRESH_CURRENT = 0x100007B;
constexpr int MSG_CURRENT_TO_DELETED = 0x100007D;
constexpr int MSG_SCROLL_TO_APPOINTED = 0x100106A;
constexpr int MSG_LAST_OPERATED = 0x10010B5;
constexpr int MSG_RESET_CURRENT = 0x10010B6;
constexpr int MSG_ASK_MENU_ITEMS = 0x10010C2;
// A new menu layer with new data.
constexpr int MSG_NEW_MENU_DATA = 0x1001076;

// --- child requests of the entries to their menu ---------------------------------------
// wParam 1: make me current, 0: I give it up; lParam the entry.
constexpr int REQ_BECOME_CURRENT = 0x100202A;
// lParam: the entry that became disabled.
constexpr int REQ_ITEM_DISABLED = 0x100204C;
// Answered 1 by titles: their entries are never chosen by default.
constexpr int REQ_IS_TITLE = 0x100206D;
// wParam 1 skips disabled entries; lParam the steps.
constexpr int REQ_SCROLL_BACK = 0x100206E;
constexpr int REQ_SCROLL_FORTH = 0x100206F;
// Whether the menu holds the multi-encoder resource.
constexpr int REQ_MULTIENC_HELD = 0x100207D;
// Whether the menu has content below its bottom edge.
constexpr int REQ_CONTENT_BELOW = 0x1002086;
// lParam: the entry the mouse left.
constexpr int REQ_MOUSE_LEFT = 0x1002009;
constexpr int REQ_REBUILD = 0x100207A;
constexpr int REQ_RELAYOUT = 0x1002079;
// lParam: the change of the menu's height.
constexpr int REQ_HEIGHT_CHANGED = 0x100113D;
// lParam: the new bottom of the last body entry.
constexpr int REQ_BODY_MOVED = 0x1001056;
constexpr int REQ_LB_DOWN = 0x1002007;
// A message (wParam 0, lParam the request's) handed to every entry.
constexpr int REQ_BROADCAST = 0x1002094;

// --- child mail ----------------------------------------------------------------------
// wParam: the command type; lParam: the entry.
constexpr int MAIL_OPERATED = 0x1002031;
// lParam: the page type.
constexpr int MAIL_PAGE = 0x100203E;
constexpr int MAIL_MOUSE_LEFT = 0x1002009;
} // namespace UMenuMessages
