/*
 * Stores the manager pointer without owning it, and owns the curve interface, which is destroyed
 * with the handler.
 */
#include "UIMTDataHandlerBase.h"

#include "UIMTCurveInterfaceForApp.h"

UIMTDataHandlerBase::UIMTDataHandlerBase(UReportDataManagerV2* p_manager,
                                         std::unique_ptr<UIMTCurveInterfaceForApp> p_interface)
    : m_pManager(p_manager), m_pInterface(std::move(p_interface))
{
}

UIMTDataHandlerBase::~UIMTDataHandlerBase() = default;
