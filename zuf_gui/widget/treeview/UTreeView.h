#pragma once

#include "UScrollArea.h"
#include "UTreeNode_Iterator.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UMultiEncoderResApplicant;
class UString;
class UTreeNode;
class UViewHeader;

// The classic tree view: it holds a tree of UTreeNode objects under one
// root (owned), shows one row per displayed node (depth first, a parent's
// last child first) from the top node on, optional further columns of
// cells under a header, sorts by a header column and mails selection and
// expansion to its parent.
class ZUF_GUI_EXPORT UTreeView : public UScrollArea
{
public:
    // Mails to the parent.
    enum UTreeViewMail : int
    {
        MSG_NODE_SELECTED = 0x1002045,
        MSG_NOTHING_SELECTED = 0x1002046,
        MSG_NODE_EXPANDED = 0x1002047,
        MSG_NODE_DOUBLE_CLICKED = 0x1002028,
    };
    // Published with a node to have that node's children sorted.
    static constexpr int MSG_SORT_NODE = 0x1000027;

    using TravelFn = void (*)(UTreeNode* node, void* data);

    UTreeView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTreeView() override;

    // The row height: the layout value "ZUF_TreeViewRowHeight", read each
    // time (0 when it is missing; divisions take it as 1).
    static int RowHeight();

