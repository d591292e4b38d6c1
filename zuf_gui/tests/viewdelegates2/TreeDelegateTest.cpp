// The classic tree delegate (zebra rows, signs from images or drawn, icon
// and check slots, ticks, texts, focus frames, the caption test) and the
// model/view tree delegate.

#include "UImageInfoFileParser.h"
#include "UNewTreeView.h"
#include "UNewTreeViewUIDel.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UTreeViewUIdel.h"
#include "UZufGuiConfigManager.h"

#include "ViewSceneOracle.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kTreeRowH = 18; // "ZUF_TreeViewRowHeight" of the test skin

class TreeDelegateTest : public ::testing::Test
{
protected:
    std::unique_ptr<UTreeView> MakeTree(int w, int h, int firstColumn)
    {
        auto view = std::make_unique<UTreeView>(nullptr, 1, kViewX, kViewY, w, h, nullptr);
        view->SetTextFont(m_Skin.Font());
        view->SetHasBorder(false);
        // Rows start below the border: none here, so rows start at 0.
        view->SetBorderStyle(1, 0);
        const short widths[] = {static_cast<short>(firstColumn)};
        view->SetCellsWidth(1, widths);
        return view;
    }
    // A hidden, expanded root: its children are the top-level rows.
    static UTreeNode* TopLevel(UTreeView& view)
    {
        view.SetRootVisible(false);
        view.SetRoot(new UTreeNode(nullptr, "", nullptr, true));
        return view.GetRoot();
    }
    // Blanks the sign keys of the image information for the test, before
    // the delegate's first paint reads them.
    void DropSignImages()
    {
        UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
        ASSERT_NE(info, nullptr);
        m_Info.emplace(info);
        for (const char* key : {"TreeNode_Expand_Normal_Key", "TreeNode_Expand_MouseIn_Key",
                                "TreeNode_UnExpand_Normal_Key", "TreeNode_UnExpand_MouseIn_Key"})
            info->GetAllValue().SetKeyAndValue(key, "");
    }

    ViewSkinScope m_Skin;
    std::optional<DelegateScopedIniKeys> m_Info;
};

// A row band of the item colour generator's record (flat colours in the
// test skin), as two gradients split at mid = y + h / 2.
void TreeDrawRow(UPainter& p, int x, int y, int w, int h, int record)
{
    const unsigned c = kViewRowColours[record];
    const short mid = static_cast<short>(y + h / 2);
    p.FillLinearGradientRect(static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + w - 1), mid, c, c,
                             Vertical);
    p.FillLinearGradientRect(static_cast<short>(x), static_cast<short>(mid + 1), static_cast<short>(x + w - 1),
                             static_cast<short>(y + h - 1), c, c, Vertical);
}

// The zebra rows behind the nodes for a vertical offset.
void TreeDrawZebra(UPainter& p, const UTreeView& view, int offset)
{
    bool even = (offset / kTreeRowH) % 2 == 0;
    for (int y = -(offset % kTreeRowH); y < view.GetHeight(); y += kTreeRowH, even = !even)
        TreeDrawRow(p, 0, y, view.GetWidth(), kTreeRowH, even ? 4 : 3);
}

void TreeDrawText(UPainter& p, int x, int y, int room, const char* text, unsigned colour)
{
    p.SetPenColor(colour);
    p.WriteString(x, y + (kTreeRowH - p.GetFont()->MaxGlyphHeight()) / 2, room, text);
}
} // namespace

