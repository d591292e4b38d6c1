#pragma once

#include "ZufGuiExport.h"

class UImage;

// Zooms a multi-colour dot-sequence image through a colour image. Each dot
// result it hands out stays its own: the previous one is freed when the
// next is made and at its end, so callers copy a result at once.
class ZUF_GUI_EXPORT UBitPatternTransformerFromImage
{
public:
    // Takes the image.
    explicit UBitPatternTransformerFromImage(UImage* source);
    virtual ~UBitPatternTransformerFromImage();
    UBitPatternTransformerFromImage(const UBitPatternTransformerFromImage&) = delete;
    UBitPatternTransformerFromImage& operator=(const UBitPatternTransformerFromImage&) = delete;

    // The destination becomes the source zoomed to height h, keeping its
    // aspect.
    void Zoom(short h);
    // The destination as a dot-sequence image without the background colour.
    short* GetBitMapData(unsigned int background);
    const UImage* Destination() const { return m_pDestination; }

private:
    void DropDestination();

    short* m_pLatest = nullptr;
    UImage* m_pSource;      // owned
    UImage* m_pDestination; // owned when it is not the source
};
