#pragma once

// A parent widget for tests of what widgets tell their parent: it notes the
// child mail and child requests it receives, in order, and answers requests
// from a table (requests without an entry get the widget's own answer).
// Mail is queued as the framework queues it and noted when DeliverMail runs.

#include "UChildMessage.h"
#include "UMessage.h"
#include "UWidget.h"

#include <map>
#include <vector>

class RecordingParentWidget : public UWidget
{
public:
    struct Entry
    {
        bool request;
        int childId;
        int message;
        short wParam;
        long long lParam;
    };

    explicit RecordingParentWidget(UObject* parent = nullptr, short width = 640, short height = 480)
        : UWidget(parent, 0, 0, 0, width, height)
    {
        CreateChildMailQueue(64);
    }

    void Answer(int message, long long result) { m_Answers[message] = result; }
    // Drains the queued mail of the subtree, the children's first, as a
    // pass of the message loop does.
    void DeliverMail()
    {
        UMessage pass = MakeMessage(nullptr, 0, 0, 0, 0);
        HandleMessage(&pass);
    }
    const std::vector<Entry>& Log() const { return m_Log; }
    void ClearLog() { m_Log.clear(); }
    // The messages noted, in order: the requests or the mail.
    std::vector<int> Messages(bool requests) const
    {
        std::vector<int> out;
        for (const Entry& e : m_Log)
        {
            if (e.request == requests)
                out.push_back(e.message);
        }
        return out;
    }
    // The entries noted of one message.
    std::vector<Entry> Of(int message) const
    {
        std::vector<Entry> out;
        for (const Entry& e : m_Log)
        {
            if (e.message == message)
                out.push_back(e);
        }
        return out;
    }

    void HandleChildRequest(UChildMessage* request) override
    {
        m_Log.push_back({true, request->ChildId, request->Message, request->WParam, request->LParam});
        auto it = m_Answers.find(request->Message);
        if (it != m_Answers.end())
        {
            request->Result = it->second;
            return;
        }
        UWidget::HandleChildRequest(request);
    }
    void HandleChildMessage(UChildMessage* mail) override
    {
        m_Log.push_back({false, mail->ChildId, mail->Message, mail->WParam, mail->LParam});
    }

private:
    std::map<int, long long> m_Answers;
    std::vector<Entry> m_Log;
};
