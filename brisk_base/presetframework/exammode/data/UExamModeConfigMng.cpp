#include "UExamModeConfigMng.h"

#include "UExamModeConfigInterface.h"

UExamModeConfigInterface::~UExamModeConfigInterface() = default;

UExamModeConfigMng* UExamModeConfigMng::m_pInterfaceMng = nullptr;

UExamModeConfigMng* UExamModeConfigMng::GetInstance()
{
    if (m_pInterfaceMng == nullptr)
        m_pInterfaceMng = new UExamModeConfigMng();
    return m_pInterfaceMng;
}

void UExamModeConfigMng::ReleaseInstance()
{
    delete m_pInterfaceMng;
    m_pInterfaceMng = nullptr;
}

void UExamModeConfigMng::UnRegisteInterface()
{
    delete m_pInterface;
    m_pInterface = nullptr;
}

UExamModeConfigMng::~UExamModeConfigMng()
{
    delete m_pInterface;
}
