#pragma once

// An object placed at a fixed id (the input-method manager, the keyboard,
// the message manager) that notes the synchronous messages sent to it and
// answers each message with the value set for it (0 for the others).

#include "UMessage.h"
#include "UObject.h"

#include <map>
#include <vector>

class ImeMessageRecorder : public UObject
{
public:
    explicit ImeMessageRecorder(int id) : UObject(nullptr, id) {}

    void Answer(int message, long long value) { m_Answers[message] = value; }

    void HandleSyncMessage(UMessage* msg) override
    {
        m_Received.push_back(msg->Message);
        m_WParams.push_back(msg->WParam);
        const auto found = m_Answers.find(msg->Message);
        msg->Result = found != m_Answers.end() ? found->second : 0;
    }

    // How many times the message arrived.
    int Count(int message) const
    {
        int count = 0;
        for (int received : m_Received)
            count += received == message;
        return count;
    }

    std::vector<int> m_Received;
    std::vector<short> m_WParams;

private:
    std::map<int, long long> m_Answers;
};
