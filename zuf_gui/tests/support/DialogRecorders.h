#pragma once

// The objects a modal dialog talks to, as recorders: the UI centre
// (0x1000002; copies the function lists of mask and switch requests, whose
// arrays live only during the call), the multi-function button manager
// (0x100103B), the help bar (0x100100E) and the on-screen keyboard factory
// (0x1001050).

#include "IdRecorder.h"
#include "UMaskFuncReqParam.h"

#include <cstdint>
#include <vector>

class DialogUiCentreRecorder : public IdRecorder
{
public:
    static constexpr int kMsgMask = 0x100101C;
    static constexpr int kMsgUnmask = 0x100101D;
    static constexpr int kMsgSwitch = 0x1001023;

    DialogUiCentreRecorder() : IdRecorder(0x1000002) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        IdRecorder::HandleSyncMessage(msg);
        std::vector<int> ids;
        if (msg->Message == kMsgMask)
        {
            const auto* mask = reinterpret_cast<const UMaskFuncReqParam*>(static_cast<intptr_t>(msg->LParam));
            for (int i = 0; mask != nullptr && i < mask->FuncNum(); ++i)
                ids.push_back(mask->GetFunc(i));
            requesters.push_back(mask != nullptr ? mask->Requester() : nullptr);
        }
        else if (msg->Message == kMsgSwitch)
        {
            const auto* list = reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam));
            for (int i = 0; list != nullptr && i < (msg->WParam & 0xFF); ++i)
                ids.push_back(list[i]);
        }
        lists.push_back(ids);
    }

    // One list per received message (empty for the others).
    std::vector<std::vector<int>> lists;
    std::vector<UObject*> requesters;
};

struct DialogRecorders
{
    DialogUiCentreRecorder uiCentre;
    IdRecorder multiButtons{0x100103B};
    IdRecorder helpBar{0x100100E};
    IdRecorder softKeyboard{0x1001050};
};
