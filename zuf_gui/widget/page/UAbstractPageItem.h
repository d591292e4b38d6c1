#pragma once

#include "UPageLayout.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UImage;

// A menu cell that turns the pages of a menu: its page type says which
// way.
class ZUF_GUI_EXPORT UAbstractPageItem : public UWidget
{
public:
    UAbstractPageItem(UObject* parent, int id, short x, short y, short width, short height, UPageType type);
    ~UAbstractPageItem() override;

    int GetType() const override { return 34; }
    UPageType GetPageDir() const { return m_PageDir; }
    void SetPageDir(UPageType type) { m_PageDir = type; }
    // The cell's icon; the base has none.
    virtual const UImage* GetIcon() { return nullptr; }

private:
    UPageType m_PageDir;
};
