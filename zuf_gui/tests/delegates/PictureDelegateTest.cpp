// The slide-block, progress, picture, split-line, colour-changeable,
// palette, background and pavo delegates, each painted widget compared
// pixel for pixel with its scene drawn by direct painter calls.

#include "UBkGroundWidgetUIDel.h"
#include "UColorChangableWidget.h"
#include "UColorChangableWidgetUIDel.h"
#include "UColorPaletteWidgetUIDel.h"
#include "UIconLib.h"
#include "ULineUIDelegate.h"
#include "UPavoWidgetUIDel.h"
#include "UPicture.h"
#include "UPictureUIDel.h"
#include "UProgressCtrl.h"
#include "UProgressCtrlUIDelegate.h"
#include "USlideBlock.h"
#include "USlideBlockUIDel.h"
#include "USplitHLine.h"
#include "USplitVLine.h"

#include "DelegateOracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Paints widgets through their delegates and draws the same scenes by hand with UPainter calls,
// then compares the two. Most tests walk a local case table: each row sets up a widget at
// kOracleX, kOracleY and passes the delegate, the widget, a font and a drawing lambda to
// DelegateExpectScene. The lambdas draw in widget coordinates, with 0, 0 at the widget's corner,
// while paint regions and GetTextPosi count from the canvas and so include the oracle offset.
// m_Skin lives from before each test body until after it, and gives the tests their font.
class PictureDelegateTest : public ::testing::Test
{
protected:
    DelegateSkinScope m_Skin;
};

// A slide-block delegate whose caps and grip a test fills.
class PictureDelegateCappedSlide : public USlideBlockUIDel
{
public:
    // Writes straight into the delegate's own table, for this one orientation and state. The other
    // entries stay as constructed, so a test has to fill the same state and orientation that it
    // then gives the widget.
    void Fill(bool vertical, UWidgetState state, const char* first, const char* last, const char* grip)
    {
        ImageName(Part_FirstCap, vertical, state) = first;
        ImageName(Part_LastCap, vertical, state) = last;
        ImageName(Part_Grip, vertical, state) = grip;
    }
    // Reads back the entry that Fill writes, so a test can look at the table without painting.
    const std::string& Name(SlidePart part, bool vertical, UWidgetState state)
    {
        return ImageName(part, vertical, state);
    }
};

// Expected body name. Disable, float and sink have bodies of their own; the other states share the
// normal one, so a horizontal block in STATE_ACTIVE gives "Skin_Slide_H_Normal".
const char* PictureDelegateSlideBody(bool vertical, UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return vertical ? "Skin_Slide_V_Invalid" : "Skin_Slide_H_Invalid";
    case STATE_FLOAT:
        return vertical ? "Skin_Slide_V_Float" : "Skin_Slide_H_Float";
    case STATE_SINK:
        return vertical ? "Skin_Slide_V_Sink" : "Skin_Slide_H_Sink";
    default:
        return vertical ? "Skin_Slide_V_Normal" : "Skin_Slide_H_Normal";
    }
}

void PictureDelegatePaintAt(UPainter& p, const char* name, int x, int y, int w, int h)
{
    // PaintImg takes the position as a pointer to a UPoint with 16-bit coordinates, hence the
    // casts. Scenes that paint over the whole widget pass nullptr instead.
    const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
    p.PaintImg(w, h, name, &at);
}
} // namespace

// The delegate is made with the bodies of the image-information file, the
// specific states' names over the name of every state; caps and grip
// empty.
TEST_F(PictureDelegateTest, SlideBlockTableFromTheImageInformation)
{
    PictureDelegateCappedSlide del;
    // Walks both orientations and each state number below STATE_MAX. A state added before
    // STATE_MAX is checked as well, and is expected to have the normal body unless
    // PictureDelegateSlideBody gets a case for it.
    for (bool vertical : {false, true})
        for (int s = 0; s < UWidget::STATE_MAX; ++s)
        {
            const UWidgetState state = static_cast<UWidgetState>(s);
            EXPECT_EQ(del.Name(USlideBlockUIDel::Part_Body, vertical, state), PictureDelegateSlideBody(vertical, state))
                << vertical << " " << s;
            EXPECT_TRUE(del.Name(USlideBlockUIDel::Part_FirstCap, vertical, state).empty());
            EXPECT_TRUE(del.Name(USlideBlockUIDel::Part_LastCap, vertical, state).empty());
            EXPECT_TRUE(del.Name(USlideBlockUIDel::Part_Grip, vertical, state).empty());
        }
    // A copy has to carry the whole table with it, shown on an entry that differs from the default
    // body in both orientation and state.
    PictureDelegateCappedSlide copy(del);
    EXPECT_EQ(copy.Name(USlideBlockUIDel::Part_Body, true, STATE_SINK), "Skin_Slide_V_Sink");
    // Moving takes the names along and leaves the source's entry empty. The standard promises no
    // particular value for a moved-from std::string, so the emptiness checked below is a rule of
    // the delegate's own move.
    PictureDelegateCappedSlide moved(std::move(copy));
    EXPECT_EQ(moved.Name(USlideBlockUIDel::Part_Body, true, STATE_SINK), "Skin_Slide_V_Sink");
    EXPECT_TRUE(copy.Name(USlideBlockUIDel::Part_Body, true, STATE_SINK).empty());
}

