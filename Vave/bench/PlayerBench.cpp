// Serving a 300-frame 1024 x 600 contrast loop to the screen through the
// player's getPixmap (the exam's converted chunk files, three chunks of 100
// frames), beside QPixmap::fromImage of the same frames already in memory,
// in the same iterations. "ratio" is the peer's time over ours; playback
// keeps pace with the loop when it is at least 0.8.
//
// Then showing the frames of a 100-frame 512 x 600 loop through the
// player, its control bar and the player view with six regions on its
// scene in a transparent region view, as the panels lay it over the image
// (each frame jumped to, fetched, labelled and painted), beside the same
// frames shown by plain Qt with the same visible work: each frame is made a
// pixmap, the same six region outlines (same places, shapes, colours and
// pen, drawn once into a picture of their own as the view's outline items
// keep theirs) are laid over it and the same two label texts (time and
// frame, in the labels' font) drawn on it with QPainter, it is set on a plain QGraphicsPixmapItem in
// a QGraphicsView, and a plain QWidget of the bar's size below the view is
// repainted at once over the same region as the bar's (its slider and
// labels), as the bar repaints itself per frame. Both sides report the
// pixmap's width and a hash of the label texts, which must agree. Both
// windows are laid out and on screen before the first frame, each sized so
// that it shows the whole frame unscaled (the bars keep the windows wider
// than the frame: bars beside the picture); after each frame the event loop
// paints what the frame changed. The goal: at most 1.3 times the plain
// side's time (ratio 1/1.3). The exam is one
// per process: the second setup opens its own loop after the first
// benchmark has finished with its exam.

#include <benchmark/benchmark.h>

#include "LargeBufPool.h"
#include "PairedBench.h"
#include "RunProgram.h"
#include "UDcm2RgbUtil.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "URoiView.h"
#include "USlider2.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePlayerCtrl.h"
#include "UVaveRgbFrameReader.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRegion>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kFrames = 300;
constexpr int kWidth = 1024;
constexpr int kHeight = 600;

// Pixmaps and the views need a widget application; the offscreen platform
// has no display.
void StartApplication()
{
    static QApplication* s_pApplication = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "Vave_PlayerBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)s_pApplication;
}

// A loop made by the tests' script into `folder`, opened as the exam with
// its conversion ended.
void OpenLoop(const std::string& folder, int frames, int width, int height)
{
    const std::string loop = folder + "/loop.dcm";
    const std::string script = std::string(TEST_DATA_DIR) + "/make_contrast_loop.py";
    if (RunProgram({"/usr/bin/python3", script, "--out", loop, "--rows", std::to_string(height), "--columns",
                    std::to_string(width), "--frames", std::to_string(frames), "--frame-rate", "25", "--region",
                    "0,0," + std::to_string(width) + "," + std::to_string(height)}) != 0)
        std::abort();
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->LoadDcmFile(loop);
    exam->GetConversion()->End();
    if (exam->GetFrameCount() != frames || exam->GetFrameWidth() != width || exam->GetFrameHeight() != height)
        std::abort();
}

std::string MakeFolder()
{
    std::string pattern = "/tmp/vave_player_bench_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    // The chunk files are large: they go when the program ends.
    static std::vector<std::string>* s_pFolders = [] {
        auto* folders = new std::vector<std::string>;
        std::atexit([] {
            for (const std::string& folder : *s_pFolders)
                std::filesystem::remove_all(folder);
        });
        return folders;
    }();
    s_pFolders->push_back(pattern);
    return pattern;
}

struct PlayerSetup
{
    std::string folder;
    std::unique_ptr<UVaveDcmPlayerController> player;
    // The peer's frames, copied out of the chunk files once.
    std::vector<QImage> images;
};

