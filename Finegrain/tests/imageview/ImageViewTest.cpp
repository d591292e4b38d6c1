// The image view over the analysis manager's outlines and ticks: the five
// arrangements of two 600 x 400 images, where the overlays move, the tick
// labels, the sector outline and the region types drawn or not drawn, and
// the rendered view against a numpy drawing of the same lists
// (tests/data/view_ref.py).
//
// The manager of the process collects outlines and ticks and never forgets
// them; this program gives it its lists once, before any test, and a test
// that changes the region type puts the type back.

#include "FileTestSupport.h"
#include "FinegrainQtApp.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "UAnnulusSector.h"
#include "ULine.h"
#include "USRCAnalysisManager.h"
#include "UEnvironmentConfig.h"
#include "USRVaveImageView.h"
#include "USRVaveQAImgViewWidget.h"
#include "UImageView.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kLines = 1;

// The tissue layer's outline left, the contrast layer's right of x = 600.
ULine gTissueLeft(100, 50, 100, 350), gTissueRight(500, 50, 500, 350);
ULine gContrastLeft(700, 50, 700, 350), gContrastRight(1100, 50, 1100, 350);

class OverlayEnvironment : public FinegrainQtApp {
public:
    void SetUp() override
    {
        FinegrainQtApp::SetUp();
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        manager->AddRegionShapes({&gTissueLeft, &gTissueRight}, {}, kLines);
        manager->AddRegionShapes({&gContrastLeft, &gContrastRight}, {}, kLines);
        UDepthScaleTick tick;
        tick.length = 10;
        tick.penWidth = 2;
        tick.x = 60;
        tick.y = 100;
        tick.value = 4.0;
        tick.label = true;
        UDepthScaleTick unlabelled = tick;
        unlabelled.y = 150;
        unlabelled.label = false;
        manager->AddDepthMarks({tick, unlabelled});
        tick.x = 1170;
        tick.y = 200;
        tick.value = 4.5;
        manager->AddDepthMarks({tick});
    }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new OverlayEnvironment);

// Puts the region type back to lines after a test that changed it. Every
// list added goes after the two layers the view draws.
class ScopedRegionKind {
public:
    explicit ScopedRegionKind(int kind) { USRCAnalysisManager::GetInstance()->AddRegionShapes({}, {}, kind); }
    ~ScopedRegionKind() { USRCAnalysisManager::GetInstance()->AddRegionShapes({}, {}, kLines); }
};

class TestView : public USRVaveImageView {
public:
    using USRVaveImageView::USRVaveImageView;
    QGraphicsPixmapItem* BMode() const { return m_pBModeItem; }
    QGraphicsPixmapItem* Contrast() const { return m_pVaveItem; }
    std::vector<QGraphicsItem*> Overlays(int layer) const
    {
        auto it = m_mapOverlayItems.find(m_vecLayers[std::size_t(layer)]);
        return it == m_mapOverlayItems.end() ? std::vector<QGraphicsItem*>{} : it->second;
    }
    template <typename T>
    std::vector<T*> Of(int layer) const
    {
        std::vector<T*> out;
        for (QGraphicsItem* item : Overlays(layer))
            if (auto* typed = dynamic_cast<T*>(item))
                out.push_back(typed);
        return out;
    }
};

QPixmap Image(QColor colour)
{
    QPixmap pixmap(600, 400);
    pixmap.fill(colour);
    return pixmap;
}

