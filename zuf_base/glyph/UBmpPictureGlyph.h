#pragma once

#include "UPictureGlyph.h"
#include "ZufBaseExport.h"

// A picture read from its file on request, through the photo factory's
// coder for the file's extension. Only bitmaps of at least one pixel with
// 8, 24 or 32 bits per pixel are usable; others are refused.
class ZUF_BASE_EXPORT UBmpPictureGlyph : public UPictureGlyph
{
public:
    UBmpPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount,
                     double xScale, double hMargin, double vMargin);
    UBmpPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount,
                     double xScale, double leftMargin, double rightMargin, double topMargin, double bottomMargin);

    // Reads the file once; true while loaded. A file no coder reads is
    // reported; a bitmap of the wrong size or depth is refused silently.
    bool LoadDib() override;
    // Back to not loaded; the pixels stay until destroyed or loaded again.
    bool ReleaseDib() override;

private:
    bool m_bLoaded = false;
};
