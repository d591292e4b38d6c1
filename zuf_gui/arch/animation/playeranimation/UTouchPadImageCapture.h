#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

class UImage;

// Frames of the second (touch-pad) display: its surfaces composited over
// the opaque touch-pad background. The frame belongs to the capture. Main
// task thread only.
class ZUF_GUI_EXPORT UTouchPadImageCapture
{
public:
    static constexpr int Id_Screen = 0x1001001;
    static constexpr int Id_SecondScreen = 0x1001002;
    static constexpr int MSG_REPAINT_NOW = 0x1001006;

    // A null rectangle captures the whole second screen.
    explicit UTouchPadImageCapture(const URect* rect);
    UTouchPadImageCapture();
    virtual ~UTouchPadImageCapture();

    UTouchPadImageCapture(const UTouchPadImageCapture&) = delete;
    UTouchPadImageCapture& operator=(const UTouchPadImageCapture&) = delete;

    void Initialize();
    URect GetRect() const { return m_Rect; }
    // Without skipTopmost the second screen repaints first and every active
    // surface is taken; with it the topmost surface is left out.
    UImage& CaptureFrame(bool skipTopmost);
    void Cleanup();

    virtual void MergeUltrasoundImage(unsigned int* pixels, bool skipTopmost, const URect& rect);

private:
    UImage* m_pFrame = nullptr;
    URect m_Rect;
};
