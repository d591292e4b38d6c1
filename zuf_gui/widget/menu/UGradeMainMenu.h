#pragma once

#include "USystemMenu.h"
#include "ZufGuiExport.h"

class UPainter;

// One of the grade menu's two menus: the main menu over the system menu's
// data, or a junior menu over a function's second-grade data (flag set,
// captioned with the function's name). It moves the entries of an expand
// item's sub-menu into and out of its body list and moves the entries
// below, and passes a disabled current entry on to the next one.
class ZUF_GUI_EXPORT UGradeMainMenu : public USystemMenu
{
public:
    UGradeMainMenu(UObject* parent, int id, UCascadingMenuData* data);
    ~UGradeMainMenu() override;

    const char* GetClassName() const override { return "UGradeMainMenu"; }
    void HandleChildRequest(UChildMessage* request) override;
    // A plain graphic object: the grade menu paints the background.
    void Paint(UPainter* painter) override;
    // An expand item opened (wParam -1) or closed (wParam its entry count).
    void OnNotifyMenuRebuild(UChildMessage* request) override;

    bool IsJunior() const { return mJunior; }
    void SetJunior(bool junior) { mJunior = junior; }
    const char* GetCaptionText() const { return mCaptionText; }
    // Keeps a copy; null gives none.
    void SetCaptionText(const char* text);

private:
    void OnExpandChanged(UChildMessage* request);

    bool mJunior = false;
    char* mCaptionText = nullptr;
};