PlayerSetup& TheSetup()
{
    static PlayerSetup setup = [] {
        PlayerSetup s;
        StartApplication();
        s.folder = MakeFolder();
        const std::string ini = s.folder + "/envconfig.ini";
        std::ofstream(ini) << "[CONFIG]\nExamFileTempDir=" << s.folder << "/root\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());

        static size_t s_nPool = 64 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();

        OpenLoop(s.folder, kFrames, kWidth, kHeight);
        UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
        s.player = std::make_unique<UVaveDcmPlayerController>();
        s.player->SetExamData(exam);

        std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
        for (int f = 0; f < kFrames; ++f)
        {
            const unsigned char* data = nullptr;
            if (reader->ReadFrame(f, &data, nullptr) <= 0)
                std::abort();
            s.images.push_back(QImage(data, kWidth, kHeight, kWidth * 3, QImage::Format_RGB888).copy());
        }
        return s;
    }();
    return setup;
}

void BM_PlayerPixmapsVsFromImage(benchmark::State& state)
{
    PlayerSetup& setup = TheSetup();
    auto ours = [&] {
        int64_t served = 0;
        QPixmap pixmap;
        for (int f = 0; f < kFrames; ++f)
        {
            long long time = 0;
            if (setup.player->getPixmap(f, pixmap, &time))
                served += pixmap.width();
        }
        return served;
    };
    auto peer = [&] {
        int64_t served = 0;
        for (const QImage& image : setup.images)
            served += QPixmap::fromImage(image).width();
        return served;
    };
    paired_bench::Compare(state, "player", ours, "fromImage", peer, 0.8);
}
constexpr int kViewFrames = 100;
constexpr int kViewWidth = 512;
constexpr int kViewHeight = 600;

// Sizes `window` until `viewport`, a widget inside it, shows a picture of
// `size` whole and unscaled when fitted: one side equal, the other at least
// as long (a window kept wider by its minimum size shows bars beside it).
bool FitsUnscaled(const QSize& viewport, const QSize& size)
{
    return viewport.width() >= size.width() && viewport.height() >= size.height() &&
           (viewport.width() == size.width() || viewport.height() == size.height());
}

void FitViewport(QWidget* window, QWidget* viewport, const QSize& size)
{
    for (int attempt = 0; attempt < 8 && !FitsUnscaled(viewport->size(), size); ++attempt)
    {
        window->resize(window->size() + size - viewport->size());
        QApplication::processEvents();
    }
    if (!FitsUnscaled(viewport->size(), size))
        std::abort();
}

// The six regions on the player view's scene: place, shape (1: ellipse)
// and index (which picks the colour).
struct RegionShape
{
    QRectF rect;
    int shape = 0;
    int index = 0;
};

std::vector<RegionShape> Regions()
{
    std::vector<RegionShape> regions;
    for (int i = 1; i <= 6; ++i)
        regions.push_back({QRectF(20 + (i - 1) % 3 * 160, 40 + (i - 1) / 3 * 260, 120, 200), i % 2, i});
    return regions;
}

// The regions' outline pen, as the player view draws a finished region.
constexpr qreal kOutlineWidth = 5;

struct ViewSetup
{
    std::unique_ptr<UVaveDcmPlayerView> view;
    QLabel* timeLabel = nullptr;
    QLabel* frameLabel = nullptr;
    std::unique_ptr<QWidget> plainWindow;
    QGraphicsScene* plainScene = nullptr;
    QGraphicsView* plainView = nullptr;
    QGraphicsPixmapItem* plainItem = nullptr;
    QWidget* plainBar = nullptr;
    // What the bar repaints per frame, in the bar's coordinates.
    QRegion barPart;
    std::vector<QImage> images;
    std::vector<RegionShape> regions;
    std::vector<QPen> pens;
    QFont labelFont;
    QRect timeRect;
    QRect frameRect;
    int frameRate = 0;
    int labelFrames = 0;
};

QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// A label text's share of a side's figure: the two sides agree only when
// they showed the same texts.
int64_t TextFigure(const QString& text)
{
    return static_cast<int64_t>(qHash(text));
}

