// The parametric image tile over a computed global region study: titles
// with units, the picture against the study's buffer, the fitting of the
// scale labels with their power of ten, the colour bar against a Pillow
// drawing of the engine's table, presses on and beside the bar, and the
// region overlay.

#include "BoundedWait.h"
#include "RunProgram.h"
#include "ScopedGlobalStudy.h"
#include "UGraphicsRoiScene.h"
#include "UImageView.h"
#include "URoiView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImgItem.h"
#include "UVaveParamScale.h"
#include "ZuzudadoDOParamImgType.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// argv: the table file (one colour a line, as 0xRRGGBB), the bar height,
// the output PNG. Draws the bar as a vertical gradient whose stop i of n
// at i / (n - 1) has entry n - 1 - i, sampled at each row's centre through
// a 1024-entry ramp whose entry k holds position (k + 0.5) / 1024, as the
// painter samples gradients (it mixes with 8-bit weights: up to two levels apart).
const char* const kBarDrawer = R"(
import sys
from PIL import Image
table = [int(line, 16) for line in open(sys.argv[1])]
height = int(sys.argv[2])
n = len(table)
stops = [((i / (n - 1)), table[n - 1 - i]) for i in range(n)]
def channel(c, shift):
    return (c >> shift) & 0xFF
def at(t):
    for k in range(n - 1):
        a, ca = stops[k]
        b, cb = stops[k + 1]
        if t <= b:
            f = 0 if b == a else (t - a) / (b - a)
            return tuple(round(channel(ca, s) + (channel(cb, s) - channel(ca, s)) * f) for s in (16, 8, 0))
    return tuple(channel(stops[-1][1], s) for s in (16, 8, 0))
ramp = [at(0.0)] + [at((k + 0.5) / 1024) for k in range(1, 1024)]
img = Image.new("RGB", (1, height))
for y in range(height):
    t = min(max((y + 0.5) / (height - 1), 0.0), 1.0)
    img.putpixel((0, y), ramp[int(t * 1023 + 0.5)])
img.save(sys.argv[3])
)";

// Fixture with a computed study and one exposed tile. Tests fill the tile through Show, then
// compare its labels, picture and colour bar with what the study returns, or send it mouse
// presses.
class ParamImgItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default region is the 36 by 34 one that the picture test counts on.
        m_pGlobal = std::make_unique<ScopedGlobalStudy>();
        m_pStudy = m_pGlobal->Get();
        ASSERT_NE(m_pStudy, nullptr);
        m_pItem = std::make_unique<UVaveParamImgItem>(nullptr);
        m_pItem->resize(320, 300);
        m_pItem->show();
        // Grabs and presses depend on the tile's final geometry, so the test waits until the
        // window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pItem.get(), synctest::kMustHappenMs));
    }
    // The tile goes before the study. m_pStudy is not valid after the second reset.
    void TearDown() override
    {
        m_pItem.reset();
        m_pGlobal.reset();
    }
    // The tile as the view fills it.
    void Show(int type)
    {
        // The picture and the colour table come from the study for the same type, so the bar
        // belongs to the picture above or beside it.
        const std::vector<QRgb> pixels = UVaveParamImgItem::StudyPixels(m_pStudy, type);
        int32_t colours = 0;
        const uint32_t* table = m_pStudy->GetParamColorImage(type, colours);
        m_pItem->SetParamImage(type, pixels.data(), int(pixels.size()), table, colours);
        // Runs pending layout and paint events, so labels and bar are up to date when the caller
        // reads them.
        QApplication::processEvents();
    }
    void Press(const QPoint& at)
    {
        // The event goes straight to the tile, with the point in the tile's coordinates, so no
        // child widget under that point can take it first.
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pItem.get(), &press);
    }
    // Whether a press at `at` opened the scale dialog (closed again at once).
    bool PressOpensDialog(const QPoint& at)
    {
        bool opened = false;
        // Queued before the press, because an open dialog keeps Press from returning. If the
        // dialog opens, the timer fires inside its event loop and closes it.
        QTimer::singleShot(0, [&opened] {
            // The test has no pointer to the dialog, so it searches the top-level widgets, and the
            // visibility check passes over one that is already closed.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<UVaveParamScale*>(widget); dialog != nullptr && dialog->isVisible())
                {
                    opened = true;
                    dialog->OnOkButtonClicked();
                }
        });
        Press(at);
        // If no dialog opened, the timer is still pending. It has to run here, while the variable
        // it captures by reference is alive.
        QApplication::processEvents();
        return opened;
    }

    std::unique_ptr<ScopedGlobalStudy> m_pGlobal;
    // Borrowed from m_pGlobal, which owns the study.
    UVaveGlobalROIStudy* m_pStudy = nullptr;
    std::unique_ptr<UVaveParamImgItem> m_pItem;
};

