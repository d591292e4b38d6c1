#pragma once

#include "UGraphGroup.h"
#include "ZufGuiExport.h"

class UImage;
class UZoomScrnPic;

// A group that shows one picture enlarged in its area (see UZoomScrnPic).
class ZUF_GUI_EXPORT UAbstractZoomScrnPicCtrl : public UGraphGroup
{
public:
    UAbstractZoomScrnPicCtrl(UObject* parent, int id, short x, short y, short width, short height);
    ~UAbstractZoomScrnPicCtrl() override;

    // Gives the picture widget the image, then shows the control. A null
    // image is reported and changes nothing.
    virtual void ChangeImage(UImage* image);
    virtual void SetReturnBtnVisible(bool) {}

    UZoomScrnPic* GetPicture() const { return m_pPicture; }

protected:
    UZoomScrnPic* m_pPicture;
};
