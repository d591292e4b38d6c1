#include "UTouchpadEditPlaceholderButton.h"

UTouchpadEditPlaceholderButton::UTouchpadEditPlaceholderButton(UObject* parent, int id, int x, int y, int width,
                                                               int height)
    : UTouchpadEditNullButton(parent, id, x, y, width, height)
{
    SetPasteImgName("TouchPanel_ButtonSmall_Normal", STATE_MAX);
}

UTouchpadEditPlaceholderButton::~UTouchpadEditPlaceholderButton() = default;

bool UTouchpadEditPlaceholderButton::CanBeEdit() const
{
    return false;
}

void UTouchpadEditPlaceholderButton::EnterEditMode()
{
    SetCanBeVisible(true);
    Show();
}

void UTouchpadEditPlaceholderButton::ExitEditMode()
{
    Hide();
    SetCanBeVisible(false);
}

void UTouchpadEditPlaceholderButton::MouseLBUp(UMessage*) {}
