/*
 * Fills the private image information, conversion mode and model name from one dataset, and frees
 * the information's two owned buffers at the end.
 */
#include "UDicomFileVistor_VavePrivateInfo.h"

#include "UGetDataFromDataset.h"
#include "UVavePrivateDefaults.h"

UDicomFileVistor_VavePrivateInfo::UDicomFileVistor_VavePrivateInfo() : m_Info()
{
}

UDicomFileVistor_VavePrivateInfo::~UDicomFileVistor_VavePrivateInfo()
{
    delete[] m_Info.m_pOwnedBuffer1;
    delete[] m_Info.m_pOwnedBuffer2;
}

bool UDicomFileVistor_VavePrivateInfo::VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset)
{
    // Without a dataset the members keep their initial values, and the visit still counts as done.
    if (!dataset)
        return true;
    UVavePrivateDefaults defaults;
    m_nConversionMode = defaults.ReadPrivateInfo(m_Info, *dataset);
    m_strModelName = UGetDataFromDataset::GetStringFromDataset(*dataset, 0x00081090, 0);
    return true;
}