TEST_F(PictureDelegateTest, SlideBlockPaintsItsStateAndOrientation)
{
    // paste gives the block its own picture, caps fills the cap and grip names. The row with both
    // set expects the paste picture alone, so that picture takes precedence over body, caps and
    // grip.
    struct
    {
        const char* name;
        bool vertical;
        UWidgetState state;
        bool paste;
        bool caps;
        short w, h;
    } const cases[] = {
        {"horizontal normal", false, STATE_NORMAL, false, false, 50, 14},
        {"horizontal sink", false, STATE_SINK, false, false, 50, 14},
        {"horizontal active uses the normal body", false, STATE_ACTIVE, false, false, 50, 14},
        {"horizontal float", false, STATE_FLOAT, false, false, 50, 14},
        {"vertical disabled", true, STATE_DISABLE, false, false, 14, 50},
        {"vertical sink", true, STATE_SINK, false, false, 14, 50},
        {"paste image whatever the state", false, STATE_SINK, true, true, 50, 14},
        {"horizontal caps and grip", false, STATE_FLOAT, false, true, 51, 14},
        {"vertical caps and grip", true, STATE_NORMAL, false, true, 14, 51},
    };
    for (const auto& c : cases)
    {
        PictureDelegateCappedSlide del;
        if (c.caps)
            del.Fill(c.vertical, c.state, "Skin_Slide_Cap", "Skin_Button_Icon", "Skin_Slide_Grip");
        DelegateStateOf<USlideBlock> block(nullptr, 1, kOracleX, kOracleY, c.w, c.h);
        // Sets the state directly, so that a row can ask for sink, float or disabled without any
        // input events.
        block.Force(c.state);
        block.SetIsVertical(c.vertical);
        // The expected scene has neither text nor border. Both are given to the block here so that
        // a delegate painting one of them fails the comparison.
        block.SetCaption("never");
        block.SetTextFont(m_Skin.Font());
        block.SetHasBorder(true);
        // Stored under STATE_MAX and not under the row's own state. The block is in STATE_SINK and
        // still has to show this picture.
        if (c.paste)
            block.SetPasteImgName("Skin_Progress_Track", STATE_MAX);
        DelegateExpectScene(c.name, del, block, m_Skin.Font(), [&](UPainter& p) {
            if (c.paste)
            {
                p.PaintImg(c.w, c.h, "Skin_Progress_Track", nullptr);
                return;
            }
            // The body is looked up by the row's state, so the active row expects the normal
            // picture here.
            const char* body = PictureDelegateSlideBody(c.vertical, c.state);
            if (!c.caps)
            {
                // Without caps the body gets the full widget, not an area with room left at the
                // ends.
                PictureDelegatePaintAt(p, body, 0, 0, c.w, c.h);
                return;
            }
            // Cap 5 x 5, last cap 12 x 10, grip 4 x 4 pixels.
            if (!c.vertical)
            {
                // Along the bar each cap keeps its picture's width; across it everything is
                // stretched to the full height. With c.w = 51 the first cap takes x 0 to 4, the
                // last cap starts at 39, the body starts at 5 and is 34 wide, and the grip starts
                // at (51 - 4) / 2 = 23. The grip has to come after the body, because it lies on
                // top of it.
                PictureDelegatePaintAt(p, "Skin_Slide_Cap", 0, 0, 5, c.h);
                PictureDelegatePaintAt(p, "Skin_Button_Icon", c.w - 12, 0, 12, c.h);
                PictureDelegatePaintAt(p, body, 5, 0, c.w - 5 - 12, c.h);
                PictureDelegatePaintAt(p, "Skin_Slide_Grip", (c.w - 4) / 2, 0, 4, c.h);
            }
            else
            {
                // The same layout turned round, now with the pictures' heights. With c.h = 51 the
                // last cap starts at 41, the body runs from 5 for 36 rows, and the grip starts at
                // 23.
                PictureDelegatePaintAt(p, "Skin_Slide_Cap", 0, 0, c.w, 5);
                PictureDelegatePaintAt(p, "Skin_Button_Icon", 0, c.h - 10, c.w, 10);
                PictureDelegatePaintAt(p, body, 0, 5, c.w, c.h - 10 - 5);
                PictureDelegatePaintAt(p, "Skin_Slide_Grip", 0, (c.h - 4) / 2, c.w, 4);
            }
        });
    }
}

