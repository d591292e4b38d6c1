#pragma once

#include "UScrollAreaUIDel.h"
#include "UTreeNodePaintParams.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UImage;
class UTreeNode;
class UTreeView;

// Paints the classic tree view: zebra rows in vertical gradients, then per
// shown node its background, expand sign, icon, tick, text and further
// cells and its focus frame. It also answers whether the caption of the
// node under the mouse fits its room (for tips).
class ZUF_GUI_EXPORT UTreeViewUIdel : public UScrollAreaUIDel
{
public:
    UTreeViewUIdel();
    UTreeViewUIdel(const UTreeViewUIdel& other);
    UTreeViewUIdel& operator=(const UTreeViewUIdel& other);
    ~UTreeViewUIdel() override;

    // False when the node under the mouse lacks room for its sign, icon,
    // check box or text; true without such a node.
    bool MouseHabitatCaptionCanBeDisplayComplete(UWidget* target) override;
    // A new UTreeView with its border on.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Background, zebra rows, nodes; no caption and no frame.
    void PaintEvent(UGraphObject* target) override;
    // The item colour generator's border colour.
    unsigned GetBorderColor(UWidget* target) override;

    // The focus frame of a highlighted or selected node.
    virtual void PaintTreeNodeFocus(UTreeNode* node, short y, bool even);
    // Two vertical gradients, upper and lower half of the row, in the
    // colours the item colour generator picks.
    virtual void PaintNodeBackGround(bool selected, int focus, bool attended, bool even, short x, short y, short width,
                                     short height);

protected:
    void PaintItemFullBackGround(UTreeView* view);
    // The shown nodes from the first visible one; the y below the last.
    short PaintTreeNodes(UTreeView* view);
    void PaintTreeNode(UTreeNode* node, UTreeNodePaintParams& params, bool even);
    void PaintNodeItem(UTreeNode* node, UTreeView* view, short y, unsigned textColour, unsigned bkColour,
                       short firstColumnWidth);
    // The further cells of the node's row; the x behind the last.
    short PaintNodeCells(UTreeNode* node, UTreeView* view, short y, unsigned textColour, unsigned bkColour,
                         short firstColumnWidth);
};
