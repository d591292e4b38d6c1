// The program's player: the controller over the synthetic exam opened
// through the analysis manager (its two images against the numpy frames
// of the exam, in both frame modes; the frame stay times of the exam's
// rate) and the player bar's texts and images. A private X server serves
// the pixmaps and the bar.

#include "FinegrainQtApp.h"
#include "ManagerTestSupport.h"
#include "RunProgram.h"
#include "SrcExamFixture.h"
#include "USRCAnalysisManager.h"
#include "USRVavePlayerController.h"
#include "USRVavePlayerWidget.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>

namespace {

const ::testing::Environment* const kPlayerEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

// A pixmap's pixels as 32-bit RGB words. RGB32 keeps whatever the unused
// top byte held; it is set here, as on screen.
std::vector<std::uint32_t> PixelsOf(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.push_back(row[x] | 0xFF000000u);
    }
    return out;
}

// Frame `f` of a numpy array as RGB32 shows it: alpha 0xFF.
std::vector<std::uint32_t> FrameOf(const std::vector<std::uint32_t>& frames, std::size_t size, int f)
{
    std::vector<std::uint32_t> out(frames.begin() + std::ptrdiff_t(size * std::size_t(f)),
                                   frames.begin() + std::ptrdiff_t(size * std::size_t(f + 1)));
    for (std::uint32_t& p : out)
        p |= 0xFF000000u;
    return out;
}

struct Player : ManagerTest, DrawnExam {

    void SetUp() override
    {
        ManagerTest::SetUp();
        const std::string drawn = dir / "drawn";
        std::string output;
        ASSERT_TRUE(Draw(drawn, output)) << output;
    }
    void TearDown() override
    {
        USRCAnalysisManager::GetInstance()->Close();
        ManagerTest::TearDown();
    }


    // Packs the drawn exam (without its image memory when `withMemory` is
    // false) with the DICOM file's own frames and rate, and opens it
    // through the program's manager.
    bool OpenExam(const std::vector<std::string>& extra = {}, bool withMemory = true)
    {
        const std::string src = dir / "src", dcm = dir / "exams/IMG01.DCM";
        std::filesystem::remove_all(src);
        std::filesystem::create_directories(src);
        SrcExamFiles files;
        if (!WriteSrcFiles(src, Memory(), BEElements(), files))
            return false;
        if (!withMemory)
            files.vmTxt.clear(), files.vmBin.clear();
        // Two images, as a scanner's exam has them: the back end tells its
        // changes per image.
        std::vector<std::string> args = {"--region", "100,50,400,300", "--region", "500,50,800,300"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!PackSrcExam(dcm, files, args))
            return false;
        return USRCAnalysisManager::GetInstance()->Open(dcm);
    }

    std::size_t FrameSize() const { return truth["width"].get<std::size_t>() * truth["height"].get<std::size_t>(); }
    std::size_t SrSize() const { return truth["srWidth"].get<std::size_t>() * truth["srHeight"].get<std::size_t>(); }

    // The frames the back end was told of, as "4710=<frame>".
    std::vector<std::string> ToldFrames() const
    {
        std::vector<std::string> frames;
        for (const std::string& change : observer.Flat())
            if (change.find(":4710=") != std::string::npos)
                frames.push_back(change.substr(change.find(':') + 1));
        return frames;
    }
};

TEST_F(Player, FrameCountRateAndStayTimeComeFromTheExam)
{
    struct Case {
        const char* frames;
        const char* rate;
        int speed;
        int count, expectedRate, stay;
    };
    const Case cases[] = {
        {"50", "25", 100, 50, 25, 40},
        {"50", "25", 200, 50, 25, 20},
        {"50", "30", 100, 50, 30, 33}, // truncated
        {"7", "0", 100, 7, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frames) + " frames at " + c.rate + ", speed " + std::to_string(c.speed));
        ASSERT_TRUE(OpenExam({"--frames", c.frames, "--display-frame-rate", c.rate}));
        USRVavePlayerController controller;
        EXPECT_EQ(controller.frameCount(), 0);
        controller.SetExamData(&USRCAnalysisManager::GetInstance()->GetExam());
        EXPECT_EQ(controller.GetTotalFrames(&USRCAnalysisManager::GetInstance()->GetExam()), c.count);
        EXPECT_EQ(controller.frameCount(), c.count);
        EXPECT_EQ(controller.frameRate(), c.expectedRate);
        controller.setSpeed(c.speed);
        EXPECT_EQ(controller.frameStayTime(), c.stay);
        USRCAnalysisManager::GetInstance()->Close();
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

TEST_F(Player, BothFrameModesDeliverTheNumpyFrames)
{
    ASSERT_TRUE(OpenExam());
    USRVavePlayerController controller;
    controller.SetExamData(&USRCAnalysisManager::GetInstance()->GetExam());
    EXPECT_EQ(controller.GetFrameMode(), USRVavePlayerController::kModeImage);
    const QSize frameSize(truth["width"].get<int>(), truth["height"].get<int>());
    const QSize srSize(truth["srWidth"].get<int>(), truth["srHeight"].get<int>());
    struct Case {
        int mode;
        const std::vector<std::uint32_t>* first;
        QSize firstSize;
        std::size_t firstLength;
        const std::vector<std::uint32_t>* second;
        QSize secondSize;
        std::size_t secondLength;
    };
    const Case cases[] = {
        {USRVavePlayerController::kModeImage, &b, frameSize, FrameSize(), &fused, frameSize, FrameSize()},
        {USRVavePlayerController::kModeQualityAnalysis, &fused, frameSize, FrameSize(), &sr, srSize, SrSize()},
    };
    for (const Case& c : cases) {
        controller.SetFrameMode(c.mode);
        for (int frame : {2, 0, 3}) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " frame " + std::to_string(frame));
            observer.deliveries.clear();
            QPixmap first, second;
            EXPECT_TRUE(controller.getPixmap(frame, first, second));
            EXPECT_EQ(USRCAnalysisManager::GetInstance()->GetCurFrameIndex(), frame);
            EXPECT_EQ(ToldFrames(), std::vector<std::string>{"4710=" + std::to_string(frame)});
            ASSERT_EQ(first.size(), c.firstSize);
            ASSERT_EQ(second.size(), c.secondSize);
            EXPECT_EQ(PixelsOf(first), FrameOf(*c.first, c.firstLength, frame));
            EXPECT_EQ(PixelsOf(second), FrameOf(*c.second, c.secondLength, frame));
        }
    }
}

