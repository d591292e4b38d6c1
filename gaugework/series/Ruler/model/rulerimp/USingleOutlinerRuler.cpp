#include "USingleOutlinerRuler.h"

#include "UException.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UOutliner.h"
#include "UPointExport.h"
#include "URulerCanvas.h"

USingleOutlinerRuler::USingleOutlinerRuler(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URuler(p_parent, n_id, info, p_port)
{
    AllocPersistObjects(1);
}

USingleOutlinerRuler::~USingleOutlinerRuler()
{
    delete m_pOutliner;
    m_pOutliner = nullptr;
}

void USingleOutlinerRuler::BindDrawer(UOutliner* p_drawer)
{
    if (p_drawer == nullptr)
    {
        UException::Assert("p_drawer", "", __FILE__, __LINE__);
        return;
    }
    if (p_drawer != m_pOutliner)
        delete m_pOutliner;
    m_pOutliner = p_drawer;
    m_pOutliner->SetCanvasRegion(GetMeasRegion());
    m_pOutliner->SetToFirstState();
}

void USingleOutlinerRuler::OnOutlinerFinished(UOutliner*)
{
    if (m_pOutliner != nullptr)
        m_pOutliner->SetSelected(false);
    FinishMeasure();
    CollectMeasCase();
}

void USingleOutlinerRuler::OnOutlinerCancelled(UOutliner*, CANCEL_STATE)
{
    CancelMeasure();
}

void USingleOutlinerRuler::SetToLastState()
{
    if (m_pOutliner != nullptr)
        m_pOutliner->SetToLastState();
}

void USingleOutlinerRuler::AttachObserver(UOutliner* p_drawer, int n_type)
{
    if (p_drawer == nullptr || GetUIProxy() == nullptr)
        return;
    p_drawer->Attach(NewCanvasObserver(n_type, GetUIProxy()->GetCanvas()));
}
