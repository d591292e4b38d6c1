#pragma once

#include "UGraphGroup.h"
#include "UPageLayout.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UAbstractPage;
class UPageCtrl;
class UPageTab;

// One item of a page control: the group that parents one tab and one page.
// It owns both as child objects, so freeing the pair frees them.
class ZUF_GUI_EXPORT UPageAndTab : public UGraphGroup
{
public:
    // A group at (0, 0) of the given size that adopts the page and the tab
    // (unless they are its children already) and places the page.
    UPageAndTab(UObject* parent, int id, short width, short height, UPageTab* tab, UAbstractPage* page,
                OrientationMode mode);
    ~UPageAndTab() override;

    // The activation mail goes on to the control with the same pair.
    void HandleChildMessage(UChildMessage* mail) override;
    // The arrows along the tab row go to the control while the tab has the
    // focus; otherwise the focus moves inside the pair.
    void OnReqLeft(UChildMessage* request) override;
    void OnReqRight(UChildMessage* request) override;
    void OnReqUp(UChildMessage* request) override;
    void OnReqDown(UChildMessage* request) override;

    UPageTab* GetTab() const { return m_pTab; }
    UAbstractPage* GetPage() const { return m_pPage; }
    // The tab's current width; 0 without a tab.
    int GetTabWidth() const;
    OrientationMode GetOrientationMode() const { return m_OrientationMode; }

private:
    friend class UPageCtrl;

    void Appear();
    void Disappear();
    void ResetTabPos(short x, short y);
    void SetBorderStyle(UBorderStyle style, unsigned char thickness);
    // The page's hooks of a first or later activation; the active tab of a
    // row stands out. Nothing when the page is active already.
    void OnActive();
    // The page is left; nothing when it is not active.
    void OnInactive();
    // Places the page beside or under its tab.
    void ResetPageSize();
    // Whether a request for these arrows goes to the control: the tab has
    // the focus and the arrows run along the tab row.
    bool PassesArrowsOn(bool alongRow) const;
    void PassOn(UChildMessage* request);

    UPageTab* m_pTab;
    UAbstractPage* m_pPage;
    OrientationMode m_OrientationMode;
};
