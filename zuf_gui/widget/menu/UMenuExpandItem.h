#pragma once

#include "UMenuItemElem.h"

class UCascadingMenu;
class UElemPackagetData;
class UMenuExpandItemtitle;

// A menu entry that opens its sub-menu in place: a title line and, while
// expanded, an indented cascading menu of the sub-items directly below it.
// Expanding grows the item and every enclosing menu up to the top-level
// menu, collapsing shrinks them again; one item of a menu is expanded at a
// time.
class ZUF_GUI_EXPORT UMenuExpandItem : public UMenuItemElem
{
public:
    // The sub-menu data stays the menu data's; null is reported.
    UMenuExpandItem(UObject* parent, int id, int64_t itemKey, UElemPackagetData* subMenuData,
                    UMenuItemFuncDel* funcDel);
    ~UMenuExpandItem() override;

    UMenuExpandItem(const UMenuExpandItem&) = delete;
    UMenuExpandItem& operator=(const UMenuExpandItem&) = delete;

    const char* GetClassName() const override { return "UMenuExpandItem"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void SetWidth(short width) override;
    void SetNeedtoRemainSpace(bool remain) override;
    void LayoutMenuItem(short x, short y, short width, short height) override;
    UMenuElement* IsMe(int64_t id) override;
    // Finding an entry of a collapsed item expands it.
    UMenuElement* FindAppointedMenuItem(int64_t id) override;
    void GetSingleMenuItem(ElementList& list) override;
    void OnMenuMessage(UMessage* msg) override;
    UMenuElement* InsertMenuItem(int64_t id, UElemData* data, UInsertPosi posi) override;
    bool RemoveMenuItem(int64_t id) override;
    // After an anchor missing from the list, the entries go to its end.
    void InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi) override;
    UMenuElement* RemoveSingleMenuItem(int64_t id, ElementList& list) override;
    short GetHeightByKey(int64_t id) override;
    void SetLevel(int level) override;

    void Expand();
    void Collapse();
    bool IsExpanded() const { return mExpanded; }
    UMenuExpandItemtitle* GetTitle() const { return mTitle; }
    UCascadingMenu* GetSubMenu() const { return mSubMenu; }

    // The layout key "SubMenuIndent", read once.
    static short SubMenuIndent();

private:
    void Toggle();
    bool SubMenuVisible() const;
    // Changes the height of every enclosing object below the system menu
    // (or the touch-pad panel) by d.
    void ChangeAncestors(short d);
    void ResizeContents(short width);
    static void SizeElement(UMenuElement* element, short width);

    bool mExpanded = false;
    UMenuExpandItemtitle* mTitle = nullptr;
    UElemPackagetData* mSubMenuData = nullptr;
    UCascadingMenu* mSubMenu = nullptr;
};
