#include "UTreeViewUIdel.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UItemColorGenerator.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace
{
// The four sign images: expanded normal, expanded under the mouse,
// collapsed normal, collapsed under the mouse.
struct TreeSignImages
{
    std::array<const UImage*, 4> m_Images{};
    bool All() const
    {
        for (const UImage* image : m_Images)
            if (image == nullptr)
                return false;
        return true;
    }
};

TreeSignImages* TreeLoadSigns()
{
    auto* signs = new TreeSignImages;
    static const char* const kKeys[4] = {"TreeNode_Expand_Normal_Key", "TreeNode_Expand_MouseIn_Key",
                                         "TreeNode_UnExpand_Normal_Key", "TreeNode_UnExpand_MouseIn_Key"};
    UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
    for (int i = 0; i < 4; ++i)
    {
        if (info == nullptr)
            break;
        const UString name = info->GetImageName(kKeys[i]);
        if (!name.IsEmpty())
            signs->m_Images[static_cast<size_t>(i)] = UIconLib::Instance()->LoadIcon(name, true);
    }
    return signs;
}

// One set for painting and one for the caption test, each read once per
// process.
const TreeSignImages& TreePaintSigns()
{
    return *UDelegateOnceValues::Instance()->Once<TreeSignImages>("TreeViewPaintSigns", TreeLoadSigns);
}

const TreeSignImages& TreeCaptionSigns()
{
    return *UDelegateOnceValues::Instance()->Once<TreeSignImages>("TreeViewCaptionSigns", TreeLoadSigns);
}

int TreeSignSize(const TreeSignImages& signs)
{
    return signs.All() ? signs.m_Images[0]->Width() : UTreeNode::GetSignSize();
}

// The node's x in the view: its depth times the view's indent.
int TreeNodeIndent(UTreeNode* node, UTreeView* view)
{
    return node->Indent(view);
}

const UFontDescriptor* TreeSystemFont(UPainter* painter)
{
    const UFontDescriptor* font = RudevUrudev::GetSystemFont();
    return font != nullptr ? font : painter->GetFont();
}

int TreeGlyphHeight(UPainter* painter)
{
    const UFontDescriptor* font = TreeSystemFont(painter);
    return font != nullptr ? font->MaxGlyphHeight() : 0;
}

// Where the layout of a node row puts the sign, the check box and the
// text, and whether everything found room.
struct TreeNodeLayout
{
    int m_nSignX = -1;
    int m_nCheckX = -1;
    int m_nTextX = -1;
    int m_nSignSize = 0;
    bool m_bIcon = false;
    bool m_bFits = false;
};

// Steps 1 to 7 of a node row's layout, without painting. L is the room.
TreeNodeLayout TreeLayoutNode(UTreeNode* node, UTreeView* view, int room, const TreeSignImages& signs)
{
    TreeNodeLayout layout;
    int x = TreeNodeIndent(node, view);
    if (x >= room || x + UTreeNode::GetSignSize() > room)
        return layout;
    layout.m_nSignSize = TreeSignSize(signs);
    layout.m_nSignX = x;
    x += layout.m_nSignSize;
    const int rowHeight = UTreeView::RowHeight();
    const char* iconName = node->GetIconName();
    if (iconName != nullptr && iconName[0] != '\0')
    {
        if (x + rowHeight >= room)
            return layout;
        if (UIconLib::Instance()->LoadIcon(UString(iconName), true) != nullptr)
        {
            layout.m_bIcon = true;
            x += rowHeight;
        }
    }
    if (node->CheckEnabled())
    {
        if (x + layout.m_nSignSize + 2 >= room)
            return layout;
        x += 2;
        layout.m_nCheckX = x;
        x += layout.m_nSignSize;
    }
    layout.m_nTextX = x + 2;
    layout.m_bFits = layout.m_nTextX < room;
    return layout;
}
} // namespace

UTreeViewUIdel::UTreeViewUIdel() = default;

UTreeViewUIdel::UTreeViewUIdel(const UTreeViewUIdel& other) = default;

UTreeViewUIdel& UTreeViewUIdel::operator=(const UTreeViewUIdel& other) = default;

UTreeViewUIdel::~UTreeViewUIdel() = default;

UGraphObject* UTreeViewUIdel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
{
    UTreeView* view = new (std::nothrow) UTreeView(parent, id, x, y, width, height, factory);
    ZUF_ASSERT_MSG(view, "Tree_view");
    if (view != nullptr)
        view->SetHasBorder(true);
    return view;
}

unsigned UTreeViewUIdel::GetBorderColor(UWidget*)
{
    return UItemColorGenerator::Instance()->GetBorderColor();
}

void UTreeViewUIdel::PaintEvent(UGraphObject* target)
{
    UTreeView* view = dynamic_cast<UTreeView*>(target);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    UWidgetUIDelegate::PaintBkGround(view, GetBkGroundColor(view));
    PaintItemFullBackGround(view);
    PaintTreeNodes(view);
}

