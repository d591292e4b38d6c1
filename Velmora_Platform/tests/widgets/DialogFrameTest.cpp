/*
 * Checks a DialogFrame from the outside: its fixed size, style sheet and title label, the rounded
 * mask it sets, how it follows a mouse drag, and the black box it paints. Most tests build a frame
 * without a parent, act on it and read the widget state back through Qt. The painting test
 * compares pixels with a scene drawn by a Pillow script, and for that swaps a picture in the UI
 * folder that must be put back afterwards.
 */
#include "QtWidgetTestApp.h"
#include "WidgetTestSupport.h"

#include "DialogFrame.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace dialog_frame_test
{
// Takes the first QLabel found below the frame and gives null when there is none, so a caller that
// cannot rule that out has to assert before using it.
QLabel* TitleOf(DialogFrame& frame)
{
    return frame.findChild<QLabel*>();
}

struct BorderCase
{
    // Decides the bottom border: 80 pixels when true, 20 when false, as the two cases below pair
    // them.
    bool tall;
    // Kept as text because it is spliced straight into the expected style sheet.
    const char* bottom;
};

class DialogFrameBorder : public ::testing::TestWithParam<BorderCase>
{
};

TEST_P(DialogFrameBorder, FixedSizeTitleAndStyle)
{
    DialogFrame frame(nullptr, "Delete", GetParam().tall, 620, 320);
    // Equal minimum and maximum sizes are how Qt expresses a fixed size, so both are read.
    EXPECT_EQ(frame.minimumSize(), QSize(620, 320));
    EXPECT_EQ(frame.maximumSize(), QSize(620, 320));
    // Qt adds the window type to a frameless widget without parent.
    EXPECT_EQ(frame.windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));

    // The style sheet is compared as one exact string, so the tabs and two spaces between the
    // properties count as much as the properties do.
    const QString indent = "\t\t\t\t\t\t\t  ";
    const QString expected = "DialogFrame {padding:0px;" + indent + "background-color:transparent;" + indent +
                             "border:20px;" + indent + "border-bottom:" + GetParam().bottom + "px;" + indent +
                             "border-image:url('" + QtWidgetTestApp::UiFolder() +
                             "Dialog_Background.png') strech;" + indent + "border-radius:0px}";
    EXPECT_EQ(frame.styleSheet(), expected);

    QLabel* title = TitleOf(frame);
    // Stops here on a missing label, since the lines below dereference it.
    ASSERT_NE(title, nullptr);
    // The label is as wide as the frame (620), not INFORMATION_LABEL_WIDTH (302); the resize test
    // relies on the same rule with 800.
    EXPECT_EQ(title->geometry(), QRect(42, 26, 620, 40));
    EXPECT_EQ(title->text(), "Delete");
    EXPECT_EQ(title->font().family(), "DejaVu Sans");
    EXPECT_EQ(title->font().pointSize(), 21);
    EXPECT_EQ(title->font().weight(), 75);
    EXPECT_EQ(title->styleSheet(), "color:#D2D2D2;background-color:transparent;");
}

INSTANTIATE_TEST_SUITE_P(Borders, DialogFrameBorder,
                         ::testing::Values(BorderCase{true, "80"}, BorderCase{false, "20"}));

// The painting test below writes the box numbers 8, 35, 72 and 24 out by hand, so a changed
// constant has to be followed there too.
TEST(DialogFrame, ConstantsAreTheLayoutNumbers)
{
    EXPECT_EQ(DialogFrame::INFORMATION_LABEL_X, 42);
    EXPECT_EQ(DialogFrame::INFORMATION_LABEL_Y, 26);
    EXPECT_EQ(DialogFrame::INFORMATION_LABEL_WIDTH, 302);
    EXPECT_EQ(DialogFrame::INFORMATION_LABEL_HEIGHT, 40);
    EXPECT_EQ(DialogFrame::INFORMATION_BOTTOM_BOX_X, 8);
    EXPECT_EQ(DialogFrame::INFORMATION_BOTTOM_BOX_Y, 35);
    EXPECT_EQ(DialogFrame::INFORMATION_BOTTOM_BOX_WIDTH, 72);
    EXPECT_EQ(DialogFrame::INFORMATION_BOTTOM_BOX_HEIGHT, 24);
}

struct MaskPoint
{
    int x;
    int y;
    // Whether the mask should hold the pixel, that is, whether it belongs to the visible shape.
    bool inside;
};

// Hand-computed: a 5-pixel corner radius leaves the corner pixels out and
// the edges' middles in.
void ExpectRoundedMask(const QWidget& widget, const std::vector<MaskPoint>& points)
{
    const QRegion mask = widget.mask();
    for (const MaskPoint& p : points)
    {
        EXPECT_EQ(mask.contains(QPoint(p.x, p.y)), p.inside) << p.x << "," << p.y;
    }
}

