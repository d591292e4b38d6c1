#include "UTouchpadScrollableCtrlBox.h"

#include "RudevUrudev.h"

UTouchpadScrollableCtrlBox::UTouchpadScrollableCtrlBox(UObject* parent, int id, int x, int y, int width,
                                                       int height)
    : UScrollableCtrlBox(parent, id, x, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad))
{
    SetFocus(nullptr);
    InitFocus();
}

UTouchpadScrollableCtrlBox::~UTouchpadScrollableCtrlBox() = default;
