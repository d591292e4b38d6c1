#include "UPopupListview.h"

UPopupListview::UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                               UCtrlAbstractFactory* factory)
    : UListView(parent, id, x, y, width, height, factory)
{
}

UPopupListview::~UPopupListview() = default;
