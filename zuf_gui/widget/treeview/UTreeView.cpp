/*
 * Shows a tree of nodes as rows and scrolls, selects, sorts and edits it. Vertical positions are
 * counted in rows of the display order: mRefreshStartNode is the top row, and the vertical offset
 * is computed from its distance to the root, not stored. Walking past the last row leads back to
 * the root, which is why the loops here stop on meeting mRoot. After a change of tree or
 * expansion, AdjustRefreshStartNode or UpdateList brings the top row back into line. The view owns
 * its root and mails its parent the address of a node that was expanded or selected.
 */
#include "UTreeView.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UFontDescriptor.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UPoint.h"
#include "UString.h"
#include "UTreeCell.h"
#include "UTreeNode.h"
#include "UViewHeader.h"
#include "UButton.h"
#include "UWidget.h"

#include <algorithm>

namespace
{
// A row height below 1 (a missing layout key) counts as 1 in divisions.
int TreeDivisor(int h)
{
    if (h >= 1)
        return h;
    ZUF_ASSERT_MSG(h >= 1, "ZUF_TreeViewRowHeight");
    return 1;
}

// Calls fn for the node and every node below it, collapsed or not; stops
// when fn answers true and answers whether it did.
template <class Fn>
bool TreeAnyInSubtree(UTreeNode* node, Fn fn)
{
    // A stack of pending nodes replaces recursion, so the depth of the tree does not use up the
    // call stack.
    std::vector<UTreeNode*> pending{node};
    while (!pending.empty())
    {
        UTreeNode* n = pending.back();
        pending.pop_back();
        if (fn(n))
            return true;
        // Children are read after fn has seen the node, so fn must not delete it.
        const std::vector<UTreeNode*> children = n->ShownChildren();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return false;
}
} // namespace

UTreeView::UTreeView(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory)
{
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    EnableToDisplayCaptionShroudWidget(false);
    mEncoderApplicant = new UMultiEncoderResApplicant(this, 0x1000005);
    SubscribeMessage(MSG_SORT_NODE);
}

UTreeView::~UTreeView()
{
    delete mEncoderApplicant;
    mEncoderApplicant = nullptr;
    UnSubscribeMessage(MSG_SORT_NODE);
    // The nodes still point at this view and call CheckPointers while they are deleted, so the
    // tree goes here, while the view's fields still exist.
    UTreeNode* root = mRoot;
    mRoot = nullptr;
    delete root;
    mRefreshStartNode = mCurSel = mHighlighted = nullptr;
}

int UTreeView::RowHeight()
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_TreeViewRowHeight");
}

// --- building ---------------------------------------------------------------

void UTreeView::SetRoot(UTreeNode* root)
{
    ZUF_ASSERT_MSG(root, "root_node");
    if (root == nullptr)
        return;
    // The view owns its root: a root it replaces goes with its tree.
    if (mRoot != nullptr && mRoot != root)
    {
        // A new root taken from inside the old tree is detached first, or Clear would delete it
        // along with the rest.
        if (root->IsChildNode(mRoot))
            RemoveNode(root);
        Clear(nullptr);
    }
    // The root must have no parent node: the iterator climbs until there is none, and the walks
    // here expect it to stop at mRoot.
    root->RemoveFromParent();
    root->SetTreeView(this);
    mRoot = root;
    if (mRootVisible)
        mRefreshStartNode = root;
    else
    {
        // A hidden root has no row, so its first shown child becomes the top row; without children
        // there is none.
        const std::vector<UTreeNode*> children = root->ShownChildren();
        mRefreshStartNode = children.empty() ? nullptr : children.front();
    }
    SetContentResizing();
}

void UTreeView::OnNodeJoined(UTreeNode* node)
{
    UTreeNode* parent = node->ParentNode();
    // In a view without a top row the new node becomes it, but only under an expanded parent,
    // since a node in a collapsed one is not shown.
    if (mRefreshStartNode == nullptr && parent != nullptr && parent->IsExpanded())
        mRefreshStartNode = node;
    // Sent once the node is linked, because OnChildJoined looks at the parent's child list to tell
    // an only child from a further one.
    node->RequestToParent(UTreeNode::REQ_CHILD_JOINED, node->CheckStatus());
    SetContentResizing();
}

void UTreeView::InsertNode(UTreeNode* parent, UTreeNode* node)
{
    ZUF_ASSERT_MSG(parent && node, "parent && cur_node");
    // Putting a node under itself or under one of its own descendants would close the tree into a
    // loop.
    if (parent == nullptr || node == nullptr || parent == node || parent->IsChildNode(node))
        return;
    // The parent cannot be inside this root's tree, which was ruled out above, so the old root
    // moves under a node elsewhere and the view has no root of its own until SetRoot.
    if (node == mRoot)
        mRoot = nullptr;
    node->RemoveFromParent();
    parent->AddChild(node);
    node->SetTreeView(this);
    OnNodeJoined(node);
}

void UTreeView::RemoveFromRoot(UTreeNode* node)
{
    // Only the link to the parent goes. The node keeps its view pointer and the view may still
    // point at it; RemoveNode deals with both.
    if (node != nullptr)
        node->RemoveFromParent();
}

void UTreeView::RemoveNode(UTreeNode* node)
{
    if (node == nullptr)
        return;
    // The caller owns the subtree now: the view forgets it, and it forgets
    // the view, whose fields it would otherwise clear after the view is gone.
    TreeAnyInSubtree(node, [this](UTreeNode* n) {
        // The selection, highlight or top row may lie deep in the subtree, so returning false
        // keeps the walk going through all of it.
        CheckPointers(n);
        return false;
    });
    if (node == mRoot)
        mRoot = nullptr;
    // Read before the node is detached, since ParentNode finds nothing afterwards.
    UTreeNode* parent = node->ParentNode();
    RemoveFromRoot(node);
    node->SetTreeView(nullptr);
    // RefreshCheckStatus asserts on a node without children, so a parent that has just lost its
    // last one keeps its status.
    if (parent != nullptr && parent->HasChildren() && parent->CheckEnabled())
        parent->RefreshCheckStatus();
    SetContentResizing();
    UpdateList(nullptr);
}

void UTreeView::RemoveCurSel()
{
    if (mCurSel == nullptr)
        return;
    // Deleting the node sets mCurSel to null through CheckPointers, so the address is kept in a
    // local.
    UTreeNode* node = mCurSel;
    if (node == mRoot)
        mRoot = nullptr;
    delete node;
    SetContentResizing();
    UpdateList(nullptr);
}

void UTreeView::Clear(UTreeNode* node)
{
    // Only a null argument clears the view; with a node given, nothing changes.
    if (node != nullptr)
        return;
    UTreeNode* root = mRoot;
    mRoot = nullptr;
    delete root;
    mRefreshStartNode = mCurSel = mHighlighted = nullptr;
    SetContentResizing();
}

