/*
 * Describes an empty TGC place whose function id travels as text in the parameter map, from
 * SetTGCFuncId to the button made by Create.
 */
#include "UTouchpadEditTGCNullButtonSpec.h"

#include "TouchPadText.h"
#include "UTouchPadEditNullTGCButton.h"

#include <string>

UTouchpadEditTGCNullButtonSpec::UTouchpadEditTGCNullButtonSpec(int x, int y, int width, int height)
    : UTouchpadEditNullButtonSpec(x, y, width, height, TouchEditNullTGCButton)
{
}

UTouchpadEditTGCNullButtonSpec::~UTouchpadEditTGCNullButtonSpec() = default;

UWidgetInfo* UTouchpadEditTGCNullButtonSpec::Clone() const
{
    return new UTouchpadEditTGCNullButtonSpec(*this);
}

void UTouchpadEditTGCNullButtonSpec::SetTGCFuncId(int funcId)
{
    // Stored in decimal, so 42 becomes "42", the form ParseDecimal reads back in Create.
    SetParam("TGCFuncId", std::to_string(funcId));
}

UWidget* UTouchpadEditTGCNullButtonSpec::Create(UGraphObject* parent)
{
    auto* button = new UTouchPadEditNullTGCButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    // The key is looked up as a map entry: a missing one is added empty.
    const std::string& text = GetParamMap()["TGCFuncId"];
    int funcId = 0;
    // Without a readable number the setter is not called, and the button keeps the function id it
    // was constructed with.
    if (!text.empty() && touchpad::ParseDecimal(text.c_str(), funcId))
        button->SetTGCFuncId(funcId);
    return Hidden(button);
}
