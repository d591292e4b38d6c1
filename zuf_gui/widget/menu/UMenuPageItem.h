#pragma once

#include "UAbstractPageItem.h"
#include "ZufGuiExport.h"

class USinglePtn;

// A page entry showing an up arrow (direction 1) or a down arrow, centred.
class ZUF_GUI_EXPORT UMenuPageItem : public UAbstractPageItem
{
public:
    // Height: the layout key "Menu_PageItem_Height" / 2.
    UMenuPageItem(UObject* parent, int id, UPageType direction);
    ~UMenuPageItem() override;

    const char* GetClassName() const override { return "UMenuPageItem"; }
    void SetWidth(short width) override;
    // Pages the menu; the arrow keeps the pressed colour afterwards.
    void MouseLBUp(UMessage* msg) override;

    // Centres the arrow.
    void ResetPtn();
    USinglePtn* GetPagePtn() const { return m_pPtn; }

private:
    USinglePtn* m_pPtn = nullptr;
};