// Signs drawn without images (40 pixels, the nodes' own size): a minus for
// an expanded node, a plus for a collapsed one; a leaf still reserves the
// sign slot before its text; the sign and text x go back into the nodes.
TEST_F(TreeDelegateTest, DrawnSignsAndLeafSlot)
{
    DropSignImages();
    std::unique_ptr<UTreeView> view = MakeTree(200, 100, 150);
    UTreeNode* top = TopLevel(*view);
    auto* open = new UTreeNode(top, "Open", nullptr, true);
    auto* leaf = new UTreeNode(open, "Leaf");
    auto* closed = new UTreeNode(top, "Closed");
    new UTreeNode(closed, "Hidden");
    UTreeViewUIdel del;
    ViewExpectScene("drawn signs", del, *view, [&](UPainter& p) {
        TreeDrawZebra(p, *view, 0);
        const int sign = 40;
        struct
        {
            int indent;
            const char* text;
            bool leaf, expanded;
        } const rows[] = {{0, "Open", false, true}, {20, "Leaf", true, false}, {0, "Closed", false, false}};
        for (int r = 0; r < 3; ++r)
        {
            const int y = r * kTreeRowH;
            TreeDrawRow(p, 0, y, 200, kTreeRowH, r % 2 == 0 ? 4 : 3);
            const int x = rows[r].indent, top = y + (kTreeRowH - sign) / 2 + 1;
            if (!rows[r].leaf)
            {
                p.SetPenColor(kRoleCharDark);
                p.WriteHLine(x + 2, x + sign - 2, top + sign / 2);
                if (!rows[r].expanded)
                    p.WriteVLine(x + sign / 2, top + 2, top + sign - 2);
            }
            TreeDrawText(p, x + sign + 2, y, 150 - (x + sign + 2), rows[r].text, kViewListFont);
        }
    });
    EXPECT_EQ(open->GetFramePosiX(), 0);
    EXPECT_EQ(open->GetTextPosiX(), 42);
    EXPECT_EQ(leaf->GetTextPosiX(), 20 + 42);
}

// With all four sign images the sign size is the expanded image's width;
// the image of the node's state is copied keyed by its top-left pixel; a
// checked node gets a tick three pixels thick and 18 wide; an icon slot is
// as wide as a row is high.
TEST_F(TreeDelegateTest, SignImagesIconsAndTicks)
{
    std::unique_ptr<UTreeView> view = MakeTree(220, 80, 200);
    UTreeNode* top = TopLevel(*view);
    auto* hot = new UTreeNode(top, "Hot");
    new UTreeNode(hot, "Child");
    hot->SetHeightLight(true);
    hot->SetCheckEnable(true);
    hot->SetChecked(true);
    auto* plain = new UTreeNode(top, "Plain", "Skin_Cell_Icon", true);
    new UTreeNode(plain, "Child");
    plain->SetIcon("Skin_Cell_Icon", 0xFF00FF);
    UTreeViewUIdel del;
    ViewExpectScene("sign images and ticks", del, *view, [&](UPainter& p) {
        TreeDrawZebra(p, *view, 0);
        const int sign = 12;
        // Row 0: collapsed under the mouse, checked.
        TreeDrawRow(p, 0, 0, 220, kTreeRowH, 2);
        const int top0 = (kTreeRowH - sign) / 2 + 1;
        const UImage* hotSign = ViewIcon("Skin_TreeSign_UnExpand_MouseIn");
        p.CopyPicture(0, top0, hotSign, hotSign->Data()[0] & 0xFFFFFFu);
        const int cx = sign + 2;
        p.SetPenColor(kRoleCharDark);
        for (int i = 0; i < 3; ++i)
        {
            p.WriteLine(cx, top0 + 6 + i, cx + 7, top0 + 13 + i);
            p.WriteLine(cx + 7, top0 + 13 + i, cx + 18, top0 + 2 + i);
        }
        TreeDrawText(p, cx + sign + 2, 0, 200 - (cx + sign + 2), "Hot", kViewMouseInFont);
        p.FullMode();
        p.SetPenColor(ViewInfoColour("TreeViewTreeNodeFocusColor"));
        p.WriteRectangle(1, 1, 220 - 2, kTreeRowH - 2);
        p.NormalMode();
        // Row 1: expanded, with an icon.
        TreeDrawRow(p, 0, kTreeRowH, 220, kTreeRowH, 3);
        const UImage* openSign = ViewIcon("Skin_TreeSign_Expand_Normal");
        const int top1 = kTreeRowH + top0;
        p.CopyPicture(0, top1, openSign, openSign->Data()[0] & 0xFFFFFFu);
        const UImage* icon = ViewIcon("Skin_Cell_Icon");
        p.CopyPicture(sign + 2, kTreeRowH + (kTreeRowH - icon->Height()) / 2, icon, 0xFF00FF);
        TreeDrawText(p, sign + kTreeRowH + 2, kTreeRowH, 200 - (sign + kTreeRowH + 2), "Plain", kViewListFont);
        // Row 2: the expanded node's child, a leaf one level in.
        TreeDrawRow(p, 0, 2 * kTreeRowH, 220, kTreeRowH, 4);
        TreeDrawText(p, 20 + sign + 2, 2 * kTreeRowH, 200 - (20 + sign + 2), "Child", kViewListFont);
    });
    EXPECT_EQ(hot->GetCheckPosiX(), 14);
}

