#pragma once

#include "UPageAndTabItem.h"
#include "UPageLayout.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractPage;
class UAbstractsWidgetAdapter;
class UCtrlAbstractFactory;
class ULeftRight;
class UPageTab;
class UTabBar;
class UTabPagePanel;

// A container that shows one page of an ordered list of page-and-tab pairs.
// Its tab bar owns the order of the tabs, the active tab, the keys and the
// reordering by drag; its page panel holds the pages and shows the active
// one; a left/right switcher stands at the right while a row does not fit.
// The bar decides, the panel follows. Whole lists can be given at once
// (FastGenerate) and every page and tab handed back unfreed
// (RecoverAllPage).
class ZUF_GUI_EXPORT UTabWidget : public UWidget
{
public:
    // Messages the widget takes and sends.
    enum UTabWidgetMessage : int
    {
        // Child message (lParam: a page): make it active. Also the request
        // to the parent (lParam 0): the active page changed.
        MSG_ACTIVE_PAGE_CHANGED = 0x1002016,
        // Mail to the parent (lParam 0): a user's activation changed nothing.
        MAIL_ACTIVATION_REFUSED = 0x100208A,
    };

    // The orientation is set later (SetOrientationMode); no children yet.
    UTabWidget(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory,
               OrientationMode mode = Orientation_North);
    ~UTabWidget() override;

    void HandleChildMessage(UChildMessage* mail) override;
    // The layout-edit message enables the bar outside edit mode only.
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    // Tab and Shift+Tab go on to the parent unchanged.
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    // The bar's tabs and the panel's pages, not the widget.
    void SetBorderStyle(UBorderStyle style, unsigned char thickness) override;

    // Makes the panel and the bar; once, before pages are added.
    virtual void InitTabWidget();
    virtual void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style);
    virtual void ScrollToRight();
    virtual void ScrollToLeft();
    virtual void CreatTabBar();
    virtual void CreatTabPagePanel();
    // Shows the page of the index (the bar's active tab).
    virtual void OnReqSyncActivePage(int index);
    // A hook of subclasses: the user clicked the tab of list position i.
    virtual void OnReqUpdateAcivePageByClicked(int) {}

    // Below 0 appends. A null tab, an index past the end or a page listed
    // already is reported and adds nothing.
    void AddPage(UAbstractPage* page, UPageTab* tab, int index = -1);
    // A new tab for the bar's orientation; nothing without a page.
    void AddPage(const char* caption, UAbstractPage* page);
    // Frees the page and its tab.
    void RemovePage(UAbstractPage* page);
    // Hands every page and tab back, detached and not freed.
    void RecoverAllPage();
    // Takes a whole list into an empty widget and activates the item.
    void FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& activeItem);
    bool SetActivePage(const UAbstractPage* page);
    bool SetActivePageByIndex(int index);
    UAbstractPage* GetActivePage() const;
    UPageTab* GetActivePageTab() const;
    UAbstractPage* GetPageById(int id) const;
    int GetPageCount() const { return static_cast<int>(m_PageAndTabList.size()); }
    const std::vector<UPageAndTabItem>* GetPageAndTabList() const { return &m_PageAndTabList; }
    void SetPageEnable(UAbstractPage* page, bool enable);

    // --- forwarded to the bar ----------------------------------------------------
    void SetOrientationMode(OrientationMode mode);
    OrientationMode GetOrientationMode() const;
    void SetDefaultfActive(bool active);
    void SetLevel(unsigned char level);
    void SetTabFont(const char* font);
    void SetTabTextAlign(UTextHAlign h, UTextVAlign v);
    void SetTabPasteImgName(const char* name, UWidgetState state);
    void SetTabHeight(int height);
    void SetTabWidth(int width);
    void SetTabDistance(int distance);
    void SetTabMargin(int margin);
    // The room the row keeps free at its right end.
    void SetLeftRightMargin(int margin);
    // The room a column keeps free; its low 16 bits are also the tabs'
    // vertical text margin.
    void SetTopBottomMargin(int margin);
    void SetTabBarPosi(int x, int y);
    void SetTabPagePanelPosi(int x, int y);
    // Not owned; told when the widget goes.
    void SetWidgetAdapter(UAbstractsWidgetAdapter* adapter) { m_pWidgetAdapter = adapter; }

    UTabBar* GetTabBar() const { return m_pTabBar; }
    UTabPagePanel* GetTabPagePanel() const { return m_pTabPagePanel; }
    ULeftRight* GetLeftRight() const { return m_pLeftRight; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pCtrlFactory; }

private:
    void SetTarBarMarginWidth(int available, int reserved);
    void SetTarBarMarginHieght(int available, int reserved);
    void CreateLeftRight();
    void DeleteLeftRight();
    void OnReqUpdateTabSequence();
    int ListIndexOf(const UAbstractPage* page) const;

    UTabBar* m_pTabBar;
    std::vector<UPageAndTabItem> m_PageAndTabList;
    int32_t m_nLeftRightMargin;
    int32_t m_nTopBottomMargin;
    UCtrlAbstractFactory* m_pCtrlFactory;
    ULeftRight* m_pLeftRight;
    UTabPagePanel* m_pTabPagePanel;
    UAbstractsWidgetAdapter* m_pWidgetAdapter;
};
