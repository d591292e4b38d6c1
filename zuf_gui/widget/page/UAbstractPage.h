#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UUIBuilder;

// One page of a page control or a tab widget: the base of the program's
// pages. A page is built lazily: its controls are made the first time it
// becomes active (Construct, once in its life); it is told when it is about
// to become active, when it is shown and when it is left, and it may refuse
// to be left. A form builder may be attached to build its controls by name.
// With an area view the page keeps its focused control above the soft
// keyboard.
class ZUF_GUI_EXPORT UAbstractPage : public UWidget
{
public:
    // Published by the soft keyboard: shown (lParam: the keyboard's top on
    // the screen) and hidden.
    static constexpr int MSG_SOFT_KEYBOARD_SHOWN = 0x10000B0;
    static constexpr int MSG_SOFT_KEYBOARD_HIDDEN = 0x10000B1;
    // Requests a page sends up to its control.
    enum UAbstractPageRequest : int
    {
        // The span of the active tab: left in bits 16-31, right in 0-15.
        REQ_SHOULDER_GAP = 0x100205C,
        // 1 while the tab row overflows (the switcher is shown).
        REQ_BEYOND_MARK = 0x100205D,
    };

    // No parent and no size; the control adopts and sizes it.
    explicit UAbstractPage(int id);
    ~UAbstractPage() override;

    // The handlers registered on the page first, then the widget's.
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    // The soft keyboard's messages move and shrink the area view.
    void HandleSyncMessage(UMessage* msg) override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    int GetType() const override { return 49; }
    // The area view takes the same height.
    void SetHeight(short height) override;
    // Pages take focus index 1 (their tab takes 0).
    void ResetParent(UObjectData* parent) override;
    using UWidget::GetWidgetState;
    // Disabled (1) or normal (0).
    UWidgetState GetWidgetState() override;
    // Stores the area (null removes it); not owned, not re-parented.
    void SetAreaView(UAutoSizeArea* area) override;

    virtual bool SetConstructed()
    {
        m_bConstructed = true;
        return true;
    }
    // Asks the form builder, when there is one, to build the page under
    // its name; subclasses make their controls here.
    virtual void Construct();
    // Hooks for subclasses; the control calls them, they do nothing here.
    virtual void PreDestroy() {}
    virtual void Appear() {}
    virtual void Disappear() {}
    virtual void OnClicked() {}
    virtual void BeforeActive() {}
    virtual void SetActive(bool active) { m_bActive = active; }
    // False keeps the control on this page.
    virtual bool CanBeInActived() { return true; }
    // For the page's owner, which learns of a refusal from the control.
    virtual void OnChangeToBeActivedFailed() {}
    // A hidden page's tab takes no room in the tab row.
    virtual bool GetPageHide() const { return m_bPageHide; }
    virtual void SetPageHide(bool hide) { m_bPageHide = hide; }
    // Keeps a copy; null clears.
    virtual void SetPageName(const char* name);
    virtual const char* GetPageName() const { return m_pPageName; }
    // Not owned: the builder belongs to whoever made it.
    virtual void SetPageUIBuilder(UUIBuilder* builder) { m_pPageUIBuilder = builder; }

    // A null factory is reported and stored all the same.
    void SetCtrlFactory(UCtrlAbstractFactory* factory);
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pCtrlFactory; }
    bool IsActive() const { return m_bActive; }
    bool BeConstructed() const { return m_bConstructed; }
    UUIBuilder* GetPageUIBuilder() const { return m_pPageUIBuilder; }
    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }
    // The area view's container, else the page itself.
    UGraphObject* GetContentPanel();
    UAutoSizeArea* GetAreaView() const { return m_pAreaView; }
    // The active tab's span from the control's left edge; both 0 when no
    // tab is active or the active tab is hidden.
    void GetShoulderGap(short& left, short& right);
    // Whether the tab row overflows.
    bool BeyondMark();

private:
    void OnSoftKeyboardShown(int keyboardTop);
    void OnSoftKeyboardHidden();

    UCtrlAbstractFactory* m_pCtrlFactory;
    bool m_bConstructed;
    bool m_bActive;
    bool m_bPageHide;
    char* m_pPageName;
    UUIBuilder* m_pPageUIBuilder;
    UAutoSizeArea* m_pAreaView;
    UObject* m_pLogicalParent;
    // The area view's rectangle before the soft keyboard shrank it.
    URect m_KeptAreaRect;
    bool m_bAreaShrunk;
};
