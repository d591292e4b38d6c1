/*
 * Owns a list of member specs and deletes them with itself, while giving no control of its own.
 */
#include "UTouchPadGroupWidgetSpec.h"

UTouchPadGroupWidgetSpec::UTouchPadGroupWidgetSpec(int ctrlId, int x, int y, int width, int height)
    : UTouchPadCtrlSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UTouchPadGroupWidgetSpec");
}

// Copies the base part only. Sharing the member pointers would make both destructors delete the
// same specs.
UTouchPadGroupWidgetSpec::UTouchPadGroupWidgetSpec(const UTouchPadGroupWidgetSpec& other)
    : UTouchPadCtrlSpec(other)
{
}

UTouchPadGroupWidgetSpec::~UTouchPadGroupWidgetSpec()
{
    for (UTouchPadCtrlSpec* spec : m_vecCtrlSpec)
        delete spec;
}

UWidget* UTouchPadGroupWidgetSpec::CreateCtrl(UObject*)
{
    return nullptr;
}

UTouchPadCtrlSpec* UTouchPadGroupWidgetSpec::Clone() const
{
    return new UTouchPadGroupWidgetSpec(*this);
}
