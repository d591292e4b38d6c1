#pragma once

#include "UShapeGenerator.h"
#include "ZufGuiExport.h"

// Turns a rotated picture's canvas into its clip region: every pixel with
// some alpha whose colour is not the masked background colour. One
// generator serves every rotated picture; each gives it its canvas before
// use. The cover region is the same set of pixels.
class ZUF_GUI_EXPORT URotatePictureGenerator : public UShapeGenerator
{
public:
    static URotatePictureGenerator* Instance();

    // The canvas is not owned and must stay valid until the generation.
    void SetCanvas(const unsigned* pixels, int width, int height, unsigned maskColour);

protected:
    // False without a canvas.
    bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) override;

private:
    const unsigned* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    unsigned m_nMaskColour = 0;
};
