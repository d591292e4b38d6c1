#pragma once

// A stand-in for the breast analysis service (framework object 2489): it
// answers the first mass (26649 fills the vector), the side map (26661
// with wParam 1: a pointer to side -> mass numbers), the per-side map
// (26661 with wParam 0), the load-mode questions (26633, 26653, 26659 and
// 26660 with wParam 0) and the per-mass flags (26665 (0, 0)); told to stay
// silent it answers nothing. Every other message is noted as
// "id wParam lParam".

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

    using MassFlags = std::map<int, std::map<int, std::pair<std::vector<int>, int>>>;

    std::map<int, std::vector<int>> mapSides;
    std::map<int, std::vector<int>> mapSideMasses;
    std::vector<int> vecFirstMass;
    std::map<int, long long> mapModeAnswers;
    MassFlags mapMassFlags;
    // False answers 0 to the side map, as an absent service would.
    bool bAnswerSides = true;
    // False answers nothing at all.
    bool bPresent = true;
    std::vector<std::string> vecMessages;

    FakeBreastAnalysisService() : UObject(nullptr, s_nId) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        p_msg->Result = 0;
        if (!bPresent)
            return;
        if (p_msg->Message == s_nMsgMassLists && p_msg->WParam == 1)
        {
            p_msg->Result = bAnswerSides ? reinterpret_cast<intptr_t>(&mapSides) : 0;
            return;
        }
        if (p_msg->Message == s_nMsgMassLists && p_msg->WParam == 0)
        {
            p_msg->Result = reinterpret_cast<intptr_t>(&mapSideMasses);
            return;
        }
        if (p_msg->Message == 26649)
        {
            if (auto* p_out = reinterpret_cast<std::vector<int>*>(static_cast<intptr_t>(p_msg->LParam)))
                *p_out = vecFirstMass;
            return;
        }
        if (p_msg->WParam == 0 && mapModeAnswers.count(p_msg->Message) != 0)
        {
            p_msg->Result = mapModeAnswers[p_msg->Message];
            return;
        }
        if (p_msg->Message == 26665 && p_msg->WParam == 0 && p_msg->LParam == 0)
        {
            p_msg->Result = reinterpret_cast<intptr_t>(&mapMassFlags);
            return;
        }
        vecMessages.push_back(std::to_string(p_msg->Message) + " " + std::to_string(p_msg->WParam) + " " +
                              std::to_string(p_msg->LParam));
    }
};
} // namespace meas_test
