#pragma once

#include "UOutputDevice.h"

class UImage;

// An output device over a caller's image (screen captures, help pictures,
// saved images). The image outlives the device and is never deleted by it;
// it must keep its size while the device lives. Every operation stays inside
// the image: a start point outside it is reported and nothing is drawn.
class ZUF_GUI_EXPORT UImageDevice : public UOutputDevice
{
public:
    explicit UImageDevice(UImage* image);
    ~UImageDevice() override = default;

    // 0 for a point outside the image.
    unsigned int GetPixel(int x, int y) const override;
    void GetPicture(int x, int y, int w, int h, unsigned int* out) const override;
    USize GetSize() override;
    // Callers pass clipped points; a point outside the image is dropped.
    void PutPixel(int x, int y, unsigned int colour) override;
    void HLine(int x1, int x2, int y, unsigned int colour) override;
    void VLine(int x, int y1, int y2, unsigned int colour) override;
    void FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                  int srcStride) override;
    void FillRect(int x1, int y1, int x2, int y2, unsigned int colour) override;
    void PutSegment(int x, int y, int n, const unsigned int* src) override;
    void PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride) override;
    unsigned int* GetBuffer() override;
    unsigned int* DirectRow(int y, int& width) override;

private:
    bool CheckPoint(int x, int y) const;
    // Clamps the far corner and checks the box; false when nothing may be drawn.
    bool ClampBox(int x1, int y1, int& x2, int& y2) const;
    unsigned int* Row(int y) const;

    UImage* m_pImage; // not owned
    // The image's pixels, taken once: the device writes where its vector
    // painter draws even if the image is shared later.
    unsigned int* m_pPixels = nullptr;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
};