void UTreeView::CheckPointers(const UTreeNode* node)
{
    // Compares addresses without reading the node, so a node's destructor can call it. A cleared
    // top row stays null until UpdateList or a similar step picks a new one.
    if (node == nullptr)
        return;
    if (mRoot == node)
        mRoot = nullptr;
    if (mCurSel == node)
        mCurSel = nullptr;
    if (mHighlighted == node)
        mHighlighted = nullptr;
    if (mRefreshStartNode == node)
        mRefreshStartNode = nullptr;
}

void UTreeView::SetRootVisible(bool visible)
{
    if (mRootVisible == visible)
        return;
    mRootVisible = visible;
    if (mRoot != nullptr)
    {
        if (!visible)
        {
            // The walk enters children only through an expanded node, so a hidden root must stay
            // expanded or no row could be reached.
            mRoot->SetExpand(true);
            if (mRefreshStartNode != nullptr)
            {
                // Moving the top row on by one keeps the scroll offset. With the root shown, row 3
                // counts as 3 rows; its successor is 4 from the root, less the hidden one, again
                // 3. Running off the end gives null, and UpdateList then takes the first row.
                UTreeNode_Iterator it(mRefreshStartNode);
                ++it;
                mRefreshStartNode = it.Get() == mRoot ? nullptr : it.Get();
            }
        }
        else if (mRefreshStartNode != nullptr)
        {
            // The reverse step: the row before the top one takes its place, and from the root's
            // first child that is the root itself.
            UTreeNode_Iterator it(mRefreshStartNode);
            --it;
            mRefreshStartNode = it.Get();
        }
    }
    UpdateList(nullptr);
}

void UTreeView::SetSortable(bool on)
{
    mSortable = on;
    if (mHeader != nullptr)
        for (int i = 0; i < GetCellCount(); ++i)
            mHeader->SetSortable(on, i);
}

// --- columns ------------------------------------------------------------------

void UTreeView::CreateHeader(int count, const short* widths, const char* const* titles)
{
    if (count <= 0 || widths == nullptr)
        return;
    delete mHeader;
    mHeader = nullptr;
    SetCellsWidth(count, widths);
    // Looked up at the first call and kept for later views too, so a changed layout value does not
    // reach headers made afterwards.
    static const int height = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height");
    mHeader = new UViewHeader(this, -1, 0, 0, GetWidth(), height, static_cast<short>(count), widths, titles, false);
    mHeader->SetColumnContentMargin(GetColumnContentMargin());
    mHeader->SetRoundCorner(true, false, false, false);
    // Hands the stored flag to the new header, as an earlier SetSortable without a header could
    // only remember it.
    SetSortable(mSortable);
    mHeader->Show();
    // The header takes the view's top corners.
    SetCornerEnable(Corner_TopLeft, false);
    SetCornerEnable(Corner_TopRight, false);
    // From here on GetNodesRight uses the sum of the column widths instead of measuring the rows.
    mHeaderBuilt = true;
    SetContentResizing();
}

int UTreeView::SetCellsWidth(int count, const short* widths)
{
    // Cleared before the check, so a null array or a count below 1 leaves the view without columns
    // and GetFirstColumnWidth falls back to the view's own width.
    mWidths.clear();
    if (count <= 0 || widths == nullptr)
        return 0;
    mWidths.assign(widths, widths + count);
    mContentWidth = -1;
    return GetMultiColumnWidth();
}

int UTreeView::GetCellWidth(int i) const
{
    // Outside the widths there is no column (this once read past them).
    if (i < 0 || static_cast<size_t>(i) >= mWidths.size())
        return 0;
    return mWidths[static_cast<size_t>(i)];
}

int UTreeView::GetMultiColumnWidth() const
{
    int sum = 0;
    for (int16_t w : mWidths)
        sum += w;
    return sum;
}

int UTreeView::GetFirstColumnWidth()
{
    if (!mWidths.empty())
        return mWidths.front();
    // Without columns the tree takes the width of the view, or that of its content plus the corner
    // radius when this is larger.
    return std::max<int>(GetWidth(), GetContentSizeX() + (HasCorner() ? GetCornerLongRadius() : 0));
}

void UTreeView::ModifySize(int, int column, short width)
{
    if (column < 0 || static_cast<size_t>(column) >= mWidths.size())
        return;
    mWidths[static_cast<size_t>(column)] = width;
    SetContentResizing();
    UpdateList(nullptr);
}

int UTreeView::GetNodesRight()
{
    // Measuring walks all shown rows and their texts, which is why GetContentSizeX caches the
    // result.
    return mHeaderBuilt ? GetMultiColumnWidth() : WidestNodeRight();
}

int UTreeView::GetColumnMaxWidth(int)
{
    return WidestNodeRight();
}

int UTreeView::WidestNodeRight()
{
    int right = 0;
    // Rows in collapsed branches are left out, so the widest row can change with an expansion;
    // SetExpand therefore resets the cached width through SetContentResizing.
    TravelAll(
        [](UTreeNode* n, void* data) {
            int& widest = *static_cast<int*>(data);
            widest = std::max(widest, n->GetRight());
        },
        &right);
    return right;
}

int UTreeView::GetHeaderSizeY()
{
    return mHeader != nullptr ? mHeader->GetHeight() : 0;
}

// --- sizes and steps ---------------------------------------------------------------

bool UTreeView::IsEmpty()
{
    return mRoot == nullptr || mRefreshStartNode == nullptr;
}

void UTreeView::SetContentResizing()
{
    // A negative width marks the cache as stale, and the next GetContentSizeX measures again.
    mContentWidth = -1;
    UScrollArea::SetContentResizing();
}

int UTreeView::GetContentSizeX()
{
    if (mContentWidth < 0)
        mContentWidth = GetNodesRight();
    return mContentWidth;
}

int UTreeView::GetContentSizeY()
{
    if (mRoot == nullptr)
        return 0;
    const int rows = GetCount();
    return RowHeight() * rows;
}

int UTreeView::GetScrollPosY()
{
    if (mRoot == nullptr || mRefreshStartNode == nullptr || mRefreshStartNode == mRoot)
        return 0;
    const int rows = RowsBetween(mRoot, mRefreshStartNode);
    // The top row cannot be reached from the root when it lies in a collapsed branch; the offset
    // then counts as 0.
    if (rows < 0)
        return 0;
    // With a hidden root and the top row three steps below it, two rows are scrolled away, which
    // is 60 at a row height of 30.
    return RowHeight() * (mRootVisible ? rows : rows - 1);
}

