#pragma once

#include "HaldenExport.h"

// Names the cine (AVI) file of a source file: the thumbnail folder
// (location "ThumbTmpPath"), the last component of the source up to its
// first ".", and ".AVI".
class HALDEN_EXPORT UThumbListCineFileNameGenerator
{
public:
    static constexpr int kNameBufferSize = 256;

    // Writes the name into fileName (kNameBufferSize bytes). A name that
    // would not fit is refused: fileName stays empty.
    static void GeneratorFileName(const char* sourcePath, char* fileName);

    // For test programs: the locations are read again on the next call, as
    // in a new process.
    static void ResetForTesting();
};
