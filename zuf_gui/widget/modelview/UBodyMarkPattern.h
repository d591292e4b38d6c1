#pragma once

#include "UBitPatternTransformerFacade.h"
#include "ZufGuiExport.h"

#include <vector>

// A body-mark pattern that owns its dot-sequence image, so a thumbnail
// value can keep it after the pattern it was made from is gone.
class ZUF_GUI_EXPORT UBodyMarkPattern : private std::vector<short>, public UBitPatternTransformerFacade
{
public:
    // Takes a copy of the image (header and dots).
    explicit UBodyMarkPattern(std::vector<short> image);
    ~UBodyMarkPattern() override;

    // A new pattern of the bitmap the source gives on the thumbnail
    // background 0x010101; null when the source gives none.
    static UBodyMarkPattern* CopyOf(UBitPatternTransformerFacade& source);
    // The values of a dot-sequence image: the 8-value header, then two
    // values per dot (four for multi-colour dots); 0 for null.
    static int ImageLength(const short* image);

    const std::vector<short>& Image() const { return *this; }
};