TEST(ImageView, TheFiveLayoutsPlaceImagesAndOverlays)
{
    struct Case {
        int layout;
        QRectF scene;
        QPointF bMode, contrast, bMove, contrastMove;
        bool bShown;
    };
    const Case cases[] = {
        {1, {0, 0, 1200, 400}, {0, 0}, {600, 0}, {0, 0}, {0, 0}, true},
        {2, {0, 0, 600, 800}, {0, 0}, {0, 400}, {0, 0}, {-600, 400}, true},
        {3, {0, 0, 1200, 400}, {600, 0}, {0, 0}, {600, 0}, {-600, 0}, true},
        {4, {0, 0, 600, 800}, {0, 400}, {0, 0}, {0, 400}, {-600, 0}, true},
        {5, {600, 0, 600, 400}, {0, 0}, {600, 0}, {0, 0}, {0, 0}, false},
        {1, {0, 0, 1200, 400}, {0, 0}, {600, 0}, {0, 0}, {0, 0}, true},
    };
    TestView view;
    view.resize(400, 300);
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        view.SetImageLayout(c.layout);
        EXPECT_EQ(view.sceneRect(), c.scene);
        EXPECT_EQ(view.BMode()->pos(), c.bMode);
        EXPECT_EQ(view.Contrast()->pos(), c.contrast);
        EXPECT_EQ(view.BMode()->isVisible(), c.bShown);
        EXPECT_TRUE(view.Contrast()->isVisible());
        // Two outline lines and two ticks (one labelled) on the tissue
        // layer, two lines and a labelled tick on the contrast layer.
        ASSERT_EQ(view.Overlays(0).size(), 5u);
        ASSERT_EQ(view.Overlays(1).size(), 4u);
        for (int layer : {0, 1})
            for (QGraphicsItem* item : view.Overlays(layer)) {
                EXPECT_EQ(item->isVisible(), layer == 1 || c.bShown);
                if (dynamic_cast<QGraphicsTextItem*>(item) == nullptr) {
                    EXPECT_EQ(item->pos(), layer == 0 ? c.bMove : c.contrastMove);
                }
            }
        const auto lines = view.Of<QGraphicsLineItem>(1);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]->line(), QLineF(700, 50, 700, 350));
        EXPECT_EQ(lines[1]->line(), QLineF(1100, 50, 1100, 350));
        EXPECT_EQ(lines[2]->line(), QLineF(1170, 200, 1180, 200));
        EXPECT_EQ(lines[2]->pen().width(), 2);
        EXPECT_EQ(lines[2]->pen().capStyle(), Qt::SquareCap);
        // The contrast layer's outline lies on the contrast image in every
        // layout.
        const QRectF image = view.Contrast()->sceneBoundingRect();
        EXPECT_TRUE(image.contains(lines[0]->sceneBoundingRect().center())) << c.layout;
    }
    // Another value keeps the items where layout 2 put them.
    view.SetImageLayout(2);
    view.SetImageLayout(7);
    EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 600, 800));
    EXPECT_EQ(view.Contrast()->pos(), QPointF(0, 400));
    for (QGraphicsItem* item : view.Of<QGraphicsLineItem>(1))
        EXPECT_EQ(item->pos(), QPointF(0, 0)); // drawn anew, not moved
}

TEST(ImageView, LaterFramesDoNotMoveTheItems)
{
    TestView view;
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    QPixmap wide(800, 400);
    wide.fill(Qt::blue);
    view.ShowFrame(wide, Image(Qt::red));
    EXPECT_EQ(view.Contrast()->pos(), QPointF(600, 0));
    EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 1200, 400));
    view.SetImageLayout(1);
    EXPECT_EQ(view.Contrast()->pos(), QPointF(800, 0));
    EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 1400, 400));
}

TEST(ImageView, TickLabelsAndTheirPlaces)
{
    TestView view;
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    const auto left = view.Of<QGraphicsTextItem>(0), right = view.Of<QGraphicsTextItem>(1);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0]->toPlainText(), "4");
    EXPECT_EQ(right[0]->toPlainText(), "4.5");
    EXPECT_EQ(left[0]->font().pointSize(), 14);
    EXPECT_EQ(left[0]->defaultTextColor(), QColor(Qt::white));
    const QRectF l = left[0]->boundingRect(), r = right[0]->boundingRect();
    // Left of the tissue tick, right of the contrast tick, centred on it.
    EXPECT_EQ(left[0]->pos(), QPointF(60 - l.width(), 100 - l.height() / 2));
    EXPECT_EQ(right[0]->pos(), QPointF(1180, 200 - r.height() / 2));
}

