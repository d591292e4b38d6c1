#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Kinds of files by their extension.
enum FILE_TYPE : int32_t
{
    FILE_TYPE_FRM = 1,    // a frame
    FILE_TYPE_CIN = 2,    // a cine clip
    FILE_TYPE_DCM = 16,   // DICOM
    FILE_TYPE_OTHER = 28, // any other extension, or none
    FILE_TYPE_PNG = 65,
    FILE_TYPE_CER = 69,   // a result file
    FILE_TYPE_SRCER = 70, // a super-resolution result file
    FILE_TYPE_PAR = 71,
};

class BRISK_BASE_EXPORT UFileNameProvider
{
public:
    // The kind of file by the extension after the name's last ".", compared
    // ignoring case; FILE_TYPE_OTHER for any other extension or none. A null
    // name is reported.
    static FILE_TYPE GetFileType(const char* fileName);
    // True for the kinds that hold a cine clip.
    static bool IsClipFile(FILE_TYPE type);
};