int UTreeView::GetUnitIncrementX()
{
    return mRoot == nullptr && mHeader == nullptr ? 0 : 10;
}

int UTreeView::GetUnitIncrementY()
{
    return mRoot == nullptr ? 0 : RowHeight();
}

int UTreeView::GetBlockIncrementX()
{
    if (mRoot == nullptr)
        return mHeader != nullptr ? 5 : 0;
    UFontDescriptor* font = GetTextFont();
    // One widest glyph less than the port, so a strip of the old content stays in sight after a
    // block step.
    return ViewPort().Width() - (font != nullptr ? font->MaxGlyphWidth() : 0);
}

int UTreeView::GetBlockIncrementY()
{
    if (mRoot == nullptr)
        return 0;
    const int h = TreeDivisor(RowHeight());
    const int room = ViewPort().Height() - 2 * GetBorderThickness();
    // Rounded down to whole rows: 250 pixels at a row height of 40 give a step of 240.
    return room > 0 ? room / h * h : 0;
}

int UTreeView::WholeRows()
{
    // The border comes off at top and bottom, and a row that fits only in part is not counted: a
    // port of 254 with a border of 2 holds 250 / 40 = 6 rows.
    return std::max(0, (ViewPort().Height() - 2 * GetBorderThickness()) / TreeDivisor(RowHeight()));
}

// --- display order --------------------------------------------------------------------

UTreeNode* UTreeView::GetFirstNode()
{
    if (mRoot == nullptr)
        return nullptr;
    if (mRootVisible)
        return mRoot;
    // The children of a hidden root are rows only while it is expanded, which SetRootVisible and
    // UpdateList see to.
    ZUF_ASSERT_MSG(mRoot->IsExpanded(), "mRoot->IsExpanded()");
    UObjectData* first = mRoot->GetChildList();
    if (first == nullptr)
        return nullptr;
    ZUF_ASSERT_MSG(UTreeNode::IsTreeNode(first), "mRoot->IsTreeNode(ret)");
    return UTreeNode::IsTreeNode(first) ? static_cast<UTreeNode*>(first) : nullptr;
}

int UTreeView::RowsBetween(UTreeNode* from, UTreeNode* to)
{
    if (from == nullptr || to == nullptr)
        return -1;
    int rows = 0;
    UTreeNode_Iterator it(from);
    while (it.Get() != to)
    {
        ++it;
        ++rows;
        // The count only runs forward. Meeting the root means the walk has wrapped, so a target
        // above the start or in a collapsed branch gives -1. With the root itself as target, the
        // result is the number of steps to the end of the list.
        if (it.Get() == mRoot && to != mRoot)
            return -1;
    }
    return rows;
}

UTreeNode* UTreeView::GetNodeFrom(UTreeNode* begin, int pixels)
{
    if (begin == nullptr || mRoot == nullptr)
        return nullptr;
    ZUF_ASSERT_MSG(begin->IsChildNode(mRoot) || begin == mRoot, "begin->IsChildNode(mRoot) || begin == mRoot");
    const int h = TreeDivisor(RowHeight());
    if (pixels >= 0)
    {
        // Rounds up and takes one off: at a row height of 40, pixels 1 to 40 stay on begin and 41
        // to 80 go one row down. Zero would give -1 and is raised to 0.
        const int steps = std::max(0, (pixels + h - 1) / h - 1);
        UTreeNode_Iterator it(begin);
        for (int i = 0; i < steps; ++i)
        {
            ++it;
            // Back at the root means the distance reaches past the last row.
            if (it.Get() == mRoot)
                return nullptr;
        }
        return it.Get();
    }
    if (begin == mRoot)
        return nullptr;
    // The same rounding upwards: -41 goes one row up at a height of 40, and a distance beyond the
    // first row gives null.
    const int steps = std::max(0, (-pixels + h - 1) / h - 1);
    UTreeNode* first = GetFirstNode();
    UTreeNode_Iterator it(begin);
    for (int i = 0; i < steps; ++i)
    {
        if (it.Get() == first)
            return nullptr;
        --it;
    }
    return it.Get();
}

UTreeNode* UTreeView::GetOpticalNextNode(UTreeNode* node)
{
    if (node == nullptr || IsEmpty())
        return nullptr;
    UTreeNode_Iterator it(node);
    ++it;
    // The row after the last one would be the root again, so this counts as no next row.
    return it.Get() == mRoot ? nullptr : it.Get();
}

UTreeNode* UTreeView::GetOpticalPreNode(UTreeNode* node)
{
    if (node == nullptr || node == GetFirstNode() || node == mRoot)
        return nullptr;
    UTreeNode_Iterator it(node);
    --it;
    return it.Get();
}

UTreeNode* UTreeView::GetOpticalNextBrother(UTreeNode* node)
{
    if (node == nullptr || node->ParentNode() == nullptr || node->IsFirstSibling())
        return nullptr;
    // Rows on one level run against the object tree, so the next one on screen is Previous, and
    // the first sibling has none after it.
    UObjectData* next = node->Previous();
    ZUF_ASSERT_MSG(UTreeNode::IsTreeNode(next), "node->IsTreeNode(next_brother)");
    return UTreeNode::IsTreeNode(next) ? static_cast<UTreeNode*>(next) : nullptr;
}

void UTreeView::Travel(UTreeNode& begin, UTreeNode& end, TravelFn fn, void* data)
{
    if (fn == nullptr)
        return;
    ZUF_ASSERT_MSG(mRoot == nullptr || begin.IsChildNode(mRoot) || &begin == mRoot,
                   "begin.IsChildNode(mRoot) || &begin == mRoot");
    ZUF_ASSERT_MSG(mRoot == nullptr || end.IsChildNode(mRoot) || &end == mRoot,
                   "end.IsChildNode(mRoot) || &end == mRoot");
    // The walk wraps at the top of begin's tree; it stops there too, so a
    // node outside the displayed order ends it.
    UTreeNode* top = &begin;
    while (top->ParentNode() != nullptr)
        top = top->ParentNode();
    UTreeNode_Iterator it(&begin);
    // The test follows the body, so begin equal to end means a full round. TravelAll relies on
    // this when the root is shown and passed as both.
    do
    {
        UTreeNode* node = it.Get();
        // Stepping before the call means that fn may collapse the node and its children are still
        // visited. It must not delete an expanded node, as the iterator already stands on its
        // first child.
        ++it;
        fn(node, data);
    } while (it.Get() != &end && it.Get() != top);
}

void UTreeView::TravelExposed(UTreeNode& begin, UTreeNode& end, TravelFn fn, void* data)
{
    // Expands the ancestors of both ends, since the walk would otherwise pass by a node in a
    // collapsed branch.
    begin.SetExposed();
    end.SetExposed();
    Travel(begin, end, fn, data);
}

