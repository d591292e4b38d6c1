/*
 * Builds a new report data handler for a type number, over whatever report data manager is current
 * at the moment of the call. CreateDataHandler looks that manager up once and passes it, or
 * objects built over it, to the handlers that need one; the basic, measurement, patient and
 * follicle handlers are built without it. The analysis type goes through CreateAnalyzeDataHandler,
 * which looks the manager up itself and also starts a transaction. A report must therefore be
 * current before a curve, comparison or analysis handler is created, or that handler starts
 * without its data.
 */
#include "UMeasDataHandlerFactory.h"

#include "UAnalyzeDataHandler.h"
#include "UAnalyzeDataPrivate.h"
#include "UException.h"
#include "UFetusCompareDataProvider.h"
#include "UFetusCompareHandler.h"
#include "UFindDataHolder.h"
#include "UGrowCurveInterfaceForApp.h"
#include "UGrowthCompareHandler.h"
#include "UGrowthCompareInterfaceForApp.h"
#include "UGrowthCurveHandler.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UIMTDataHandler.h"
#include "UFLCDataHandler.h"
#include "UIVFCurveInterfaceForApp.h"
#include "UIVFDataHandler.h"
#include "UMeasDataHandler.h"
#include "UPatInfoHandler.h"
#include "UQASCurveInterfaceForApp.h"
#include "UQASDataHandler.h"
#include "URIMTDataHandler.h"
#include "UReportBasicDataHandler.h"
#include "UReportDataHandleInterface.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <memory>

namespace
{
// The companion of a handler type that builds one only over a manager.
template <typename Companion>
std::unique_ptr<Companion> OverManager(UReportDataManagerV2* p_manager)
{
    // With no manager the result is an empty pointer, so the handler is still built and has to
    // cope with a missing companion.
    return p_manager != nullptr ? std::make_unique<Companion>(p_manager) : nullptr;
}
} // namespace

UMeasDataHandlerFactory* UMeasDataHandlerFactory::GetInstance()
{
    // Built on the first call and kept until the process ends; callers must not delete it.
    static UMeasDataHandlerFactory s_factory;
    return &s_factory;
}

UReportDataHandleInterface* UMeasDataHandlerFactory::CreateAnalyzeDataHandler()
{
    // Without a current report the handler has no find data and no
    // transaction: its operations answer their defaults.
    UReportDataManagerV2* p_manager = URptDataHandlerBase::GetCurrentReportDataManager();
    // Stays null without a manager, so the handler's constructor has to accept a null context
    // together with a null manager.
    UAnalyzeDataPrivate* p_context = nullptr;
    if (p_manager != nullptr)
    {
        p_context = new UAnalyzeDataPrivate();
        p_context->m_pFindHolder = new UFindDataHolder(p_manager);
    }
    auto* p_handler = new UAnalyzeDataHandler(p_manager, p_context);
    // Tied to the same test as the context: the transaction starts only on a handler that was
    // given find data.
    if (p_manager != nullptr)
        p_handler->StartTransaction();
    return p_handler;
}

UReportDataHandleInterface* UMeasDataHandlerFactory::CreateDataHandler(REPORT_DATA_HANDLER_TYPE n_type)
{
    // The handlers of the curve families keep the manager they find now.
    UReportDataManagerV2* p_manager = URptDataHandlerBase::GetCurrentReportDataManager();
    switch (n_type)
    {
    case 1:
        return new UReportBasicDataHandler();
    case 2:
        return new UMeasDataHandler(false);
    case 8:
        // Does not go through OverManager, so with no current report this curve interface is
        // constructed over a null manager.
        return new UIMTDataHandler(p_manager, std::make_unique<UIMTCurveInterfaceForApp>(p_manager));
    case 9:
        return new URIMTDataHandler(p_manager, OverManager<UIMTCurveInterfaceForApp>(p_manager));
    case 10:
        return new UIVFDataHandler(p_manager, OverManager<UIVFCurveInterfaceForApp>(p_manager));
    case 11:
        return new UQASDataHandler(p_manager, OverManager<UQASCurveInterfaceForApp>(p_manager));
    case 12:
        return new UMeasDataHandler(true);
    case 3:
        return CreateAnalyzeDataHandler();
    case 4:
        return new UGrowthCurveHandler(p_manager, OverManager<UGrowCurveInterfaceForApp>(p_manager));
    case 5:
        return new UGrowthCompareHandler(OverManager<UGrowthCompareInterfaceForApp>(p_manager));
    case 6:
        // Without a report the provider has no store: an empty table.
        return new UFetusCompareHandler(std::make_unique<UFetusCompareDataProvider>(
            p_manager != nullptr ? p_manager->GetDBInterface() : nullptr,
            p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr));
    case 7:
        return new UPatInfoHandler();
    case 13:
        return new UFLCDataHandler();
    default:
        break;
    }
    // Each type from 1 to 13 has returned above, so a number such as 0 or 14 ends here and yields
    // null.
    if (n_type < 1 || n_type > 13)
        UException::Assert("false", "", __FILE__, __LINE__);
    return nullptr;
}
