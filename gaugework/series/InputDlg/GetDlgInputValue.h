#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class UButton;
struct UChildMessage;
struct UMeasInputValue;

// The measurement dialog inputer: asks the value of a menu-input item in
// the small modal dialog its ruler type calls for (the heart rate of the
// image's ECG for type 88, without a dialog), in the middle of the topmost
// layer. True when a value was taken; the value cell is then written, and
// left as it was otherwise.
GAUGEWORK_EXPORT bool GetDlgInputValue(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value);

// A dialog button and what pressing it does.
struct UDlgButtonAction
{
    const UButton* pButton; // may be null: the dialog has no such button
    std::function<void()> fnAction;
};

// The button presses of the measurement dialogs: when the child message is
// a button press of one of the buttons, its action runs and the answer is
// true; false for any other message or button.
GAUGEWORK_EXPORT bool RunPressedButton(const UChildMessage* p_msg, std::initializer_list<UDlgButtonAction> actions);