// The track over the whole bar, then the foreground over the whole bar
// but shown only in the stepped part.
TEST_F(PictureDelegateTest, ProgressShowsTheForegroundInTheSteppedPart)
{
    // A null front leaves the bar without a foreground of its own, and the scene then expects
    // "Skin_Progress_Front".
    struct
    {
        const char* name;
        int step;
        const char* front; // null: the image information's default
    } const cases[] = {
        {"progress 0 percent", 0, nullptr},
        {"progress 37 percent", 37, nullptr},
        {"progress 100 percent", 100, nullptr},
        {"progress own foreground", 60, "Skin_Progress_Other"},
    };
    UProgressCtrlUIDelegate del;
    for (const auto& c : cases)
    {
        UProgressCtrl bar(nullptr, 1, kOracleX, kOracleY, 80, 12);
        // With a total of 100 the step values can be read as percentages.
        bar.SetTotalSteps(100);
        bar.SetStepValue(c.step);
        bar.SetBackGroundPic("Skin_Progress_Track");
        if (c.front != nullptr)
            bar.SetFrontGroundPic(c.front);
        // Text that the expected scene leaves out: the bar must not paint its caption.
        bar.SetCaption("never");
        bar.SetTextFont(m_Skin.Font());
        DelegateExpectScene(c.name, del, bar, m_Skin.Font(), [&](UPainter& p) {
            p.PaintImg(80, 12, "Skin_Progress_Track", nullptr);
            // The region is copied before it is cut down, so the painter's own region stays intact
            // and can be put back at the end.
            const URegion* normal = p.GetPaintRegion();
            URegion stepped = *normal;
            // Regions use canvas coordinates, hence the oracle offset. Multiplying before dividing
            // keeps the integer result useful: 80 * 37 / 100 is 29, while 37 / 100 alone would be
            // 0. Step 0 gives a rectangle whose left and right edges coincide, step 100 one with
            // all 80 columns.
            stepped &= URect(kOracleX, kOracleY, kOracleX + 80 * c.step / 100, kOracleY + 12);
            p.ResetPaintRegion(&stepped);
            // Painted at the full 80 x 12 and cut by the region. Painting it 29 pixels wide would
            // squeeze the picture and give other pixels.
            p.PaintImg(80, 12, c.front != nullptr ? c.front : "Skin_Progress_Front", nullptr);
            // Restores the painter's region while stepped still exists, so that the painter is not
            // left with a pointer to a local.
            p.ResetPaintRegion(normal);
        });
    }
}

namespace
{
// Builds a test picture row by row, w pixels to a row. Each fifth diagonal holds the key colour
// and the rest vary with x and y, so that shifted or swapped rows show up. For example x = 3, y =
// 2 gives the key, and x = 1, y = 2 gives 0xFF071240.
std::vector<unsigned> PictureDelegatePixels(int w, int h, unsigned key)
{
    std::vector<unsigned> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back((x + y) % 5 == 0 ? key : 0xFF000000u | static_cast<unsigned>(x * 7 << 16 | y * 9 << 8 | 0x40));
    return px;
}
} // namespace

