#include "UTouchPadButtonSpec.h"

#include "UTouchPadButton.h"

UTouchPadButtonSpec::UTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UTouchPadCtrlSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UTouchPadButtonSpec");
}

UTouchPadButtonSpec::~UTouchPadButtonSpec() = default;

UWidget* UTouchPadButtonSpec::CreateCtrl(UObject* parent)
{
    return new UTouchPadButton(parent, GetCtrlId(), GetX(), GetY(), GetWidth(), GetHeight());
}

UTouchPadCtrlSpec* UTouchPadButtonSpec::Clone() const
{
    // Slices the function and param kinds on purpose: their copies are
    // plain button specs that keep the source's type text.
    return new UTouchPadButtonSpec(*this);
}

void UTouchPadButtonSpec::InitSpecByXmlNode(UXmlNode* node)
{
    InitPositionByXmlNode(node);
}
