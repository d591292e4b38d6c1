#pragma once

// An object subscribed to chosen published messages that notes each one it
// receives, in order, and can answer them with a chosen value. It
// unsubscribes when it goes.

#include "UMessage.h"
#include "UObject.h"

#include <initializer_list>
#include <vector>

class PublishRecorder : public UObject
{
public:
    struct Received
    {
        int message;
        short wParam;
        long long lParam;
    };

    explicit PublishRecorder(std::initializer_list<int> ids, long long answer = 0) : m_Answer(answer)
    {
        for (int id : ids)
            SubscribeMessage(id);
    }
    ~PublishRecorder() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* msg) override
    {
        m_Received.push_back({msg->Message, msg->WParam, msg->LParam});
        msg->Result = m_Answer;
    }

    // The ids received, in order.
    std::vector<int> Messages() const
    {
        std::vector<int> ids;
        for (const Received& r : m_Received)
            ids.push_back(r.message);
        return ids;
    }
    void Clear() { m_Received.clear(); }

    std::vector<Received> m_Received;
    long long m_Answer;
};
