#pragma once

#include "UPicture.h"
#include "ZufGuiExport.h"

class UImage;

// A picture widget that shows an image fitted into its own size on a
// near-black background: reduced keeping its proportions when it is larger,
// centred unscaled otherwise. The frame it shows is its own, made the size
// of the widget on first use and reused for every later image.
class ZUF_GUI_EXPORT UZoomScrnPic : public UPicture
{
public:
    // The background, and what a pixel of value 0 is shown as.
    static constexpr unsigned kBackground = 0xFF010101;

    UZoomScrnPic(UObject* parent, int id, short x, short y, short width, short height);
    ~UZoomScrnPic() override;

    // Fits the image into the frame and shows the frame. A null image is
    // reported ("p_image") and changes nothing.
    void ChangeImage(const UImage* image);
    const UImage* GetFrameImage() const { return m_pFrame; }

private:
    UImage* m_pFrame;
};
