/*
 * Picks the manufacturer text out of a visited DICOM file with more than one frame; other files,
 * or a null argument, leave the stored text as it was.
 */
#include "UDicomFileVistor_Manufacturer.h"

#include "UDicomFile.h"
#include "UGetDataFromDataset.h"

UDicomFileVistor_Manufacturer::UDicomFileVistor_Manufacturer() = default;

UDicomFileVistor_Manufacturer::~UDicomFileVistor_Manufacturer() = default;

bool UDicomFileVistor_Manufacturer::VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset)
{
    if (file != nullptr && dataset != nullptr && file->GetDcmFileBasicInfo().m_nFrameNum > 1)
        m_strManufacturer = UGetDataFromDataset::GetStringFromDataset(*dataset, 0x00080070, 0);
    return true;
}
