#pragma once

// The owner object of registered parameter functions, as the owner
// protocol of menu entries, multi-buttons and touch-panel buttons expects
// it: it answers the function's input message (wParam = parameter index x
// 256 + code) with code 4 by taking lParam as the new value, 9 the raw
// value, 18 the possible values and 24 the lighting list (each answer the
// address of an array: the count, then the values), 33 the current
// lighting value, 34 by filling the UCurProgressParam that lParam points
// to, 35 the percentage and 36 the address of the text (or icon name) kept
// for lParam (0 for none); it publishes a value change as the output
// message with low wParam byte 25 and lParam the new value. It notes every
// query it answers.

#include "UCurProgressParam.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeParamOwner : public UObject
{
public:
    static constexpr short CodeSetValue = 4;
    static constexpr short CodeValue = 9;
    static constexpr short CodeValues = 18;
    static constexpr short CodeLightingList = 24;
    static constexpr short CodeLighting = 33;
    static constexpr short CodeProgress = 34;
    static constexpr short CodePercentage = 35;
    static constexpr short CodeText = 36;
    static constexpr short CodeChanged = 25;

    struct Query
    {
        int index;
        int code;
    };

    FakeParamOwner(int id, int msgIn, int msgOut) : UObject(nullptr, id), m_MsgIn(msgIn), m_MsgOut(msgOut) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != m_MsgIn)
        {
            UObject::HandleSyncMessage(msg);
            return;
        }
        const int index = (static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF;
        const int code = msg->WParam & 0xFF;
        m_Queries.push_back({index, code});
        switch (code)
        {
        case CodeSetValue:
            m_Value = msg->LParam;
            m_SetValues.push_back(msg->LParam);
            break;
        case CodeValue:
            msg->Result = m_Value;
            break;
        case CodeValues:
            m_Answer.assign(1, static_cast<int32_t>(m_Values.size()));
            m_Answer.insert(m_Answer.end(), m_Values.begin(), m_Values.end());
            msg->Result = m_AnswerNull ? 0 : static_cast<long long>(reinterpret_cast<intptr_t>(m_Answer.data()));
            break;
        case CodeLightingList:
            m_LightingAnswer.assign(1, static_cast<int32_t>(m_LightingList.size()));
            m_LightingAnswer.insert(m_LightingAnswer.end(), m_LightingList.begin(), m_LightingList.end());
            msg->Result =
                m_LightingNull ? 0 : static_cast<long long>(reinterpret_cast<intptr_t>(m_LightingAnswer.data()));
            break;
        case CodeLighting:
            msg->Result = m_Lighting;
            break;
        case CodePercentage:
            msg->Result = m_Percentage;
            break;
        case CodeText:
        {
            auto it = m_Texts.find(msg->LParam);
            msg->Result = it != m_Texts.end() ? static_cast<long long>(reinterpret_cast<intptr_t>(it->second.c_str())) : 0;
            break;
        }
        case CodeProgress:
            if (auto* progress = reinterpret_cast<UCurProgressParam*>(static_cast<intptr_t>(msg->LParam)))
            {
                progress->SetParamText(m_ProgressText);
                progress->SetUnit(m_Unit);
                progress->SetCurrentValue(m_Current);
                progress->SetTotal(m_Total);
            }
            break;
        default:
            break;
        }
    }

    // Sets the value and publishes the change.
    void PublishValue(long long value, int index = 0)
    {
        m_Value = value;
        PublishMessage(m_MsgOut, static_cast<short>(index * 256 + CodeChanged), value);
    }
    // The codes asked, in order; forgets them.
    std::vector<int> TakeCodes()
    {
        std::vector<int> codes;
        for (const Query& q : m_Queries)
            codes.push_back(q.code);
        m_Queries.clear();
        return codes;
    }

    int m_MsgIn;
    int m_MsgOut;
    long long m_Value = 0;
    std::vector<int32_t> m_Values;
    // Code 18 answers 0, as an owner that does not handle it.
    bool m_AnswerNull = false;
    std::string m_ProgressText;
    std::string m_Unit;
    int m_Current = -1;
    int m_Total = 0;
    std::vector<Query> m_Queries;
    // The values code 4 set, in order.
    std::vector<long long> m_SetValues;
    std::vector<int32_t> m_LightingList;
    // Code 24 answers 0, as an owner without a lighting list.
    bool m_LightingNull = false;
    long long m_Lighting = 0;
    int m_Percentage = 0;
    // Code 36: the text (or icon name) answered for each lParam.
    std::map<long long, std::string> m_Texts;

private:
    std::vector<int32_t> m_Answer;
    std::vector<int32_t> m_LightingAnswer;
};
