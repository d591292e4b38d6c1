// The delegates of the item widget, the view header, the click node and
// the classic table: each widget painted through its delegate and
// compared pixel for pixel with the scene drawn by direct painter calls.

#include "UClickNodeT.h"
#include "UClickNodeTUIDel.h"
#include "UItem.h"
#include "UItemUIDel.h"
#include "UTable.h"
#include "UTableUIDel.h"
#include "UViewHeader.h"
#include "UViewHeaderUIdel.h"

#include "DelegateOracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class ItemDelegateTest : public ::testing::Test
{
protected:
    DelegateSkinScope m_Skin;
};

// The widget delegate's border ring of thickness 1 in the border role.
void ItemDelegateBorder(UPainter& p, int w, int h)
{
    p.FullMode();
    p.SetPenColor(kRoleWidgetBorder);
    p.WriteHLine(0, w - 1, 0);
    p.WriteVLine(0, 1, h - 1);
    p.WriteHLine(0, w - 1, h - 1);
    p.WriteVLine(w - 1, 1, h - 2);
    p.NormalMode();
}
} // namespace

// The caption on the left; a second text, when there is one, right-aligned
// in its own width plus 2, centred on the font's line height; then the
// border.
namespace
{
// An item that has a right-hand text, as the item's subclasses give one.
class RightTextItem : public UItem
{
public:
    RightTextItem(int w, int h, const char* right)
        : UItem(nullptr, 1, kOracleX, kOracleY, static_cast<short>(w), static_cast<short>(h), "Depth", nullptr, 0),
          m_pRight(right)
    {
    }
    const char* GetRightText() override { return m_pRight; }

private:
    const char* m_pRight;
};
} // namespace

TEST_F(ItemDelegateTest, ItemPaintsCaptionAndOptionalSecondText)
{
    struct
    {
        const char* name;
        const char* second;
        bool border;
    } const cases[] = {
        {"without a second text", nullptr, true},
        {"with a second text", "42 mm", true},
        {"empty second text counts as none", "", false},
    };
    UItemUIDel del;
    for (const auto& c : cases)
    {
        const int w = 100, h = 22;
        RightTextItem item(w, h, c.second);
        item.SetTextFont(m_Skin.Font());
        item.SetCaption("Depth");
        item.SetHasBorder(c.border);
        DelegateExpectScene(std::string("item ") + c.name, del, item, m_Skin.Font(), [&](UPainter& p) {
            p.SetBrushColor(kRoleWidgetBackground);
            p.FillRectangle(0, 0, w - 1, h - 1);
            const UPoint at = item.GetTextPosi(UString("Depth"));
            const int x = at.GetX() - kOracleX;
            p.SetPenColor(kRoleWidgetFont);
            p.WriteString(x, at.GetY() - kOracleY, w - x, "Depth");
            if (c.second != nullptr && c.second[0] != '\0')
            {
                const int room = m_Skin.Font()->GetStringDim(c.second).width + 2;
                const int sx = w - room - 1;
                p.WriteString(sx, (h - m_Skin.Font()->LineHeight()) / 2, w - sx, c.second);
            }
            if (c.border)
                ItemDelegateBorder(p, w, h);
        });
    }
}

// An item without caption writes no text at all, not even its second one.
TEST_F(ItemDelegateTest, ItemWithoutCaptionWritesNoText)
{
    UItemUIDel del;
    RightTextItem item(80, 20, "second");
    item.SetCaption("");
    item.SetTextFont(m_Skin.Font());
    item.SetHasBorder(false);
    DelegateExpectScene("item without caption", del, item, m_Skin.Font(), [&](UPainter& p) {
        p.SetBrushColor(kRoleWidgetBackground);
        p.FillRectangle(0, 0, 79, 19);
    });
}

