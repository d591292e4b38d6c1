#pragma once

// Recording stand-ins for objects a test area does not build: an object
// that takes a well-known id (the measurement manager's, say) and notes
// every synchronous message reaching it, and a subscriber that notes the
// published messages it subscribed to.

#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace meas_test
{
struct RecordedMessage
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    int64_t nLParam = 0;

    bool operator==(const RecordedMessage& other) const = default;
};

class MeasRecorder : public UObject
{
public:
    explicit MeasRecorder(int n_id, int64_t n_answer = 0) : UObject(nullptr, n_id), m_nAnswer(n_answer) {}

    std::vector<RecordedMessage> vecMessages;

    void HandleSyncMessage(UMessage* msg) override
    {
        vecMessages.push_back({msg->Message, msg->WParam, msg->LParam});
        msg->Result = m_nAnswer;
    }

    // The recorded messages with the given id.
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

private:
    int64_t m_nAnswer;
};

class MeasSubscriber : public UObject
{
public:
    MeasSubscriber(std::initializer_list<int> messages) : UObject(nullptr, 0)
    {
        for (int n_message : messages)
            SubscribeMessage(n_message);
    }
    ~MeasSubscriber() override { UnSubscribeAll(); }

    std::vector<RecordedMessage> vecMessages;

    void HandleSubscribedMessage(UMessage* msg) override
    {
        vecMessages.push_back({msg->Message, msg->WParam, msg->LParam});
    }
};
} // namespace meas_test
