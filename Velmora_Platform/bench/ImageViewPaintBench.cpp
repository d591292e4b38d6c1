// The image pane painting a frame fitted into its viewport, each screen
// pixel showing the frame pixel under its middle, beside a plain Qt view of
// the same frame at the same transform, which Qt scales with its own fast
// sampling: a small picture shown five times its size, a scanner's picture
// a little above its size and one below it, in the viewports the contrast
// program's panels give them. "ratio" is the plain view's time over ours
// (goal: at least 0.67).
#include <benchmark/benchmark.h>

#include "PairedBench.h"
#include "UImageView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <memory>

namespace
{
void TheApplication()
{
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int s_argc = 1;
        static char s_name[] = "ImageViewPaintBench";
        static char* s_argv[] = {s_name, nullptr};
        return new QApplication(s_argc, s_argv);
    }();
    (void)app;
}

QPixmap Frame(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF));
    return QPixmap::fromImage(image);
}

int64_t Paint(QGraphicsView& view, QImage& port)
{
    view.viewport()->render(&port);
    return int64_t(port.width()) * port.height();
}

// Arguments: frame width and height, viewport width and height.
void PaintFittedFrame(benchmark::State& state)
{
    TheApplication();
    const int frameW = static_cast<int>(state.range(0)), frameH = static_cast<int>(state.range(1));
    const QSize port(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    const QPixmap frame = Frame(frameW, frameH);
    const QRectF picture(0, 0, frameW, frameH);

    UImageView ours(nullptr);
    ours.setImageRect(picture);
    ours.updateImage(frame);
    ours.resize(port);
    ours.show();
    ours.fitImage();

    QGraphicsScene scene(picture);
    scene.addPixmap(frame);
    QGraphicsView plain(&scene);
    plain.setFrameShape(QFrame::NoFrame);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.resize(port);
    plain.show();
    plain.setTransform(ours.transform());
    plain.centerOn(picture.center());

    QImage oursPort(ours.viewport()->size(), QImage::Format_RGB32);
    QImage plainPort(plain.viewport()->size(), QImage::Format_RGB32);
    paired_bench::Compare(
        state, "ours", [&] { return Paint(ours, oursPort); }, "plain", [&] { return Paint(plain, plainPort); }, 0.67);
}
} // namespace

BENCHMARK(PaintFittedFrame)
    ->Args({280, 116, 1441, 656})
    ->Args({760, 500, 1441, 656})
    ->Args({760, 500, 552, 343})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
