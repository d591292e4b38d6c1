#pragma once

// A parent widget that notes the child mail and child requests reaching it,
// in the order they arrive, and answers chosen requests from a table.
// Requests without an answer take the widget's own handling (focus moves,
// background colour...). Mail is queued as in a running program and noted
// when DeliverMail hands it over.

#include "UChildMessage.h"
#include "UMessage.h"
#include "UWidget.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingParentWidget : public UWidget
{
public:
    enum Kind
    {
        Request,
        Mail,
    };
    struct Event
    {
        Kind kind;
        int id;
        short wParam;
        long long lParam;
        int childId;
    };

    explicit RecordingParentWidget(UObject* parent = nullptr, int id = 0, short x = 0, short y = 0,
                                   short width = 400, short height = 300)
        : UWidget(parent, id, x, y, width, height)
    {
        CreateChildMailQueue(16);
    }

    void HandleChildRequest(UChildMessage* request) override
    {
        if (m_Unnoted.count(request->Message) == 0)
            m_Events.push_back({Request, request->Message, request->WParam, request->LParam, request->ChildId});
        auto it = m_Answers.find(request->Message);
        if (it != m_Answers.end())
        {
            request->Result = it->second;
            return;
        }
        if (m_PassOn)
            UWidget::HandleChildRequest(request);
    }
    void HandleChildMessage(UChildMessage* mail) override
    {
        m_Events.push_back({Mail, mail->Message, mail->WParam, mail->LParam, mail->ChildId});
    }

    // Hands the queued mail to HandleChildMessage, as the message loop would.
    void DeliverMail()
    {
        UMessage idle{};
        HandleMessage(&idle);
    }

    // The ids of the noted events of one kind, in order.
    std::vector<int> Ids(Kind kind) const
    {
        std::vector<int> ids;
        for (const Event& e : m_Events)
        {
            if (e.kind == kind)
                ids.push_back(e.id);
        }
        return ids;
    }
    // The noted events of one message id, in order.
    std::vector<Event> EventsOf(int id) const
    {
        std::vector<Event> out;
        for (const Event& e : m_Events)
        {
            if (e.id == id)
                out.push_back(e);
        }
        return out;
    }
    // The noted events as "R 0x1002007" and "M 0x1002008" texts, in order.
    std::vector<std::string> Script() const
    {
        std::vector<std::string> out;
        for (const Event& e : m_Events)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%c 0x%X", e.kind == Request ? 'R' : 'M', static_cast<unsigned>(e.id));
            out.emplace_back(text);
        }
        return out;
    }
    void Clear() { m_Events.clear(); }
    // Delivers the queued mail, then hands over the mail noted and forgets
    // every noted event.
    std::vector<Event> TakeMail()
    {
        DeliverMail();
        std::vector<Event> mail;
        for (const Event& e : m_Events)
            if (e.kind == Mail)
                mail.push_back(e);
        Clear();
        return mail;
    }

    // A shown parent at (0, 0), 400 x 300, that takes the focus first.
    static RecordingParentWidget* MakeFocusable(UObject* screen)
    {
        auto* parent = new RecordingParentWidget(screen, 0, 0, 0, 400, 300);
        parent->InitFocusIndex(0);
        parent->SetFocusEnable(true);
        parent->Show();
        return parent;
    }

    std::vector<Event> m_Events;
    std::map<int, long long> m_Answers;
    // False keeps unanswered requests here.
    bool m_PassOn = true;
    // Requests answered but not noted: the lookups that many operations
    // make on the way (which screen, whether the parent is visible).
    std::set<int> m_Unnoted{0x1002065, 0x1002000};
};
