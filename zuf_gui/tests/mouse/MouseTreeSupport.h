#pragma once

// A small display tree for the mouse dispatch tests: a screen that owns the
// cursor and the habitat record and answers the tree's screen messages, and
// views that hide as opaque views do and note the hooks the dispatch calls.

#include "NullCursorDevice.h"
#include "TestRootScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "URectView.h"

#include <memory>
#include <string>
#include <vector>

inline UMessage MakeMouseMsg(int id, short x, short y)
{
    UMessage msg{};
    msg.Message = id;
    msg.LParam = MakeMouseLParam(x, y);
    return msg;
}

// The screen of the tests. It hangs under a root object as a screen hangs
// under the message manager. On a re-allocation request it dispatches a move
// at the cursor at once, unless a dispatch is running already (the move in
// progress settles who holds the mouse).
class MouseScreen : public TestHabitatScreen
{
public:
    MouseScreen(UObject* root, std::vector<std::string>* log, int id = Id_Screen, int width = 800, int height = 600)
        : TestHabitatScreen(root, id, width, height), m_pLog(log), m_Cursor(new NullCursorDevice, 16, 16)
    {
        CreateChildMailQueue(8);
    }
    ~MouseScreen() override
    {
        reallocate = false;
        ReleaseTree();
    }

    UCursor* GetCursor() override { return &m_Cursor; }
    void SetHabitat(UGraphObject* habitat) override
    {
        // The record names only an object that holds the mouse.
        ZUF_ASSERT(habitat == nullptr || habitat->GetHasMouse());
        TestHabitatScreen::SetHabitat(habitat);
    }
    void OnMouseIn(UMessage*) override { Note("in"); }
    void OnMouseOut() override { Note("out"); }

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_SCREEN_REALLOCATE_MOUSE)
        {
            ++reallocations;
            if (reallocate && !m_bDispatching)
                Move(m_Cursor.GetPosiX(), m_Cursor.GetPosiY());
        }
        else if (msg->Message == MSG_SCREEN_CURSOR_POSI)
            positions.push_back(msg->LParam);
        else
            UGraphObject::HandleSyncMessage(msg);
    }
    void HandleChildMessage(UChildMessage* mail) override { mails.push_back({mail->Message, mail->LParam}); }

    // The cursor goes to (x, y) and the move is dispatched from the screen.
    MOUSE_DEAL_RESULT Move(short x, short y)
    {
        m_Cursor.SetPosi(x, y);
        return Send(MSG_MOUSE_MOVE, x, y);
    }
    MOUSE_DEAL_RESULT Send(int id, short x, short y)
    {
        UMessage msg = MakeMouseMsg(id, x, y);
        const bool outer = !m_bDispatching;
        m_bDispatching = true;
        const MOUSE_DEAL_RESULT r = DispatchMouseMsg(&msg);
        if (outer)
            m_bDispatching = false;
        return r;
    }
    // Hands the queued child mail to HandleChildMessage.
    void DeliverMail()
    {
        UMessage pass{};
        HandleMessage(&pass);
    }

    bool reallocate = true;
    int reallocations = 0;
    std::vector<long long> positions;
    std::vector<std::pair<int, long long>> mails;

private:
    void Note(const char* what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(std::string("screen:") + what);
    }

    std::vector<std::string>* m_pLog;
    UCursor m_Cursor;
    bool m_bDispatching = false;
};

// A rectangular view that notes entering, leaving and the buttons it is
// handed.
class MouseView : public URectView
{
public:
    MouseView(UObject* parent, std::string name, short x, short y, short w, short h, std::vector<std::string>* log)
        : URectView(parent, 0, x, y, w, h), m_Name(std::move(name)), m_pLog(log)
    {
    }

    const std::string& Name() const { return m_Name; }

    void OnMouseIn(UMessage*) override { Note("in"); }
    void OnMouseOut() override { Note("out"); }
    void MouseLBDown(UMessage* msg) override
    {
        Note("lbdown");
        UGraphObject::MouseLBDown(msg);
    }
    void MouseLBUp(UMessage* msg) override
    {
        Note("lbup");
        UGraphObject::MouseLBUp(msg);
    }
    void MouseLBDoubleClick(UMessage* msg) override
    {
        Note("lbdouble");
        UGraphObject::MouseLBDoubleClick(msg);
    }
    void MouseLBLongPress(UMessage* msg) override
    {
        Note("lblong");
        UGraphObject::MouseLBLongPress(msg);
    }
    void TPGesture(UMessage* msg) override
    {
        Note("gesture");
        UGraphObject::TPGesture(msg);
    }
    void OnMoving(UMessage*) override { Note("moving"); }

    void Note(const std::string& what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_Name + ":" + what);
    }

private:
    std::string m_Name;
    std::vector<std::string>* m_pLog;
};