void UTreeView::TravelAll(TravelFn fn, void* data)
{
    UTreeNode* first = GetFirstNode();
    if (first != nullptr)
        Travel(*first, *mRoot, fn, data);
}

void UTreeView::TravelAllExposed(TravelFn fn, void* data)
{
    UTreeNode* first = GetFirstNode();
    if (first != nullptr)
        TravelExposed(*first, *mRoot, fn, data);
}

void UTreeView::TravelVisible(TravelFn fn, void* data)
{
    if (fn == nullptr || mRefreshStartNode == nullptr)
        return;
    const int h = TreeDivisor(RowHeight());
    const int room = ViewPort().Height();
    int y = 0;
    UTreeNode_Iterator it(mRefreshStartNode);
    // A row that is only partly in the port is included: 250 pixels at a row height of 40 give 7
    // calls, the last at y = 240.
    while (y < room)
    {
        fn(it.Get(), data);
        y += h;
        ++it;
        if (it.Get() == mRoot)
            break;
    }
}

void UTreeView::AccumulateCount(UTreeNode*, void* data)
{
    ++*static_cast<int*>(data);
}

void UTreeView::AccumulateHeight(UTreeNode*, void* data)
{
    *static_cast<int*>(data) += RowHeight();
}

int UTreeView::GetCount()
{
    int count = 0;
    // Counts the rows on display: neither a hidden root nor nodes in collapsed branches are
    // included.
    TravelAll(AccumulateCount, &count);
    return count;
}

namespace
{
int TreeLeafDepth(UTreeNode* node)
{
    // Only leaves give a depth, and collapsed branches are searched as well, so the result does
    // not change with the expansion.
    int deepest = node->IsLeaf() ? node->GetDepth() : 0;
    for (UTreeNode* child : node->ShownChildren())
        deepest = std::max(deepest, TreeLeafDepth(child));
    return deepest;
}
} // namespace

int UTreeView::GetDepth()
{
    return mRoot != nullptr ? TreeLeafDepth(mRoot) : 0;
}

// --- selection and state --------------------------------------------------------

void UTreeView::SetNodeSelected(UTreeNode* node, bool selected)
{
    // Judged by the node's own flag, not by mCurSel. The parent is not mailed from here, unlike
    // after a press or a key move.
    if (node == nullptr || node->IsSelected() == selected)
        return;
    node->SetSelected(selected);
    if (selected)
    {
        // The old row loses its selection and focus and is repainted before mCurSel moves on,
        // while the pointer still leads to it.
        if (mCurSel != nullptr && mCurSel != node)
        {
            mCurSel->SetSelected(false);
            mCurSel->SetFocus(false);
            UpdateNode(mCurSel);
        }
        mCurSel = node;
        node->SetFocus(true);
        UpdateNode(node);
    }
    else if (node == mCurSel)
    {
        mCurSel = nullptr;
        node->SetFocus(false);
        UpdateNode(node);
    }
}

void UTreeView::SetCurHeightLightNode(UTreeNode* node)
{
    if (node == mHighlighted)
        return;
    UTreeNode* old = mHighlighted;
    // Set before the flags change, as both SetHeightLight calls may ask for a repaint.
    mHighlighted = node;
    if (old != nullptr)
        old->SetHeightLight(false);
    if (node != nullptr)
        node->SetHeightLight(true);
}

void UTreeView::SetTreeNodeExpand(UTreeNode* node, bool expanded)
{
    if (node == nullptr)
        return;
    node->SetExpand(expanded);
    // Mailed even when the node already had this state, with the state read back from the node.
    MailToParent(MSG_NODE_EXPANDED, static_cast<short>(node->IsExpanded()), reinterpret_cast<long long>(node));
}

