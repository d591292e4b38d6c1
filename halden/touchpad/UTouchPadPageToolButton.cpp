#include "UTouchPadPageToolButton.h"

UTouchPadPageToolButton::UTouchPadPageToolButton(UObject* parent, int id, int x, int y, int width, int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextFont("TouchPadButton");
}

bool UTouchPadPageToolButton::AddChildToolButton(UTouchPadChildToolButton* child)
{
    m_ChildToolButtons.push_back(child);
    return true;
}
