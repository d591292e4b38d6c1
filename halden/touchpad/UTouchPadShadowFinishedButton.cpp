/*
 * Gives the button a fixed white caption at the bottom and a single icon for the normal state in
 * place of the base's images per state. InitParam reaches this SetPasteImgName through the virtual
 * call.
 */
#include "UTouchPadShadowFinishedButton.h"

UTouchPadShadowFinishedButton::UTouchPadShadowFinishedButton(UObject* parent, int id, int x, int y, int width,
                                                             int height)
    : UTouchPadShadowCustomButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_Bottom);
    SetTextFont("TouchPadShadowButton");
    SetTransparent(true);
}

UTouchPadShadowFinishedButton::~UTouchPadShadowFinishedButton() = default;

unsigned UTouchPadShadowFinishedButton::GetFontColor(UWidgetState) const
{
    // Colours stored with SetFontColor have no effect here, since the disabled state is white as
    // well.
    return 0xFFFFFF;
}

void UTouchPadShadowFinishedButton::SetPasteImgName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    SetIcoFileName(name);
    AddIcoByState(STATE_NORMAL, "");
}
