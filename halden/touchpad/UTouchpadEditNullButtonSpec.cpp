/*
 * Describes an empty editor place and makes its placeholder button. Derived descriptions pass
 * their own touch type to the protected constructor and send their button through Hidden.
 */
#include "UTouchpadEditNullButtonSpec.h"

#include "UTouchpadEditNullButton.h"

UTouchpadEditNullButtonSpec::UTouchpadEditNullButtonSpec(int x, int y, int width, int height)
    : UTouchpadEditNullButtonSpec(x, y, width, height, TouchEditNullButton)
{
}

UTouchpadEditNullButtonSpec::UTouchpadEditNullButtonSpec(int x, int y, int width, int height, ETouchType type)
    : UTouchPadPresetWidgetInfo(-10, type, nullptr, -1, -1, x, y, width, height, -1, -1)
{
    // Gives each newly constructed place an id of its own, so that two places with equal
    // rectangles can be told apart.
    ResetId();
}

UTouchpadEditNullButtonSpec::~UTouchpadEditNullButtonSpec() = default;

UWidgetInfo* UTouchpadEditNullButtonSpec::Clone() const
{
    return new UTouchpadEditNullButtonSpec(*this);
}

UWidget* UTouchpadEditNullButtonSpec::Hidden(UTouchpadEditNullButton* button)
{
    // Visibility is barred as well as switched off, because Hide alone states only the current
    // condition.
    button->SetCanBeVisible(false);
    button->Hide();
    return button;
}

UWidget* UTouchpadEditNullButtonSpec::Create(UGraphObject* parent)
{
    return Hidden(new UTouchpadEditNullButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight()));
}

std::string UTouchpadEditNullButtonSpec::CreateDefaultStrId(const char* prefix, int index) const
{
    return UTouchpadAbsSpec::CreateDefaultStrId(prefix, index);
}
