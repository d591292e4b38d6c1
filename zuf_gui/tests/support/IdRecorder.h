#pragma once

// An object placed at a fixed id (the input-method manager, the on-screen
// keyboard...) that notes the synchronous messages sent to it and answers
// them with a chosen value.

#include "UMessage.h"
#include "UObject.h"

#include <vector>

class IdRecorder : public UObject
{
public:
    struct Received
    {
        int message;
        short wParam;
        long long lParam;
    };

    explicit IdRecorder(int id, long long answer = 0) : UObject(nullptr, id), m_Answer(answer) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        m_Received.push_back({msg->Message, msg->WParam, msg->LParam});
        msg->Result = m_Answer;
    }

    std::vector<int> Messages() const
    {
        std::vector<int> ids;
        for (const Received& r : m_Received)
            ids.push_back(r.message);
        return ids;
    }

    std::vector<Received> m_Received;
    long long m_Answer;
};