// A node whose indent plus the sign size passes the first column width
// paints nothing but its background and its focus frame.
TEST_F(TreeDelegateTest, NodePastTheFirstColumnPaintsOnlyItsRow)
{
    std::unique_ptr<UTreeView> view = MakeTree(160, 40, 30);
    auto* node = new UTreeNode(TopLevel(*view), "Invisible");
    new UTreeNode(node, "x");
    node->SetSelected(true);
    UTreeViewUIdel del;
    ViewExpectScene("node past the first column", del, *view, [&](UPainter& p) {
        TreeDrawZebra(p, *view, 0);
        TreeDrawRow(p, 0, 0, 160, kTreeRowH, 1);
        p.FullMode();
        p.SetPenColor(ViewInfoColour("TreeViewTreeNodeFocusColor"));
        p.WriteRectangle(1, 1, 160 - 2, kTreeRowH - 2);
        p.NormalMode();
    });
    EXPECT_EQ(node->GetTextPosiX(), -1);
}

// With a vertical offset of 1.5 rows the first zebra row starts half a row
// above the view and is odd.
TEST_F(TreeDelegateTest, ZebraRowsAtAnOffsetOfOneAndAHalfRows)
{
    std::unique_ptr<UTreeView> view = MakeTree(120, 70, 100);
    view->SetOffsetY(kTreeRowH * 3 / 2);
    UTreeViewUIdel del;
    ViewExpectScene("zebra at 1.5 rows", del, *view, [&](UPainter& p) {
        bool even = false;
        for (int y = -kTreeRowH / 2; y < 70; y += kTreeRowH, even = !even)
            TreeDrawRow(p, 0, y, 120, kTreeRowH, even ? 4 : 3);
    });
}

// The caption test: true without a node under the mouse; false when the
// node's text is wider than the room left; true when it fits; false when
// the sign finds no room.
TEST_F(TreeDelegateTest, CaptionFitAnswers)
{
    UTreeViewUIdel del;
    std::unique_ptr<UTreeView> view = MakeTree(300, 60, 120);
    auto* node = new UTreeNode(TopLevel(*view), "Node");
    EXPECT_TRUE(del.MouseHabitatCaptionCanBeDisplayComplete(view.get()));
    view->SetCurHeightLightNode(node);
    const int textX = 12 + 2;
    const std::string wide = "A caption far too wide for the first column";
    ASSERT_GT(m_Skin.Font()->GetStringDim(wide.c_str()).width, 120 - textX);
    node->SetText(wide.c_str());
    EXPECT_FALSE(del.MouseHabitatCaptionCanBeDisplayComplete(view.get()));
    EXPECT_EQ(node->GetTextPosiX(), textX);
    node->SetText("Node");
    EXPECT_TRUE(del.MouseHabitatCaptionCanBeDisplayComplete(view.get()));
    // The room is the smaller of the first column and the view width.
    std::unique_ptr<UTreeView> narrow = MakeTree(10, 60, 400);
    auto* deep = new UTreeNode(TopLevel(*narrow), "Deep");
    narrow->SetCurHeightLightNode(deep);
    narrow->SetVisibleCaption(UString("Deep"));
    EXPECT_FALSE(del.MouseHabitatCaptionCanBeDisplayComplete(narrow.get()));
}

