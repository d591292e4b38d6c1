#pragma once

#include "UCascadingMenu.h"
#include "ZufGuiExport.h"

class UMultiEncoderResApplicant;

// The top-level menu of a menu screen: it adds arrow-key and Tab
// navigation, answers its entries' requests (become current, scroll,
// relayout), records the entry operated last, holds the multi-encoder
// resource for its entries (with the multi-encoder flag), and rebuilds
// itself when it is handed new data.
class ZUF_GUI_EXPORT USystemMenu : public UCascadingMenu
{
public:
    USystemMenu(UObject* parent, int id, UCascadingMenuData* data);
    ~USystemMenu() override;

    USystemMenu(const USystemMenu&) = delete;
    USystemMenu& operator=(const USystemMenu&) = delete;

    const char* GetClassName() const override { return "USystemMenu"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    bool OnTabPressed(unsigned long modifiers) override;
    bool OnLeftPressed(unsigned long modifiers) override;
    bool OnRightPressed(unsigned long modifiers) override;
    bool OnUpPressed(unsigned long modifiers) override;
    bool OnDownPressed(unsigned long modifiers) override;
    // Passes the rebuild request up, then once more with lParam 0.
    void OnNotifyMenuRebuild(UChildMessage* request) override;

    // Null without the multi-encoder flag.
    UMultiEncoderResApplicant* GetMultiEncoderApplicant() const { return m_pMultiEncApplicant; }

private:
    // A new menu: the old data may be gone already, so nothing of it is
    // read; the menu is built again from the new data's parts.
    void RebuildFromData(UCascadingMenuData* data);
    void OnBecomeCurrent(UChildMessage* request);
    void OnScrollRequest(UChildMessage* request, bool forwards);
    void OnRelayout();
    int VerticalStep() const;
    bool MovesAcross() const;

    UMultiEncoderResApplicant* m_pMultiEncApplicant = nullptr;
};
