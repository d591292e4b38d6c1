/*
 * Ties a frame, its paint delegate and a tree of cells together. A cell is held twice: under the
 * root, and in a list that keeps the order of creation.
 */
#include "UMeasResultViewGraph.h"

#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewPaint.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UScrollableCtrlBoxMeasResultView.h"

UMeasResultViewGraph::UMeasResultViewGraph(UObject* p_parent, int x, int y, UMeasResultViewUIProxy* p_owner)
{
    m_pFrame = new UMeasResultViewScrollArea(p_parent, p_owner);
    m_pFrame->GetScrollBox()->SetPosi(static_cast<short>(x), static_cast<short>(y));
    m_pPaint = new UMeasResultViewPaint(this);
    m_pFrame->GetPanel()->SetUserDefUIDelegate(m_pPaint);
    m_pRoot = new UMeasResultViewGraphCell(nullptr);
}

UMeasResultViewGraph::~UMeasResultViewGraph()
{
    // Cells go first, while the frame still exists.
    delete m_pRoot;
    m_pRoot = nullptr;
    // The panel deletes the paint delegate.
    delete m_pFrame;
}

UMeasResultViewGraphCell* UMeasResultViewGraph::AddCell(int x, int y, int n_width, int n_height)
{
    auto* p_cell = new UMeasResultViewGraphCell(m_pRoot, x, y, n_width, n_height);
    m_vecCells.push_back(p_cell);
    return p_cell;
}

void UMeasResultViewGraph::ResetRoot()
{
    // The list holds plain pointers, so it is emptied before the root takes the cells with it.
    m_vecCells.clear();
    delete m_pRoot;
    m_pRoot = new UMeasResultViewGraphCell(nullptr);
}