void UTreeViewUIdel::PaintNodeBackGround(bool selected, int focus, bool attended, bool even, short x, short y,
                                         short width, short height)
{
    if (m_pPainter == nullptr)
        return;
    unsigned c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    UItemColorGenerator::Instance()->GetBKColor(selected, focus, attended, even, c0, c1, c2, c3);
    const short mid = static_cast<short>(y + height / 2);
    m_pPainter->FillLinearGradientRect(x, y, static_cast<short>(x + width - 1), mid, c0, c1, Vertical);
    m_pPainter->FillLinearGradientRect(x, static_cast<short>(mid + 1), static_cast<short>(x + width - 1),
                                       static_cast<short>(y + height - 1), c2, c3, Vertical);
}

void UTreeViewUIdel::PaintTreeNodeFocus(UTreeNode* node, short y, bool)
{
    if (node == nullptr || m_pPainter == nullptr || (!node->IsHeightLight() && !node->IsSelected()))
        return;
    UTreeView* view = node->GetTreeView();
    if (view == nullptr)
        return;
    const int offsetX = view->GetOffsetX(), border = view->GetBorderThickness();
    m_pPainter->SetPenColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("TreeViewTreeNodeFocusColor")));
    m_pPainter->FullMode();
    m_pPainter->WriteRectangle(offsetX + border + 1, y + 1, view->GetWidth() + offsetX - border - 2,
                               y + UTreeView::RowHeight() - 2);
    m_pPainter->NormalMode();
}

void UTreeViewUIdel::PaintItemFullBackGround(UTreeView* view)
{
    const int h = UTreeView::RowHeight();
    // A row without height would never move the walk on.
    if (view == nullptr || h <= 0)
        return;
    const int offset = view->GetOffsetY();
    bool even = (offset / h) % 2 == 0;
    for (int y = -(offset % h); y < view->GetHeight(); y += h)
    {
        PaintNodeBackGround(false, 0, false, even, 0, static_cast<short>(y), view->GetWidth(), static_cast<short>(h));
        even = !even;
    }
}

short UTreeViewUIdel::PaintTreeNodes(UTreeView* view)
{
    const int rowHeight = UTreeView::RowHeight();
    if (view == nullptr || view->IsEmpty() || rowHeight <= 0)
        return 0;
    const URect port = view->ViewPort();
    UTreeNodePaintParams params;
    params.m_pPainter = m_pPainter;
    params.m_pView = view;
    params.m_nY = static_cast<int16_t>(port.Top() + view->GetBorderThickness());
    params.m_nFirstColumnWidth = static_cast<int16_t>(view->GetFirstColumnWidth());
    URect row(0, params.m_nY, port.Right() - port.Left(), params.m_nY + rowHeight);
    row.Offset(m_pPainter->GetStartX(), m_pPainter->GetStartY());
    bool even = (port.Top() / rowHeight) % 2 == 0;
    const int limit = port.Height() + port.Top();
    UTreeNode* root = view->GetRoot();
    UTreeNode_Iterator it(view->GetRefreshStartNode());
    while (it.Get() != nullptr && params.m_nY < limit)
    {
        const URegion* clip = m_pPainter->GetPaintRegion();
        if (clip != nullptr && clip->RectInRegion(row))
            PaintTreeNode(it.Get(), params, even);
        params.m_nY = static_cast<int16_t>(params.m_nY + rowHeight);
        row.Offset(0, rowHeight);
        even = !even;
        ++it;
        // Past the last displayed node the walk comes back to the root.
        if (it.Get() == root)
            break;
    }
    return params.m_nY;
}

void UTreeViewUIdel::PaintTreeNode(UTreeNode* node, UTreeNodePaintParams& params, bool even)
{
    UTreeView* view = params.m_pView;
    if (node == nullptr || view == nullptr)
        return;
    const int rowHeight = UTreeView::RowHeight();
    PaintNodeBackGround(node->IsSelected(), view->GetFocusState(), node->IsHeightLight(), even, 0, params.m_nY,
                        view->GetWidth(), static_cast<short>(rowHeight));
    const int offsetX = view->GetOffsetX();
    m_pPainter->ResetStartOffset(-offsetX, 0);
    const unsigned text =
        UItemColorGenerator::Instance()->GetFontColor(node->IsSelected(), view->GetFocusState(), node->IsHeightLight());
    const unsigned background =
        static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(even ? "Even_ItemBkColor" : "Odd_ItemBkColor"));
    PaintNodeItem(node, view, params.m_nY, text, background, params.m_nFirstColumnWidth);
    PaintNodeCells(node, view, params.m_nY, text, background, params.m_nFirstColumnWidth);
    PaintTreeNodeFocus(node, params.m_nY, even);
    m_pPainter->ResetStartOffset(offsetX, 0);
}

