#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UIMTCurveInterfaceForApp;

// The common part of the IMT and automatic IMT report data handlers: the
// report data manager found when the handler was made and the curve
// interface the factory built for it (none when it built none).
class GAUGEWORK_EXPORT UIMTDataHandlerBase : public URptDataHandlerBase
{
public:
    UIMTDataHandlerBase(UReportDataManagerV2* p_manager, std::unique_ptr<UIMTCurveInterfaceForApp> p_interface);
    ~UIMTDataHandlerBase() override;
    UIMTDataHandlerBase(const UIMTDataHandlerBase&) = delete;
    UIMTDataHandlerBase& operator=(const UIMTDataHandlerBase&) = delete;

    UIMTCurveInterfaceForApp* GetCurveInterface() const { return m_pInterface.get(); }

protected:
    UReportDataManagerV2* m_pManager = nullptr;
    std::unique_ptr<UIMTCurveInterfaceForApp> m_pInterface;
};
