// The TGC preset buttons: where the gain points lie, the curve icons
// against cairo from Python drawing the same polyline, the shrinking of an
// icon larger than its button, the switch between the two looks, and the
// counts of values other than eight.

#include "UTGCPresetButton.h"
#include "UTGCPresetButtonUIDel.h"
#include "UTGCPresetIconGenerator.h"

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kIconW = 40;
constexpr int kIconH = 30;
constexpr std::array<int, 8> kRowsY{3, 6, 9, 12, 15, 18, 21, 24};

// The delegate's picture step alone, on a painter of the test's.
class PictureOnly : public UTGCPresetButtonUIDel
{
public:
    void Picture(UPainter* painter, UTouchPadButton* button)
    {
        m_pPainter = painter;
        PaintPicture(button);
        m_pPainter = nullptr;
    }
};

class TGCPresetButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        SetLook("TouchPanel_TGCButton1_", 110, 40, 2, 10, 4);
        SetLook("TouchPanel_TGCButton2_", kIconW, kIconH, 3, 5, 3);
    }

    void SetLook(const std::string& stem, int w, int h, int lineW, int margin, int rowStep)
    {
        keys.Set((stem + "W").c_str(), std::to_string(w).c_str());
        keys.Set((stem + "H").c_str(), std::to_string(h).c_str());
        keys.Set((stem + "LINE_W").c_str(), std::to_string(lineW).c_str());
        keys.Set((stem + "MARGIN_X").c_str(), std::to_string(margin).c_str());
        for (int i = 0; i < 8; ++i)
            keys.Set((stem + "LINE_Y_" + std::to_string(i)).c_str(), std::to_string(rowStep * (i + 1)).c_str());
    }

    // The reference of the curve through the points, in the pen's colour,
    // on a transparent icon.
    static std::vector<uint32_t> Reference(int w, int h, const std::string& colour, int lineW,
                                           const std::vector<std::pair<int, int>>& points)
    {
        ScopedTempDir dir;
        const std::string out = dir.Path() + "/curve.argb";
        std::vector<std::string> args{"/usr/bin/python3", GuiFixture("tgc/render_curve_ref.py"), std::to_string(w),
                                      std::to_string(h), colour, std::to_string(lineW)};
        for (const auto& [x, y] : points)
            args.push_back(std::to_string(x) + "," + std::to_string(y));
        args.push_back(out);
        EXPECT_EQ(RunProgram(args), 0);
        return ReadArgb(out);
    }

    static int Differing(const UImage* image, const std::vector<uint32_t>& expected)
    {
        if (image == nullptr || expected.size() != static_cast<size_t>(image->Width() * image->Height()))
            return -1;
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += image->Data()[i] != expected[i];
        return differing;
    }

    // The x of every row that holds an opaque pixel: the centre of the
    // first run of pen pixels.
    static int RowCentre(const UImage* image, int y)
    {
        int first = -1, last = -1;
        for (int x = 0; x < image->Width(); ++x)
            if ((*image->GetAddr(x, y) >> 24) == 0xFF)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        return first < 0 ? -1 : (first + last + 1) / 2;
    }
};

