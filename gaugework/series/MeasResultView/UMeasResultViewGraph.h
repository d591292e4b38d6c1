#pragma once

// The cell tree of a result view window and its frame: every drawn cell is
// a direct child of the root cell; the paint delegate on the frame's
// content panel draws them at the margins.

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UMeasResultViewGraphCell;
class UMeasResultViewPaint;
class UMeasResultViewScrollArea;
class UMeasResultViewUIProxy;
class UObject;

class GAUGEWORK_EXPORT UMeasResultViewGraph
{
public:
    UMeasResultViewGraph(UObject* p_parent, int x, int y, UMeasResultViewUIProxy* p_owner);
    virtual ~UMeasResultViewGraph();
    UMeasResultViewGraph(const UMeasResultViewGraph&) = delete;
    UMeasResultViewGraph& operator=(const UMeasResultViewGraph&) = delete;

    // Destroys every cell and starts a new empty root.
    void ResetRoot();

    UMeasResultViewScrollArea* GetFrame() const { return m_pFrame; }
    UMeasResultViewGraphCell* GetRoot() const { return m_pRoot; }
    UMeasResultViewPaint* GetPaint() const { return m_pPaint; }
    // A new cell under the root, after every cell made before.
    UMeasResultViewGraphCell* AddCell(int x, int y, int n_width, int n_height);
    // The root's cells in the order they were made.
    const std::vector<UMeasResultViewGraphCell*>& GetCells() const { return m_vecCells; }

    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
    int32_t m_nMaxHeight = -1;

private:
    UMeasResultViewScrollArea* m_pFrame = nullptr; // owned
    UMeasResultViewGraphCell* m_pRoot = nullptr;   // owned
    UMeasResultViewPaint* m_pPaint = nullptr;      // owned by the content panel
    std::vector<UMeasResultViewGraphCell*> m_vecCells; // the root's children
};
