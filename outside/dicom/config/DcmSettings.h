#pragma once

#include "DicomExport.h"

#include <string>

// The values of the library's settings file, each with whether the file gave
// a usable one. A value that is malformed or out of range counts as not given.
struct DICOM_EXPORT DcmSettings
{
    bool bHasAETitle = false;
    std::string strAETitle;
    bool bHasPort = false;
    int nPort = 0;
    bool bHasMaxPDU = false;
    int nMaxPDU = 0;
    bool bHasTimeout = false;
    int nTimeout = 0;
    bool bHasMaxAssociations = false;
    int nMaxAssociations = 0;
    bool bHasLogFolder = false;
    std::string strLogFolder;
};
