#pragma once

#include "UMenuElement.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class MenuResUserInfo;
class UCascadingMenuData;
class UCtrlAbstractFactory;
class ULabel;
class UMultiEncoderResApplicant;
class UScrollableMenuBody;
class USysMenuTitle;

// A system menu panel built from one menu data: an optional title row with
// its buttons, a thin line, the scrolling body, the bottom elements and a
// bottom banner. The panel never grows taller than "ShadowPanelMaxHeight":
// the body gives up the height the rest needs and scrolls. Encoder steps
// run through the body and on into the title row and back, in a ring. Every
// reset throws all children away and builds them again. The touch-panel
// shadow panel derives from it and makes its own body (CreateBody).
class ZUF_GUI_EXPORT UScrollableSysMenu : public UWidget
{
public:
    UScrollableSysMenu(UObject* parent, int id, short x, short y, short width, short height);
    UScrollableSysMenu(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* ctrlFactory);
    ~UScrollableSysMenu() override;

    UScrollableSysMenu(const UScrollableSysMenu&) = delete;
    UScrollableSysMenu& operator=(const UScrollableSysMenu&) = delete;

    const char* GetClassName() const override { return "UScrollableSysMenu"; }
    void HandleSyncMessage(UMessage* msg) override;
    // Encoder steps (0x100100D: lParam the steps, negated for wParam 3).
    void HandleMessage(UMessage* msg) override;
    // The title's expand button collapses or expands the body.
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

    // Keeps a copy of the data (none for null) and rebuilds from it.
    virtual void Init(UCascadingMenuData* data, MenuResUserInfo* userInfo);
    // Repaints the whole panel.
    virtual void Update();
    virtual UScrollableMenuBody* CreateBody(short x, short y, short width, short height, UCascadingMenuData* data,
                                            MenuResUserInfo* userInfo);

    void CaptureMultiEnc();
    UMenuElement* FindAppointedMenuItem(long long id);
    void OnScrollToAppointedMenu(UMessage* msg);
    UMenuElement* GetSysMenuTitle();
    void UpdateSubMenu(bool update);
    void SetCanBeSupportDirectionKey(bool support);

    USysMenuTitle* GetTitle() const { return m_pTitle; }
    ULabel* GetTitleLine() const { return m_pTitleLine; }
    UScrollableMenuBody* GetBody() const { return m_pBody; }
    const UMenuElement::ElementList& GetBottomItems() const { return m_BottomItems; }
    ULabel* GetBottomBanner() const { return m_pBottomBanner; }
    UMultiEncoderResApplicant* GetMultiEncApplicant() const { return m_pMultiEncApplicant; }
    UCascadingMenuData* GetMenuData() const { return m_pMenuData; }
    bool IsBodyCollapsed() const { return m_bBodyCollapsed; }
    bool IsTitleFocused() const { return m_bTitleFocused; }

protected:
    // Throws the children away and builds them from the data (not copied).
    void OnMenuReset(UCascadingMenuData* data, MenuResUserInfo* userInfo);
    // Re-applies the height limit to the body.
    void AdjustScrollAreaHeight();

private:
    void ClearChildPointers();
    void ApplyHeightLimit();
    // Stacks the bottom elements from y and the banner below them; answers
    // the banner's bottom.
    int StackBottom(int y);
    int FixedHeight(const ULabel* label) const;
    void OnBodyRebuilt(UChildMessage* request);
    void OnExpandCollapse();
    void OnEncoderSteps(int steps);
    void OnMouseBetweenTitleAndBody(UChildMessage* request);
    void AddRegions(UMessage* msg);

    USysMenuTitle* m_pTitle = nullptr;
    ULabel* m_pTitleLine = nullptr;
    UScrollableMenuBody* m_pBody = nullptr;
    UMenuElement::ElementList m_BottomItems;
    ULabel* m_pBottomBanner = nullptr;
    UMultiEncoderResApplicant* m_pMultiEncApplicant = nullptr;
    bool m_bBodyCollapsed = false;
    bool m_bSupportDirectionKey = true;
    bool m_bTitleFocused = false;
    UCascadingMenuData* m_pMenuData = nullptr;
    UCtrlAbstractFactory* m_pCtrlFactory = nullptr;
};