// A header paints its background only: no caption and no border.
TEST_F(ItemDelegateTest, ViewHeaderPaintsBackgroundOnly)
{
    UViewHeaderUIdel del;
    for (bool paste : {false, true})
    {
        UViewHeader header(nullptr, 1, kOracleX, kOracleY, 90, 18);
        header.SetTextFont(m_Skin.Font());
        header.SetCaption("Title");
        header.SetHasBorder(true);
        if (paste)
            header.SetPasteImgName("Skin_Button_Normal", STATE_MAX);
        DelegateExpectScene(paste ? "header paste image" : "header colour", del, header, m_Skin.Font(),
                            [&](UPainter& p) {
                                if (paste)
                                {
                                    p.PaintImg(90, 18, "Skin_Button_Normal", nullptr);
                                    return;
                                }
                                p.SetBrushColor(kRoleWidgetBackground);
                                p.FillRectangle(0, 0, 89, 17);
                            });
    }
}

// The click node: its paste image, then the button's picture; never a
// colour fill, and nothing of the background when it is transparent.
TEST_F(ItemDelegateTest, ClickNodePaintsImagesOnly)
{
    struct
    {
        const char* name;
        bool paste;
        bool transparent;
        bool forced;
        bool icon;
    } const cases[] = {
        {"paste image and picture", true, false, false, true},
        {"picture without paste image", false, false, false, true},
        {"transparent keeps the backdrop", true, true, false, true},
        {"transparent but forced", true, true, true, false},
        {"nothing at all", false, false, false, false},
    };
    UClickNodeTUIDel del;
    for (const auto& c : cases)
    {
        UClickNodeT node(nullptr, 1, kOracleX, kOracleY, 40, 20);
        node.SetTextFont(m_Skin.Font());
        node.SetCaption("never");
        node.SetHasBorder(true);
        if (c.paste)
            node.SetPasteImgName("Skin_Button_Float", STATE_MAX);
        if (c.icon)
            node.AddIcon("Skin_Button_Icon", 3, 0xFF00FF, STATE_MAX);
        node.SetTransparentToParent(c.transparent);
        node.SetForcePaintBackGround(c.forced);
        const bool background = c.paste && (!c.transparent || c.forced);
        DelegateExpectScene(std::string("click node ") + c.name, del, node, m_Skin.Font(), [&](UPainter& p) {
            if (background)
                p.PaintImg(40, 20, "Skin_Button_Float", nullptr);
            if (c.icon)
            {
                const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Button_Icon"), false);
                p.CopyPicture(3, (20 - icon->Height()) / 2, icon, 0xFF00FF);
            }
        }, !background && !c.icon);
    }
}

// Each delegate creates its own kind of widget.
TEST_F(ItemDelegateTest, CreateMakesTheRightWidgets)
{
    UTableUIDel table;
    std::unique_ptr<UGraphObject> t(table.Create(nullptr, 4, 1, 2, 30, 40, nullptr));
    ASSERT_NE(dynamic_cast<UTable*>(t.get()), nullptr);
    EXPECT_EQ(t->GetWidth(), 30);
    EXPECT_EQ(t->GetHeight(), 40);

    UItemUIDel item;
    std::unique_ptr<UGraphObject> i(item.Create(nullptr, 5, 0, 0, 50, 16, nullptr));
    UItem* made = dynamic_cast<UItem*>(i.get());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetCaption(), "");
    EXPECT_EQ(made->GetRightText(), nullptr);
    EXPECT_EQ(made->GetStyle(), 0);

    UClickNodeTUIDel node;
    std::unique_ptr<UGraphObject> n(node.Create(nullptr, 6, 0, 0, 12, 12, nullptr));
    ASSERT_NE(dynamic_cast<UClickNodeT*>(n.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UWidget*>(n.get())->GetType(), 63);

    UViewHeaderUIdel header;
    std::unique_ptr<UGraphObject> h(header.Create(nullptr, 7, 0, 0, 12, 12, nullptr));
    ASSERT_NE(dynamic_cast<UWidget*>(h.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UViewHeader*>(h.get()), nullptr);
}