TEST(ImageView, TypesThreeAndFourDrawNoOutlineOthersAreReported)
{
    struct Case {
        int kind;
        std::vector<std::string> reported;
    };
    const Case cases[] = {{3, {}}, {4, {}}, {-1, {"false"}}, {5, {"false"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestView view;
        view.ShowFrame(Image(Qt::gray), Image(Qt::red));
        ASSERT_EQ(view.Of<QGraphicsLineItem>(0).size(), 4u); // outline and ticks
        ScopedRegionKind kind(c.kind);
        ScopedAssertRecorder asserts;
        view.DrawRegionOutlines();
        EXPECT_TRUE(view.Overlays(0).empty());
        EXPECT_TRUE(view.Overlays(1).empty());
        EXPECT_EQ(asserts.Reported(), c.reported);
        // Nothing of the old overlays is left in the scene.
        EXPECT_EQ(view.scene()->items().size(), 2);
    }
}

TEST(ImageView, TheSectorOutlineRunsAlongBothArcs)
{
    TestView view;
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    const float a1 = 60.0f / 57.29578f, a2 = 120.0f / 57.29578f;
    const UAnnulusSector sector(UPoint(300, 250), 50, 200, a1, a2);
    const std::size_t before = view.Overlays(1).size();
    view.DrawSectorOutline(sector, 1);
    const auto paths = view.Of<QGraphicsPathItem>(1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(view.Overlays(1).size(), before + 1);
    EXPECT_EQ(paths[0]->pen().color(), QColor(Qt::white));
    const QPainterPath path = paths[0]->path();
    // Starts on the outer arc at the first angle, truncated to whole
    // pixels (the single-precision degrees put x just short of 400).
    const double d1 = double(a1 * 57.29578f) / 57.29578;
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(int(300 + std::cos(d1) * 200), int(250 - std::sin(d1) * 200)));
    EXPECT_EQ(path.elementAt(0).x, 399);
    // Through the outer arc's top and the inner arc's, closed.
    const QRectF box = path.boundingRect();
    EXPECT_NEAR(box.top(), 50, 0.5);
    EXPECT_NEAR(box.left(), 200, 1.0);
    EXPECT_NEAR(box.right(), 400, 1.0);
    EXPECT_NEAR(box.bottom(), 250 - std::sin(60.0 / 57.29578) * 50, 1.0);
    EXPECT_EQ(path.currentPosition(), QPointF(path.elementAt(0)));
    EXPECT_TRUE(path.contains(QPointF(300, 120)));
    EXPECT_FALSE(path.contains(QPointF(300, 230))); // inside the inner radius
    EXPECT_FALSE(path.contains(QPointF(150, 200))); // beside the angles
}

// An outline that runs past its image (the geometry's sample frame partly
// beside it) is painted over that image only, wherever the arrangement puts
// it: not over the view's margin, nor over the other image.
TEST(ImageView, AnOutlinePastItsImageIsPaintedOnItOnly)
{
    ScopedLayoutKeys keys;
    keys.Set("MARK_LINE_WIDTH", "3");
    TestView view;
    view.setBackgroundBrush(Qt::black);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1200, 600);
    view.show();
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    for (int layout : {1, 2, 3, 4}) {
        SCOPED_TRACE(layout);
        view.SetImageLayout(layout);
        // Away from the manager's outlines and ticks: up from the tissue
        // image past its top, and along its foot past its right edge.
        const QRectF tissue = view.BMode()->sceneBoundingRect();
        const auto x = [&](int dx) { return std::int16_t(tissue.left() + dx); };
        const auto y = [&](int dy) { return std::int16_t(tissue.top() + dy); };
        const ULine up(x(300), y(30), x(300), y(-150)), along(x(200), y(380), x(1000), y(380));
        view.DrawLineOutlines({{&up, &along}});
        QApplication::processEvents();
        const QImage painted = view.viewport()->grab().toImage();
        int on = 0, off = 0;
        for (const ULine* line : {&up, &along})
            for (int i = 0; i <= 200; ++i) {
                const QPointF p = QLineF(line->GetStart().GetX(), line->GetStart().GetY(), line->GetEnd().GetX(),
                                         line->GetEnd().GetY())
                                      .pointAt(i / 200.0);
                const QPoint at = view.mapFromScene(p);
                if (!painted.rect().contains(at))
                    continue;
                const QColor c = painted.pixelColor(at);
                const bool white = c.red() > 230 && c.green() > 230 && c.blue() > 230;
                if (tissue.adjusted(4, 4, -4, -4).contains(p)) {
                    ++on;
                    EXPECT_TRUE(white) << "on the image at " << p.x() << "," << p.y();
                } else if (!tissue.adjusted(-4, -4, 4, 4).contains(p)) {
                    ++off;
                    EXPECT_FALSE(white) << "beside the image at " << p.x() << "," << p.y();
                }
            }
        EXPECT_GT(on, 50);
        EXPECT_GT(off, 50);
    }
}

// The manager's lists as the numpy drawing takes them.
nlohmann::json ListsForNumpy(int markWidth, const std::vector<int>& layouts)
{
    std::vector<std::vector<UShape*>> shapes;
    std::vector<int> values;
    int kind = -1;
    USRCAnalysisManager::GetInstance()->GetRegionShapes(shapes, values, kind);
    nlohmann::json lists = {{"bSize", {600, 400}}, {"cSize", {600, 400}}, {"markWidth", markWidth},
                            {"layouts", layouts}, {"lines", nlohmann::json::array()},
                            {"ticks", nlohmann::json::array()}};
    for (const std::vector<UShape*>& layer : shapes) {
        nlohmann::json lines = nlohmann::json::array();
        for (const UShape* shape : layer)
            if (const auto* line = dynamic_cast<const ULine*>(shape))
                lines.push_back({line->GetStart().GetX(), line->GetStart().GetY(), line->GetEnd().GetX(),
                                 line->GetEnd().GetY()});
        lists["lines"].push_back(lines);
    }
    for (const std::vector<UDepthScaleTick>& layer : USRCAnalysisManager::GetInstance()->GetDepthMarks()) {
        nlohmann::json ticks = nlohmann::json::array();
        for (const UDepthScaleTick& t : layer)
            ticks.push_back({t.length, t.penWidth, t.x, t.y, t.value, t.label});
        lists["ticks"].push_back(ticks);
    }
    return lists;
}

QImage RawImage(const std::string& path, int width, int height)
{
    const std::string bytes = ReadWholeFile(path);
    QImage image(width, height, QImage::Format_RGB32);
    if (bytes.size() != std::size_t(width) * std::size_t(height) * 4u)
        return QImage();
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.data() + std::size_t(y) * std::size_t(width) * 4u, std::size_t(width) * 4u);
    return image;
}

