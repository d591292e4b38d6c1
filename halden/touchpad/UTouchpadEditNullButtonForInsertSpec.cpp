/*
 * Describes an insertion place and makes its button, reusing the empty place's construction and
 * hiding.
 */
#include "UTouchpadEditNullButtonForInsertSpec.h"

#include "UTouchpadEditNullButtonForInsert.h"

UTouchpadEditNullButtonForInsertSpec::UTouchpadEditNullButtonForInsertSpec(int x, int y, int width, int height)
    : UTouchpadEditNullButtonSpec(x, y, width, height)
{
}

UTouchpadEditNullButtonForInsertSpec::~UTouchpadEditNullButtonForInsertSpec() = default;

UWidgetInfo* UTouchpadEditNullButtonForInsertSpec::Clone() const
{
    return new UTouchpadEditNullButtonForInsertSpec(*this);
}

UWidget* UTouchpadEditNullButtonForInsertSpec::Create(UGraphObject* parent)
{
    // Hidden comes from the base description, so this button gets the same invisible state as a
    // plain empty place.
    return Hidden(new UTouchpadEditNullButtonForInsert(parent, 0, GetX(), GetY(), GetWidth(), GetHeight()));
}