void UTreeView::SetChildExpand(UTreeNode* node, bool expanded)
{
    if (node == nullptr)
        return;
    ZUF_ASSERT_MSG(node->IsChildNode(mRoot) || node == mRoot, "node->IsChildNode(mRoot) || node == mRoot");
    // The subtree in display order once its nodes are all expanded or not:
    // walk it by depth rather than by the changing display order.
    std::vector<UTreeNode*> pending{node};
    while (!pending.empty())
    {
        UTreeNode* n = pending.back();
        pending.pop_back();
        n->SetExpand(expanded);
        MailToParent(MSG_NODE_EXPANDED, static_cast<short>(expanded), reinterpret_cast<long long>(n));
        const std::vector<UTreeNode*> children = n->ShownChildren();
        // Pushed in reverse, so the first shown child is taken off the stack first and the mails
        // go out in display order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    UpdateList(nullptr);
}

bool UTreeView::SetTreeNodeVisible(UTreeNode* node)
{
    if (node == nullptr || mRefreshStartNode == nullptr || node == mRefreshStartNode || mRoot == nullptr)
        return false;
    ResetScrollBars();
    UTreeNode* first = GetFirstNode();
    const int a = RowsBetween(first, node);
    const int b = RowsBetween(first, mRefreshStartNode);
    // A distance of -1 means the row is hidden in a collapsed branch; it is not expanded to reach
    // it.
    if (a < 0 || b < 0 || a == b)
        return false;
    if (a < b)
        mRefreshStartNode = node;
    else
    {
        const int rows = WholeRows();
        if (a - b >= rows)
        {
            UTreeNode_Iterator it(mRefreshStartNode);
            // Moves the top just far enough to make the node the last whole row. With 6 whole
            // rows, the top at row 3 and the node at row 10, it moves 7 - 6 + 1 = 2 rows to row 5,
            // and the node becomes the sixth row.
            for (int i = 0; i < a - b - rows + 1; ++i)
                ++it;
            mRefreshStartNode = it.Get();
        }
    }
    AdjustRefreshStartNode();
    Repaint();
    return true;
}

void UTreeView::AdjustRefreshStartNode()
{
    ZUF_ASSERT_MSG(mRoot, "mRoot");
    if (mRoot == nullptr)
        return;
    if (!mRoot->HasChildren())
    {
        // A root without children is the only possible row, and when it is hidden there is none.
        mRefreshStartNode = mRootVisible ? mRoot : nullptr;
        return;
    }
    if (mRefreshStartNode == nullptr)
        return;
    const int rows = WholeRows();
    // Rows from the top node to the end, the top node included.
    int shown = 0;
    Travel(*mRefreshStartNode, *mRoot, AccumulateCount, &shown);
    UTreeNode* first = GetFirstNode();
    // Steps back while the rows below the top do not fill the view: with room for 6 rows and 4
    // left, the top goes back 2, or fewer if the first row comes sooner.
    while (shown < rows && mRefreshStartNode != first)
    {
        UTreeNode_Iterator it(mRefreshStartNode);
        --it;
        mRefreshStartNode = it.Get();
        ++shown;
    }
}

void UTreeView::UpdateList(UTreeNode* node)
{
    if (node != nullptr)
    {
        // A hidden root cannot be the top row, so asking for it means its first child. A null node
        // keeps the present top row.
        if (node == mRoot && !mRootVisible)
        {
            mRoot->SetExpand(true);
            mRefreshStartNode = GetFirstNode();
        }
        else
            mRefreshStartNode = node;
    }
    // The top row is lost when its node was deleted or removed, and the view then starts again at
    // the first row.
    if (mRefreshStartNode == nullptr)
        mRefreshStartNode = GetFirstNode();
    if (mRoot != nullptr)
        AdjustRefreshStartNode();
    SetContentScrolling();
    Repaint();
}

void UTreeView::UpdateNode(UTreeNode* node)
{
    if (node == nullptr || mRoot == nullptr)
        return;
    if (mRefreshStartNode == nullptr)
    {
        if (!mRootVisible)
            mRoot->SetExpand(true);
        mRefreshStartNode = GetFirstNode();
    }
    ZUF_ASSERT_MSG(mRefreshStartNode, "mRefreshStartNode");
    const int rows = RowsBetween(mRefreshStartNode, node);
    // A count equal to the whole rows is the row partly shown below them, so it is repainted too;
    // rows above the top give -1 and need nothing.
    if (rows >= 0 && rows <= WholeRows())
        Repaint();
}

void UTreeView::ResetOffsetY()
{
    UTreeNode* first = GetFirstNode();
    if (mRefreshStartNode == first)
    {
        SetContentScrolling();
        Repaint();
        return;
    }
    mRefreshStartNode = first;
}

// --- sorting -------------------------------------------------------------------------

// Ascending: a before b when b compares greater. A node without the
// compared cell sorts before the nodes that have one (the comparison once
// called through the missing cell).
bool UTreeView::LessThan(UTreeNode* a, UTreeNode* b)
{
    if (a == nullptr || b == nullptr)
        return a == nullptr && b != nullptr;
    // SortChildren gives all siblings the same column before it sorts, so reading it from one of
    // the two nodes is enough.
    const int column = b->GetCurColumn();
    if (column == 0)
        return b->ComplareNodeItem(a);
    UTreeCell* ca = a->GetTreeCell(column - 1);
    UTreeCell* cb = b->GetTreeCell(column - 1);
    if (ca == nullptr || cb == nullptr)
        return ca == nullptr && cb != nullptr;
    // The comparison only answers greater, so the ascending order asks it with the sides swapped.
    // Equal cells give false both ways, as std::stable_sort requires.
    return cb->Complare(ca);
}

// Descending: a before b when a compares greater; missing cells first as
// above.
bool UTreeView::GreaterThan(UTreeNode* a, UTreeNode* b)
{
    if (a == nullptr || b == nullptr)
        return a == nullptr && b != nullptr;
    const int column = a->GetCurColumn();
    if (column == 0)
        return a->ComplareNodeItem(b);
    UTreeCell* ca = a->GetTreeCell(column - 1);
    UTreeCell* cb = b->GetTreeCell(column - 1);
    // Two missing cells give false in both directions and so count as equal.
    if (ca == nullptr || cb == nullptr)
        return ca == nullptr && cb != nullptr;
    return ca->Complare(cb);
}

void UTreeView::SortChildren(UTreeNode* node, bool recursive)
{
    std::vector<UTreeNode*> children = node->ShownChildren();
    if (children.empty())
        return;
    for (UTreeNode* child : children)
    {
        // The comparison functions take no column, so it travels in the nodes themselves.
        child->SetCurColumn(mSortColumn);
        child->RemoveFromParent();
    }
    // Stable: nodes that compare equal keep their order, and the sort stays
    // inside the array whatever the cells answer.
    std::stable_sort(children.begin(), children.end(), mSortOrder == 1 ? LessThan : GreaterThan);
    // The child order is the display order, so the nodes go back in sorted sequence. OnNodeJoined
    // is not run for them, so this code sends no join requests for nodes that were already here.
    for (UTreeNode* child : children)
        node->AddChild(child);
    if (recursive)
        for (UTreeNode* child : children)
            SortChildren(child, true);
}

void UTreeView::SortTree(UTreeNode* node)
{
    // Needs an order chosen before: OnHeaderClicked sets 1 or -1, and 0 leaves the tree as it is.
    if (node == nullptr || IsEmpty() || mSortOrder == 0 || !mSortable || !node->HasChildren())
        return;
    SortChildren(node, true);
}

int UTreeView::OnHeaderClicked(int column, int, int)
{
    if (mHeader == nullptr || IsEmpty() || !mSortable)
        return 0;
    // From 0 or -1 a click gives 1, from 1 it gives -1. A click on another column flips the order
    // as well and does not start again at 1.
    mSortOrder = mSortOrder == 1 ? -1 : 1;
    mSortColumn = column;
    // Taken before the sort, which can move the top node elsewhere. Scrolling back to this offset
    // keeps the place in the list, not the node that was on top.
    const int position = GetScrollPosY();
    if (mRoot->HasChildren())
        SortChildren(mRoot, true);
    OnScrollBarScrolling(GetOffsetX(), position);
    Repaint();
    return mSortOrder;
}

// --- messages ------------------------------------------------------------------------------

void UTreeView::HandleSubscribedMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_SORT_NODE)
    {
        // Any publisher may send it: only a node of this tree is sorted, found
        // by address without reading what the message names.
        auto* named = reinterpret_cast<UTreeNode*>(msg->LParam);
        const bool ours = mRoot != nullptr && TreeAnyInSubtree(mRoot, [named](UTreeNode* n) { return n == named; });
        if (ours)
        {
            UTreeNode* node = named;
            SortTree(node);
            Repaint();
        }
        return;
    }
    UScrollArea::HandleSubscribedMessage(msg);
}

void UTreeView::OnScrollBarScrolling(int x, int y)
{
    ZUF_ASSERT_MSG(GetOffsetX() >= 0, "GetOffsetX() >= 0");
    if (x < 0)
        x = 0;
    // The header moves by the difference, so it comes before SetOffsetX replaces the old offset:
    // going from 20 to 50 moves it by 30.
    if (mHeader != nullptr)
        mHeader->ScrollBy(static_cast<short>(x - GetOffsetX()));
    SetOffsetX(x);
    if (mRoot == nullptr)
        return;
    const int h = RowHeight();
    // At a row height of 40, an offset of 80 asks for 119 pixels, which is two steps below the
    // root. A hidden root takes one row more, so 159 pixels give three steps.
    UTreeNode* top = GetNodeFrom(mRoot, mRootVisible ? y + h - 1 : y + 2 * h - 1);
    // An offset past the last row finds no node and leaves the top row as it was.
    if (top != nullptr)
    {
        mRefreshStartNode = top;
        Repaint();
    }
}