// The two label texts the bar shows for `frame`.
QString TimeText(const ViewSetup& setup, int frame)
{
    const auto seconds = [&](int f) { return static_cast<double>(f) / setup.frameRate; };
    return QStringLiteral("Time(s):") + TwoDecimals(seconds(frame)) + '/' + TwoDecimals(seconds(setup.labelFrames - 1));
}

QString FrameText(const ViewSetup& setup, int frame)
{
    return QStringLiteral("Frame:") + QString::number(frame + 1) + '/' + QString::number(setup.labelFrames);
}

ViewSetup& TheViewSetup()
{
    // Never destroyed: the views outlive the exam and the application.
    static ViewSetup& setup = *[] {
        auto* s = new ViewSetup;
        // The pools, the library and the configuration of the first setup.
        TheSetup();
        UVaveExamDataMng::GetInstance()->ResetForTesting();
        OpenLoop(MakeFolder(), kViewFrames, kViewWidth, kViewHeight);
        UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();

        s->view = std::make_unique<UVaveDcmPlayerView>(1, nullptr);
        auto* scene = new UGraphicsRoiScene(nullptr);
        scene->setSceneRect(0, 0, kViewWidth, kViewHeight);
        s->view->SetRoiScene(scene);
        s->view->SetSceneRect(QRectF(0, 0, kViewWidth, kViewHeight));
        auto* roiView = new URoiView(nullptr);
        roiView->setStyleSheet("background: transparent;border-style: none;");
        roiView->setScene(scene);
        s->view->AddRoiView(roiView, QPointF(0, 0), QSizeF(kViewWidth, kViewHeight), 0);
        s->regions = Regions();
        for (const RegionShape& region : s->regions)
        {
            exam->AddLocalStudy(region.rect, region.shape, region.index);
            s->pens.emplace_back(UVaveLocalROIStudy::GetRoiColor(region.index), kOutlineWidth, Qt::SolidLine);
        }
        s->view->RestoreLocalRois();
        if (scene->GetRoiList().size() != 6)
            std::abort();
        s->view->ConnectPlayer(true);
        s->view->show();

        // The plain window: the view over a plain bar of the player bar's
        // size.
        s->plainWindow = std::make_unique<QWidget>();
        s->plainScene = new QGraphicsScene(0, 0, kViewWidth, kViewHeight, s->plainWindow.get());
        s->plainItem = s->plainScene->addPixmap(QPixmap());
        s->plainView = new QGraphicsView(s->plainScene);
        s->plainBar = new QWidget;
        s->plainBar->setAutoFillBackground(true);
        auto* plainLayout = new QVBoxLayout(s->plainWindow.get());
        plainLayout->setContentsMargins(0, 0, 0, 0);
        plainLayout->setSpacing(0);
        plainLayout->addWidget(s->plainView, 1);
        plainLayout->addWidget(s->plainBar);
        s->plainWindow->show();
        // Laid out and exposed: a window never exposed paints nothing.
        QApplication::processEvents();
        // Both show the whole frame pixel for pixel: the windows are grown
        // until the picture's viewport is the frame's size (the player
        // view's bar and margins, the plain view's frame around it).
        const QSize frame(kViewWidth, kViewHeight);
        FitViewport(s->view.get(), s->view->m_pImageView->viewport(), frame);

        // The bar's labels and the part of the bar a frame repaints: its
        // slider and the labels' holder.
        UVavePlayerCtrl* bar = s->view->m_pPlayerCtrl;
        for (QLabel* label : bar->findChildren<QLabel*>())
        {
            if (label->text().startsWith(QStringLiteral("Time(s):")))
                s->timeLabel = label;
            else if (label->text().startsWith(QStringLiteral("Frame:")))
                s->frameLabel = label;
        }
        auto* slider = bar->findChild<USlider2*>();
        if (s->timeLabel == nullptr || s->frameLabel == nullptr || slider == nullptr ||
            s->timeLabel->parentWidget() != s->frameLabel->parentWidget())
            std::abort();
        const QWidget* holder = s->timeLabel->parentWidget();
        s->barPart = QRegion(slider->geometry()) + QRect(holder->mapTo(bar, QPoint(0, 0)), holder->size());
        s->plainBar->setFixedSize(bar->size());
        FitViewport(s->plainWindow.get(), s->plainView->viewport(), frame);
        if (!s->plainBar->rect().contains(s->barPart.boundingRect()))
            std::abort();
        s->labelFont = s->timeLabel->font();
        s->timeRect = QRect(QPoint(0, kViewHeight - s->timeLabel->height()), s->timeLabel->size());
        s->frameRect = s->timeRect.translated(s->timeLabel->width(), 0);
        s->frameRate = exam->GetPlayerController()->frameRate();
        s->labelFrames = exam->GetTotalFrames();
        if (s->frameRate <= 0)
            std::abort();
        if (!s->view->isVisible() || !s->plainWindow->isVisible() ||
            !s->view->m_pImageView->transform().isIdentity() || !s->plainView->transform().isIdentity() ||
            s->plainView->horizontalScrollBar()->isVisible() || s->plainView->verticalScrollBar()->isVisible())
            std::abort();

        std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
        for (int f = 0; f < kViewFrames; ++f)
        {
            const unsigned char* data = nullptr;
            if (reader->ReadFrame(f, &data, nullptr) <= 0)
                std::abort();
            s->images.push_back(
                QImage(data, kViewWidth, kViewHeight, kViewWidth * 3, QImage::Format_RGB888).copy());
        }
        return s;
    }();
    return setup;
}

