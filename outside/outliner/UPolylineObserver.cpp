#include "UPolylineObserver.h"

#include "UCanvasPieceExport.h"
#include "ULine.h"
#include "UOutliner.h"
#include "UPointExport.h"

UPolylineObserver::UPolylineObserver(UPointExport* p_canvas) : m_pCanvas(p_canvas) {}

UPolylineObserver::UPolylineObserver(UBitPtnGroup* p_group)
    : m_pOwnCanvas(p_group != nullptr ? std::make_unique<UCanvasPieceExport>(p_group) : nullptr),
      m_pCanvas(m_pOwnCanvas.get())
{
}

UPolylineObserver::~UPolylineObserver() = default;

void UPolylineObserver::Update(const UOutliner& drawer)
{
    if (m_pCanvas == nullptr)
        return;
    // Each drawing shows the shape as it is now: what an earlier one showed
    // (a mark line since taken away) goes first.
    m_pCanvas->Clear();
    m_pCanvas->Start();
    drawer.DrawShape(m_pCanvas);
    m_pCanvas->Finish();
}
