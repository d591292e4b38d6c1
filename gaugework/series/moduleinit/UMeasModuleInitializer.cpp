#include "UMeasModuleInitializer.h"

#include "GetDlgInputValue.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UMeasApp.h"
#include "UMeasDlgInputer.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImp.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIAdapter.h"
#include "UMeasManager.h"
#include "UMeasModuleInitParam.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UObject.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UOutlinerInterfaceMng.h"
#include "URulerFactory.h"
#include "URulerFactoryImp.h"

namespace
{
// The observer factory handed to the shape-drawing library. The library
// never frees what it is given, so one lives for the whole process instead
// of one per start-up.
UObserverFactoryImp* ObserverFactory()
{
    static UObserverFactoryImp s_factory;
    return &s_factory;
}
} // namespace

void UMeasModuleInitializer::InitMeasApp(UMeasModuleInitParam& param)
{
    // In this order: the manager's start-up reads the ports, and dialogs
    // call their view creators unconditionally.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(param.m_pImgInterface);
    // Stays the host's.
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(param.m_pOutlinerInterface);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(param.m_pPresetInfoAccessor);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(param.m_pZuvavirAccessor);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(param.m_pIdConvertAccessor);
    UMeasReportAccessorMng::Instance()->RegistorAccessor(param.m_pReportAccessor);
    UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(ObserverFactory());
    UMeasFactory::Instance()->SetProductFactory(new UMeasFactoryImp());
    URulerFactory::Instance()->SetProductFactory(new URulerFactoryImp());
    // A framework child of the parent, reached by its id and freed with it.
    // A second manager of the same id would shadow the first one's messages,
    // so a repeated start-up keeps the one there is.
    const bool b_has_manager = UObject::GetDestObj(kManagerId) != nullptr;
    ZUF_ASSERT_MSG(!b_has_manager, "the measurement package was started twice; the manager stays as it is");
    if (!b_has_manager)
        new UMeasManager(param.m_pParent, kManagerId, param.m_bBackApp);
    UMeasDlgInputer::Instance()->RegisterInputer(&GetDlgInputValue);
    UMeasApp::GetInstance()->InitMeasDlgCreator();
}

void UMeasModuleInitializer::InitMeasLayer(UGraphObject* p_parent)
{
    // Both are framework children of the parent and go with it.
    auto* p_adapter = new UMeasLayerUIAdapter(p_parent, 0);
    auto* p_layer = new UMeasLayer(p_parent, kLayerId);
    // Links both ways: the layer's port is the adapter, the adapter's layer
    // is the layer.
    p_layer->SetUIProxy(p_adapter);
}

void UMeasModuleInitializer::EnterMeas()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kManagerId, kMsgEnterMeas, 1, 0);
}

void UMeasModuleInitializer::ExitMeas()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kManagerId, kMsgExitMeas, 0, 0);
}
