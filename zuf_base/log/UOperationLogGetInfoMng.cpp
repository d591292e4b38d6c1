#include "UOperationLogGetInfoMng.h"

#include "UOperationLogInterface.h"

UOperationLogGetInfoMng* UOperationLogGetInfoMng::GetInstance()
{
    static UOperationLogGetInfoMng instance;
    return &instance;
}

UOperationLogGetInfoMng::UOperationLogGetInfoMng() : m_pRecorder(nullptr) {}

UOperationLogGetInfoMng::~UOperationLogGetInfoMng()
{
    delete m_pRecorder;
}

void UOperationLogGetInfoMng::Register(UOperationLogInterface* recorder)
{
    if (recorder == m_pRecorder)
        return;
    delete m_pRecorder;
    m_pRecorder = recorder;
}

void UOperationLogGetInfoMng::RecordLogInfo(LogType type, int eventId, int& funcId, UMessage* msg)
{
    if (m_pRecorder != nullptr)
        m_pRecorder->RecordLogInfo(type, eventId, funcId, msg);
}

void UOperationLogGetInfoMng::ResetForTesting()
{
    Register(nullptr);
}