TEST_F(PictureDelegateTest, PictureCopiesItsPixels)
{
    // The other pixels of the pattern have 0x40 as their lowest byte and this colour has 0x10, so
    // only the diagonals match the key.
    const unsigned key = 0xFF10F010u;
    const std::vector<unsigned> pixels = PictureDelegatePixels(40, 30, key);
    // data tells whether the picture gets pixels, masked whether the key colour is left out, and
    // transparent whether the widget lets its parent show through.
    struct
    {
        const char* name;
        bool data;
        bool masked;
        bool transparent;
    } const cases[] = {
        {"picture without data", false, false, false},
        {"picture without data transparent", false, false, true},
        {"picture unmasked", true, false, false},
        {"picture masked on an opaque widget", true, true, false},
        {"picture masked transparent", true, true, true},
    };
    UPictureUIDel del;
    for (const auto& c : cases)
    {
        UPicture picture(nullptr, 1, kOracleX, kOracleY, 40, 30);
        // Passes a bare pointer, so pixels has to stay alive and unchanged while the pictures are
        // painted. It is declared outside the loop for that.
        if (c.data)
            picture.SetPicData(pixels.data());
        picture.SetMaskedBgColor(key, c.masked);
        picture.SetTransparentToParent(c.transparent);
        // No font is set on this widget, so its own is handed on. The last argument is true just
        // for the row without data on a transparent widget, the one whose scene draws nothing.
        DelegateExpectScene(c.name, del, picture, picture.GetTextFont(), [&](UPainter& p) {
            // Unmasked pixels cover the whole area and need no background. Masked ones leave gaps
            // on the diagonals, and missing ones leave everything open.
            if (!c.data || c.masked)
            {
                if (!c.transparent)
                {
                    // A picture with data has its own background colour; one without falls back to
                    // that of a plain widget.
                    p.SetBrushColor(c.data ? kInfoPictureBackground : kRoleWidgetBackground);
                    // FillRectangle takes its corners inclusive: 0, 0 to 39, 29 covers all of 40 x
                    // 30.
                    p.FillRectangle(0, 0, 39, 29);
                }
                if (!c.data)
                    return;
            }
            // A key of 0 stands for no mask, so the diagonals are copied like the other pixels.
            p.CopyPicture(0, 0, 40, 30, pixels.data(), c.masked ? key : 0);
        }, !c.data && c.transparent);
    }
}

// With the paint-all flag the paint region becomes the picture's clip
// region: even a paint region that leaves the picture out is replaced.
TEST_F(PictureDelegateTest, PicturePaintAllRectTakesItsClipRegion)
{
    const std::vector<unsigned> pixels = PictureDelegatePixels(30, 20, 0);
    UPictureUIDel del;
    for (bool all : {false, true})
    {
        UPicture picture(nullptr, 1, kOracleX, kOracleY, 30, 20);
        picture.SetPicData(pixels.data());
        picture.SetPaintAllRect(all);
        // The clip region has to exist before painting. If it were empty, the flagged picture
        // would stay blank for a reason that has nothing to do with the flag, so the next line
        // stops the test in that case.
        picture.GenerateClipRegion();
        ASSERT_FALSE(picture.GetClipRegion().IsEmpty());
        DelegateOracleCanvas canvas(DelegateOracleRect(picture));
        // Taken before painting, as the state that the canvas must keep when the flag is off.
        const std::vector<uint32_t> blank = canvas.Pixels();
        URegion nothing;
        UPainter painter = canvas.MakePainter(kOracleX, kOracleY);
        // With an empty paint region nothing can reach the canvas, unless the delegate replaces
        // the region itself.
        painter.ResetPaintRegion(&nothing);
        del.Paint(&painter, &picture);
        // Compares two truth values: the pixels must change with the flag and must stay the same
        // without it.
        EXPECT_EQ(canvas.Pixels() != blank, all);
    }
}

