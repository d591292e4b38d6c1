#pragma once

#include "UAbstractControlPictureAnimationAction.h"
#include "ZufGuiExport.h"

class UGraduallyDisplayAnimationPicture;

// A picture action that shows the widget's picture with a changing
// transparency in a picture widget beside it (a child of the widget's
// parent at the widget's place).
class ZUF_GUI_EXPORT UAbstractGraduallyDisplayAnimationAction : public UAbstractControlPictureAnimationAction
{
public:
    ~UAbstractGraduallyDisplayAnimationAction() override;

    // 1 opaque to 0 clear.
    virtual float GetAlpha() = 0;
    UGraduallyDisplayAnimationPicture* GetAnimationPicture() const { return m_pAnimationPicture; }

protected:
    // Deletes the picture widget.
    void DeletePicture();

    // Owned; a child of the widget's parent while it lives.
    UGraduallyDisplayAnimationPicture* m_pAnimationPicture = nullptr;
};
