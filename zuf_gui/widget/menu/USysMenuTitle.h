#pragma once

#include "UMenuElement.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class MenuResUserInfo;
class UCascadingMenuData;
class UCmdBtn;
class ULabel;

// The title row of a scrollable system menu: the title element (made by the
// creator of the title data's kind, or a caption of the body package's
// name), its selectable elements for the encoder ring, and at its right
// end up to two command buttons, expand/collapse (id 0x8001) and back (id
// 0x8002), each with a 2-pixel divider to its left. The buttons stand at
// negative places until the first SetWidth moves them to the right end.
class ZUF_GUI_EXPORT USysMenuTitle : public UWidget
{
public:
    static constexpr int kExpandBtnId = 0x8001;
    static constexpr int kBackBtnId = 0x8002;

    USysMenuTitle(UObject* parent, UCascadingMenuData* data, MenuResUserInfo* userInfo);
    ~USysMenuTitle() override;

    USysMenuTitle(const USysMenuTitle&) = delete;
    USysMenuTitle& operator=(const USysMenuTitle&) = delete;

    const char* GetClassName() const override { return "USysMenuTitle"; }
    // The expand button's click flips the expanded state and its icons.
    void HandleChildMessage(UChildMessage* mail) override;
    // The mouse entering (wParam 1) or leaving (0) a title element.
    void HandleChildRequest(UChildMessage* request) override;
    // Moves the buttons and dividers by the change and keeps the title
    // element's texts clear of them.
    void SetWidth(short width) override;

    // Moves the current title element by the steps; answers the steps left
    // over past either end (0 when the title took them all).
    int ScrollCurTitleItem(int steps);
    // Unmarks and forgets the current title element.
    void ClearCurTitleItem();

    UMenuElement* GetTitleElem() const { return m_pTitleElem; }
    UMenuElement* GetCurTitleItem() const { return m_pCurTitleItem; }
    const UMenuElement::ElementList& GetTitleItems() const { return m_TitleItems; }
    UCmdBtn* GetExpandBtn() const { return m_pExpandBtn; }
    UCmdBtn* GetBackBtn() const { return m_pBackBtn; }
    ULabel* GetExpandLine() const { return m_pExpandLine; }
    ULabel* GetBackLine() const { return m_pBackLine; }
    bool IsExpanded() const { return m_bExpanded; }

private:
    UMenuElement* CreateTitleElem(UCascadingMenuData* data);
    void SetExpandIcons();
    void SetCurTitleItem(UMenuElement* element);

    UCmdBtn* m_pExpandBtn = nullptr;
    UCmdBtn* m_pBackBtn = nullptr;
    ULabel* m_pBackLine = nullptr;
    ULabel* m_pExpandLine = nullptr;
    bool m_bExpanded = false;
    UMenuElement* m_pTitleElem = nullptr;
    UMenuElement::ElementList m_TitleItems;
    UMenuElement* m_pCurTitleItem = nullptr;
};
