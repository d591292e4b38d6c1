#include "UHScrollBar.h"

UHScrollBar::UHScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UScrollBar(parent, id, x, y, width, height, type), m_pFactory(factory)
{
}

UHScrollBar::~UHScrollBar() = default;
