#pragma once

#include "UMessage.h"
#include "ZufBaseExport.h"

class UFuncItem;

// User actions that a UI event carries as its value.
enum UI_USER_ACTION : int
{
    UA_CLICK = 2,
    UA_INC_DEC = 4,
    UA_SET_VALUE = 5,
    UA_SR_CMD = 7,
};

// The UI centre that the message manager asks for the next UI message: one
// from the controls' queue (PeekUi1, asked right after the mailbox) and one
// from the platform's input queue (PeekUi2, asked only when the loop has
// nothing else to do). Each fills the message and answers true, or answers
// false when it has none. The GUI toolkit's UI centre derives from it and
// turns queued UI events into messages with SynthesizeMessage.
class ZUF_BASE_EXPORT UUiCenterBase
{
public:
    UUiCenterBase() = default;
    virtual ~UUiCenterBase();

    virtual bool PeekUi1(UMessage* msg) = 0;
    virtual bool PeekUi2(UMessage* msg) = 0;

protected:
    // Builds into msg the message that operating the function `item` with
    // the user action and value produces: receiver, message id, wParam and
    // lParam by the item's type. The other fields are left as they are.
    void SynthesizeMessage(int user_action, long long value, const UFuncItem& item, UMessage* msg);
};
