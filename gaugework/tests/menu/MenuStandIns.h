#pragma once

// Stand-ins for the objects the soft menu talks to: the measurement manager
// (2471), the measurement layer (2469), the UI centre and the touch-menu
// builder. Each notes what reaches it, reading pointed-to arguments while
// the sender still holds them.

#include "MeasRecorder.h"
#include "UFuncLibrary.h"
#include "UGUID.h"
#include "UMeasStartInfo.h"
#include "UMeasStudyDesc.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace menu_test
{
template <class T>
T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

inline long long ParamOf(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

// What a start request carried.
struct StartRecord
{
    std::vector<int32_t> vecChain;
    std::map<std::string, int32_t> mapParams;
    bool bRulerSwitched = false;
};

class ManagerStandIn : public UObject
{
public:
    ManagerStandIn() : UObject(nullptr, 2471) {}

    bool bMeasuring = true;
    // Descriptors by route (top study first).
    std::map<std::vector<int32_t>, UMeasStudyDesc*> mapDescs;
    std::vector<std::vector<int32_t>> vecDescAsked;
    std::vector<StartRecord> vecStarts;
    std::vector<meas_test::RecordedMessage> vecMessages;
    std::vector<std::vector<int32_t>> vecRoutes; // of 26141 and 26143
    // Called when a start request arrives, before it is noted.
    std::function<void()> onStart;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        switch (p_msg->Message)
        {
        case 26120:
            p_msg->Result = bMeasuring ? 1 : 0;
            break;
        case 26140: {
            const auto& vec_route = *FromParam<const std::vector<int32_t>>(p_msg->LParam);
            vecDescAsked.push_back(vec_route);
            auto it = mapDescs.find(vec_route);
            p_msg->Result = it != mapDescs.end() ? ParamOf(it->second) : 0;
            break;
        }
        case 26141:
        case 26143:
            vecRoutes.push_back(*FromParam<const std::vector<int32_t>>(p_msg->LParam));
            break;
        case 26139: {
            if (onStart)
                onStart();
            const auto& info = *FromParam<const UMeasStartInfo>(p_msg->LParam);
            vecStarts.push_back({{info.m_lstItemChain.begin(), info.m_lstItemChain.end()}, info.m_mapParam,
                                 info.RulerSwitched()});
            break;
        }
        default:
            break;
        }
    }

    size_t CountOf(int32_t n_message) const
    {
        size_t n_count = 0;
        for (const auto& m : vecMessages)
            n_count += m.nMessage == n_message ? 1 : 0;
        return n_count;
    }
};

class LayerStandIn : public UObject
{
public:
    LayerStandIn() : UObject(nullptr, 2469) {}

    int nViewMask = 1;
    std::vector<int32_t> vecViewTypes;
    // The two automatic-EF images the layer names.
    UGUID* apAutoEFImages[2] = {nullptr, nullptr};
    bool bBusy = false;
    std::vector<meas_test::RecordedMessage> vecMessages;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        if (p_msg->Message == 26132)
            p_msg->Result = nViewMask;
        else if (p_msg->Message == 26133)
            *FromParam<std::vector<int32_t>>(p_msg->LParam) = vecViewTypes;
        else if (p_msg->Message == 26302)
            p_msg->Result = bBusy ? 1 : 0;
        else if (p_msg->Message == 26174)
        {
            auto* p_images = FromParam<UGUID*>(p_msg->LParam);
            p_images[0] = apAutoEFImages[0];
            p_images[1] = apAutoEFImages[1];
        }
    }
};

// The UI centre: a set-off, set-checked or set-disabled request, with the
// function id it names (read through the pointer for set-off).
struct CentreRecord
{
    int32_t nMessage;
    int16_t nWParam;
    int32_t nFuncId;

    bool operator==(const CentreRecord& other) const = default;
};

class UiCentreStandIn : public UObject
{
public:
    UiCentreStandIn() : UObject(nullptr, 0x1000002) {}

    std::vector<CentreRecord> vecRecords;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 16781347)
            vecRecords.push_back({p_msg->Message, p_msg->WParam, *FromParam<const int32_t>(p_msg->LParam)});
        else
            vecRecords.push_back({p_msg->Message, p_msg->WParam, static_cast<int32_t>(p_msg->LParam)});
    }
};

// The touch-menu builder: the soft-key maps it is handed.
class TouchBuilderStandIn : public UObject
{
public:
    TouchBuilderStandIn() : UObject(nullptr, 2484) {}

    std::vector<std::map<int32_t, int32_t>> vecSoftKeys;
    std::vector<meas_test::RecordedMessage> vecMessages;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        if (p_msg->Message == 26237)
            vecSoftKeys.push_back(*FromParam<const std::map<int32_t, int32_t>>(p_msg->LParam));
        p_msg->Result = 77;
    }
};
} // namespace menu_test
