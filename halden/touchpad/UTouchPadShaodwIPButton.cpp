/*
 * Hands a constant look to the shared preset button's constructor; apart from that look, the
 * button behaves as its base class does.
 */
#include "UTouchPadShaodwIPButton.h"

namespace
{
const UTouchPadIPButton::Look kShadowLook{"TouchPanel_ProjectionIPButton1_", "UTouchPadShadowIPButtonTitle",
                                          "UTouchPadShadowIPButtonCaption", URect(0, 0, 50, 18), 5, 33, 23};
} // namespace

UTouchPadShaodwIPButton::UTouchPadShaodwIPButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadIPButton(parent, id, x, y, width, height, kShadowLook)
{
}
