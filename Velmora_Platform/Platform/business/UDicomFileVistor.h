#pragma once

#include "VelmoraPlatformExport.h"

class UDicomFile;
namespace DcmFrmDataStruct
{
class Dataset;
}

// Reads what a program needs of an open DICOM file beyond what the reader
// decodes (private attributes, program-specific values). UDicomFile::Visit
// hands it the file and its dataset and returns its answer.
class VELMORA_PLATFORM_EXPORT UDicomFileVistor
{
public:
    virtual ~UDicomFileVistor();
    virtual bool VisitDcmFile(UDicomFile* file, DcmFrmDataStruct::Dataset* dataset) = 0;
};
