#pragma once

#include "UMenuItemElem.h"
#include "UPageLayout.h"
#include "ZufGuiExport.h"

class UImage;

// A menu entry that turns the pages of its menu: operating it mails the
// page command (0x100203E, lParam the direction) to the menu.
class ZUF_GUI_EXPORT UAbstractPageItem : public UMenuItemElem
{
public:
    UAbstractPageItem(UObject* parent, int id, UPageType direction);
    // An entry of the given place and size (the painters' tests).
    UAbstractPageItem(UObject* parent, int id, short x, short y, short width, short height, UPageType type);
    ~UAbstractPageItem() override;

    int GetType() const override { return 34; }
    const char* GetClassName() const override { return "UAbstractPageItem"; }
    bool CanBeDefaultCurrentItem() override { return false; }
    void OnCommand(UMenuCommandType type, int step) override;
    // Paging writes no log line.
    void OperationLogWriter() override {}
    // The cell's icon; the base has none.
    virtual const UImage* GetIcon() { return nullptr; }

    UPageType GetPageDir() const { return m_PageDir; }
    void SetPageDir(UPageType type) { m_PageDir = type; }

private:
    UPageType m_PageDir;
};
