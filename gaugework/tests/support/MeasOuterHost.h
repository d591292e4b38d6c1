#pragma once

// A stand-in for a host object of the program (the measurement command
// host, the thyroid analysis host): it takes the well-known id, notes every
// message reaching it like MeasRecorder, and answers per message. A reader
// given for a message runs while the message is handled, so that it can
// look at (or fill, or take) what the sender passed by pointer before the
// sender's record goes away; its return value is the answer. A message
// with neither a reader nor an answer is answered 0, as an absent host's
// would be.

#include "MeasRecorder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace meas_test
{
class MeasOuterHost : public MeasRecorder
{
public:
    using Reader = std::function<int64_t(const UMessage&)>;

    explicit MeasOuterHost(int n_id) : MeasRecorder(n_id, 0) {}

    // The fixed answer to a message.
    void Answer(int32_t n_message, int64_t n_answer) { m_mapAnswers[n_message] = n_answer; }
    // A reader of a message's payload; it replaces a fixed answer.
    void OnMessage(int32_t n_message, Reader reader) { m_mapReaders[n_message] = std::move(reader); }

    // The pointer a message carries in lParam, as the sender's type.
    template <typename T> static T* Payload(const UMessage& msg)
    {
        return reinterpret_cast<T*>(static_cast<intptr_t>(msg.LParam));
    }
    // The address of an object as an answer.
    template <typename T> static int64_t AsAnswer(T* p_object)
    {
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(p_object));
    }

    void HandleSyncMessage(UMessage* msg) override
    {
        vecMessages.push_back({msg->Message, msg->WParam, msg->LParam});
        if (auto it = m_mapReaders.find(msg->Message); it != m_mapReaders.end() && it->second)
        {
            msg->Result = it->second(*msg);
            return;
        }
        auto it = m_mapAnswers.find(msg->Message);
        msg->Result = it != m_mapAnswers.end() ? it->second : 0;
    }

private:
    std::map<int32_t, int64_t> m_mapAnswers;
    std::map<int32_t, Reader> m_mapReaders;
};
} // namespace meas_test
