#include "UMeasImgInterfaceMng.h"

#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterface.h"

UMeasImgInterfaceMng* UMeasImgInterfaceMng::GetInstance()
{
    // Lives to the end of the process; the first creation is thread-safe.
    static UMeasImgInterfaceMng s_instance;
    return &s_instance;
}

UMeasImgInterfaceMng::~UMeasImgInterfaceMng()
{
    // The quality-analysis interface may belong to the program that
    // registered it, so only the image interface is deleted.
    delete m_pImgInterface;
    m_pImgInterface = nullptr;
}

void UMeasImgInterfaceMng::RegisterImgInterface(UMeasImgInterface* p_interface)
{
    if (m_pImgInterface != nullptr && m_pImgInterface != p_interface)
        delete m_pImgInterface;
    m_pImgInterface = p_interface;
}

UMeasAurelMSCQAImgInterface* UMeasImgInterfaceMng::GetAurelMSCQAImgInterface()
{
    if (m_pAurelMSCQAImgInterface == nullptr)
        m_pAurelMSCQAImgInterface = new UMeasAurelMSCQAImgInterface();
    return m_pAurelMSCQAImgInterface;
}

void UMeasImgInterfaceMng::RegisterAurelMSCQAImgInterface(UMeasAurelMSCQAImgInterface* p_interface)
{
    if (p_interface != nullptr && p_interface != m_pAurelMSCQAImgInterface)
        delete m_pAurelMSCQAImgInterface;
    m_pAurelMSCQAImgInterface = p_interface;
}
