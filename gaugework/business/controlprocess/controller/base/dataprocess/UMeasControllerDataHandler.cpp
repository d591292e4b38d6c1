#include "UMeasControllerDataHandler.h"

UMeasControllerDataHandler::UMeasControllerDataHandler() : m_eType(MEAS_DATA_HANDLER_PLAIN) {}

UMeasControllerDataHandler::UMeasControllerDataHandler(UMeasControllerDataHandlerType type) : m_eType(type) {}

UMeasControllerDataHandler::~UMeasControllerDataHandler() = default;

void UMeasControllerDataHandler::HandleMeasData(UUnivMeasData& /*data*/) {}

void UMeasControllerDataHandler::CalcPercent(UUnivMeasData& /*data*/, float /*f_value*/) {}

UMeasControllerDataHandlerType UMeasControllerDataHandler::GetType() const
{
    return m_eType;
}
