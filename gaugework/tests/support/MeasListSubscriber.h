#pragma once

// A subscriber to publications that carry a list of 32-bit ids through the
// lParam (valid only during the publication): it keeps a copy of each list.
// For the messages it is not told carry a list, lParam is kept as it is.

#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <set>
#include <vector>

namespace meas_test
{
struct PublishedList
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    // 0 for a list-carrying message: its pointer is gone after the call.
    int64_t nLParam = 0;
    std::vector<int32_t> vecList;

    bool operator==(const PublishedList& other) const = default;
};

inline void PrintTo(const PublishedList& note, std::ostream* p_out)
{
    *p_out << note.nMessage << "(" << note.nWParam << ", " << note.nLParam << ";";
    for (int32_t n : note.vecList)
        *p_out << " " << n;
    *p_out << ")";
}

class MeasListSubscriber : public UObject
{
public:
    MeasListSubscriber(std::initializer_list<int> messages, std::initializer_list<int> list_messages)
        : UObject(nullptr, 0), m_setListMessages(list_messages)
    {
        for (int n_message : messages)
            SubscribeMessage(n_message);
        for (int n_message : list_messages)
            SubscribeMessage(n_message);
    }
    ~MeasListSubscriber() override { UnSubscribeAll(); }

    std::vector<PublishedList> vecNotes;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        PublishedList note{p_msg->Message, p_msg->WParam, p_msg->LParam, {}};
        if (m_setListMessages.count(p_msg->Message) != 0)
        {
            note.nLParam = 0;
            if (const auto* p_list = reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(p_msg->LParam)))
                note.vecList = *p_list;
        }
        vecNotes.push_back(note);
        OnPublished(*p_msg);
    }
    std::vector<PublishedList> Of(int32_t n_message) const
    {
        std::vector<PublishedList> vec_of;
        for (const PublishedList& note : vecNotes)
        {
            if (note.nMessage == n_message)
                vec_of.push_back(note);
        }
        return vec_of;
    }

protected:
    // What a subclass keeps beside the note, during the publication.
    virtual void OnPublished(const UMessage&) {}

private:
    std::set<int> m_setListMessages;
};
} // namespace meas_test
