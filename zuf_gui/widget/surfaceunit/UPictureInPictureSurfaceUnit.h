#pragma once

#include "USynMainScreenUnitForMove.h"
#include "ZufGuiExport.h"

// The main-screen copy shown as a picture in the picture: the same refresh,
// always through the frame buffer, with a border drawn around the copy.
// A syn rectangle larger than the unit cannot be shown through the frame
// buffer: it is reported and its passes are skipped.
class ZUF_GUI_EXPORT UPictureInPictureSurfaceUnit : public USynMainScreenUnitForMove
{
public:
    static constexpr uint32_t BorderColour = 0xFF00FFFFu;

    using USynMainScreenUnitForMove::USynMainScreenUnitForMove;
    // Marks the unit stopped, then stops the worker.
    ~UPictureInPictureSurfaceUnit() override;

    void Synchronize() override;
    virtual void DrawBorders(int* buffer);
    // The first and last border-width rows whole and the first and last
    // border-width pixels of the other rows, with rows of the syn width.
    virtual void DrawBorder(int* buffer);

    int GetBorderWidth() const { return m_nBorderWidth; }

private:
    int m_nBorderWidth = 1;
    bool m_bStopped = false;
};
