#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

class UCascadingMenu;
class UMenuPageCell;
class UPainter;

// The strip of four page cells under a grade menu: to the top, one page
// up, one page down, to the bottom. A cell's page command goes on to the
// panel's parent; the cells are enabled by whether the menu can scroll.
class ZUF_GUI_EXPORT UMenuPagePanel : public UMenuItemElem
{
public:
    // Height: the layout key "Menu_PageItem_Height".
    UMenuPagePanel(UObject* parent, int id);
    ~UMenuPagePanel() override;

    UMenuPagePanel(const UMenuPagePanel&) = delete;
    UMenuPagePanel& operator=(const UMenuPagePanel&) = delete;

    const char* GetClassName() const override { return "UMenuPagePanel"; }
    void HandleChildMessage(UChildMessage* mail) override;
    // Lays the cells out again; the panel is hidden meanwhile.
    void SetWidth(short width) override;
    // The image of "LCD_Background_Menu_PagePanel_Key" over the panel.
    void Paint(UPainter* painter) override;
    bool IsValidateRowElement() override { return false; }
    void GetSingleMenuItem(ElementList&) override {}
    bool CanBeDefaultCurrentItem() override { return false; }

    // The upward cells while the menu can scroll up, the downward ones
    // while it can scroll down; all four are shown.
    void UpdateCellsState(UCascadingMenu* menu);

    UMenuPageCell* GetTopCell() const { return m_pTopCell; }
    UMenuPageCell* GetPrevCell() const { return m_pPrevCell; }
    UMenuPageCell* GetNextCell() const { return m_pNextCell; }
    UMenuPageCell* GetBottomCell() const { return m_pBottomCell; }

private:
    // Quarter widths; half the remainder to the previous-page cell, the
    // rest to the bottom cell.
    void ResetChildren();

    UMenuPageCell* m_pTopCell = nullptr;
    UMenuPageCell* m_pPrevCell = nullptr;
    UMenuPageCell* m_pNextCell = nullptr;
    UMenuPageCell* m_pBottomCell = nullptr;
};
