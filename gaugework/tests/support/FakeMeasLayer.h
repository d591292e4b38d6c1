#pragma once

// A stand-in for the measurement layer (framework object 2469): it answers
// the view-type questions from what the test sets, and hands out the
// channel managers of a channel holder of its own, as the layer does for
// its current view.
//
// It also keeps the rulers that ruler controllers ask for: a creation
// (26267) enters a ruler under the ruler id of the ruler information and
// answers that id (1 for id 0); the ruler queries answer from those rulers,
// which a test may edit (state, visibility); deletions, colour changes,
// frame saves and restores act on them. Every message is recorded, and a
// test may hook any message id to look at or answer it during the call
// (the pointers in a message live only for the call).

#include "MeasRecorder.h"
#include "UChannelMng.h"
#include "UFrmRulerData.h"
#include "UMeasChannelManager.h"
#include "UMeasCodes.h"
#include "UMeasResultGroup.h"
#include "UMessage.h"
#include "UObject.h"
#include "URulerInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace meas_test
{
// One ruler on the fake layer.
struct FakeRuler
{
    static constexpr int32_t s_nTemporary = 0;
    static constexpr int32_t s_nStarted = 1;
    static constexpr int32_t s_nFinished = 2;

    int32_t nId = 0;
    int32_t nType = 0;
    int16_t nChannel = 0;
    uint32_t nColor = 0xFFFFFF;
    // 0 temporary, 1 started, 2 finished.
    int32_t nState = s_nTemporary;
    bool bVisible = true;
    std::vector<int32_t> vecOutputs;
    // The controller named in the ruler information (borrowed).
    UBasicControllerInterface* pOwner = nullptr;
    // What a frame save writes and a restore read back, beside the type.
    int32_t nShapeCount = 0;
    int32_t nControllerType = 1000;
    bool bStrain = false;
    // Made by a frame restore rather than a creation.
    bool bRestored = false;
};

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

    // The ruler messages.
    static constexpr int s_nMsgFinishCurrent = 26161;
    static constexpr int s_nMsgResetCursor = 26165;
    static constexpr int s_nMsgResetActive = 26166;
    static constexpr int s_nMsgCanStart = 26169;
    static constexpr int s_nMsgIsVisible = 26170;
    static constexpr int s_nMsgRestoreRuler = 26171;
    static constexpr int s_nMsgSaveRuler = 26172;
    static constexpr int s_nMsgIsFinished = 26181;
    static constexpr int s_nMsgChangeColor = 26185;
    static constexpr int s_nMsgRulerState = 26246;
    static constexpr int s_nMsgDeleteRuler = 26248;
    static constexpr int s_nMsgRulerBack = 26257;
    static constexpr int s_nMsgCreateRuler = 26267;
    static constexpr int s_nMsgStrainShadow = 26291;
    static constexpr int s_nMsgStrainShell = 26292;
    static constexpr int s_nMsgContrastShadow = 26295;
    static constexpr int s_nMsgFillFrameGroup = 26339;
    static constexpr int s_nMsgShellOfLabel = 26677;
    // The answer to 26246 for an id the layer does not hold.
    static constexpr int32_t s_nNoRuler = 3;

    FakeMeasLayer() : UObject(nullptr, s_nId) {}

    int64_t nViewMask = 0;
    std::vector<MEAS_VIEW_TYPE> vecViewTypes;
    UMeasChannelManager channels;

    // --- rulers -----------------------------------------------------------------
    std::map<int32_t, FakeRuler> mapRulers;
    // A creation is refused (answer 0) while false.
    bool bCreateRulers = true;
    // The answer to 26169 (a ruler of the type may start).
    int64_t nCanStart = 1;
    // Copies of the ruler information of every creation, in order.
    std::vector<URulerInfo> vecCreated;
    // Every message that reached the layer, in order.
    std::vector<RecordedMessage> vecMessages;
    // 26339 fills the frame group with this one (its group id kept) when set.
    bool bFillFrameGroup = false;
    UMeasResultGroup frameGroup;

    // Runs during the message, after the layer's own handling; it may
    // overwrite the result.
    void Hook(int n_message, std::function<void(UMessage&)> fn) { m_mapHooks[n_message] = std::move(fn); }

    std::vector<RecordedMessage> Of(int32_t n_message) const
    {
        std::vector<RecordedMessage> vec_of;
        for (const RecordedMessage& m : vecMessages)
        {
            if (m.nMessage == n_message)
                vec_of.push_back(m);
        }
        return vec_of;
    }
    size_t Count(int32_t n_message) const { return Of(n_message).size(); }
    FakeRuler* Ruler(int32_t n_id)
    {
        auto it = mapRulers.find(n_id);
        return it != mapRulers.end() ? &it->second : nullptr;
    }

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        switch (p_msg->Message)
        {
        case s_nMsgViewMask:
            p_msg->Result = nViewMask;
            break;
        case s_nMsgViewTypes:
            if (p_msg->WParam == 1 && p_msg->LParam != 0)
            {
                *Param<std::vector<MEAS_VIEW_TYPE>>(p_msg) = vecViewTypes;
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
            HandleRulerMessage(*p_msg);
            break;
        }
        if (auto it = m_mapHooks.find(p_msg->Message); it != m_mapHooks.end())
            it->second(*p_msg);
    }

    // Posted messages (26165) arrive here.
    void HandleMessage(UMessage* p_msg) override
    {
        if (p_msg->ReceiverId() == s_nId || p_msg->ReceiverObject() == this)
        {
            vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
            if (auto it = m_mapHooks.find(p_msg->Message); it != m_mapHooks.end())
                it->second(*p_msg);
        }
        UObject::HandleMessage(p_msg);
    }

private:
    template <class T> static T* Param(const UMessage* p_msg)
    {
        return reinterpret_cast<T*>(static_cast<std::intptr_t>(p_msg->LParam));
    }

    void HandleRulerMessage(UMessage& msg)
    {
        const auto n_id = static_cast<int32_t>(msg.LParam);
        switch (msg.Message)
        {
        case s_nMsgCanStart:
            msg.Result = nCanStart;
            break;
        case s_nMsgCreateRuler:
            if (auto* p_info = Param<URulerInfo>(&msg); p_info != nullptr && bCreateRulers)
            {
                vecCreated.push_back(*p_info);
                FakeRuler& ruler = mapRulers[p_info->m_nRulerId];
                ruler = FakeRuler{};
                ruler.nId = p_info->m_nRulerId;
                ruler.nType = static_cast<int32_t>(p_info->m_eRulerType);
                ruler.nChannel = p_info->m_nChannel;
                ruler.nColor = p_info->m_nColor;
                ruler.vecOutputs = p_info->m_vecOutputItem;
                ruler.pOwner = p_info->m_pOwner;
                msg.Result = p_info->m_nRulerId != 0 ? p_info->m_nRulerId : 1;
            }
            break;
        case s_nMsgRulerState:
            msg.Result = Ruler(n_id) != nullptr ? Ruler(n_id)->nState : s_nNoRuler;
            break;
        case s_nMsgIsVisible:
            msg.Result = (Ruler(n_id) != nullptr && Ruler(n_id)->bVisible) ? 1 : 0;
            break;
        case s_nMsgIsFinished:
            msg.Result = (Ruler(n_id) != nullptr && Ruler(n_id)->nState == FakeRuler::s_nFinished) ? 1 : 0;
            break;
        case s_nMsgDeleteRuler:
            mapRulers.erase(n_id);
            break;
        case s_nMsgChangeColor:
            if (auto* p_info = Param<URulerInfo>(&msg))
            {
                if (FakeRuler* p_ruler = Ruler(p_info->m_nRulerId))
                    p_ruler->nColor = p_info->m_nColor;
            }
            break;
        case s_nMsgSaveRuler:
            if (auto* p_record = Param<UFrmRulerData>(&msg))
            {
                if (const FakeRuler* p_ruler = Ruler(p_record->m_nLabel))
                {
                    p_record->m_nRulerType = p_ruler->nType;
                    p_record->m_nChannel = p_ruler->nChannel;
                    p_record->m_bVisible = p_ruler->bVisible;
                    p_record->m_vecOutputItem = p_ruler->vecOutputs;
                    p_record->m_nShapeCount = p_ruler->nShapeCount;
                }
            }
            break;
        case s_nMsgRestoreRuler:
            if (auto* p_record = Param<UFrmRulerData>(&msg))
            {
                FakeRuler& ruler = mapRulers[p_record->m_nLabel];
                ruler = FakeRuler{};
                ruler.nId = p_record->m_nLabel;
                ruler.nType = p_record->m_nRulerType;
                ruler.nChannel = p_record->m_nChannel;
                ruler.bVisible = p_record->m_bVisible;
                ruler.nState = FakeRuler::s_nFinished;
                ruler.vecOutputs = p_record->m_vecOutputItem;
                ruler.nShapeCount = p_record->m_nShapeCount;
                ruler.nControllerType = p_record->m_nControllerType;
                ruler.bStrain = p_record->m_bStrain;
                ruler.bRestored = true;
            }
            break;
        case s_nMsgFillFrameGroup:
            if (auto* p_group = Param<UMeasResultGroup>(&msg); p_group != nullptr && bFillFrameGroup)
            {
                const int32_t n_group = p_group->m_nGroupId;
                *p_group = frameGroup;
                p_group->m_nGroupId = n_group;
            }
            break;
        default:
            break;
        }
    }

    std::map<int, std::function<void(UMessage&)>> m_mapHooks;
};
} // namespace meas_test