void UTreeViewUIdel::PaintNodeItem(UTreeNode* node, UTreeView* view, short y, unsigned textColour, unsigned,
                                   short firstColumnWidth)
{
    const int room = firstColumnWidth;
    const TreeSignImages& signs = TreePaintSigns();
    const TreeNodeLayout layout = TreeLayoutNode(node, view, room, signs);
    if (layout.m_nSignX < 0)
        return;
    const int x = layout.m_nSignX, signSize = layout.m_nSignSize;
    const int rowHeight = UTreeView::RowHeight();
    const int signTop = y + (rowHeight - signSize) / 2 + 1;
    UColorGroup* group = GetWidgetColorGroup(view);
    const unsigned dark = group != nullptr ? group->GetSysColor(UString("COLOR_CHAR_DARK")) : 0;

    // The expand sign, from its image or drawn.
    if (!node->IsLeaf())
    {
        const int slot = (node->IsExpanded() ? 0 : 2) + (node->IsHeightLight() ? 1 : 0);
        const UImage* image = signs.m_Images[static_cast<size_t>(slot)];
        if (image != nullptr)
        {
            m_pPainter->CopyPicture(x, signTop, image, image->Data()[0] & 0xFFFFFFu);
        }
        else
        {
            m_pPainter->SetPenColor(dark);
            m_pPainter->WriteHLine(x + 2, x + signSize - 2, signTop + signSize / 2);
            if (!node->IsExpanded())
                m_pPainter->WriteVLine(x + signSize / 2, signTop + 2, signTop + signSize - 2);
        }
        node->SetFramePosiX(static_cast<short>(x));
    }

    // The icon in a slot as wide as a row is high.
    if (layout.m_bIcon)
    {
        const UImage* icon = UIconLib::Instance()->LoadIcon(UString(node->GetIconName()), true);
        m_pPainter->CopyPicture(x + signSize + 2, y + (rowHeight - icon->Height()) / 2, icon, node->GetIconMaskColor());
    }

    // The check box and its tick.
    if (layout.m_nCheckX >= 0)
    {
        const int cx = layout.m_nCheckX;
        node->SetCheckPosiX(static_cast<short>(cx));
        if (node->CheckStatus() != 0)
        {
            m_pPainter->SetPenColor(dark);
            for (int i = 0; i < 3; ++i)
            {
                m_pPainter->WriteLine(cx, signTop + 6 + i, cx + 7, signTop + 13 + i);
                m_pPainter->WriteLine(cx + 7, signTop + 13 + i, cx + 18, signTop + 2 + i);
            }
        }
    }

    // The text.
    if (layout.m_nTextX < 0)
        return;
    node->SetTextPosiX(static_cast<short>(layout.m_nTextX));
    const char* text = node->GetText();
    if (layout.m_bFits && text != nullptr && text[0] != '\0')
    {
        const UFontDescriptor* previous = m_pPainter->GetFont();
        m_pPainter->SetFont(TreeSystemFont(m_pPainter));
        m_pPainter->SetPenColor(textColour);
        m_pPainter->WriteString(layout.m_nTextX, y + (rowHeight - TreeGlyphHeight(m_pPainter)) / 2,
                                room - layout.m_nTextX, text);
        m_pPainter->SetFont(previous);
    }
}

short UTreeViewUIdel::PaintNodeCells(UTreeNode* node, UTreeView* view, short y, unsigned textColour, unsigned,
                                     short firstColumnWidth)
{
    int x = firstColumnWidth;
    const int rowHeight = UTreeView::RowHeight();
    const UFontDescriptor* previous = m_pPainter->GetFont();
    m_pPainter->SetFont(TreeSystemFont(m_pPainter));
    const int textY = y + (rowHeight - TreeGlyphHeight(m_pPainter)) / 2;
    m_pPainter->SetPenColor(textColour);
    for (int k = 1; k < view->GetCellCount(); ++k)
    {
        const int w = view->GetCellWidth(k);
        const char* cell = node->GetText(k);
        if (cell != nullptr && cell[0] != '\0')
            m_pPainter->WriteString(x + 3, textY, w - 3, cell);
        x += w;
    }
    m_pPainter->SetFont(previous);
    return static_cast<short>(x);
}

bool UTreeViewUIdel::MouseHabitatCaptionCanBeDisplayComplete(UWidget* target)
{
    UTreeView* view = dynamic_cast<UTreeView*>(target);
    UTreeNode* node = view != nullptr ? view->GetCurHeightLightNode() : nullptr;
    if (node == nullptr)
        return true;
    const int room = std::min<int>(view->GetFirstColumnWidth(), view->GetWidth());
    const TreeNodeLayout layout = TreeLayoutNode(node, view, room, TreeCaptionSigns());
    if (layout.m_nCheckX >= 0)
        node->SetCheckPosiX(static_cast<short>(layout.m_nCheckX));
    if (layout.m_nTextX >= 0)
        node->SetTextPosiX(static_cast<short>(layout.m_nTextX));
    if (!layout.m_bFits)
        return false;
    const char* text = node->GetText();
    if (text == nullptr || text[0] == '\0')
        return true;
    UFontDescriptor* font = view->GetTextFont();
    ZUF_ASSERT_MSG(font, "p_font");
    if (font == nullptr)
        return true;
    UString caption;
    view->GetMouseHabitatCaption(caption);
    const int w = font->GetStringDim(caption).width;
    if (w > 0)
        return room - layout.m_nTextX >= w;
    return true;
}
