/*
 * Puts one centred add button into an empty place when edit mode starts. EnterEditMode makes the
 * button on the first entry and hands it to SetAddButton; later entries find it there and only
 * show the place and redraw it.
 */
#include "UTouchPadEditNullTGCButton.h"

#include "UImageInfoFileParser.h"
#include "UTouchpadEditAddButton.h"
#include "UZufGuiConfigManager.h"

namespace
{
constexpr unsigned kCaptionColour = 0xFFFFFF;
constexpr short kCaptionRightMargin = 40;
} // namespace

UTouchPadEditNullTGCButton::UTouchPadEditNullTGCButton(UObject* parent, int id, int x, int y, int width,
                                                       int height)
    : UTouchpadEditNullButton(parent, id, x, y, width, height)
{
    SetTitleVisable(false);
}

UTouchPadEditNullTGCButton::~UTouchPadEditNullTGCButton() = default;

void UTouchPadEditNullTGCButton::EnterEditMode()
{
    if (!CanBeEdit())
        return;
    ShowForEdit();
    if (GetAddButton() == nullptr)
    {
        // Centred by the size the place has now: a width of 300 gives x = (300 - 232) / 2 = 34.
        // The position is not worked out again on later entries.
        auto* add = new UTouchpadEditAddButton(this, 0, static_cast<short>((GetWidth() - kAddWidth) / 2),
                                               static_cast<short>((GetHeight() - kAddHeight) / 2), kAddWidth,
                                               kAddHeight);
        add->SetClipImgName(kAddButtonClip);
        add->SetPtnName(STATE_MAX, UZufGuiConfigManager::GetImageInfoFile()->GetImageName(kAddTgcKey).CStr());
        add->SetCaption(kAddTgcCaption);
        add->SetTextFont("TouchPadButton");
        add->SetTextAlign(Align_Right, Align_VCenter);
        add->SetTextHMargin(0, kCaptionRightMargin);
        add->EnableUserDefinePtnColor(true);
        add->SetPtnColor(STATE_MAX, kCaptionColour);
        add->SetEnable(true);
        add->PopToTop();
        add->Show();
        // From here on GetAddButton is no longer null, which keeps a second button from being
        // made.
        SetAddButton(add);
    }
    InvalidateRegion(nullptr);
}

// The empty body also keeps child mail from the base class's handler.
void UTouchPadEditNullTGCButton::HandleChildMessage(UChildMessage*) {}