// The delegates create their views: the classic tree with its border on.
TEST_F(TreeDelegateTest, CreatesTrees)
{
    UTreeViewUIdel tree;
    std::unique_ptr<UGraphObject> made(tree.Create(nullptr, 2, 0, 0, 50, 40, nullptr));
    UTreeView* view = dynamic_cast<UTreeView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetHasBorder());
    EXPECT_EQ(tree.GetBorderColor(view), kViewGeneratorBorder);
    UNewTreeViewUIDel newTree;
    std::unique_ptr<UGraphObject> other(newTree.Create(nullptr, 2, 0, 0, 50, 40, nullptr));
    EXPECT_NE(dynamic_cast<UNewTreeView*>(other.get()), nullptr);
}

// Model/view tree rows: gradient bands by state, column 0 indented by the
// row's indentation + 1, a frame in the attend colour around the selected
// and the attended row, cells written in the row's text colour.
TEST_F(TreeDelegateTest, NewTreeRowsByState)
{
    ASSERT_NE(UZufGuiConfigManager::GetImageInfoFile(), nullptr);
    const ViewNoDividers noDividers;
    ViewTableModel model(3, 2);
    for (int r = 0; r < 3; ++r)
    {
        model.SetText(r, 0, ("Row " + std::to_string(r)).c_str());
        model.SetText(r, 1, ("Cell " + std::to_string(r)).c_str());
    }
    UNewTreeView view(nullptr, 1, kViewX, kViewY, 200, 90, nullptr);
    view.SetTextFont(m_Skin.Font());
    view.SetHasBorder(false);
    // The view fills its own background; the scene compares the rows only.
    view.SetTransparentToParent(true);
    view.SetModel(&model);
    view.SetRootIndex(UModelIndex());
    view.SetUnitRowHeight(22);
    view.SetColumnWidth(0, 110);
    view.SetColumnWidth(1, 90);
    view.SetColumnContentMargin(4);
    view.SetModelIndexSelected(model.Index(1, 0, UModelIndex()), true);
    view.SetAttendedItem(2);
    UNewTreeViewUIDel del;
    ViewExpectScene("new tree rows", del, view, [&](UPainter& p) {
        for (int r = 0; r < 3; ++r)
        {
            const int y = r * 22;
            // Row 1 selected (view without focus), row 2 attended.
            const int record = r == 1 ? 1 : r == 2 ? 2 : (r % 2 == 0 ? 4 : 3);
            const unsigned c = kViewRowColours[record];
            const int mid = y + 11;
            p.FillLinearGradientRect(0, static_cast<short>(y), 199, static_cast<short>(mid), c, c, Vertical);
            p.FillLinearGradientRect(0, static_cast<short>(mid + 1), 199, static_cast<short>(y + 21), c, c, Vertical);
            const unsigned text = r == 1 ? kViewSelNonFocusFont : kViewListFont;
            const int glyph = p.GetFont()->MaxGlyphHeight();
            p.SetPenColor(text);
            // Column 0 starts after the indentation (20, root decorated) + 1.
            // Texts start at the column content margin (4).
            const int left0 = 21 + 4;
            p.WriteString(left0, y + (22 - glyph) / 2, 110 - left0, ("Row " + std::to_string(r)).c_str());
            p.WriteString(110 + 4, y + (22 - glyph) / 2, 90 - 4, ("Cell " + std::to_string(r)).c_str());
            if (r != 0)
            {
                p.FullMode();
                p.SetPenColor(ViewInfoColour("NewTreeViewAttendColor"));
                p.WriteRectangle(2, y + 1, 200 + 2 - 5, y + 22 - 2);
                p.NormalMode();
            }
        }
    });
}