TEST_F(ParamImgItemTest, TitlesCarryTheirUnitsAndFullNames)
{
    const struct
    {
        int type;
        const char* title;
        const char* tip;
    } cases[] = {
        {PARAM_IMG_PKI, "PkI(dB)", "Peak Intensity"},
        {PARAM_IMG_SR, "SR", "Slope Ratio (D/A)"},
    };
    for (const auto& c : cases)
    {
        m_pItem->SetTitle(c.type);
        EXPECT_EQ(m_pItem->GetTitleLabel()->text(), c.title);
        EXPECT_EQ(m_pItem->GetTitleLabel()->toolTip(), c.tip);
    }
    // The name is the title without its unit: "PkI(dB)" gives "PkI", and "SR" has no unit to drop.
    EXPECT_EQ(m_pItem->TitleName(), "SR");
    m_pItem->SetTitle(PARAM_IMG_PKI);
    EXPECT_EQ(m_pItem->TitleName(), "PkI");
    // 99 is no parameter type, and the old title must be cleared, not kept.
    m_pItem->SetTitle(99);
    EXPECT_TRUE(m_pItem->GetTitleLabel()->text().isEmpty());
}

TEST_F(ParamImgItemTest, PictureIsTheStudysBufferOpaque)
{
    Show(PARAM_IMG_PKI);
    int32_t count = 0;
    const int32_t* cells = m_pStudy->GetParamImage(PARAM_IMG_PKI, count);
    const QImage picture = m_pItem->GetImageView()->GetImageItem()->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(36, 34));
    ASSERT_EQ(count, 36 * 34);
    int mismatches = 0;
    // The cells lie row by row, 36 to a row, so x = 2, y = 1 is cell 38. The alpha byte is forced
    // to 0xFF for the comparison, and mismatches are counted so that a wrong picture gives one
    // failure instead of hundreds.
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 36; ++x)
            mismatches += picture.pixel(x, y) != (0xFF000000U | uint32_t(cells[x + y * 36]));
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ParamImgItemTest, ScaleLabelsAreFittedWithAPowerOfTen)
{
    // The first range has short labels that need no shortening. The second has an upper limit too
    // long for two decimals, which leads to the power of ten.
    const struct
    {
        double lo;
        double hi;
    } cases[] = {{0.5, 1.5}, {1234.5678, 123456.789}};
    const QFont roboto = [] {
        QFont font("Roboto");
        font.setPixelSize(15);
        return font;
    }();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hi);
        // The limits are set before Show, so that the tile is filled with the new scale.
        ASSERT_TRUE(m_pStudy->SetParamImageScale(PARAM_IMG_PKI, false, c.lo, c.hi));
        Show(PARAM_IMG_PKI);
        bool automatic = true;
        double computedLo = 0;
        double computedHi = 0;
        double lo = 0;
        double hi = 0;
        // The limits are read back from the study, so the labels are compared with what it holds
        // and not with the numbers passed in.
        m_pStudy->GetParamImageScaleEx(automatic, computedLo, computedHi, lo, hi, PARAM_IMG_PKI);
        const QString maxText = m_pItem->GetMaxLabel()->text();
        const int exponent = m_pItem->GetExponent();
        const double factor = std::pow(10.0, exponent);
        EXPECT_LE(QFontMetrics(roboto).horizontalAdvance(maxText), 50);
        // The lower label shares the exponent of the upper one but keeps two decimals. With an
        // exponent of 2, 1234.5678 would read "12.35".
        EXPECT_EQ(m_pItem->GetMinLabel()->text(), QString::number(lo / factor, 'f', 2));
        // Which branch applies depends on the width of the text in the font in use, so it is
        // measured here and not fixed per case.
        if (QFontMetrics(roboto).horizontalAdvance(QString::number(hi, 'f', 2)) <= 50)
        {
            EXPECT_EQ(exponent, 0);
            EXPECT_EQ(maxText, QString::number(hi, 'f', 2));
            continue;
        }
        // Decimals dropped first, then divided by ten until it fits.
        EXPECT_GT(exponent, 0);
        EXPECT_LE(maxText.section('.', 1).size(), 1);
        // Dropping decimals loses less than one unit of the label's last whole digit, which is
        // worth one factor in the original value.
        EXPECT_NEAR(maxText.toDouble() * factor, hi, factor);
        // Shows that the exponent is the smallest that fits: with one division by ten fewer, even
        // the text without decimals is wider than 50 pixels. For an exponent of 2 that text would
        // be "12346".
        EXPECT_GT(QFontMetrics(roboto).horizontalAdvance(QString::number(std::round(hi / factor * 10), 'f', 0)),
                  50);
    }
}