void UTreeView::HandleChildRequest(UChildMessage* request)
{
    UScrollArea::HandleChildRequest(request);
}

// --- input --------------------------------------------------------------------------------

namespace
{
constexpr int kTreeKeyTabRequest = 0x100201E;
constexpr int kTreeEncoderRotation = 0x100100D;
constexpr int kTreeEncoderPress = 0x1001109;
constexpr int kTreeEncoderDoublePress = 0x100110A;

int TreeMsgX(const UMessage* msg)
{
    // The low half is signed, so a pointer left of the origin stays negative: 0xFFFE is -2.
    return static_cast<int16_t>(msg->LParam & 0xFFFF);
}

int TreeMsgY(const UMessage* msg)
{
    return static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
}
} // namespace

UTreeNode* UTreeView::NodeAtPoint(UMessage* msg, bool viewport, bool* inside)
{
    *inside = false;
    const UPoint* at = GetPosi();
    const int vx = at != nullptr ? at->GetX() : 0, vy = at != nullptr ? at->GetY() : 0;
    const int border = GetBorderThickness();
    const int x = TreeMsgX(msg), y = TreeMsgY(msg);
    // Only the left and top edges are tested. Past them inside becomes true even if no row is hit,
    // so callers can tell blank space from a point outside.
    if (x < vx + border || y < vy + border)
        return nullptr;
    *inside = true;
    if (mRoot == nullptr)
        return nullptr;
    ZUF_ASSERT_MSG(mRefreshStartNode, "mRefreshStartNode");
    if (mRefreshStartNode == nullptr)
        return nullptr;
    const int pixels = y - vy - border - (viewport ? ViewPort().Top() : 0);
    int shown = 0;
    Travel(*mRefreshStartNode, *mRoot, AccumulateCount, &shown);
    // Below the last row: three rows of 40 end at 120, and 121 hits none.
    if (pixels > shown * RowHeight())
        return nullptr;
    return GetNodeFrom(mRefreshStartNode, pixels);
}

void UTreeView::MouseLBDown(UMessage* msg)
{
    if (msg == nullptr)
        return;
    bool inside = false;
    UTreeNode* node = NodeAtPoint(msg, true, &inside);
    if (!inside || mRoot == nullptr || !mSelectable)
        return;
    if (node == nullptr && mRefreshStartNode != nullptr)
    {
        // Below the content nothing changes.
        const int y = TreeMsgY(msg);
        const UPoint* at = GetPosi();
        const int pixels = y - (at != nullptr ? at->GetY() : 0) - GetBorderThickness() - ViewPort().Top();
        if (pixels > 0)
            return;
    }
    // Reached without a node only when the press was not below the rows; the selection is then
    // cleared and the parent told that nothing is selected.
    UnmarkCurSel();
    mCurSel = node;
    if (node != nullptr)
    {
        // OnClicked may toggle the expansion, so the old state is kept and the mail goes out only
        // on a change.
        const bool expanded = node->IsExpanded();
        const UPoint* at = GetPosi();
        // Adds the scroll offset to get the x within the content: a press 30 from the left edge of
        // a view scrolled by 50 is tested at 80.
        node->OnClicked(static_cast<short>(GetOffsetX() + TreeMsgX(msg) - (at != nullptr ? at->GetX() : 0)), this);
        if (node->IsExpanded() != expanded)
            MailToParent(MSG_NODE_EXPANDED, static_cast<short>(node->IsExpanded()), reinterpret_cast<long long>(node));
        node->SetSelected(true);
        SetTreeNodeVisible(node);
        node->SetFocus(true);
        MailToParent(MSG_NODE_SELECTED, static_cast<short>(node->IsExpanded()), reinterpret_cast<long long>(node));
        OperationLogWriter(node);
    }
    else
        MailToParent(MSG_NOTHING_SELECTED, 0, 0);
    UScrollArea::MouseLBDown(msg);
    if (mRoot != nullptr)
    {
        // A collapse can leave too few rows below the top one, so the top row is corrected before
        // the repaint.
        if (mRefreshStartNode == nullptr)
            mRefreshStartNode = GetFirstNode();
        AdjustRefreshStartNode();
    }
    SetContentScrolling();
    Repaint();
}

void UTreeView::MouseLBDoubleClick(UMessage* msg)
{
    if (msg == nullptr)
        return;
    bool inside = false;
    UTreeNode* node = NodeAtPoint(msg, false, &inside);
    if (!inside || node == nullptr)
        return;
    // Only the row that is already current toggles on a double click; on another row the scroll
    // area takes it. The double-click mail follows in both cases.
    if (node != mCurSel)
        UScrollArea::MouseLBDoubleClick(msg);
    else if (node->HasChildren())
    {
        node->ToggleExpand();
        MailToParent(MSG_NODE_EXPANDED, static_cast<short>(node->IsExpanded()), reinterpret_cast<long long>(node));
        UpdateList(nullptr);
    }
    MailToParent(MSG_NODE_DOUBLE_CLICKED, 0, 0);
}

void UTreeView::MouseMove(UMessage* msg)
{
    ZUF_ASSERT_MSG(msg, "cursor");
    if (msg == nullptr)
        return;
    const int x = TreeMsgX(msg), y = TreeMsgY(msg);
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    bool inside = false;
    UTreeNode* node = NodeAtPoint(msg, true, &inside);
    // Off the rows only the caption goes; the highlight stays until another row takes it or the
    // mouse leaves the view.
    if (node == nullptr)
    {
        HideMouseHabitatCaption();
        return;
    }
    // Passes over repeated messages at one spot, and moves within the highlighted row while the
    // caption state is 1.
    if (!moved || (node == mHighlighted && GetCaptionCompleteState() == 1))
        return;
    SetCurHeightLightNode(node);
    // The caption of the new node is asked of the delegate afresh.
    InitMouseHabitatCaptionCanBeDisplayComplete();
    if (!GetDisplayCaptionComplete())
        return;
    if (MouseHabitatCaptionCanBeDisplayComplete())
        HideMouseHabitatCaption();
    else
        DisplayMouseHabitatCaptionComplete();
}

void UTreeView::OnMouseIn(UMessage* msg)
{
    if (msg != nullptr)
    {
        bool inside = false;
        SetCurHeightLightNode(NodeAtPoint(msg, true, &inside));
        InitMouseHabitatCaptionCanBeDisplayComplete();
    }
    UScrollArea::OnMouseIn(msg);
}

