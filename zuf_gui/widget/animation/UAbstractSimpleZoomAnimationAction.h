#pragma once

#include "UAbstractControlPictureAnimationAction.h"
#include "UPoint.h"
#include "ZufGuiExport.h"

#include <memory>

class UZoomAnimationOperateSurfaceUnit;

// A dialog that grows out of, or shrinks into, its zoom point: its picture
// (captured without alpha meaning) is scaled on each frame into the
// rectangle at the law's point with the size of the current time.
class ZUF_GUI_EXPORT UAbstractSimpleZoomAnimationAction : public UAbstractControlPictureAnimationAction
{
public:
    UAbstractSimpleZoomAnimationAction();
    ~UAbstractSimpleZoomAnimationAction() override;

    // Captures the dialog and loads the picture into a new unit.
    void OnLoadAnimationObject() override;
    void UpdateFrame() override;
    virtual UPoint GetCurrentPoint();
    virtual void GetCurrentSize(int& width, int& height) = 0;

    // Where the dialog grows from or shrinks to.
    void SetZoomPoint(const UPoint& point) { m_ZoomPoint = point; }
    const UPoint& GetZoomPoint() const { return m_ZoomPoint; }
    UZoomAnimationOperateSurfaceUnit* GetSurfaceUnit() const { return m_pAnimationPicture.get(); }

protected:
    // The dialog's place and size, read at loading.
    void ReadDialogGeometry();

    std::unique_ptr<UZoomAnimationOperateSurfaceUnit> m_pAnimationPicture;
    UPoint m_ZoomPoint{0, 0};
    std::unique_ptr<UImage> m_pCapturedPicture;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