TEST_F(TGCPresetButtonTest, GainsLieBetweenTheMargins)
{
    ScopedAssertRecorder asserts;
    UTGCPresetIconGenerator* generator = UTGCPresetIconGenerator::Instance();
    const int values[8] = {0, 50, 100, 50, 0, 50, 100, 50};
    std::unique_ptr<UImage> icon(generator->Draw(values, 8, true, 0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 110);
    EXPECT_EQ(icon->Height(), 40);
    EXPECT_EQ(generator->PointX(0), 10);
    // The middle of the icon: the curve spans W - 2 x MARGIN_X.
    EXPECT_EQ(generator->PointX(50), 55);
    EXPECT_EQ(generator->PointX(100), 100);
    EXPECT_EQ(generator->PointY(3), 16);
    EXPECT_TRUE(asserts.Reported().empty());
}

// Both icons of a button, pixel for pixel against the reference, for the
// default curve (a vertical line in the middle) and a bent one.
TEST_F(TGCPresetButtonTest, IconsMatchTheReferenceCurve)
{
    ScopedAssertRecorder asserts;
    const std::vector<std::array<int, 8>> curves{{50, 50, 50, 50, 50, 50, 50, 50},
                                                 {0, 20, 45, 100, 70, 30, 10, 90}};
    for (const auto& gains : curves)
    {
        SCOPED_TRACE(gains[1]);
        UTGCPresetButton button(TouchAppLayer(), 1, 0, 0, 60, 40);
        button.SetTGCPresetData(gains.data(), 8);
        ASSERT_EQ(button.GetTGCPresetData(), gains);
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i < 8; ++i)
            points.emplace_back(5 + (kIconW - 10) * gains[i] / 100, kRowsY[i]);
        EXPECT_EQ(Differing(button.GetIconSlot(0), Reference(kIconW, kIconH, "FFFFFF", 3, points)), 0);
        EXPECT_EQ(Differing(button.GetIconSlot(1), Reference(kIconW, kIconH, "323333", 3, points)), 0);
        EXPECT_EQ(button.GetImage(UWidget::STATE_NORMAL), button.GetIconSlot(0));
        EXPECT_EQ(button.GetImage(UWidget::STATE_SINK), button.GetIconSlot(0));
        EXPECT_EQ(button.GetImage(UWidget::STATE_DISABLE), button.GetIconSlot(1));
        EXPECT_EQ(button.GetImage(UWidget::STATE_DISABLE_SELECTED), button.GetIconSlot(1));
        if (gains[0] == 50)
        {
            // Butt ends: the line covers the rows from the first point up
            // to the last one.
            for (int y = 0; y < kIconH; ++y)
                EXPECT_EQ(RowCentre(button.GetIconSlot(0), y), y >= kRowsY.front() && y < kRowsY.back() ? 20 : -1)
                    << y;
        }
    }
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(TGCPresetButtonTest, LayoutSwitchChangesGeometryAndImages)
{
    UTGCPresetButton button(TouchAppLayer(), 1, 0, 0, 60, 40);
    EXPECT_FALSE(button.IsLayout1());
    EXPECT_STREQ(button.GetPasteImgName(), "TouchPanel_TGCButton2_Normal");
    EXPECT_EQ(button.GetIconSlot(0)->Width(), kIconW);

    button.SetLayout(true);
    EXPECT_EQ(button.GetIconSlot(0)->Width(), 110);
    EXPECT_EQ(button.GetIconSlot(1)->Height(), 40);
    EXPECT_STREQ(button.GetPasteImgName(), "TouchPanel_TGCButton1_Normal");
    // The middle gain of layout 1 lies at 55 on every row.
    EXPECT_EQ(RowCentre(button.GetIconSlot(0), 8), 55);

    button.SetEnable(false);
    EXPECT_STREQ(button.GetPasteImgName(), "TouchPanel_TGCButton1_Invalid");
    button.SetLayout(false);
    EXPECT_STREQ(button.GetPasteImgName(), "TouchPanel_TGCButton2_Invalid");
}

// Fewer values than eight are copied and the rest keep theirs; more use
// the first eight. Both are reported. The values sit at the end of a heap
// block so that a read past them trips the sanitiser.
TEST_F(TGCPresetButtonTest, CountsOtherThanEight)
{
    ScopedAssertRecorder asserts;
    auto five = std::make_unique<int[]>(5);
    for (int i = 0; i < 5; ++i)
        five[i] = 10 * (i + 1);
    UTGCPresetButton button(TouchAppLayer(), 1, 0, 0, five.get(), 5, false);
    EXPECT_EQ(button.GetWidth(), 10);
    EXPECT_EQ(button.GetTGCPresetData(), (std::array<int, 8>{10, 20, 30, 40, 50, 50, 50, 50}));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"TGC_ITEM_NUM_MAX == item_num"});

    const int first[8] = {90, 90, 90, 90, 90, 90, 90, 90};
    button.SetTGCPresetData(first, 8);
    auto three = std::make_unique<int[]>(3);
    three[0] = three[1] = three[2] = 0;
    button.SetTGCPresetData(three.get(), 3);
    EXPECT_EQ(button.GetTGCPresetData(), (std::array<int, 8>{0, 0, 0, 90, 90, 90, 90, 90}));

    asserts.Clear();
    std::vector<int> twelve(12);
    for (int i = 0; i < 12; ++i)
        twelve[i] = i * 5;
    button.SetTGCPresetData(twelve.data(), 12);
    EXPECT_EQ(button.GetTGCPresetData(), (std::array<int, 8>{0, 5, 10, 15, 20, 25, 30, 35}));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"TGC_ITEM_NUM_MAX == item_num"});
}

// A reduced icon keeps its aspect ratio and stands centred.
TEST_F(TGCPresetButtonTest, ReducedIconKeepsAspectRatio)
{
    int w = 0, h = 0;
    UTGCPresetButtonUIDel::ReducedSize(10, 10, 40, 30, w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 7);
    UTGCPresetButtonUIDel::ReducedSize(10, 5, 40, 30, w, h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 5);

    const int gains[8] = {50, 50, 50, 50, 50, 50, 50, 50};
    UTGCPresetButton button(TouchAppLayer(), 1, 0, 0, gains, 8, false);
    ASSERT_EQ(button.GetWidth(), 10);
    UImage canvas(10, 10, nullptr, IMG_RGB_ALPHA, 0);
    UImageDevice device(&canvas);
    const URegion whole(URect(0, 0, 10, 10));
    UPainter painter(&device, &device, &whole, 0, 0, &whole);
    PictureOnly del;
    del.Picture(&painter, &button);
    // A 10 x 7 picture at (0, 1): the rows above and below stay empty, the
    // vertical middle line is drawn inside.
    int painted = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (*canvas.GetAddr(x, y) != 0)
            {
                ++painted;
                EXPECT_TRUE(y >= 1 && y < 8) << x << "," << y;
                EXPECT_TRUE(x >= 3 && x <= 6) << x << "," << y;
            }
    EXPECT_GE(painted, 4);
}
} // namespace
