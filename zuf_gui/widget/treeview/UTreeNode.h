#pragma once

#include "UObject.h"
#include "UTreeNode_Iterator.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class URect;
class UTreeCell;
class UTreeView;

// One node of a classic tree view. Its parent in the object tree is its
// parent node; it owns its children, its text, icon name and cells (the
// further columns). It keeps its expansion, selection, highlight and
// check-box state and the x positions its last paint gave the expand sign,
// the check box and the text, which its clicks are tested against.
//
// Check boxes travel through child requests: a child joining its parent
// (0x1002067) or changing its status (0x1002048) makes the parent
// recompute its own, partly checked (2) when its children differ; a node
// asked to show itself (0x100204E) expands and passes the request up.
class ZUF_GUI_EXPORT UTreeNode : public UObject
{
public:
    enum UTreeNodeRequest : int
    {
        REQ_CHILD_JOINED = 0x1002067,
        REQ_CHECK_CHANGED = 0x1002048,
        REQ_EXPOSE = 0x100204E,
    };

    // Width of the expand sign and of the check box.
    static const int16_t msSignSize;
    static const int16_t mHItemMargin;

    // A node under the parent (none for a root). Under a node that belongs
    // to a view it joins the view as UTreeView::InsertNode does.
    UTreeNode(UTreeNode* parent, const char* text, const char* iconName = nullptr, bool expanded = false);
    // Clears every view field that points at the node, then frees its
    // cells and its children.
    ~UTreeNode() override;

    const char* GetClassName() const override;
    void HandleChildRequest(UChildMessage* request) override;

    virtual bool IsLeaf() const;
    // Resizes the view's content when the flag changes.
    virtual void SetExpand(bool expanded);
    virtual void* GetUserData() const { return mUserData; }
    virtual void SetUserData(void* data) { mUserData = data; }
    // A click at x (content x of the view): on the expand sign it toggles
    // the expansion, on the check box the check, right of the first column
    // it makes the cell under x current.
    virtual void OnClicked(short x, const UTreeView* view);
    // True when this node's text compares greater than the other's,
    // ignoring case.
    virtual bool ComplareNodeItem(const UTreeNode* other) const;

    static bool IsTreeNode(const UObjectData* object);
    static int16_t GetSignSize() { return msSignSize; }
    static int16_t HItemMargin() { return mHItemMargin; }

    // Iterators over the display order, both at this node.
    UTreeNode_Iterator begin() { return UTreeNode_Iterator(this); }
    UTreeNode_Iterator end() { return UTreeNode_Iterator(this); }

    // The parent node; null for a root.
    UTreeNode* ParentNode() const;
    // The direct children in display order.
    std::vector<UTreeNode*> ShownChildren() const;
    // Deletes the children.
    void Clear();
    // True when the given node is one of this node's ancestors.
    bool IsChildNode(const UTreeNode* node) const;

    UTreeView* GetTreeView() const { return mTreeView; }
    // Records the view in the node and in every descendant.
    void SetTreeView(UTreeView* view);
    void SetChildTreeView(UTreeView* view) { SetTreeView(view); }

    // Ancestors, less one below a hidden root (never below 0).
    int GetDepth() const;
    int Indent(const UTreeView* view) const;
    int GetSignStartPosi(const UTreeView* view) const;
    bool PointInExpandSignSpan(int x) const { return x >= mFramePosiX && x <= mFramePosiX + msSignSize; }

    bool IsExpanded() const { return mExpanded; }
    void ToggleExpand() { SetExpand(!mExpanded); }
    // Asks the ancestors to expand.
    void SetExposed();
    bool IsSelected() const { return mSelected; }
    // Deselecting deactivates and repaints the current cell.
    void SetSelected(bool selected);
    bool HasFocus() const { return mHasFocus; }
    void SetFocus(bool focus) { mHasFocus = focus; }
    bool IsHeightLight() const { return mHighlighted; }
    // Repaints the row when the flag changes.
    void SetHeightLight(bool on);

    bool CheckEnabled() const { return mCheckEnabled; }
    void SetCheckEnable(bool on) { mCheckEnabled = on; }
    // 0 unchecked, 1 checked, 2 partly checked.
    int32_t CheckStatus() const { return mCheckStatus; }
    // Sets the status (1 or 0) on the node and its subtree and tells the
    // parent.
    void SetChecked(bool checked);
    void ToggleCheck() { SetChecked(mCheckStatus == 0); }
    // From the direct children: 2 when they differ, else theirs.
    void RefreshCheckStatus();

    const char* GetText() const { return mText.c_str(); }
    // Column k's text: the node's own for 0, else cell k - 1's; null
    // without such a cell.
    const char* GetText(int k) const;
    // Resizes the content when the node has no cells.
    void SetText(const char* text);
    // System-font width of the text, 0 without text.
    int GetTextWidth() const;
    const char* GetIconName() const { return mIconName.c_str(); }
    uint32_t GetIconMaskColor() const { return mIconMaskColor; }
    void SetIcon(const char* name, uint32_t maskColour);

    // Appends the cell (owned); null is ignored.
    void InsertCell(UTreeCell* cell);
    int CellNum() const { return static_cast<int>(mCells.size()); }
    UTreeCell* GetTreeCell(int k) const;
    int GetCellIndex(const UTreeCell* cell) const;
    UTreeCell* GetCurCell() const { return mCurCell; }
    // For an existing cell: deactivates the old current cell, activates it.
    void SetCurCell(int k);
    int32_t GetCurColumn() const { return mCurColumn; }
    void SetCurColumn(int32_t column) { mCurColumn = column; }
    // The rectangle of cell k (column k + 1) in the view's parent; empty
    // for k < 0 or outside a view.
    URect GetCellBoundRect(int k) const;
    // First column width plus the widths of the node's cell columns.
    int GetWidth() const;
    // Right edge of the tree column's contents.
    int GetRight() const;

    int16_t GetFramePosiX() const { return mFramePosiX; }
    void SetFramePosiX(int16_t x) { mFramePosiX = x; }
    int16_t GetCheckPosiX() const { return mCheckPosiX; }
    void SetCheckPosiX(int16_t x) { mCheckPosiX = x; }
    int32_t GetTextPosiX() const { return mTextPosiX; }
    void SetTextPosiX(int32_t x) { mTextPosiX = x; }

private:
    // The status from one child's request; passes a change up.
    void OnChildCheckChanged(int32_t childStatus);
    void OnChildJoined(int32_t childStatus);
    void SetStatusDown(int32_t status);
    void RequestStatusUp();
    void ResizeViewContent();

    std::string mText;
    bool mExpanded;
    void* mUserData = nullptr;
    bool mSelected = false;
    bool mCheckEnabled = false;
    int32_t mCheckStatus = 0;
    UTreeView* mTreeView = nullptr;
    std::vector<UTreeCell*> mCells;
    UTreeCell* mCurCell = nullptr;
    int16_t mFramePosiX = 0;
    int16_t mCheckPosiX = 0;
    std::string mIconName;
    uint32_t mIconMaskColor = 0x010101;
    int32_t mTextPosiX = -1;
    int32_t mCurColumn = 0;
    bool mHasFocus = false;
    bool mHighlighted = false;
};
