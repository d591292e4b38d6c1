/*
 * Stores the layout name as a bare pointer; ParseLayout is an empty hook that subclasses can
 * override.
 */
#include "UAutoLayoutPanel.h"

UAutoLayoutPanel::UAutoLayoutPanel(UObject* parent, int id, short x, short y, short width, short height,
                                   const char* layout)
    : UPanelCtrl(parent, id, x, y, width, height), m_pLayoutName(layout)
{
}

UAutoLayoutPanel::~UAutoLayoutPanel() = default;

void UAutoLayoutPanel::ParseLayout()
{
}
