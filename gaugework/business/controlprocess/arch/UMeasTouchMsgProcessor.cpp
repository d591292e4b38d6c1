/*
 * Turns touch-panel and freeze events into messages for the layer, the manager and the menu pages,
 * and consumes the three messages it knows.
 */
#include "UMeasTouchMsgProcessor.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMessage.h"
#include "UObject.h"

#include <map>

namespace
{
constexpr int s_nLayerId = 2469;
constexpr int s_nManagerId = 2471;
constexpr int s_nMsgMenuPages = 5418;
} // namespace

bool UMeasTouchMsgProcessor::OnMessage(UMessage* p_msg)
{
    UObject sender;
    switch (p_msg->Message)
    {
    case 5409:
        // Only WParam 1 is forwarded, but the message counts as consumed either way.
        if (p_msg->WParam == 1)
            sender.SendSyncMessage(s_nLayerId, 26356, 13, 0);
        return true;
    case 5472:
        // Without an image interface only the reset is skipped; the two messages below still go
        // out.
        if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
            p_img->ExitKeenPelvicReset();
        sender.PublishMessage(s_nMsgMenuPages, 8, 0);
        sender.SendSyncMessage(s_nManagerId, 26135, 182, 131852);
        return true;
    case 26265:
        OnFreezeStatusChanged(p_msg->LParam);
        return true;
    default:
        return false;
    }
}

void UMeasTouchMsgProcessor::OnFreezeStatusChanged(long long n_param)
{
    const auto* p_pages = reinterpret_cast<const std::map<int32_t, uint8_t>*>(static_cast<intptr_t>(n_param));
    // A null map publishes nothing, though the caller still reports the message as consumed.
    if (p_pages == nullptr)
        return;
    UObject sender;
    for (const auto& [n_func, n_enter] : *p_pages)
    {
        // One record is built on the stack for each map entry, in ascending order of function id.
        // Its last field is 1 to mark it as owned by the caller, so a receiver must not free it.
        UPageSwitchRecord record{n_func, n_enter, 1};
        sender.PublishMessage(s_nMsgMenuPages, 3, static_cast<long long>(reinterpret_cast<intptr_t>(&record)));
    }
}
