#pragma once

#include "URefreshScreenSaver.h"
#include "URegion.h"

#include <cstdint>

class UShuffledSequence;

// Reveals the picture cell by cell (32 x 18 pixels, smaller at the right
// and bottom edges) in random order, one cell per step. Finished once every
// cell has been painted; a picture without pixels has no cells and is
// finished at once.
class ZUF_GUI_EXPORT UFreshByLittleRegion : public URefreshScreenSaver
{
public:
    UFreshByLittleRegion(UObject* parent, int id, const URect& rect);
    ~UFreshByLittleRegion() override;

    void Paint(UPainter* painter) override;
    void GetRefreshRegion(URegion& region) override;
    void TakeDirtyRegion(URegion& region) override;
    bool IsFinished() override { return m_nHidden <= 0; }
    void Start(UImage* picture) override;

private:
    int32_t m_nHidden = 0;
    int32_t m_nRevealedSincePaint = 0;
    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
    int32_t m_nCellWidth = 32;
    int32_t m_nCellHeight = 18;
    URegion m_Revealed;
    UShuffledSequence* m_pCells = nullptr; // owned
};
