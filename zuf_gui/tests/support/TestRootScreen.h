#pragma once

// The root of a test display tree: a rectangular view that answers as the
// screen, owns the dirty region and the screen region, and clips its children
// out of its own area when shown. The trees of the test areas add what they
// watch on top of it.

#include "UChildMessage.h"
#include "UGraphObject.h"
#include "URectView.h"

class TestRootScreen : public URectView
{
public:
    TestRootScreen(UObject* host, int id, int width, int height)
        : URectView(host, id, 0, 0, width, height), m_ScreenRegion(URect(0, 0, width, height))
    {
        SetSysDirtyRegion(new URegion);
    }

    bool IsScreen() const override { return true; }
    bool CanBeVisible() override { return GetCanBeVisible(); }
    // The root has no parent to clip to: it takes its whole area and lets
    // the children take theirs out of it.
    void VisuallyShow() override
    {
        if (IsVisible() || !GetCanBeVisible())
            return;
        SetVisible(true);
        DoNormalizeRect();
        URegion r = GetCoverRegion();
        DoChildrenClipping(&r);
        SetExposedRegion(r);
        MarkSysDirtyRegion(&m_ScreenRegion);
    }
    void VisuallyHide() override { doSimpleHide(); }
    URegion* GetScreenRegion() override { return &m_ScreenRegion; }

    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == REQ_WHICH_SCREEN)
            request->Result = reinterpret_cast<long long>(static_cast<UGraphObject*>(this));
        else
            URectView::HandleChildRequest(request);
    }

protected:
    // The children ask the screen on their way out, so a derived screen frees
    // them in its own destructor, while all of it still answers.
    void ReleaseTree()
    {
        FreeChildren();
        SetSysDirtyRegion(nullptr);
    }

    URegion m_ScreenRegion;
};

// A test screen that also keeps the record of the object holding the mouse.
class TestHabitatScreen : public TestRootScreen
{
public:
    using TestRootScreen::TestRootScreen;

    UGraphObject* GetHabitat() override { return m_pHabitat; }
    void SetHabitat(UGraphObject* habitat) override { m_pHabitat = habitat; }

    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == REQ_IS_HABITAT)
            request->Result = request->LParam == reinterpret_cast<long long>(m_pHabitat) ? 1 : 0;
        else
            TestRootScreen::HandleChildRequest(request);
    }

private:
    UGraphObject* m_pHabitat = nullptr;
};
