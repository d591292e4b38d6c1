// Where a caption starts and how wide it may be, over every alignment,
// border, rounded corner and margin, with text extents measured by FreeType
// outside the framework on the face the widget uses.

#include "UFontDescriptor.h"
#include "UWidget.h"

#include "ScopedGuiFonts.h"
#include "TextExtentOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kGeometrySize = 12;

} // namespace

TEST(WidgetCaptionGeometryTest, TextPositionAndUserWidthOverEveryLayout)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(kGeometrySize), &font));
    const std::vector<std::string> texts = {"Caption", "A caption far too long for the widget"};
    const TextExtentOracle extents = TextExtentOracle::Measure(kGeometrySize, texts);
    const int glyph = extents.glyph;
    const std::vector<int>& widths = extents.widths;
    ASSERT_GT(glyph, 0);
    ASSERT_GT(widths[1], 100);

    constexpr int x0 = 20, y0 = 30, W = 100, H = 40, radius = 8;
    enum Corner
    {
        None,
        Left,
        Right,
    };
    int checked = 0;
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v)
            for (int style : {0, 2})
                for (int thickness : {1, 2})
                    for (Corner corner : {None, Left, Right})
                        for (auto [lm, rm] : {std::pair<int, int>{3, 3}, {5, 11}})
                            for (int vm : {2, 6})
                                for (size_t t = 0; t < texts.size(); ++t)
                                {
                                    UWidget w(nullptr, 0, x0, y0, W, H);
                                    w.SetTextFont(&font);
                                    w.SetTextAlign(static_cast<UTextHAlign>(h), static_cast<UTextVAlign>(v));
                                    w.SetBorderStyle(style, static_cast<unsigned char>(thickness));
                                    w.SetTextHMargin(static_cast<short>(lm), static_cast<short>(rm));
                                    w.SetTextVMargin(static_cast<short>(vm));
                                    w.SetCornerSpec(radius, 0);
                                    if (corner == Left)
                                        w.SetCornerEnable(Corner_TopLeft, true);
                                    if (corner == Right)
                                        w.SetCornerEnable(Corner_BottomRight, true);

                                    const int b = style != 0 ? 1 : 0;
                                    const int tw = widths[t];
                                    int y = 0;
                                    if (v == 0)
                                        y = y0 + b + vm;
                                    else if (v == 1)
                                        y = y0 + b + (H - 2 * b - glyph) / 2;
                                    else
                                        y = y0 + b + (H - 2 * b - glyph) - vm;
                                    const int L = corner == Left ? std::max(lm, radius) : lm;
                                    const int R = corner == Right ? std::max(rm, radius) : rm;
                                    int x = 0;
                                    if (h == 0)
                                        x = x0 + b + L;
                                    else if (h == 1)
                                        x = x0 + (W - tw) / 2;
                                    else
                                        x = x0 + W - tw - R - b;
                                    x = std::min(x0 + W - b, std::max(x0, x));
                                    const UPoint at = w.GetTextPosi(UString(texts[t].c_str()));
                                    EXPECT_EQ(at, UPoint(static_cast<short>(x), static_cast<short>(y)))
                                        << "h " << h << " v " << v << " style " << style << " corner " << corner
                                        << " margins " << lm << "," << rm << "," << vm << " text " << t;

                                    const int bt = style != 0 ? thickness : 0;
                                    const int lp = corner == Left ? radius : lm;
                                    const int rp = corner == Right ? radius : rm;
                                    const int user = h == 1 ? W - 2 * bt : W - 2 * bt - lp - rp;
                                    EXPECT_EQ(w.UserAreaWidth(), user)
                                        << "h " << h << " style " << style << " thickness " << thickness << " corner "
                                        << corner << " margins " << lm << "," << rm;
                                    ++checked;
                                }
    EXPECT_EQ(checked, 3 * 3 * 2 * 2 * 3 * 2 * 2 * 2);
}

TEST(WidgetCaptionGeometryTest, TheWorkedCases)
{
    UWidget w(nullptr, 0, 0, 0, 100, 30);
    w.SetBorderStyle(1, 2);
    w.SetTextHMargin(3, 3);
    w.SetTextAlign(Align_Left, Align_VCenter);
    EXPECT_EQ(w.UserAreaWidth(), 90);
    w.SetTextAlign(Align_HCenter, Align_VCenter);
    EXPECT_EQ(w.UserAreaWidth(), 96);
    // A glyph height of 12 centred in 30 pixels with a border.
    UFontDescriptor twelve;
    twelve.SetMaxGlyphHeight(12);
    UWidget tall(nullptr, 0, 7, 40, 60, 30);
    tall.SetTextFont(&twelve);
    tall.SetBorderStyle(1, 1);
    tall.SetTextAlign(Align_Left, Align_VCenter);
    EXPECT_EQ(tall.GetTextPosi(UString("x")).GetY(), 40 + 1 + 8);
}
