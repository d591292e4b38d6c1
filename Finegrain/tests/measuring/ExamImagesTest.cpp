// The images of the synthetic exam, drawn at four and at eight times its
// lengths and packed as a scanner packs it (one ultrasound region over the
// whole B frame, 0.1 mm a pixel), imported into the archive and opened as
// the launcher opens it, in image mode in the window the program builds
// with the factory layout file at the page sizes of the launcher's tab on a
// 1920 x 1080 and a 1280 x 800 screen. What is checked is what is painted:
// the pack's sample frame lies above the B frame, and beside the images the
// image view paints nothing but the depth labels.

#include "QaRulerSupport.h"
#include "USRVaveBaseWidget.h"
#include "USRVaveImageView.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QImage>

#include <sstream>

namespace {
using namespace qa_ruler_test;

struct ImagesCase {
    const char* name;
    int scale;
    QSize window;
};

struct ExamImages : SrcProgramExam, ::testing::WithParamInterface<ImagesCase> {
    int ExamScale() const override { return GetParam().scale; }
    std::string RegionOption() const override { return WholeFrameRegion(truth); }
    void AddSettings(std::ostream&& settings) override { settings << "LayoutInfo=" << VELMORA_LAYOUT_FILE << "\n"; }
};

TEST_P(ExamImages, BesideTheImagesTheViewPaintsNothingButTheDepthLabels)
{
    ASSERT_NO_FATAL_FAILURE(Import());
    ProgramRun run(QStringList{"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_TRUE(run.created);
    ASSERT_TRUE(run.opened);
    run.window->resize(GetParam().window);
    USRVaveImageView* view = run.window->GetCenterWidget()->GetBaseWidget()->GetImageView();
    ASSERT_NE(view, nullptr);
    const auto images = [&] {
        std::vector<QGraphicsPixmapItem*> shown;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item);
                pixmap != nullptr && pixmap->isVisible() && !pixmap->pixmap().isNull())
                shown.push_back(pixmap);
        return shown;
    };
    ASSERT_TRUE(PumpUntil([&] { return view->isVisible() && images().size() == 2; }, 10000));
    PumpUntil([] { return false; }, 300);

    const QImage painted = run.window->grab().toImage();
    // The window's rectangles of the images and of the labels, a pixel
    // wider for the edges' smoothing.
    std::vector<QRect> kept;
    const auto inWindow = [&](const QRectF& scene) {
        const QRect at = view->mapFromScene(scene).boundingRect().adjusted(-1, -1, 1, 1);
        return QRect(view->viewport()->mapTo(run.window.get(), at.topLeft()), at.size());
    };
    for (QGraphicsPixmapItem* image : images())
        kept.push_back(inWindow(image->sceneBoundingRect()));
    for (QGraphicsItem* item : view->scene()->items())
        if (dynamic_cast<QGraphicsTextItem*>(item) != nullptr && item->isVisible())
            kept.push_back(inWindow(item->sceneBoundingRect()));
    const QRect area(view->viewport()->mapTo(run.window.get(), QPoint(0, 0)), view->viewport()->size());
    int beside = 0, inked = 0;
    std::ostringstream first;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::any_of(kept.begin(), kept.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            ++beside;
            if (qGray(painted.pixel(x, y)) > 60 && inked++ == 0)
                first << " first at (" << x << ", " << y << ")";
        }
    ASSERT_GT(beside, 10000);
    EXPECT_EQ(inked, 0) << "pixels of the " << beside << " beside the images are painted;" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Exams, ExamImages,
                         ::testing::Values(ImagesCase{"Scale4At1280x800", 4, QSize(1280, 706)},
                                           ImagesCase{"Scale4At1920x1080", 4, QSize(1920, 986)},
                                           ImagesCase{"Scale8At1280x800", 8, QSize(1280, 706)},
                                           ImagesCase{"Scale8At1920x1080", 8, QSize(1920, 986)}),
                         [](const ::testing::TestParamInfo<ImagesCase>& info) { return info.param.name; });
} // namespace
