#pragma once

// The child messages that the measurement forms wire to their handlers,
// under the names the form builders use. Each is the widget's own constant,
// so that a form and the widget that mails it can never disagree.

#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UListView.h"
#include "URadioButtonListCell.h"
#include "UTreeView.h"
#include "UWidget.h"

// A check box changed state (wParam: 1 checked, 0 not).
inline constexpr int MSG_CHECKBOX_CHANGED = UCheckBoxListCell::REQ_CHECK_CHANGED;
// The selection of a group box of radio buttons moved (wParam: the selection).
inline constexpr int MSG_RADIO_SELECTION_CHANGED = URadioButtonListCell::REQ_RADIO_CHANGED;
// A button was clicked.
inline constexpr int MSG_BUTTON_CLICKED = UWidget::MAIL_BUTTON_CLICKED;
// A list view item was selected (wParam: the item index).
inline constexpr int MSG_LIST_SELECTION_CHANGED = UListView::MAIL_ITEM_SELECTED;
// A combo box item was chosen (wParam: the item index).
inline constexpr int MSG_COMBO_SELECTION_CHANGED = UComboBox::MAIL_ITEM_CHOSEN;
// An edit lost the focus (a combo box sends it as a child request).
inline constexpr int MSG_FOCUS_LOST = UEditText::NOTE_FOCUS_LOST;
// An edit received the focus.
inline constexpr int MSG_FOCUS_GAINED = UEditText::NOTE_FOCUS_GAINED;
// The text of an edit text or edit box changed.
inline constexpr int MSG_TEXT_CHANGED = UEditText::MAIL_TEXT_CHANGED;
// A list view was clicked.
inline constexpr int MSG_LIST_ITEM_CLICKED = UListView::MAIL_CLICK_ON_NOTHING;
// A tree view or list control item was double clicked.
inline constexpr int MSG_ITEM_DOUBLE_CLICKED = UTreeView::MSG_NODE_DOUBLE_CLICKED;
// A list view item was double clicked (lParam: the item index).
inline constexpr int MSG_LIST_ITEM_DOUBLE_CLICKED = UListView::MAIL_ITEM_CONFIRMED;
// A tree view node was selected (lParam: the node), or a list control's
// current item moved.
inline constexpr int MSG_CURRENT_ITEM_CHANGED = UTreeView::MSG_NODE_SELECTED;
// A tree view node was expanded or collapsed (wParam: the expand flag;
// lParam: the node).
inline constexpr int MSG_TREE_NODE_EXPANDED = UTreeView::MSG_NODE_EXPANDED;