TEST_F(PictureDelegateTest, SplitLinesFillTheirAreaOrTileTheirImage)
{
    // tile names the image given to the line, and tiled says whether it is expected to show. They
    // differ in the last row, where the name cannot be loaded and the line has to be filled with
    // its colour instead.
    struct
    {
        const char* name;
        bool vertical;
        const char* tile;
        bool tiled;
        short w, h;
    } const cases[] = {
        {"horizontal thickness 3", false, nullptr, false, 60, 3},
        {"vertical thickness 3", true, nullptr, false, 3, 50},
        {"horizontal tiled", false, "Skin_Line_Tile", true, 61, 4},
        {"vertical tiled", true, "Skin_Line_Tile", true, 5, 41},
        {"unloadable tile", false, "No_Such_Tile", false, 60, 3},
    };
    for (const auto& c : cases)
    {
        // The delegate has its own orientation, apart from the line's class, so both are chosen
        // from the same field.
        ULineUIDelegate del(c.vertical ? Vertical : Horizontal);
        std::unique_ptr<USplitLine> line;
        if (c.vertical)
            line = std::make_unique<USplitVLine>(nullptr, 1, kOracleX, kOracleY, c.w, c.h);
        else
            line = std::make_unique<USplitHLine>(nullptr, 1, kOracleX, kOracleY, c.w, c.h);
        if (c.tile != nullptr)
            line->AddImage(c.tile);
        DelegateExpectScene(std::string("line ") + c.name, del, *line, nullptr, [&](UPainter& p) {
            if (c.tiled)
            {
                p.Fanning(URect(0, 0, c.w, c.h), UIconLib::Instance()->LoadIcon(UString(c.tile), true));
                return;
            }
            // Fills the area with one-pixel lines along its length, with both ends inclusive. The
            // 60 x 3 line is drawn as rows 0, 1 and 2, each from x 0 to 59.
            p.SetPenColor(kInfoSplitLine);
            if (c.vertical)
                for (int x = 0; x < c.w; ++x)
                    p.WriteVLine(x, 0, c.h - 1);
            else
                for (int y = 0; y < c.h; ++y)
                    p.WriteHLine(0, c.w - 1, y);
        });
    }
    // Any other orientation draws nothing.
    ULineUIDelegate odd(static_cast<UOrientation>(2));
    USplitHLine line(nullptr, 1, kOracleX, kOracleY, 30, 3);
    // The final true goes with an empty scene, as in the picture test.
    DelegateExpectScene("line odd orientation", odd, line, nullptr, [](UPainter&) {}, true);
}

TEST_F(PictureDelegateTest, LineDelegateAnswersAndCreates)
{
    for (UOrientation o : {Horizontal, Vertical})
    {
        ULineUIDelegate del(o);
        // The widget passed here and in the two calls below is null, so the answers must not
        // depend on one.
        EXPECT_EQ(del.GetFolderFileName(18, STATE_NORMAL, nullptr), nullptr);
        EXPECT_EQ(del.GetBkGroundColor(nullptr), 0u);
        EXPECT_EQ(del.GetFontColor(nullptr), 0u);
        std::unique_ptr<UGraphObject> made(del.CreateWidget(nullptr, 1, 0, 0, 20, 2, UI_STYLE_IMAGE, nullptr));
        ASSERT_NE(made, nullptr);
        // Type 18 is the vertical line and 19 the horizontal one, so the delegate's orientation
        // decides which class is made.
        EXPECT_EQ(made->GetType(), o == Vertical ? 18 : 19);
        // The style is left as the line has it.
        EXPECT_EQ(made->GetUIStyleType(), UI_STYLE_DIALOG);
    }
}

TEST_F(PictureDelegateTest, CreateMakesTheKindsWidget)
{
    // The rows own their delegates through unique_ptr and so cannot be copied; the loop therefore
    // takes them by reference.
    struct
    {
        std::unique_ptr<UAbstractUIDelegate> del;
        int type;
        bool transparent;
    } cases[] = {
        // The slide block makes itself transparent.
        {std::make_unique<USlideBlockUIDel>(), 62, true},
        {std::make_unique<UProgressCtrlUIDelegate>(), 17, false},
        {std::make_unique<UPictureUIDel>(), 16, true},
        {std::make_unique<UColorChangableWidgetUIDel>(), 7, false},
    };
    for (auto& c : cases)
    {
        std::unique_ptr<UGraphObject> made(c.del->CreateWidget(nullptr, 1, 0, 0, 20, 12, UI_STYLE_EXTRA, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), c.type);
        EXPECT_EQ(made->GetUIStyleType(), UI_STYLE_EXTRA);
        // The transparency flag is read through URectView, which the cast takes for granted for
        // these four widgets.
        EXPECT_EQ(static_cast<URectView*>(made.get())->GetTransparentToParent(), c.transparent) << c.type;
    }
}