// A recording stand-in of the chief controller, for a back end that has
// no exam to answer with.
class RecordingChief : public UObject {
public:
    RecordingChief() : UObject(nullptr, 4194) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        received.push_back(std::to_string(msg->Message) + ":" + std::to_string(msg->WParam) + ":" +
                           std::to_string(msg->LParam));
    }
    std::vector<std::string> received;
};

TEST_F(Player, WithoutImageMemoryThePixmapsStayAsTheyWere)
{
    USRCAnalysisManager& manager = *USRCAnalysisManager::GetInstance();
    OpenExam({}, false);
    manager.SetCurFrame(1);
    int w = 0, h = 0;
    ASSERT_EQ(manager.GetFrameImage(w, h), nullptr);
    ASSERT_EQ(manager.GetBlendedFrameImage(w, h), nullptr);
    ASSERT_EQ(manager.GetOverlayFrameImage(w, h), nullptr);
    chief.reset();
    RecordingChief recorder;
    USRVavePlayerController controller;
    controller.SetExamData(&USRCAnalysisManager::GetInstance()->GetExam());
    for (int mode : {USRVavePlayerController::kModeImage, USRVavePlayerController::kModeQualityAnalysis}) {
        SCOPED_TRACE(mode);
        controller.SetFrameMode(mode);
        recorder.received.clear();
        QPixmap first(5, 4), second(3, 2);
        first.fill(Qt::red);
        second.fill(Qt::blue);
        const qint64 firstKey = first.cacheKey(), secondKey = second.cacheKey();
        EXPECT_FALSE(controller.getPixmap(1, first, second));
        EXPECT_EQ(first.cacheKey(), firstKey);
        EXPECT_EQ(second.cacheKey(), secondKey);
        EXPECT_EQ(first.toImage().pixel(4, 3), QColor(Qt::red).rgb());
        EXPECT_EQ(second.toImage().pixel(2, 1), QColor(Qt::blue).rgb());
        EXPECT_EQ(manager.GetCurFrameIndex(), 1);
        EXPECT_EQ(recorder.received, std::vector<std::string>{"4710:4:1"});
    }
}

// The bar's labels, for the tests.
class TestBar : public USRVavePlayerWidget {
public:
    using USRVavePlayerWidget::USRVavePlayerWidget;
    QString Time() const { return m_pTimeLabel->text(); }
    QString Frame() const { return m_pFrameLabel->text(); }
};

struct Shown {
    int frame;
    QPixmap first, second;
};

TEST_F(Player, TheBarWritesItsTextsAndHandsOnBothImages)
{
    ASSERT_TRUE(OpenExam({"--frames", "50", "--display-frame-rate", "25"}));
    auto* controller = new USRVavePlayerController;
    controller->SetExamData(&USRCAnalysisManager::GetInstance()->GetExam());
    TestBar bar(controller, nullptr);
    bar.Init();
    EXPECT_EQ(controller->parent(), &bar);
    std::vector<Shown> shown;
    QObject::connect(&bar, qOverload<int, QPixmap, QPixmap>(&USRVavePlayerWidget::sigShowFrame),
                     [&shown](int frame, QPixmap first, QPixmap second) { shown.push_back({frame, first, second}); });
    struct Case {
        int frame;
        const char* time;
        const char* text;
        bool delivered; // the synthetic memory holds 4 of the file's 50 frames
    };
    const Case cases[] = {
        {0, "Time(s):0.00/1.96", "Frame:1/50", true},
        {3, "Time(s):0.12/1.96", "Frame:4/50", true},
        {49, "Time(s):1.96/1.96", "Frame:50/50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        shown.clear();
        // The controller's signal reaches the bar's own slot, connected by
        // its signature in the platform bar.
        emit controller->frameChanged(c.frame);
        EXPECT_EQ(bar.Time(), c.time);
        EXPECT_EQ(bar.Frame(), c.text);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].frame, c.frame);
        if (c.delivered) {
            EXPECT_EQ(PixelsOf(shown[0].first), FrameOf(b, FrameSize(), c.frame));
            EXPECT_EQ(PixelsOf(shown[0].second), FrameOf(fused, FrameSize(), c.frame));
        } else {
            EXPECT_TRUE(shown[0].first.isNull());
            EXPECT_TRUE(shown[0].second.isNull());
        }
    }
}

} // namespace
