/*
 * Answers the logical parent, falling back to the tree parent, and gives derived panels two empty
 * hooks to fill, so this base works without them.
 */
#include "UNChoose1PopPanel.h"

UNChoose1PopPanel::UNChoose1PopPanel(UObject* parent, int id, short x, short y, short width, short height)
    : UPanelCtrl(parent, id, x, y, width, height)
{
}

UNChoose1PopPanel::~UNChoose1PopPanel() = default;

UObject* UNChoose1PopPanel::GetLogicalparent()
{
    return m_pLogicalParent != nullptr ? m_pLogicalParent : dynamic_cast<UObject*>(Parent());
}

void UNChoose1PopPanel::Init(UGraphObject*, int)
{
}

void UNChoose1PopPanel::SetButton(int, UTouchPadButton*)
{
}
