#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <memory>

class UImage;

// A widget that paints a picture with a transparency factor (its own UI
// delegate, UGraduallyDisplayAnimationPictureUiDel), seen through to its
// parent.
class ZUF_GUI_EXPORT UGraduallyDisplayAnimationPicture : public UWidget
{
public:
    UGraduallyDisplayAnimationPicture(UObject* parent, int id, short x, short y, short width, short height);
    ~UGraduallyDisplayAnimationPicture() override;

    const char* GetClassName() const override { return "UGraduallyDisplayAnimationPicture"; }

    // 0 clear to 1 opaque; repaints the whole widget.
    void SetTransparencyFactor(float factor);
    float GetTransparencyFactor() const { return m_fTransparencyFactor; }
    // Takes the picture (deleting the one before).
    void SetPaintImage(UImage* image);
    const UImage* GetPaintImage() const { return m_pPaintImage.get(); }

private:
    float m_fTransparencyFactor = 1.0f;
    std::unique_ptr<UImage> m_pPaintImage;
};