    int GetType() const override { return 55; }
    // Encoder turns, presses and double presses.
    void HandleMessage(UMessage* msg) override;
    // Captures the encoder and marks the selected node (or the top node,
    // which becomes selected) focused; losing the focus releases both.
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    // Space, up, down, left and right; Tab is asked of the parent.
    void ProcessCharMsg(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    // Selects the node under the point, after its own click handling
    // (expand sign, check box, cells).
    void MouseLBDown(UMessage* msg) override;
    // On the selected node: toggles a parent's expansion; mails 0x1002028.
    void MouseLBDoubleClick(UMessage* msg) override;
    using UScrollArea::GetWidgetState;
    UWidgetState GetWidgetState() override { return static_cast<UWidgetState>(0); }
    // The highlighted node's text.
    void GetMouseHabitatCaption(UString& out) override;
    void ResetOffsetX() override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    bool IsEmpty() override;
    void SetContentResizing() override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetScrollPosY() override;
    int GetUnitIncrementX() override;
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override;
    int GetBlockIncrementY() override;
    bool HasTopHeader() override { return mHeader != nullptr; }
    int GetHeaderSizeY() override;
    int GetTopHeaderHeight() override { return GetHeaderSizeY(); }
    void ModifySize(int ignored, int column, short width) override;
    int OnHeaderClicked(int column, int childId, int value) override;
    // The column named in the request takes the widest displayed node's
    // width, which is also the answer.
    void OnReqAutoModifyRangeSize(UChildMessage* request) override;
    void ResetOffsetY() override;
    void OnScrollBarScrolling(int x, int y) override;

    // --- building --------------------------------------------------------
    UTreeNode* GetRoot() const { return mRoot; }
    // Takes the node (owned) as the root, detached from any parent; a root
    // it replaces is deleted with its tree.
    void SetRoot(UTreeNode* root);
    // Moves the node under the parent and into this view.
    void InsertNode(UTreeNode* parent, UTreeNode* node);
    // Moves the node next to ref (same parent as ref) so that it is shown
    // before, respectively after, ref.
    void InsertNodeBefore(UTreeNode* node, UTreeNode* ref);
    void InsertNodeBeyond(UTreeNode* node, UTreeNode* ref);
    // Swaps two siblings.
    void ExchangeNodePosi(UTreeNode* first, UTreeNode* second);
    // Detaches the node (the caller owns it) and resizes the content.
    void RemoveNode(UTreeNode* node);
    static void RemoveFromRoot(UTreeNode* node);
    // Deletes the selected node.
    void RemoveCurSel();
    // With null deletes the whole tree; with a node does nothing.
    void Clear(UTreeNode* node);
    // Forgets the node in every field that points at it.
    void CheckPointers(const UTreeNode* node);
    // A node that joined: the top node when there is none and its parent
    // is expanded; the parent learns its check status.
    void OnNodeJoined(UTreeNode* node);

    bool GetRootVisible() const { return mRootVisible; }
    void SetRootVisible(bool visible);
    bool IsSelectable() const { return mSelectable; }
    void SetSelectable(bool on) { mSelectable = on; }
    bool Sortable() const { return mSortable; }
    void SetSortable(bool on);
    int16_t GetIndent() const { return mIndent; }
    void SetIndent(int16_t indent) { mIndent = indent; }
    bool IsPaintDiskRootNode() const { return mPaintDiskRootNode; }
    void SetPaintDiskRootNode(bool on) { mPaintDiskRootNode = on; }
    int GetSortOrder() const { return mSortOrder; }
    int GetSortColumn() const { return mSortColumn; }

    // --- columns -----------------------------------------------------------
    // Replaces the header (none for count <= 0) and the column widths.
    void CreateHeader(int count, const short* widths, const char* const* titles);
    UViewHeader* GetHeader() const { return mHeader; }
    // Replaces the widths; their sum (0 for count <= 0).
    int SetCellsWidth(int count, const short* widths);
    // Width of column i (0 is the tree column); 0 outside the widths.
    int GetCellWidth(int i) const;
    int GetCellCount() const { return static_cast<int>(mWidths.size()); }
    int GetMultiColumnWidth() const;
    int GetFirstColumnWidth();
    // The widest displayed node: sum of widths with a header, else the
    // largest right edge of the displayed nodes.
    int GetNodesRight();

    // The widest displayed node's right edge (the column is not used).
    int GetColumnMaxWidth(int column);
    // On an existing column of an existing header: an icon on its title,
    // or a widget moved onto the title at (x, y).
    void AddIconForHeaderTitle(int column, const char* name, short leftMargin, unsigned maskColour);
    void DecorateHeader(UWidget* widget, int column, short x, short y);
    void OnColumnContentMarginChanged(int margin);
    void ScrollHeaderBy(short dx);
    // The viewport right of the last column, when the columns end inside
    // it; else empty.
    URect RightBlankRect();
    // Shows the first leaf down the first children from the root.
    void ScrollToViewBottom();

    // --- display order -------------------------------------------------------
    // The first displayed node: the root, or its first shown child when the
    // root is hidden.
    UTreeNode* GetFirstNode();
    UTreeNode* GetRefreshStartNode() const { return mRefreshStartNode; }
    // The node the given pixels (counted from begin's row top) fall on.
    UTreeNode* GetNodeFrom(UTreeNode* begin, int pixels);
    UTreeNode* GetOpticalNextNode(UTreeNode* node);
    UTreeNode* GetOpticalPreNode(UTreeNode* node);
    UTreeNode* GetOpticalNextBrother(UTreeNode* node);
    // Calls fn for each displayed node from begin up to end (exclusive);
    // begin == end walks the whole order once.
    void Travel(UTreeNode& begin, UTreeNode& end, TravelFn fn, void* data);
    void TravelExposed(UTreeNode& begin, UTreeNode& end, TravelFn fn, void* data);
    void TravelAll(TravelFn fn, void* data);
    void TravelAllExposed(TravelFn fn, void* data);
    // The nodes of the rows in the viewport from the top node.
    void TravelVisible(TravelFn fn, void* data);
    static void AccumulateCount(UTreeNode* node, void* data);
    static void AccumulateHeight(UTreeNode* node, void* data);
    // Number of displayed nodes.
    int GetCount();
    // Largest depth of any leaf of the whole tree.
    int GetDepth();

    // --- selection and state ----------------------------------------------------
    UTreeNode* GetCurSel() const { return mCurSel; }
    UTreeNode* GetCurNode() const { return mCurSel; }
    virtual void SetNodeSelected(UTreeNode* node, bool selected);
    UTreeNode* GetCurHeightLightNode() const { return mHighlighted; }
    void SetCurHeightLightNode(UTreeNode* node);
    void SetCurHeightLightNodeV2(UTreeNode* node) { SetCurHeightLightNode(node); }
    void SetTreeNodeExpand(UTreeNode* node, bool expanded);
    void SetChildExpand(UTreeNode* node, bool expanded);
    // Scrolls so that the node is shown; false when nothing moved.
    bool SetTreeNodeVisible(UTreeNode* node);
    // Keeps the rows from the top node to the end filling the viewport.
    void AdjustRefreshStartNode();
    // Makes the node (when given) the top node, then adjusts and repaints.
    void UpdateList(UTreeNode* node);
    // Repaints the node's row when it is in the viewport.
    void UpdateNode(UTreeNode* node);
    // The widget's key handlers (with the modifiers) stay callable beside
    // the tree's own moves below.
    using UScrollArea::OnDownPressed;
    using UScrollArea::OnLeftPressed;
    using UScrollArea::OnRightPressed;
    using UScrollArea::OnUpPressed;
    // Moves the selection n displayed nodes on (back for negative n),
    // stopping at the first and the last displayed node.
    virtual void MoveCurItem(short n);
    // Collapses an expanded selected node, else selects its parent.
    virtual void OnLeftPressed();
    // Expands a collapsed selected node that has children.
    void OnRightPressed();
    void OnUpPressed() { MoveCurItem(-1); }
    void OnDownPressed() { MoveCurItem(1); }
    // Moves the highlight by encoder steps, towards the first displayed
    // node or the last.
    void OnRotation(bool towardsStart, int steps);
    // Gathers what an operation log would note about a selection; the log
    // itself is not written.
    virtual void OperationLogWriter(const UTreeNode* node);
    // Sorts the node's children by the current sort column and order.
    void SortTree(UTreeNode* node);
    static bool LessThan(UTreeNode* a, UTreeNode* b);
    static bool GreaterThan(UTreeNode* a, UTreeNode* b);

private:
    // The displayed nodes from a to b, counted by walking; -1 when b is
    // not reached.
    int RowsBetween(UTreeNode* from, UTreeNode* to);
    // The node under a point of a mouse message, rows counted from the
    // top node; null below the content. viewport: whether the viewport's
    // top is taken off as well as the border.
    UTreeNode* NodeAtPoint(UMessage* msg, bool viewport, bool* inside);
    // Unmarks the old selected node and makes the node selected, focused
    // and visible, mailing 0x1002045.
    void MoveSelectionTo(UTreeNode* node);
    int WholeRows();
    void SortChildren(UTreeNode* node, bool recursive);
    // The largest right edge of the displayed nodes.
    int WidestNodeRight();
    // Moves the node next to ref, shown before or after it, into the view.
    void MoveNextTo(UTreeNode* node, UTreeNode* ref, bool shownBefore);
    // Unmarks the selected node (selection and focus); it stays selected.
    void UnmarkCurSel();

    UTreeNode* mRoot = nullptr;
    UTreeNode* mRefreshStartNode = nullptr;
    bool mRootVisible = true;
    UTreeNode* mCurSel = nullptr;
    UTreeNode* mHighlighted = nullptr;
    int32_t mSortColumn = 0;
    int16_t mIndent = 20;
    int32_t mContentWidth = -1;
    bool mSelectable = true;
    bool mSortable = true;
    std::vector<int16_t> mWidths;
    bool mHeaderBuilt = false;
    int32_t mSortOrder = 0;
    UViewHeader* mHeader = nullptr;
    bool mPaintDiskRootNode = true;
    UMultiEncoderResApplicant* mEncoderApplicant = nullptr;
    // The last mouse point, so that a move that does not move does nothing.
    int mLastMouseX = -0x8000;
    int mLastMouseY = -0x8000;
};