namespace
{
// The base border of the Part's rings for the given sides and colours.
void PictureDelegateBorder(UPainter& p, int w, int h, int thickness, unsigned lu, unsigned rd, bool top, bool bottom,
                           bool left, bool right)
{
    // Ring i lies i pixels inside the edge. Where top is drawn, both side lines start one row
    // lower, as the top line already holds the corners. With all sides on, the bottom line
    // repaints the lower left corner in rd and the right line stops above it. For 70 x 26 and i =
    // 1, top runs from x 1 to 68 in row 1, right is x = 68 from row 2 to 23, and bottom is row 24.
    const int r = w - 1, b = h - 1;
    p.FullMode();
    for (int i = 0; i < thickness; ++i)
    {
        p.SetPenColor(lu);
        if (top)
            p.WriteHLine(i, r - i, i);
        if (left)
            p.WriteVLine(i, i + (top ? 1 : 0), b - i);
        p.SetPenColor(rd);
        if (bottom)
            p.WriteHLine(i, r - i, b - i);
        if (right)
            p.WriteVLine(r - i, i + (top ? 1 : 0), b - (bottom ? 1 : 0) - i);
    }
    // Back to the normal mode, so that calls after the border are not drawn in the mode of the
    // rings.
    p.NormalMode();
}
} // namespace

// The colour-changeable widget paints as a plain widget in its own colours;
// the pavo widget's rings are all in "PavoWidgetBorderColor"; both with
// thickness 2 and with the top and right sides only.
TEST_F(PictureDelegateTest, ColourAndPavoWidgetsPaintTheBaseBorderRings)
{
    // allSides false means top and right alone. That case has to go through the separate paint
    // steps, since the sides are arguments of PaintBorder.
    struct
    {
        const char* name;
        bool pavo;
        int thickness;
        bool allSides;
    } const cases[] = {
        {"colour widget", false, 1, true},
        {"colour widget thickness 2", false, 2, true},
        {"colour widget top and right", false, 2, false},
        {"pavo widget thickness 2", true, 2, true},
        {"pavo widget top and right", true, 2, false},
    };
    for (const auto& c : cases)
    {
        UColorChangableWidget widget(nullptr, 1, kOracleX, kOracleY, 70, 26);
        // The pavo rows get these three colours as well but expect the skin's, which shows that
        // the pavo delegate does not use them.
        widget.SetBgColor(0xFF223344u);
        widget.SetFgColor(0xFFEEDD11u);
        widget.SetBdColor(0xFF9900CCu);
        widget.SetTextFont(m_Skin.Font());
        widget.SetCaption("Hue");
        widget.SetBorderStyle(1, static_cast<unsigned char>(c.thickness));
        widget.SetHasBorder(true);
        UColorChangableWidgetUIDel colourDel;
        UPavoWidgetUIDel pavoDel;
        // The cast gives both branches the base class as their common type. The result is a
        // reference to one of the two delegates, not a sliced copy.
        UWidgetUIDelegate& del = c.pavo ? static_cast<UWidgetUIDelegate&>(pavoDel) : colourDel;
        const unsigned background = c.pavo ? kRoleWidgetBackground : 0xFF223344u;
        const unsigned font = c.pavo ? kRoleWidgetFont : 0xFFEEDD11u;
        const unsigned border = c.pavo ? kInfoPavoBorder : 0xFF9900CCu;
        const std::vector<uint32_t> actual = DelegatePaintActual(widget, [&](UPainter* p) {
            if (c.allSides)
            {
                del.Paint(p, &widget);
                return;
            }
            // InitPainter has to come first: the three steps after it get the widget but no
            // painter. The flags of PaintBorder stand for top, bottom, left and right, in the
            // order PictureDelegateBorder uses.
            del.InitPainter(p, &widget);
            del.PaintBkGround(&widget);
            del.PaintCaption(&widget);
            del.PaintBorder(&widget, true, false, false, true);
        });
        const std::vector<uint32_t> expected = DelegatePaintExpected(widget, m_Skin.Font(), [&](UPainter& p) {
            p.SetBrushColor(background);
            p.FillRectangle(0, 0, 69, 25);
            p.SetPenColor(font);
            // GetTextPosi includes the widget's position, while the painter already starts at the
            // widget's corner, so the offset is taken off again.
            const UPoint at = widget.GetTextPosi(UString("Hue"));
            p.WriteString(at.GetX() - kOracleX, at.GetY() - kOracleY, widget.UserAreaWidth(), "Hue");
            PictureDelegateBorder(p, 70, 26, c.thickness, border, border, true, c.allSides, c.allSides, true);
        });
        EXPECT_EQ(DelegateCompare(c.name, actual, expected), 0) << c.name;
    }
}

