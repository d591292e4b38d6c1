#pragma once

#include <cstdint>

class UPainter;
class UTreeView;

// What the node walk of the tree delegate hands to the painting of one
// node: the painter, the view, the row's top y and the first column width.
struct UTreeNodePaintParams
{
    UPainter* m_pPainter = nullptr;
    UTreeView* m_pView = nullptr;
    int16_t m_nY = 0;
    int16_t m_nFirstColumnWidth = 0;
};
