#include "UVScrollBar.h"

UVScrollBar::UVScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UScrollBar(parent, id, x, y, width, height, type), m_pFactory(factory)
{
}

UVScrollBar::~UVScrollBar() = default;
