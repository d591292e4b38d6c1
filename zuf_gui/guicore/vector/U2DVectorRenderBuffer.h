#pragma once

#include "U2DVectorRenderExport.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Rows of 32-bit pixels owned by someone else. Coordinates outside are
// dropped by SetPixel; GetPixel and Row report them and answer 0 and null.
class ZUF_GUI_EXPORT U2DVectorRenderBuffer : public U2DVectorRenderExport
{
public:
    U2DVectorRenderBuffer(uint32_t* pixels, int width, int height);

    uint32_t* Data() override { return m_pPixels; }
    uint32_t GetPixel(int x, int y) const override;
    // Every byte of the pixels becomes 0xFF.
    void Clear() override;
    // A colour of 0 is stored as 1: 0 marks a pixel nothing touched.
    void SetPixel(int x, int y, const uint32_t* colour) override;
    // The buffer's width and height.
    bool WritableSize(int& width, int& height) const override;
    virtual const uint32_t* Row(int y) const;
    virtual uint32_t* Row(int y);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

protected:
    // The run clipped to the row and written at once.
    void SetRowPixels(int x, int y, int count, const uint32_t* colour) override;

private:
    int16_t mWidth;
    int16_t mHeight;
    uint32_t* m_pPixels;
};