// The tick labels drawn straight with a painter over the numpy picture: a
// text item of the label's text and font, its box against the tick's end
// and centred on it.
void PaintLabels(QImage& image, const std::string& labelsFile)
{
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    QFont font(family != nullptr ? QString::fromUtf8(family) : QString());
    font.setPointSize(14);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    std::istringstream in(ReadWholeFile(labelsFile));
    std::string text, side;
    double x = 0, y = 0;
    while (in >> text >> x >> y >> side) {
        QGraphicsTextItem item(QString::fromStdString(text));
        item.setFont(font);
        item.setDefaultTextColor(Qt::white);
        const QRectF box = item.boundingRect();
        QStyleOptionGraphicsItem option;
        option.exposedRect = box;
        painter.save();
        painter.translate(side == "left" ? x - box.width() : x, y - box.height() / 2);
        item.paint(&painter, &option, nullptr);
        painter.restore();
    }
}

// How many pixels differ, and where the first one is.
std::string Differences(const QImage& got, const QImage& expected)
{
    if (got.size() != expected.size())
        return "size differs";
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) | 0xFF000000u) != (expected.pixel(x, y) | 0xFF000000u) && count++ == 0)
                first << " first at (" << x << ", " << y << "): " << std::hex << got.pixel(x, y) << " not "
                      << expected.pixel(x, y);
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first.str();
}

TEST(ImageView, TheRenderedViewEqualsTheNumpyDrawing)
{
    const std::vector<int> layouts = {1, 2, 3, 4, 5, 1};
    for (int markWidth : {0, 3}) {
        SCOPED_TRACE("mark line width " + std::to_string(markWidth));
        ScopedLayoutKeys keys;
        keys.Set("MARK_LINE_WIDTH", std::to_string(markWidth).c_str());
        ScopedTempDir dir;
        std::ofstream(dir / "lists.json") << ListsForNumpy(markWidth, layouts).dump();
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/view_ref.py", dir / "lists.json",
                              dir / "ref"},
                             output),
                  0)
            << output;
        std::istringstream rects(output);
        const QImage b = RawImage(dir / "ref/b.raw", 600, 400), c = RawImage(dir / "ref/c.raw", 600, 400);
        ASSERT_FALSE(b.isNull());
        ASSERT_FALSE(c.isNull());

        // Unscaled, so that one scene pixel is one pixel of the picture;
        // no scroll bars to take a strip of it.
        TestView view;
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(1200, 400);
        view.show();
        view.ShowFrame(QPixmap::fromImage(b), QPixmap::fromImage(c));
        for (int layout : layouts) {
            SCOPED_TRACE(layout);
            int number = 0, x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(rects >> number >> x >> y >> w >> h);
            ASSERT_EQ(number, layout);
            view.SetImageLayout(layout);
            ASSERT_EQ(view.sceneRect(), QRectF(x, y, w, h));
            view.resize(w, h);
            QApplication::processEvents();
            view.resetTransform();
            QImage got(w, h, QImage::Format_RGB32);
            got.fill(0xFF000000u);
            {
                QPainter painter(&got);
                view.render(&painter);
            }
            QImage expected = RawImage(dir / ("ref/view_" + std::to_string(layout) + ".raw"), w, h);
            ASSERT_FALSE(expected.isNull());
            PaintLabels(expected, dir / ("ref/labels_" + std::to_string(layout) + ".txt"));
            EXPECT_EQ(Differences(got, expected), "");
        }
    }
}

