#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

class UImage;

// Turns what the main display shows into images in memory for a host that
// stores screen images: frames (the ultrasound surfaces with the GUI
// painted afresh over them), masks of where image data lies, and snapshots
// read back from the display. The images belong to the capture; a returned
// reference stays valid until the next request of the same kind or Cleanup.
// Main task thread only.
class ZUF_GUI_EXPORT UImageCapture
{
public:
    static constexpr int Id_Screen = 0x1001001;
    static constexpr int MSG_REPAINT_NOW = 0x1001006;
    static constexpr int MSG_PAINT_INTO_DEVICE = 0x1001004;
    static constexpr int MSG_SET_UI_MASK = 0x1001072;
    static constexpr int Id_CaptureExcludedSysChild = 0x1001011;
    static constexpr int TYPE_PROGRESS_CTRL = 17;
    static constexpr int TYPE_IME_BAR = 144;
    static constexpr int TYPE_IMAGE_REGION_A = 138;
    static constexpr int TYPE_IMAGE_REGION_B = 139;
    static constexpr int PUB_SPECIAL_CAPTURE_BEGIN = 0x10000DA;
    static constexpr int PUB_SPECIAL_CAPTURE_END = 0x10000DB;

    // A null rectangle captures the whole screen. The rectangle must lie
    // within the screen.
    explicit UImageCapture(const URect* rect);
    UImageCapture();
    virtual ~UImageCapture();

    UImageCapture(const UImageCapture&) = delete;
    UImageCapture& operator=(const UImageCapture&) = delete;

    void Initialize();
    UImage& CaptureFrame(bool imageOnly);
    UImage& SpecialModeCaptureFrame(bool imageOnly);
    UImage& CaptureImageMask();
    bool HasImageData();
    const UImage& CaptureSnapShot(bool readBack);
    // The rectangle is clamped to the screen in place; one that lies wholly
    // off the screen gives an empty image.
    const UImage& CaptureSnapShot(URect& rect, bool readBack);
    const UImage& CaptureSnapShotForTouchView(bool readBack);
    URect GetRect() const { return m_Rect; }
    void Cleanup();

    virtual void MergeUltrasoundImage(unsigned int* pixels, bool withoutGui, const URect& rect, bool skipTopmost);

private:
    enum class GuiVariant
    {
        Plain,
        Dialog,
        SpecialMode,
    };

    UImage& CaptureFrameWith(bool imageOnly, GuiVariant variant);
    void CaptureFrameGui() { CaptureGui(GuiVariant::Plain); }
    void CaptureFrameGuiForDialog() { CaptureGui(GuiVariant::Dialog); }
    void SpecialModeCaptureFrameGui() { CaptureGui(GuiVariant::SpecialMode); }
    void CaptureGui(GuiVariant variant);
    UImage& CaptureFrameForBackzuvavir(bool withoutGui);
    // Copies the rectangle of the source into the destination from (0, 0),
    // only where both images have pixels.
    static void ClipFullImageToSave(UImage* p_dstImg, UImage* p_srcImg, const URect& rect);
    void SetMaskUiSet();
    void AbolishMaskUiSet();
    bool isFullScreen() const;
    // A zero frame of the capture rectangle's size in place of the old one.
    void RenewFrame();
    // Display device's whole picture into a new snapshot of the given size.
    void ReadBackScreen(int deviceIndex, bool flag, int width, int height);

    UImage* m_pFrame = nullptr;
    UImage* m_pScreenSnapShot = nullptr;
    UImage* m_pRegionSnapShot = nullptr;
    URect m_Rect;
};
