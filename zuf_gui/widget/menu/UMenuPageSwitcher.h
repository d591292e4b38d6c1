#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

class UMenuPageItem;

// A menu row holding a page-up and a page-down entry side by side (each the
// whole width when alone); their page commands pass on to the menu.
class ZUF_GUI_EXPORT UMenuPageSwitcher : public UMenuItemElem
{
public:
    // Height: the layout key "MenuItemHeight" x 2 / 3.
    UMenuPageSwitcher(UObject* parent, int id, bool hasPageUp, bool hasPageDown);
    ~UMenuPageSwitcher() override;

    UMenuPageSwitcher(const UMenuPageSwitcher&) = delete;
    UMenuPageSwitcher& operator=(const UMenuPageSwitcher&) = delete;

    const char* GetClassName() const override { return "UMenuPageSwitcher"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void SetWidth(short width) override;
    bool IsValidateRowElement() override { return false; }
    // The page-up entry's single entries, then the page-down entry's.
    void GetSingleMenuItem(ElementList& list) override;
    bool CanBeDefaultCurrentItem() override { return false; }

    // Two halves of width / 2 with both entries (an odd width leaves the
    // last column to neither), else one entry over the whole width.
    void LayoutPageItems(short width);

    UMenuPageItem* GetPageUpItem() const { return m_pPageUp; }
    UMenuPageItem* GetPageDownItem() const { return m_pPageDown; }

private:
    UMenuPageItem* m_pPageUp = nullptr;
    UMenuPageItem* m_pPageDown = nullptr;
};
