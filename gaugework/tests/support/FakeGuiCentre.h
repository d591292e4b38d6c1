#pragma once

// A stand-in for the GUI centre (framework object 0x1000002): it notes the
// function-key requests it gets, reading what the pointers carry during the
// call (they live only for the call): key switches (16781347, the key ids
// of the array), enabling and disabling (16781346), the masks laid
// (16781340) and given back (16781341).

#include "UMaskFuncReqParam.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meas_test
{
class FakeGuiCentre : public UObject
{
public:
    static constexpr int s_nId = 0x1000002;
    static constexpr int s_nMsgMask = 16781340;
    static constexpr int s_nMsgUnmask = 16781341;
    static constexpr int s_nMsgEnable = 16781346;
    static constexpr int s_nMsgSwitch = 16781347;

    // One request in the order it came: "on k" / "off k" for a switch,
    // "enable k" / "disable k", "mask k1 k2 ..." and "unmask".
    std::vector<std::string> vecRequests;
    // The requester of the last mask and of the last unmask.
    const UObject* pMaskRequester = nullptr;
    long long nUnmaskRequester = 0;

    FakeGuiCentre() : UObject(nullptr, s_nId) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        switch (p_msg->Message)
        {
        case s_nMsgSwitch:
            if (const auto* p_keys = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(p_msg->LParam)))
            {
                // wParam 0x001 switches on, 0x101 off.
                vecRequests.push_back(std::string((p_msg->WParam & 0x100) != 0 ? "off " : "on ") +
                                      std::to_string(p_keys[0]));
            }
            break;
        case s_nMsgEnable:
            vecRequests.push_back(std::string(p_msg->WParam != 0 ? "disable " : "enable ") +
                                  std::to_string(p_msg->LParam));
            break;
        case s_nMsgMask:
            if (const auto* p_mask = reinterpret_cast<const UMaskFuncReqParam*>(static_cast<intptr_t>(p_msg->LParam)))
            {
                std::string str_mask = p_mask->BEnable() ? "mask-enable" : "mask";
                for (int i = 0; i < p_mask->FuncNum(); ++i)
                {
                    str_mask += " " + std::to_string(p_mask->GetFunc(i));
                }
                vecRequests.push_back(str_mask);
                pMaskRequester = p_mask->Requester();
            }
            break;
        case s_nMsgUnmask:
            vecRequests.push_back("unmask");
            nUnmaskRequester = p_msg->LParam;
            break;
        default:
            break;
        }
    }

    // The requests about one key, in order ("on", "off", "enable",
    // "disable").
    std::vector<std::string> Of(int32_t n_key) const
    {
        const std::string str_key = " " + std::to_string(n_key);
        std::vector<std::string> vec_of;
        for (const std::string& str : vecRequests)
        {
            if (str.size() > str_key.size() && str.compare(str.size() - str_key.size(), str_key.size(), str_key) == 0 &&
                str.rfind("mask", 0) != 0)
            {
                vec_of.push_back(str.substr(0, str.size() - str_key.size()));
            }
        }
        return vec_of;
    }
    // The last switch state of the key: 1 on, 0 off, -1 never switched.
    int LastSwitch(int32_t n_key) const
    {
        int n_state = -1;
        for (const std::string& str : Of(n_key))
        {
            if (str == "on")
            {
                n_state = 1;
            }
            else if (str == "off")
            {
                n_state = 0;
            }
        }
        return n_state;
    }
    // The last enable state of the key: 1 enabled, 0 disabled, -1 never.
    int LastEnable(int32_t n_key) const
    {
        int n_state = -1;
        for (const std::string& str : Of(n_key))
        {
            if (str == "enable")
            {
                n_state = 1;
            }
            else if (str == "disable")
            {
                n_state = 0;
            }
        }
        return n_state;
    }
};
} // namespace meas_test
