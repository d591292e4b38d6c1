/*
 * Supplies the shared part of the drawing devices: ownership of three helper objects, and defaults
 * for the optional operations, which do nothing or return null until a device overrides them.
 */
#include "UOutputDevice.h"

#include "UDevExport.h"
#include "UZavazevPainter.h"
#include "UZufGuiDataExchangeCenter.h"

UOutputDevice::~UOutputDevice()
{
    // The derived part of the device is already gone here, so these helpers' destructors cannot
    // reach its overrides.
    delete m_pExport;
    m_pExport = nullptr;
    delete m_pConvertor;
    m_pConvertor = nullptr;
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
}

USize UOutputDevice::GetSize()
{
    const ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    return USize(info->GetScreenWidth(), info->GetScreenHeight());
}

void UOutputDevice::ResetSize(int, int) {}

void UOutputDevice::PutSegment(int, int, int, const unsigned int*) {}

void UOutputDevice::PutPicture(int, int, int, int, const unsigned int*, int) {}

void UOutputDevice::SaveDisplayData(int, int, int, int, unsigned int*, int) {}

bool UOutputDevice::CopyToDisplayBuff()
{
    // Success, since a device without a load step has nothing that can fail.
    return true;
}

void UOutputDevice::SetDirty(int, int, int, int) {}

unsigned int* UOutputDevice::DirectRow(int, int& width)
{
    width = 0;
    return nullptr;
}

unsigned int* UOutputDevice::GetBuffer()
{
    return nullptr;
}

UZavazevPainter* UOutputDevice::GetZavazevPainter()
{
    return m_pZavazevPainter;
}

void UOutputDevice::SetoutputConvertor(UOutputConvertor* convertor)
{
    // Setting the held converter again must not delete it; null just drops the old one.
    if (convertor == m_pConvertor)
        return;
    delete m_pConvertor;
    m_pConvertor = convertor;
}
