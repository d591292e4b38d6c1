/*
 * Supplies the body for the scrollable system menu, which is where the shadow's entries come to
 * differ from those of other menus.
 */
#include "UTouchpadGradShadowPanel.h"

#include "RudevUrudev.h"
#include "UScrollablePanelBody.h"
#include "UTouchpadShadowItemFactory.h"

UTouchpadGradShadowPanel::~UTouchpadGradShadowPanel() = default;

UScrollableMenuBody* UTouchpadGradShadowPanel::CreateBody(short x, short y, short width, short height,
                                                         UCascadingMenuData* data, MenuResUserInfo* userInfo)
{
    // The body gets this panel as its parent, and both factories are fetched anew for each body.
    return new UScrollablePanelBody(this, x, y, width, height, data, userInfo,
                                    RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad),
                                    UTouchpadShadowItemFactory::Instance());
}