void UTreeView::OnMouseOut()
{
    SetCurHeightLightNode(nullptr);
    HideMouseHabitatCaption();
    UScrollArea::OnMouseOut();
}

void UTreeView::GetMouseHabitatCaption(UString& out)
{
    out = UString(mHighlighted != nullptr ? mHighlighted->GetText() : "");
}

void UTreeView::ResetOffsetX()
{
    // Scrolled back by the full offset, which must be read before it is set to 0.
    if (mHeader != nullptr)
        mHeader->ScrollBy(static_cast<short>(-GetOffsetX()));
    SetOffsetX(0);
}

void UTreeView::OperationLogWriter(const UTreeNode* node)
{
    if (node == nullptr)
        return;
    // What an entry would name: the current cell's text, else the node's.
    const std::string text = node->GetCurCell() != nullptr ? node->GetCurCell()->GetText() : node->GetText();
    (void)text;
}

void UTreeView::UnmarkCurSel()
{
    if (mCurSel == nullptr)
        return;
    // Clears the marks but leaves mCurSel pointing at the row, so the caller can still repaint it
    // and has to set the new selection itself.
    mCurSel->SetSelected(false);
    mCurSel->SetFocus(false);
}

void UTreeView::MoveSelectionTo(UTreeNode* node)
{
    // The node passed in must not be null. The old row is repainted first, while mCurSel still
    // names it.
    if (mCurSel != nullptr)
    {
        UnmarkCurSel();
        UpdateNode(mCurSel);
    }
    mCurSel = node;
    node->SetSelected(true);
    node->SetFocus(true);
    UpdateNode(node);
    SetTreeNodeVisible(node);
    MailToParent(MSG_NODE_SELECTED, static_cast<short>(node->IsExpanded()), reinterpret_cast<long long>(node));
    Repaint();
}

void UTreeView::MoveCurItem(short n)
{
    if (mCurSel == nullptr || mRoot == nullptr || n == 0)
        return;
    UTreeNode* target = mCurSel;
    for (int i = 0; i < (n > 0 ? n : -n); ++i)
    {
        UTreeNode* step = n > 0 ? GetOpticalNextNode(target) : GetOpticalPreNode(target);
        // Stops at the first or last row: -3 from the second row moves up by one. The selection
        // mail is sent even when the row stays the same.
        if (step == nullptr)
            break;
        target = step;
    }
    if (mCurSel->GetCurCell() != nullptr)
        mCurSel->GetCurCell()->Deactive();
    MoveSelectionTo(target);
}

void UTreeView::OnLeftPressed()
{
    UTreeNode* node = mCurSel;
    if (node == nullptr)
        return;
    // An expanded row collapses first; pressing again then moves the selection to its parent.
    if (node->IsExpanded() && node->HasChildren())
    {
        node->SetExpand(false);
        MailToParent(MSG_NODE_EXPANDED, 0, reinterpret_cast<long long>(node));
        UpdateList(nullptr);
        return;
    }
    UTreeNode* parent = node->ParentNode();
    // The parent of a top-level row has no row of its own when the root is hidden, so the
    // selection stays.
    if (node == mRoot || parent == nullptr || (parent == mRoot && !mRootVisible))
        return;
    if (node->GetCurCell() != nullptr)
        node->GetCurCell()->Deactive();
    MoveSelectionTo(parent);
}

void UTreeView::OnRightPressed()
{
    UTreeNode* node = mCurSel;
    // Only expands a collapsed row with children; the selection does not move on into them.
    if (node == nullptr || node->IsExpanded() || !node->HasChildren())
        return;
    node->SetExpand(true);
    MailToParent(MSG_NODE_EXPANDED, 1, reinterpret_cast<long long>(node));
    MailToParent(MSG_NODE_SELECTED, 1, reinterpret_cast<long long>(node));
    Repaint();
}

void UTreeView::ProcessCharMsg(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message != MSG_CHAR || !IsFocusActive())
    {
        UScrollArea::ProcessCharMsg(msg);
        return;
    }
    // A child of the view that has the focus gets the key before the view looks at its own codes.
    if (UGraphObject* child = GetFocus(); child != nullptr && child != this)
    {
        child->ProcessCharMsg(msg);
        return;
    }
    const int code = static_cast<int32_t>(msg->LParam & 0xFFFFFFFF);
    if (((code >> 8) & 0xFF) == 1 && (code & 0xFF) == KEY_TAB)
    {
        RequestToParent(kTreeKeyTabRequest, 0);
        return;
    }
    switch (code)
    {
    case 32:
    {
        // With nothing selected the top row is taken. The parent gets no mail about this
        // selection.
        UTreeNode* node = mCurSel != nullptr ? mCurSel : mRefreshStartNode;
        if (node == nullptr)
            return;
        mCurSel = node;
        node->SetFocus(true);
        node->SetSelected(true);
        UpdateNode(node);
        return;
    }
    case 144: MoveCurItem(-1); return;
    case 145: MoveCurItem(1); return;
    case 147: OnLeftPressed(); return;
    case 153: OnRightPressed(); return;
    default: UScrollArea::ProcessCharMsg(msg); return;
    }
}

void UTreeView::OnRotation(bool towardsStart, int steps)
{
    if (IsEmpty() || steps <= 0)
        return;
    if (mHighlighted == nullptr)
    {
        // Without a highlight the first step only marks the top row, so three steps forward end
        // two rows below it.
        SetCurHeightLightNode(mRefreshStartNode);
        --steps;
    }
    for (; steps > 0; --steps)
    {
        UTreeNode* next = towardsStart ? GetOpticalPreNode(mHighlighted) : GetOpticalNextNode(mHighlighted);
        if (next == nullptr)
            break;
        SetCurHeightLightNode(next);
        SetTreeNodeVisible(next);
    }
}

void UTreeView::HandleMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case kTreeEncoderRotation:
        // A low byte of 3 turns towards the start and other values towards the end; OnRotation
        // ignores step counts of 0 or less.
        OnRotation((msg->WParam & 0xFF) == 3, static_cast<int>(static_cast<int32_t>(msg->LParam & 0xFFFFFFFF)));
        return;
    case kTreeEncoderPress:
    {
        if (mRoot == nullptr || !mSelectable)
            return;
        if (mCurSel != nullptr)
        {
            mCurSel->SetSelected(false);
            mCurSel->SetFocus(false);
        }
        // Rotation moves only the highlight, and this press turns it into the selection. Without a
        // highlight the selection is left empty.
        mCurSel = mHighlighted;
        if (mCurSel != nullptr)
        {
            mCurSel->SetSelected(true);
            mCurSel->SetFocus(true);
            MailToParent(MSG_NODE_SELECTED, static_cast<short>(mCurSel->IsExpanded()),
                         reinterpret_cast<long long>(mCurSel));
        }
        else
            MailToParent(MSG_NOTHING_SELECTED, 0, 0);
        UpdateList(nullptr);
        return;
    }
    case kTreeEncoderDoublePress:
        // The highlight must still be on the selected row, so turning away after a press stops the
        // double-click mail.
        if (mRoot != nullptr && mSelectable && mHighlighted != nullptr && mHighlighted == mCurSel)
            MailToParent(MSG_NODE_DOUBLE_CLICKED, 0, 0);
        return;
    default:
        UScrollArea::HandleMessage(msg);
        return;
    }
}

