#include "UMeasModuleInitializer.h"

#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasManager.h"
#include "UMeasModuleInitParam.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UObject.h"

void UMeasModuleInitializer::InitMeasApp(UMeasModuleInitParam& param)
{
    // In this order: the manager's start-up reads the ports.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(param.m_pImgInterface);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(param.m_pPresetInfoAccessor);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(param.m_pZuvavirAccessor);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(param.m_pIdConvertAccessor);
    UMeasReportAccessorMng::Instance()->RegistorAccessor(param.m_pReportAccessor);
    // A framework child of the parent, reached by its id and freed with it.
    new UMeasManager(param.m_pParent, kManagerId, param.m_bBackApp);
}

void UMeasModuleInitializer::EnterMeas()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kManagerId, kMsgEnterMeas, 1, 0);
}
