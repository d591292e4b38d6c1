#pragma once

// An owner of a parameter for the value-list buttons: the fake owner, with
// a list per parameter index for the list request (code 18; index 0 is the
// allowed-values list), an icon per value for the text request (code 36,
// answered before the texts) and a text per value for the value request
// (code 9 with a non-zero lParam, answered before the value), or a number
// per lParam for code 9.

#include "FakeParamOwner.h"

#include "UImage.h"

#include <map>
#include <vector>

class ListParamOwner : public FakeParamOwner
{
public:
    using FakeParamOwner::FakeParamOwner;

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == m_MsgIn)
        {
            const int index = (static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF;
            const int code = msg->WParam & 0xFF;
            if (code == CodeValues && m_Lists.count(index) != 0)
            {
                m_Queries.push_back({index, code});
                std::vector<int32_t>& answer = m_ListAnswers[index];
                answer.assign(1, static_cast<int32_t>(m_Lists[index].size()));
                answer.insert(answer.end(), m_Lists[index].begin(), m_Lists[index].end());
                msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(answer.data()));
                return;
            }
            if (code == CodeText && m_Icons.count(msg->LParam) != 0)
            {
                m_Queries.push_back({index, code});
                msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_Icons[msg->LParam]));
                return;
            }
            if (code == CodeValue && m_ValueAnswers.count(msg->LParam) != 0)
            {
                m_Queries.push_back({index, code});
                msg->Result = m_ValueAnswers[msg->LParam];
                return;
            }
            if (code == CodeValue && msg->LParam != 0 && m_ValueTexts.count(msg->LParam) != 0)
            {
                m_Queries.push_back({index, code});
                msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_ValueTexts[msg->LParam].c_str()));
                return;
            }
        }
        FakeParamOwner::HandleSyncMessage(msg);
    }

    // Whether a code was asked at an index since the last TakeCodes.
    bool Asked(int index, int code) const
    {
        for (const Query& q : m_Queries)
            if (q.index == index && q.code == code)
                return true;
        return false;
    }

    std::map<int, std::vector<int32_t>> m_Lists;
    std::map<long long, const UImage*> m_Icons;
    std::map<long long, std::string> m_ValueTexts;
    // Code 9: a number per lParam, answered before anything else.
    std::map<long long, long long> m_ValueAnswers;

private:
    std::map<int, std::vector<int32_t>> m_ListAnswers;
};