TEST_F(ParamImgItemTest, ColourBarMatchesThePillowDrawingOfTheTable)
{
    Show(PARAM_IMG_PKI);
    int32_t count = 0;
    const uint32_t* table = m_pStudy->GetParamColorImage(PARAM_IMG_PKI, count);
    ASSERT_EQ(count, 192);
    const QImage grab = m_pItem->grab().toImage();
    // Read after the grab, which paints the tile, so the rectangle matches the grabbed picture.
    const QRect bar = m_pItem->GetColorBarRect();
    // The rows compared below run from 1 to height - 2, so a very low bar would leave next to
    // nothing to check.
    ASSERT_GT(bar.height(), 10);
    ScopedTempDir temp;
    {
        std::ofstream out(temp.Path() + "/table.txt");
        // Written in table order without the alpha byte. The script does the reversal that puts
        // the last entry at the top.
        for (int i = 0; i < count; ++i)
            out << std::hex << "0x" << (table[i] & 0xFFFFFFU) << "\n";
    }
    const std::string png = temp.Path() + "/bar.png";
    const std::string script = temp.Path() + "/bar.py";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // Python starts.
    std::ofstream(script) << kBarDrawer;
    // The outline covers the first and last rows; the inside is compared.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", script, temp.Path() + "/table.txt", std::to_string(bar.height()), png}), 0);
    const QImage drawn(QString::fromStdString(png));
    ASSERT_EQ(drawn.height(), bar.height());
    int worst = 0;
    // The middle column keeps clear of the outline at the sides.
    const int x = bar.x() + bar.width() / 2;
    for (int y = 1; y < bar.height() - 1; ++y)
    {
        const QColor got = grab.pixelColor(x, bar.y() + y);
        const QColor want = drawn.pixelColor(0, y);
        // Keeps the largest difference of a single channel over all rows, so one bad row cannot be
        // averaged away.
        worst = std::max({worst, std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                          std::abs(got.blue() - want.blue())});
    }
    EXPECT_LE(worst, 2);
    // Entry 191 at the top, entry 0 at the bottom (within one entry's step).
    const auto near = [](const QColor& got, uint32_t entry) {
        const QColor want(QRgb(entry | 0xFF000000U));
        return std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                         std::abs(got.blue() - want.blue())});
    };
    // Compares the ends with the table directly, without the script, so a reversal made alike in
    // the tile and in the script would still be noticed.
    EXPECT_LE(near(grab.pixelColor(x, bar.y() + 1), table[191]), 8);
    EXPECT_LE(near(grab.pixelColor(x, bar.y() + bar.height() - 2), table[0]), 8);
}

TEST_F(ParamImgItemTest, OnlyAPressOnTheBarOpensTheScaleDialog)
{
    Show(PARAM_IMG_PKI);
    // Forces a paint at once, so that the bar's rectangle is current before it is read.
    m_pItem->repaint();
    const QRect bar = m_pItem->GetColorBarRect();
    ASSERT_FALSE(bar.isEmpty());
    // QRect's right() and bottom() are the last column and row inside, so adding one gives the
    // first pixel outside.
    EXPECT_FALSE(PressOpensDialog(QPoint(bar.right() + 1, bar.center().y())));
    EXPECT_FALSE(PressOpensDialog(QPoint(bar.left() - 1, bar.center().y())));
    EXPECT_FALSE(PressOpensDialog(QPoint(bar.center().x(), bar.bottom() + 1)));
    EXPECT_TRUE(PressOpensDialog(bar.center()));
    // The corner pixel belongs to the bar: the edges are inclusive.
    EXPECT_TRUE(PressOpensDialog(bar.topLeft()));

    // A title that names no parameter: a press on the bar does nothing.
    m_pItem->SetTitle(99);
    // The rectangle is the one from before the title changed, so the point that just opened the
    // dialog now has to do nothing.
    EXPECT_FALSE(PressOpensDialog(bar.center()));
}

TEST_F(ParamImgItemTest, OverlayAttachesOnceAndAgainAfterDetaching)
{
    // The scene is local while the tile lives until TearDown, so the test ends by detaching it.
    UGraphicsRoiScene scene(nullptr);
    m_pItem->AttachRoiScene(&scene, QRectF(2, 2, 36, 34));
    URoiView* first = m_pItem->GetRoiView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->scene(), &scene);
    // The image view starts at 0, 0 although the region starts at 2, 2: only the region's size
    // carries over to the picture.
    EXPECT_EQ(m_pItem->GetImageView()->sceneRect(), QRectF(0, 0, 36, 34));
    EXPECT_EQ(m_pItem->GetImageView()->GetSubViews().size(), 1U);
    // Attaching again while attached keeps the existing region view, even with another rectangle,
    // and adds no second one on top.
    m_pItem->AttachRoiScene(&scene, QRectF(0, 0, 10, 10));
    EXPECT_EQ(m_pItem->GetRoiView(), first);
    EXPECT_EQ(m_pItem->GetImageView()->GetSubViews().size(), 1U);
    m_pItem->DetachRoiScene();
    EXPECT_EQ(m_pItem->GetRoiView(), nullptr);
    EXPECT_TRUE(m_pItem->GetImageView()->GetSubViews().empty());
    // Detaching has to clear the tile's state completely, or this call would be taken for a repeat
    // and create nothing.
    m_pItem->AttachRoiScene(&scene, QRectF(0, 0, 10, 10));
    ASSERT_NE(m_pItem->GetRoiView(), nullptr);
    m_pItem->ShowRoiView();
    EXPECT_TRUE(m_pItem->GetRoiView()->isVisible());
    m_pItem->DetachRoiScene();
}
} // namespace
