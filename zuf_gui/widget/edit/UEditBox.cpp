#include "UEditBox.h"

UEditBox::UEditBox(UObject* parent, int id, short x, short y, short width, short height,
                   UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height), mFactory(factory), mHasVScrollBar(false)
{
}

UEditBox::~UEditBox() = default;

void UEditBox::PaintCaption(UPainter*, unsigned) {}

void UEditBox::PaintFocus(UPainter*, unsigned) {}

void UEditBox::SetHasVScrollBar(bool has)
{
    if (mHasVScrollBar == has)
        return;
    mHasVScrollBar = has;
    Repaint();
}
