/*
 * Shows the picture as icons per state under a caption at the top, in place of the base's images.
 * InitParam's virtual call brings the spec's icon name to SetPasteImgName, which stores it for
 * ShowIco to add the icons.
 */
#include "UTouchPadShadowFractionCustomBtn.h"

UTouchPadShadowFractionCustomBtn::UTouchPadShadowFractionCustomBtn(UObject* parent, int id, int x, int y, int width,
                                                                   int height)
    : UTouchPadShadowCustomButton(parent, id, x, y, width, height)
{
    SetTextFont("TouchPadShadowFractionButton");
    SetTextAlign(Align_HCenter, Align_Top);
}

UTouchPadShadowFractionCustomBtn::~UTouchPadShadowFractionCustomBtn() = default;

void UTouchPadShadowFractionCustomBtn::ShowIco()
{
    if (GetIconFileName().empty())
        return;
    AddIcoByState(STATE_NORMAL, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_ACTIVE, "_Focus");
    AddIcoByState(STATE_SINK, "_Press");
}

void UTouchPadShadowFractionCustomBtn::SetPasteImgName(const char* name)
{
    // A null or empty name keeps the present icon file, whereas UTouchPadShadowFractionButton
    // would clear it.
    if (name == nullptr || *name == '\0')
        return;
    SetIcoFileName(name);
    ShowIco();
}
