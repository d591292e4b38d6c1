#pragma once

#include "UMenuElement.h"
#include "ZufGuiExport.h"

#include <vector>

class UTitleData;

// The header of a menu built from title data: the title element (a static
// caption, or a selectable title that opens a sub-menu of choices)
// followed by navigation entries. A disabled navigation entry collapses to
// height 0 at the next layout, and the title asks its menu to lay itself
// out again when that changes.
class ZUF_GUI_EXPORT UMenuTitle : public UMenuElement
{
public:
    // Null data is reported; the title then has a static caption only.
    explicit UMenuTitle(UTitleData* data);
    ~UMenuTitle() override;

    UMenuTitle(const UMenuTitle&) = delete;
    UMenuTitle& operator=(const UMenuTitle&) = delete;

    const char* GetClassName() const override { return "UMenuTitle"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void SetCornerEnable(bool enable) override;
    void SetCornerSpec(int longRadius, int shortRadius) override;
    void LayoutMenuItem(short x, short y, short width, short top) override;
    void GetSingleMenuItem(ElementList& list) override;
    void OnMenuMessage(UMessage* msg) override;

    UMenuElement* GetTitleElement() const { return m_pTitle; }
    const ElementList& GetNaviItems() const { return mNaviItems; }
    const std::vector<bool>& GetCollapsedFlags() const { return mCollapsed; }

private:
    ElementList mNaviItems;
    std::vector<bool> mCollapsed;
    UMenuElement* m_pTitle = nullptr;
};