class TestQAView : public USRVaveQAImgViewWidget {
public:
    using USRVaveQAImgViewWidget::USRVaveQAImgViewWidget;
    const std::vector<QGraphicsItem*>& Overlays() const { return m_vecOverlayItems; }
    UImageView* Left() const { return m_pLeftView; }
    template <typename T>
    std::vector<T*> Of() const
    {
        std::vector<T*> out;
        for (QGraphicsItem* item : m_vecOverlayItems)
            if (auto* typed = dynamic_cast<T*>(item))
                out.push_back(typed);
        return out;
    }
};

TEST(QAImageView, TheTissueLayersOutlineAndTheContrastTicksOnTheLeftImage)
{
    std::vector<std::vector<UShape*>> shapes;
    std::vector<int> values;
    int kind = -1;
    USRCAnalysisManager::GetInstance()->GetRegionShapes(shapes, values, kind);
    ASSERT_EQ(kind, kLines);
    ASSERT_GE(shapes.size(), 2u);
    // Every layer but the last (the contrast layer's lines lie on the
    // measurement screen).
    std::vector<QLineF> expected;
    for (std::size_t l = 0; l + 1 < shapes.size(); ++l)
        for (const UShape* shape : shapes[l])
            if (const auto* line = dynamic_cast<const ULine*>(shape))
                expected.push_back(QLineF(line->GetStart().GetX(), line->GetStart().GetY(), line->GetEnd().GetX(),
                                          line->GetEnd().GetY()));
    // The contrast layer's tick (1170, 200), moved left by the tissue
    // image's width, with its label right of it.
    expected.push_back(QLineF(570, 200, 580, 200));

    TestQAView view;
    view.resize(1200, 400);
    view.ShowFrame(Image(Qt::gray), Image(Qt::red));
    EXPECT_EQ(view.Left()->sceneRect(), QRectF(0, 0, 600, 400));
    EXPECT_EQ(view.Left()->GetImageItem()->pixmap().size(), QSize(600, 400));
    std::vector<QLineF> drawn;
    for (QGraphicsLineItem* line : view.Of<QGraphicsLineItem>()) {
        drawn.push_back(line->line());
        EXPECT_EQ(line->scene(), view.Left()->scene());
    }
    EXPECT_EQ(drawn, expected);
    const auto labels = view.Of<QGraphicsTextItem>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->toPlainText(), "4.5");
    EXPECT_EQ(labels[0]->pos(), QPointF(580, 200 - labels[0]->boundingRect().height() / 2));
    EXPECT_EQ(labels[0]->font().pointSize(), 14);

    // Later frames only replace the images.
    const std::vector<QGraphicsItem*> first = view.Overlays();
    QPixmap wide(800, 300);
    wide.fill(Qt::blue);
    view.ShowFrame(wide, Image(Qt::red));
    EXPECT_EQ(view.Overlays(), first);
    EXPECT_EQ(view.Left()->sceneRect(), QRectF(0, 0, 800, 300));
}

TEST(QAImageView, RegionTypesDrawnOrReported)
{
    struct Case {
        int kind;
        std::vector<std::string> reported;
    };
    const Case cases[] = {{3, {}}, {4, {}}, {7, {"false"}}, {-1, {"false"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestQAView view;
        view.ShowFrame(Image(Qt::gray), Image(Qt::red));
        ASSERT_FALSE(view.Overlays().empty());
        ScopedRegionKind kind(c.kind);
        ScopedAssertRecorder asserts;
        view.DrawRegionOutlines();
        EXPECT_TRUE(view.Overlays().empty());
        EXPECT_EQ(asserts.Reported(), c.reported);
        EXPECT_EQ(view.Left()->scene()->items().size(), 1); // the image alone
    }
}

TEST(QAImageView, SectorsAndTickTexts)
{
    TestQAView view;
    const UAnnulusSector sector(UPoint(300, 250), 50, 200, 1.0f, 2.0f);
    view.DrawSectorOutline(sector);
    const auto paths = view.Of<QGraphicsPathItem>();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->path(), USRVaveImageView::SectorOutlinePath(sector));
    EXPECT_EQ(paths[0]->pen().color(), QColor(Qt::white));
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{10.0, "10"}, Case{2.5, "2.5"}, Case{4.0, "4"}, Case{2.26, "2.3"}})
        EXPECT_EQ(USRVaveImageView::TickText(c.value), c.text) << c.value;
    // Drawn lines go on the left view, and the lists are emptied.
    ULine a(1, 2, 3, 4);
    std::vector<std::vector<const ULine*>> lines = {{&a}, {}};
    view.DrawLineOutlines(lines);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(view.Of<QGraphicsLineItem>().size(), 1u);
    EXPECT_EQ(view.Of<QGraphicsLineItem>()[0]->line(), QLineF(1, 2, 3, 4));
}

} // namespace

