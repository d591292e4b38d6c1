#include "UGraphResultWindow.h"

UGraphResultWindow::UGraphResultWindow(UObject* p_parent) : UDockWidget(p_parent, s_nId, 0, 0, 0, 0) {}

UGraphResultWindow::~UGraphResultWindow() = default;

void UGraphResultWindow::DeleteSubWindows()
{
    for (UMeasGraphResultGroup& group : m_aGroups)
        group = UMeasGraphResultGroup();
}

void UGraphResultWindow::UpdateGraphElastoMap()
{
    ++m_nElastoMapUpdates;
    Repaint();
}

void UGraphResultWindow::SetSubWindowColour(unsigned n_colour)
{
    m_nSubWindowColour = n_colour;
}
