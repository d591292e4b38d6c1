#pragma once

// A small display tree for the graphic object tests: a root that answers as
// the screen (it owns the dirty region and, when given one, the cursor) and
// opaque views that note the hooks the tree calls on them.

#include "TestRootScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorStrategy.h"
#include "UGraphObject.h"
#include "URectView.h"

#include <memory>
#include <string>
#include <vector>

class TestScreen : public TestHabitatScreen
{
public:
    // A screen under a host object that is not drawn, as the real screens
    // hang under the message manager, so that painting walks include it.
    explicit TestScreen(int width = 800, int height = 600, UObject* host = nullptr)
        : TestHabitatScreen(host, host != nullptr ? Id_ThirdScreen : 0, width, height)
    {
    }
    ~TestScreen() override { ReleaseTree(); }

    UCursor* GetCursor() override { return m_pCursor.get(); }
    void ForcibleRepaintSystem() override { ++forcedRepaints; }
    bool RepaintSystem() override { return true; }

    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == REQ_CAN_ENTER_EDIT)
            request->Result = allowEdit ? 1 : 0;
        else if (request->Message == REQ_DROP)
            request->Result = dropAnswer;
        else if (request->Message >= REQ_DRAG_ENTER && request->Message <= REQ_DROP)
        {
            dragRequests.push_back(request->Message);
            if (request->Message == REQ_DRAG_ENTER || request->Message == REQ_DRAG_MOVE)
                dragPoints.push_back(reinterpret_cast<UDragDropDataAndPosi*>(request->LParam)->point);
        }
        else
            TestHabitatScreen::HandleChildRequest(request);
    }

    void SetCursor(UCursor* cursor) { m_pCursor.reset(cursor); }

    int forcedRepaints = 0;
    bool allowEdit = true;
    long long dropAnswer = 0;
    std::vector<int> dragRequests;
    std::vector<UPoint> dragPoints;

private:
    std::unique_ptr<UCursor> m_pCursor;
};

// A rectangular view that notes the hooks the tree calls on it.
class TestView : public URectView
{
public:
    TestView(UObject* parent, std::string name, short x, short y, short w, short h, std::vector<std::string>* log)
        : URectView(parent, 0, x, y, w, h), m_Name(std::move(name)), m_pLog(log)
    {
    }
    ~TestView() override
    {
        m_pLog = nullptr;
        Hide();
    }

    void VisuallyHide() override
    {
        if (IsVisible())
            Note("hide");
        URectView::VisuallyHide();
    }
    void DoNormalizeRect() override
    {
        Note("show");
        URectView::DoNormalizeRect();
    }
    void OnSizeChanged() override { Note("size"); }
    void OnMouseOut() override { Note("mouseout"); }
    void OnEnterEditMode() override { Note("enteredit"); }
    void OnExitEditMode() override { Note("exitedit"); }
    const std::string& Name() const { return m_Name; }

private:
    void Note(const char* what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_Name + ":" + what);
    }

    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

// A cursor strategy that notes its owner and its end.
class NotingCursorStrategy : public UCursorStrategy
{
public:
    NotingCursorStrategy(CursorList type, bool* deleted) : m_Type(type), m_pDeleted(deleted) {}
    ~NotingCursorStrategy() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    void Draw(const UPoint&, const URect&) override {}
    void Erase(const URect&) override {}
    void Offset(int, int) override {}
    CursorList GetType() const override { return m_Type; }
    void OwnerChanged(UGraphObject* owner) override { this->owner = owner; }

    UGraphObject* owner = nullptr;

private:
    CursorList m_Type;
    bool* m_pDeleted;
};
