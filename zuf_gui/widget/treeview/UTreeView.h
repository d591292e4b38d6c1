#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <vector>

class UTreeNode;

// The classic tree view: top-level nodes (owned) with their subtrees, one
// row per shown node, column 0 as wide as the first column width and the
// further columns as their cell widths.
class ZUF_GUI_EXPORT UTreeView : public UScrollArea
{
public:
    UTreeView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTreeView() override;

    // The row height of every tree: the layout value "ZUF_TreeViewRowHeight".
    static int RowHeight();

    int GetType() const override { return 55; }
    bool IsEmpty() override { return m_Nodes.empty(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;

    // Takes the node (owned) as a new top-level node; null is ignored.
    void AddNode(UTreeNode* node);
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    UTreeNode* GetNode(int i) const;
    // The shown nodes in row order: top nodes and the children of
    // expanded nodes.
    std::vector<UTreeNode*> ShownNodes() const;
    // The first shown row.
    int GetFirstVisibleNode() const { return m_nFirstVisible; }
    void SetFirstVisibleNode(int row) { m_nFirstVisible = row; }
    UTreeNode* GetCurHeightLightNode() const { return m_pHighlightNode; }
    void SetCurHeightLightNode(UTreeNode* node) { m_pHighlightNode = node; }
    // Pixels per depth level: a node's x is its depth times the indent.
    int GetIndent() const { return m_nIndent; }
    void SetIndent(int indent) { m_nIndent = indent; }
    int GetFirstColumnWidth() const { return m_nFirstColumnWidth; }
    void SetFirstColumnWidth(int width) { m_nFirstColumnWidth = width; }
    // Width of cell column i (1 and up); 0 for a column the view lacks.
    int GetCellWidth(int column) const;
    void SetCellWidths(const std::vector<int>& widths) { m_CellWidths = widths; }
    int GetCellColumnCount() const { return static_cast<int>(m_CellWidths.size()) + 1; }

private:
    std::vector<UTreeNode*> m_Nodes;
    int m_nFirstVisible = 0;
    UTreeNode* m_pHighlightNode = nullptr;
    int m_nIndent = 20;
    int m_nFirstColumnWidth = 0;
    // Widths of columns 1 and up.
    std::vector<int> m_CellWidths;
};
