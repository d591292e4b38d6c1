#pragma once

#include "UAbstractSynUnitForMove.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// A synchronised unit that copies the syn rectangle of the main screen:
// each pass reads the main display device's active surfaces (all but the
// top one, the ultrasound image unblended) inside the rectangle and loads
// the result into its surface.
//
// A syn rectangle whose copy would reach outside the unit's buffers (larger
// than the unit, or partly outside it where its position is used) is
// reported once and its passes are skipped.
class ZUF_GUI_EXPORT USynMainScreenUnitForMove : public UAbstractSynUnitForMove
{
public:
    USynMainScreenUnitForMove(int width, int height, int underSurface, int deviceIndex, bool flag);
    ~USynMainScreenUnitForMove() override;

    void Synchronize() override;
    virtual void SetSynRect(const URect& rect);

    int GetUltrasoundImageSize() const { return m_nUltrasoundImageSize; }
    int GetSynMemSize() const { return m_nSynMemSize; }

protected:
    // Whether the copy of the syn rectangle stays inside the buffers; the
    // first refusal of a rectangle is reported. Under the lock.
    bool SynRectFits(bool equalOnlyOrInside);
    // Reads the main screen's surfaces inside the syn rectangle into target
    // (rows of the syn width). Under the lock.
    void Compose(uint32_t* target);
    // Copies the syn buffer's rows into the frame buffer at the syn
    // rectangle's own place. Under the lock.
    void CopySynIntoFrame();

    std::vector<uint32_t> m_FrameBuffer;
    std::vector<uint32_t> m_SynBuffer;
    int m_nUltrasoundImageSize = 0;
    int m_nSynMemSize;
    bool m_bRefusalReported = false;
};
