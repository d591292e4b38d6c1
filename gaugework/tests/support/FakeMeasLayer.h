#pragma once

// A stand-in for the measurement layer (framework object 2469): it answers
// the view-type questions from what the test sets, and hands out the
// channel managers of a channel holder of its own, as the layer does for
// its current view.

#include "UChannelMng.h"
#include "UMeasChannelManager.h"
#include "UMeasCodes.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <vector>

namespace meas_test
{
class FakeMeasLayer : public UObject
{
public:
    static constexpr int s_nId = 2469;
    // wParam 0, lParam 0 -> the view-type mask of the shown images.
    static constexpr int s_nMsgViewMask = 26132;
    // wParam 1, lParam a vector<MEAS_VIEW_TYPE>* that the layer fills.
    static constexpr int s_nMsgViewTypes = 26133;
    static constexpr int s_nMsgCommChannelMng = 26186;
    static constexpr int s_nMsgHistProfChannelMng = 26187;

    FakeMeasLayer() : UObject(nullptr, s_nId) {}

    int64_t nViewMask = 0;
    std::vector<MEAS_VIEW_TYPE> vecViewTypes;
    UMeasChannelManager channels;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        switch (p_msg->Message)
        {
        case s_nMsgViewMask:
            p_msg->Result = nViewMask;
            break;
        case s_nMsgViewTypes:
            if (p_msg->WParam == 1 && p_msg->LParam != 0)
            {
                *reinterpret_cast<std::vector<MEAS_VIEW_TYPE>*>(static_cast<std::intptr_t>(p_msg->LParam)) =
                    vecViewTypes;
                p_msg->Result = 1;
            }
            break;
        case s_nMsgCommChannelMng:
            p_msg->Result = reinterpret_cast<std::intptr_t>(channels.GetCommChannelMng());
            break;
        case s_nMsgHistProfChannelMng:
            p_msg->Result = reinterpret_cast<std::intptr_t>(channels.GetHistProfChannelMng());
            break;
        default:
            break;
        }
    }
};
} // namespace meas_test
