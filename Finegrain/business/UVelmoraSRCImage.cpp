/*
 * Assembles the image back end and takes it apart again. BuildBackEnd makes the system, the graph
 * layer and the application observer first, because the chief controller is constructed over all
 * three. The destructor deletes the controller last, since it needs it to close the change
 * bracket.
 */
#include "UVelmoraSRCImage.h"

#include "BriskIds.h"
#include "RudevUrudev.h"
#include "UAppLayer.h"
#include "UBackEndGraphLayer.h"
#include "UBackEndSystem.h"
#include "UChangeObserverForApp.h"
#include "UChiefController.h"

#include <vector>

UVelmoraSRCImage::UVelmoraSRCImage(UObject* parent, int id) : UBaseZuvavirImage(parent)
{
    ResetId(id);
}

UVelmoraSRCImage::~UVelmoraSRCImage()
{
    // The controller is null if BuildBackEnd never ran; the deletes below then act on null
    // pointers and do nothing.
    if (m_pChiefController != nullptr)
        m_pChiefController->OnChangeBegin();
    delete m_pBackEndSystem;
    m_pBackEndSystem = nullptr;
    delete m_pGraphLayer;
    m_pGraphLayer = nullptr;
    delete m_pAppChangeObserver;
    m_pAppChangeObserver = nullptr;
    if (m_pChiefController != nullptr)
        m_pChiefController->OnChangeEndAndClearOnly();
    delete m_pChiefController;
    m_pChiefController = nullptr;
}

void UVelmoraSRCImage::BuildBackEnd()
{
    // An existing controller marks a finished back end, so a second call changes nothing.
    if (m_pChiefController != nullptr)
        return;
    m_pBackEndSystem = new UBackEndSystem(this, Id_BackEndSystem);
    m_pGraphLayer = new UBackEndGraphLayer(RudevUrudev::GetAppLayer());
    m_pGraphLayer->Show();
    m_pAppChangeObserver = new UChangeObserverForApp();
    std::vector<UChangeObserver*> graphObservers{m_pGraphLayer};
    std::vector<UChangeObserver*> appObservers{m_pAppChangeObserver};
    m_pChiefController = new UChiefController(this, kChiefControllerId, m_pBackEndSystem, graphObservers, appObservers);
    UBackEndSystem::AnnounceBackEndSystem(m_pBackEndSystem);
}