void UTreeView::ReceiveFocus(int type)
{
    UScrollArea::ReceiveFocus(type);
    if (mEncoderApplicant != nullptr)
        mEncoderApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    UGraphObject* child = GetFocus();
    // While a child of the view holds the focus, no row is marked as focused.
    if (child != nullptr && child != this)
        return;
    // Keys act on the current row, so the top row is selected when there is none.
    if (mCurSel == nullptr && mRefreshStartNode != nullptr)
    {
        mCurSel = mRefreshStartNode;
        mCurSel->SetSelected(true);
    }
    if (mCurSel != nullptr)
    {
        mCurSel->SetFocus(true);
        UpdateNode(mCurSel);
    }
}

void UTreeView::LoseFocus()
{
    if (mEncoderApplicant != nullptr)
        mEncoderApplicant->ReleaseRes();
    if (mCurSel != nullptr)
    {
        // The row stays selected and loses only its focus mark, which ReceiveFocus sets again.
        mCurSel->SetFocus(false);
        UpdateNode(mCurSel);
    }
    UScrollArea::LoseFocus();
}

// --- moving siblings and header extras ------------------------------------------------------

void UTreeView::MoveNextTo(UTreeNode* node, UTreeNode* ref, bool shownBefore)
{
    ZUF_ASSERT_MSG(node && ref, "cur_node && ref_node");
    // A reference without a parent node is a root and has no level to join, and one inside the
    // moved node's own subtree would close a loop.
    if (node == nullptr || ref == nullptr || node == ref || ref->ParentNode() == nullptr || ref->IsChildNode(node))
        return;
    node->RemoveFromParent();
    // Siblings show from the last child towards the first: in front of
    // ref in the object tree is after it on screen, behind it before.
    if (shownBefore)
        ref->InsertBeyond(node);
    else
        ref->InsertBefore(node);
    node->SetTreeView(this);
    OnNodeJoined(node);
}

void UTreeView::InsertNodeBefore(UTreeNode* node, UTreeNode* ref)
{
    MoveNextTo(node, ref, true);
}

void UTreeView::InsertNodeBeyond(UTreeNode* node, UTreeNode* ref)
{
    MoveNextTo(node, ref, false);
}

void UTreeView::ExchangeNodePosi(UTreeNode* first, UTreeNode* second)
{
    ZUF_ASSERT_MSG(first && second && first->Parent() == second->Parent(),
                   "first_node && second_node && first_node->Parent()==second_node->Parent()");
    if (first == nullptr || second == nullptr || first == second || first->Parent() != second->Parent())
        return;
    UTreeNode* parent = first->ParentNode();
    if (parent == nullptr)
        return;
    std::vector<UTreeNode*> children = parent->ShownChildren();
    // Swaps the two in a copy of the order, from which the child list is rebuilt: a, b, c with a
    // and c exchanged becomes c, b, a.
    for (UTreeNode*& child : children)
        child = child == first ? second : child == second ? first : child;
    // All children are detached before the first goes back, so the new order does not mix with the
    // old one.
    for (UTreeNode* child : children)
        child->RemoveFromParent();
    for (UTreeNode* child : children)
        parent->AddChild(child);
    if (mRefreshStartNode == nullptr)
        mRefreshStartNode = GetFirstNode();
    if (mRoot != nullptr)
        AdjustRefreshStartNode();
    Repaint();
}

void UTreeView::OnReqAutoModifyRangeSize(UChildMessage* request)
{
    if (request == nullptr)
        return;
    const int column = static_cast<int>(request->LParam);
    const int width = WidestNodeRight();
    // Widths are stored in 16 bits, so 40000 is kept as 32767, while Result reports the full
    // value.
    if (column >= 0 && static_cast<size_t>(column) < mWidths.size())
        mWidths[static_cast<size_t>(column)] = static_cast<int16_t>(std::min(width, 0x7FFF));
    request->Result = width;
    SetContentResizing();
    if (mRoot != nullptr)
    {
        if (mRefreshStartNode == nullptr)
            mRefreshStartNode = GetFirstNode();
        AdjustRefreshStartNode();
    }
    Repaint();
}

void UTreeView::AddIconForHeaderTitle(int column, const char* name, short leftMargin, unsigned maskColour)
{
    if (mHeader == nullptr || column < 0 || column >= GetCellCount())
        return;
    UButton* title = mHeader->GetColumnTitle(column);
    if (title == nullptr)
        return;
    title->AddIcon(name, leftMargin, maskColour, static_cast<UWidgetState>(18));
    title->Repaint();
}

void UTreeView::DecorateHeader(UWidget* widget, int column, short x, short y)
{
    if (widget == nullptr || mHeader == nullptr || column < 0 || column >= GetCellCount())
        return;
    UButton* title = mHeader->GetColumnTitle(column);
    if (title == nullptr)
        return;
    widget->ResetParent(title);
    widget->SetPosi(x, y);
    title->Repaint();
}

void UTreeView::OnColumnContentMarginChanged(int margin)
{
    if (mHeader != nullptr)
        mHeader->SetColumnContentMargin(margin);
}

void UTreeView::ScrollHeaderBy(short dx)
{
    if (mHeader != nullptr)
        mHeader->ScrollBy(dx);
}

URect UTreeView::RightBlankRect()
{
    const URect port = ViewPort();
    // Where the columns end after scrolling: 500 wide and scrolled by 100 they end at 400, which
    // leaves 200 blank in a port of 600. Without a header, or when they reach the edge, the result
    // is empty.
    const int end = GetMultiColumnWidth() - GetOffsetX();
    if (!mHeaderBuilt || end >= port.Width())
        return URect(0, 0, 0, 0);
    const int border = GetBorderThickness();
    return URect(port.Left() + end, port.Top() + border, port.Right(), port.Bottom() - border);
}

void UTreeView::ScrollToViewBottom()
{
    UTreeNode* node = mRoot;
    while (node != nullptr && node->HasChildren())
    {
        const std::vector<UTreeNode*> children = node->ShownChildren();
        node = children.front();
    }
    if (node != nullptr)
        SetTreeNodeVisible(node);
}
