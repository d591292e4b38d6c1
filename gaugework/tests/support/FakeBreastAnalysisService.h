#pragma once

// A stand-in for the breast analysis service (framework object 2489): it
// answers the side map (26661 with wParam 1: a pointer to side -> mass
// numbers, or 0 when told to stay silent) and notes every other message
// as "id wParam lParam".

#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace meas_test
{
class FakeBreastAnalysisService : public UObject
{
public:
    static constexpr int s_nId = 2489;
    static constexpr int s_nMsgMassLists = 26661;

    std::map<int, std::vector<int>> mapSides;
    // False answers 0 to the side map, as an absent service would.
    bool bAnswerSides = true;
    std::vector<std::string> vecMessages;

    FakeBreastAnalysisService() : UObject(nullptr, s_nId) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == s_nMsgMassLists && p_msg->WParam == 1)
        {
            p_msg->Result = bAnswerSides ? reinterpret_cast<intptr_t>(&mapSides) : 0;
            return;
        }
        vecMessages.push_back(std::to_string(p_msg->Message) + " " + std::to_string(p_msg->WParam) + " " +
                              std::to_string(p_msg->LParam));
    }
};
} // namespace meas_test