// The palette entry: its icon at the left, centred vertically, key colour
// left out; no background and no caption.
TEST_F(PictureDelegateTest, PaletteEntryPaintsItsIconOnly)
{
    UColorPaletteWidgetUIDel del;
    UWidget entry(nullptr, 1, kOracleX, kOracleY, 30, 15);
    entry.SetTextFont(m_Skin.Font());
    entry.SetCaption("never");
    entry.SetPasteImgName("Skin_Palette", STATE_MAX);
    DelegateExpectScene("palette entry", del, entry, m_Skin.Font(), [&](UPainter& p) {
        const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Palette"), true);
        // The spare height is halved in whole numbers: an icon of 10 rows would start at y = 2,
        // and one of 16 rows at 0.
        p.CopyPicture(0, (15 - icon->Height()) / 2, icon, 0);
    });
}

// The background widget: its paste image, or no fill at all, also when
// opaque; caption and border as any widget.
TEST_F(PictureDelegateTest, BackgroundWidgetFillsNoColour)
{
    UBkGroundWidgetUIDel del;
    for (bool paste : {false, true})
    {
        UWidget widget(nullptr, 1, kOracleX, kOracleY, 60, 24);
        widget.SetTextFont(m_Skin.Font());
        widget.SetCaption("Back");
        widget.SetHasBorder(true);
        if (paste)
            widget.SetPasteImgName("Skin_Label_Normal", STATE_MAX);
        // A transparent widget would go without a fill anyway. The unfilled row says something
        // about this delegate only while the widget is opaque.
        ASSERT_FALSE(widget.GetTransparentToParent());
        DelegateExpectScene(paste ? "background widget pasted" : "background widget unfilled", del, widget,
                            m_Skin.Font(), [&](UPainter& p) {
                                if (paste)
                                    p.PaintImg(60, 24, "Skin_Label_Normal", nullptr);
                                p.SetPenColor(kRoleWidgetFont);
                                const UPoint at = widget.GetTextPosi(UString("Back"));
                                p.WriteString(at.GetX() - kOracleX, at.GetY() - kOracleY, widget.UserAreaWidth(),
                                              "Back");
                                PictureDelegateBorder(p, 60, 24, 1, kRoleWidgetBorder, kRoleWidgetBorder, true, true,
                                                      true, true);
                            });
    }
}

// A widget is painted by its own delegate when it has one, else by the UI
// manager's delegate of its type code, else not at all.
TEST_F(PictureDelegateTest, OwnDelegateBeforeTheManagers)
{
    UColorChangableWidget widget(nullptr, 1, kOracleX, kOracleY, 40, 20);
    widget.SetBgColor(0xFF0088FFu);
    const auto viaObject = [&](UPainter* p) { widget.Paint(p); };
    // Makes a scene function that fills the 40 x 20 widget. The colour is captured by value,
    // because the returned lambda is used after fill has ended.
    const auto fill = [](unsigned colour) {
        return [colour](UPainter& p) {
            p.SetBrushColor(colour);
            p.FillRectangle(0, 0, 39, 19);
        };
    };
    // Has to run before the registration below: with no delegate on the widget and none registered
    // for type 7, Paint must leave the canvas as an empty scene does.
    EXPECT_EQ(DelegatePaintActual(widget, viaObject), DelegatePaintExpected(widget, nullptr, [](UPainter&) {}));
    // 7 is the type code of UColorChangableWidget. The test hands the new delegate over and keeps
    // no pointer to it.
    UUIManager::Instance()->RegisterUIDelegate(7, new UColorChangableWidgetUIDel);
    EXPECT_EQ(DelegateCompare("manager delegate", DelegatePaintActual(widget, viaObject),
                              DelegatePaintExpected(widget, nullptr, fill(0xFF0088FFu))),
              0);
    // Set after the manager's check, which expects a plain fill. From here on the manager's
    // delegate is still registered, but the widget's own one wins: the scene has the icon and no
    // blue behind it, so the two cannot be mistaken for each other.
    widget.SetPasteImgName("Skin_Label_Normal", STATE_MAX);
    widget.SetUserDefUIDelegate(new UColorPaletteWidgetUIDel);
    EXPECT_EQ(DelegateCompare("own delegate", DelegatePaintActual(widget, viaObject),
                              DelegatePaintExpected(widget, nullptr, [](UPainter& p) {
                                  const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Skin_Label_Normal"), true);
                                  p.CopyPicture(0, (20 - icon->Height()) / 2, icon, 0);
                              })),
              0);
}
