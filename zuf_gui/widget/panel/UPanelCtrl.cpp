#include "UPanelCtrl.h"

UPanelCtrl::UPanelCtrl(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UPanelCtrl::~UPanelCtrl() = default;
