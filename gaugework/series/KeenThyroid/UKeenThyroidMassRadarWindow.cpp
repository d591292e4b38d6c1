/*
 * Keeps the handed-over findings and their origin flag before showing the window, so the new
 * values are in place when it appears.
 */
#include "UKeenThyroidMassRadarWindow.h"

#include "RudevUrudev.h"
#include "UAppLayer.h"

UKeenThyroidMassRadarWindow::UKeenThyroidMassRadarWindow() : UWidget(RudevUrudev::GetAppLayer(), 0, 0, 0, 0, 0) {}

UKeenThyroidMassRadarWindow::~UKeenThyroidMassRadarWindow() = default;

void UKeenThyroidMassRadarWindow::ShowResult(const UKeenThyroidNodulAnalyseResult& result, bool b_from_alg_only)
{
    m_result = result;
    m_bFromAlgOnly = b_from_alg_only;
    Show();
}
