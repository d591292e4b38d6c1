#pragma once

// A stand-in for the IME bar control (0x1001005) for the engines' tests.

#include "UChineseIme.h"
#include "UImeBase.h"
#include "UMessage.h"
#include "UObject.h"
#include "UStringArray.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The IME bar control as the engines talk to it: it keeps a caret in the
// composition, shows at most `perFrame` candidates from the index asked,
// and notes the bar's creation and destruction.
class ImeBarCtrlStandIn : public UObject
{
public:
    ImeBarCtrlStandIn() : UObject(nullptr, UImeBase::Id_ImeBarCtrl) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        switch (msg->Message)
        {
        case UImeBase::MSG_NEW_EN_BAR:
        case UChineseIme::MSG_NEW_CN_BAR:
            ++created;
            shown = true;
            msg->Result = 1;
            return;
        case UImeBase::MSG_DESTROY_BAR:
            msg->Result = shown ? 1 : 0;
            shown = false;
            caret = 0;
            return;
        case UImeBase::MSG_MOVE_CARET: caret += static_cast<int>(msg->LParam); return;
        case UImeBase::MSG_CARET_POSITION: msg->Result = caret; return;
        // After a pick the caret goes to the end of the remaining code.
        case UChineseIme::MSG_PICKED: caret = static_cast<int>(msg->LParam & 0xFFFF); return;
        case UChineseIme::MSG_UNDONE: undoneFrom = static_cast<int>(msg->LParam); return;
        case UImeBase::MSG_SHOW_CODE:
            chosenChars = msg->WParam;
            code = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
            return;
        case UImeBase::MSG_SET_CANDIDATES: {
            const auto* words = reinterpret_cast<const UStringArray*>(static_cast<intptr_t>(msg->LParam));
            firsts.push_back(msg->WParam);
            const int left = words->size() - msg->WParam;
            msg->Result = std::max(0, std::min(perFrame, left));
            return;
        }
        default: return;
        }
    }
    int perFrame = 9;
    int caret = 0;
    int created = 0;
    bool shown = false;
    std::string code;
    int chosenChars = 0;
    int undoneFrom = -1;
    std::vector<int> firsts;
};
