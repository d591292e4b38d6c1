#pragma once

#include "UScrollableSysMenu.h"
#include "ZufGuiExport.h"

// The left panel of the touch-panel shadow: a scrollable system menu whose
// body builds its entries through the shadow's own item factory, so that
// they look and react as touch-panel entries, with the touch-panel control
// factory.
class ZUF_GUI_EXPORT UTouchpadGradShadowPanel : public UScrollableSysMenu
{
public:
    using UScrollableSysMenu::UScrollableSysMenu;
    ~UTouchpadGradShadowPanel() override;

    UTouchpadGradShadowPanel(const UTouchpadGradShadowPanel&) = delete;
    UTouchpadGradShadowPanel& operator=(const UTouchpadGradShadowPanel&) = delete;

    const char* GetClassName() const override { return "UTouchpadGradShadowPanel"; }
    UScrollableMenuBody* CreateBody(short x, short y, short width, short height, UCascadingMenuData* data,
                                    MenuResUserInfo* userInfo) override;
};