TEST(DialogFrame, ResizeMovesMaskAndTitle)
{
    DialogFrame frame(nullptr, "T", false, 620, 320);
    // A hidden widget gets its resize events only when shown.
    frame.show();
    // At 620 x 320 the last column is 619 and the last row 319. The point (700, 300) lies outside
    // now and is asked again after the resize, when it must be inside.
    ExpectRoundedMask(frame, {{0, 0, false}, {619, 0, false}, {0, 319, false}, {619, 319, false},
                              {310, 0, true}, {0, 160, true}, {619, 160, true}, {310, 319, true},
                              {700, 300, false}});
    frame.setFixedSize(800, 400);
    // The former bottom right corner (619, 319) is now well within the frame, so a mask left over
    // from the old size would fail here.
    ExpectRoundedMask(frame, {{0, 0, false}, {799, 0, false}, {799, 399, false}, {400, 399, true},
                              {799, 200, true}, {700, 300, true}, {619, 319, true}});
    EXPECT_EQ(TitleOf(frame)->geometry(), QRect(42, 26, 800, 40));
}

// The spot grabbed is the global press position less the frame's position: (150, 140) - (100, 100)
// = (50, 40). Each drag step puts the frame at the global mouse position less that spot.
TEST(DialogFrame, LeftDragKeepsTheGrabbedSpotRightDragDoesNothing)
{
    DialogFrame frame(nullptr, "T", false, 300, 200);
    frame.move(100, 100);

    // The right button goes first, while no left press has happened yet, so a frame that moved
    // here could only have reacted to the wrong button.
    SendMouse(frame, QEvent::MouseButtonPress, {50, 40}, {150, 140}, Qt::RightButton, Qt::RightButton);
    SendMouse(frame, QEvent::MouseMove, {60, 50}, {160, 150}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(frame.pos(), QPoint(100, 100));

    SendMouse(frame, QEvent::MouseButtonPress, {50, 40}, {150, 140}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(frame, QEvent::MouseMove, {80, 70}, {180, 170}, Qt::NoButton, Qt::LeftButton);
    // (180, 170) - (50, 40) = (130, 130).
    EXPECT_EQ(frame.pos(), QPoint(130, 130));
    // The local position equals that of the press while the global one has changed, so only a
    // frame that works from global positions gets to (200, 150) - (50, 40) = (150, 110).
    SendMouse(frame, QEvent::MouseMove, {50, 40}, {200, 150}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(frame.pos(), QPoint(150, 110));

    // A move without a held button is no drag.
    SendMouse(frame, QEvent::MouseMove, {50, 40}, {400, 400}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(frame.pos(), QPoint(150, 110));
}

TEST(DialogFrame, PaintsTheBlackBoxLikeTheReferenceScene)
{
    // Over a grey panel of the test's, so that the box shows: the kit's own
    // panel is black, as the box is.
    const std::string background = QtWidgetTestApp::UiFile("Dialog_Background.png");
    // Read before the file is overwritten, as these bytes are the only copy to restore from.
    const std::string kept = ReadWholeFile(background);
    struct Restore
    {
        std::string path;
        std::string bytes;
        // Runs on each way out of the test, a failed ASSERT included, so that later users of the
        // UI folder find the kit's own picture again.
        ~Restore() { WriteWholeFile(path, bytes); }
    } restore{background, kept};
    QImage grey(60, 120, QImage::Format_RGB32);
    grey.fill(QColor(0x41, 0x41, 0x41));
    ASSERT_TRUE(grey.save(QString::fromStdString(background), "PNG"));
    // Built only after the grey picture is in place, because the frame's style sheet names that
    // file.
    DialogFrame frame(nullptr, "", false, 200, 100);
    // The band starts at y 25, so the box's y 35 in the dialog becomes y 10 in this image.
    const QImage painted = RenderOver(frame).copy(0, 25, 100, 44);
    ScopedTempDir dir;
    // The box (8, 35, 72 x 24) within the band y 25..68 of the dialog.
    const QImage scene = QtWidgetTestApp::DrawPillowScene(
        "import sys\nfrom PIL import Image, ImageDraw\n"
        "im = Image.new('RGB', (72, 24), (0, 0, 0))\nim.save(sys.argv[1])\n",
        dir / "box.png");
    ASSERT_FALSE(scene.isNull());
    EXPECT_EQ(QtWidgetTestApp::CountDifferentPixels(painted.copy(8, 10, 72, 24), scene), 0);
    // Just outside the box the background shows, not black.
    for (const QPoint& p : {QPoint(7, 20), QPoint(80, 20), QPoint(40, 9), QPoint(40, 34)})
    {
        // The points touch the box on its four sides: x 7 and x 80 (8 + 72) beside it, y 9 and y
        // 34 (10 + 24) above and below. A box one pixel too large on a side fails at one of them.
        EXPECT_NE(painted.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    }
}
} // namespace dialog_frame_test
