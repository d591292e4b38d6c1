#pragma once

#include "ZufGuiExport.h"

class UImage;

// Decodes a picture file through the photo factory, which picks the decoder
// by the file's extension.
class ZUF_GUI_EXPORT UIconParser
{
public:
    // A new image the caller owns; null when no decoder serves the file, it
    // does not decode, or its bit depth is not 1, 8, 24 or 32. bitCount
    // receives the decoded depth whenever the file decodes.
    static const UImage* ParseIcon(const char* path, int& bitCount);
    static const UImage* ParseIcon(const char* path);

    UIconParser() = delete;
};