void BM_PlayerViewVsPlainView(benchmark::State& state)
{
    ViewSetup& setup = TheViewSetup();
    auto ours = [&] {
        int64_t shown = 0;
        for (int f = 0; f < kViewFrames; ++f)
        {
            // The picture with the region view over it, the bar and its
            // labels, painted as the event loop paints them.
            setup.view->JumpToFrame(f);
            QApplication::processEvents();
            shown += setup.view->m_pImageView->GetImageItem()->pixmap().width() +
                     TextFigure(setup.timeLabel->text()) + TextFigure(setup.frameLabel->text());
        }
        return shown;
    };
    // The outlines do not change from frame to frame: like the player
    // view's outline items, the plain side draws them once into a picture
    // of their own and lays that over each frame.
    QPixmap outlines(kViewWidth, kViewHeight);
    outlines.fill(Qt::transparent);
    {
        QPainter painter(&outlines);
        painter.setBrush(Qt::NoBrush);
        for (size_t r = 0; r < setup.regions.size(); ++r)
        {
            painter.setPen(setup.pens[r]);
            if (setup.regions[r].shape == 1)
                painter.drawEllipse(setup.regions[r].rect);
            else
                painter.drawRect(setup.regions[r].rect);
        }
    }
    auto peer = [&] {
        int64_t shown = 0;
        for (int f = 0; f < kViewFrames; ++f)
        {
            // The frame with the outlines and labels drawn on it, the bar
            // repainted at once, then what the event loop paints.
            QPixmap pixmap = QPixmap::fromImage(setup.images[f]);
            const QString time = TimeText(setup, f);
            const QString frame = FrameText(setup, f);
            {
                QPainter painter(&pixmap);
                painter.drawPixmap(0, 0, outlines);
                painter.setFont(setup.labelFont);
                painter.setPen(Qt::white);
                painter.drawText(setup.timeRect, Qt::AlignLeft | Qt::AlignVCenter, time);
                painter.drawText(setup.frameRect, Qt::AlignLeft | Qt::AlignVCenter, frame);
            }
            setup.plainItem->setPixmap(pixmap);
            setup.plainBar->repaint(setup.barPart);
            QApplication::processEvents();
            shown += setup.plainItem->pixmap().width() + TextFigure(time) + TextFigure(frame);
        }
        return shown;
    };
    paired_bench::Compare(state, "view", ours, "plain", peer, 1.0 / 1.3);
}
} // namespace

BENCHMARK(BM_PlayerPixmapsVsFromImage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerViewVsPlainView)->UseManualTime()->Unit(benchmark::kMillisecond);
