#pragma once

#include "UPicture.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UFocusResApplicant;
class UImage;
class UMouseResApplicant;

// A picture view over an area (typically the whole screen) that shows one
// image centred in it and takes the mouse and the keyboard focus while it
// is shown, so that nothing under it reacts until it is hidden. An image
// larger than the area in either direction is stretched to the area's size
// on both axes; a smaller one is shown at its own size. A base for such
// views; main task thread only.
//
// An image shown at its own size is not copied: its pixels must outlive the
// view (or the next ChangeDestImage).
class ZUF_GUI_EXPORT UAbstractFullScreen : public UPicture
{
public:
    static constexpr int Id_MouseResManager = 0x100100A;
    static constexpr int Id_FocusResManager = 0x1001008;

    UAbstractFullScreen(UObject* parent, int id, UImage* image, int width, int height);
    UAbstractFullScreen(UObject* parent, int id, UImage* image, int x, int y, int width, int height);
    // Releases the focus and the mouse as Hide does.
    ~UAbstractFullScreen() override;

    UAbstractFullScreen(const UAbstractFullScreen&) = delete;
    UAbstractFullScreen& operator=(const UAbstractFullScreen&) = delete;

    const char* GetClassName() const override { return "UAbstractFullScreen"; }

    // Shows the view; the mouse is captured once per show, the focus asked
    // for on every call.
    void Show() override;
    void Hide() override;

    // Shows another image in place of the present one.
    virtual void ChangeDestImage(UImage* image);

    // The child picture showing the image (null without an image), and the
    // scaled copy when scaling was needed.
    UPicture* GetInnerPicture() const { return m_pInnerPicture; }
    const UImage* GetZoomedImage() const { return m_pZoomedImage; }

protected:
    virtual void CaptureMouse();

private:
    void Init(UImage* image);
    // The image itself when it fits the view, else a copy stretched to the
    // view's size (kept as the zoomed image).
    UImage* ZoomImage(UImage* image);
    // The inner picture for the image, centred in the view and shown.
    void PlaceInnerPicture(UImage* image);
    void ReleaseCaptures();

    UMouseResApplicant* m_pMouseApp = nullptr;   // owned
    UFocusResApplicant* m_pFocusApp = nullptr;   // owned
    int32_t m_bMouseCaptured = 0;
    UPicture* m_pInnerPicture = nullptr;         // owned (a child)
    UImage* m_pZoomedImage = nullptr;            // owned
};
