// The centre area over an opened exam: frame routing between the base
// widget and a fresh QA widget, the QA widget's start and end of the QA
// measurement, and the button group box's grid.

#include "FinegrainQtApp.h"
#include "ManagerTestSupport.h"
#include "UEnvironmentConfig.h"
#include "USRCAnalysisManager.h"
#include "USRVaveBaseWidget.h"
#include "USRVaveBtnGroupBox.h"
#include "USRVaveCenterWidget.h"
#include "USRVavePlayerController.h"
#include "USRVavePlayerWidget.h"
#include "USRVaveQAWidget.h"

#include <QGridLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
const ::testing::Environment* const kCentreEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

// The measurement manager (2471): notes the QA measurement's start and end.
class RecordingMeasManager : public UObject {
public:
    RecordingMeasManager() : UObject(nullptr, 2471) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if ((msg->Message == 26685 || msg->Message == 26686) && msg->WParam == 0 && msg->LParam == 0)
            messages.push_back(msg->Message);
    }
    std::vector<int> messages;
};

struct Centre : ManagerTest {
    std::unique_ptr<RecordingMeasManager> manager;
    void SetUp() override
    {
        ManagerTest::SetUp();
        manager = std::make_unique<RecordingMeasManager>();
    }
    void TearDown() override
    {
        manager.reset();
        USRCAnalysisManager::GetInstance()->Close();
        ManagerTest::TearDown();
    }
    void OpenExam()
    {
        const std::string dcm = dir / "exams/IMG01.DCM";
        MakeExam(dcm, VMFixture());
        ASSERT_TRUE(USRCAnalysisManager::GetInstance()->Open(dcm));
    }
    static QPixmap Pixmap(int w, int h)
    {
        QPixmap p(w, h);
        p.fill(Qt::gray);
        return p;
    }
};
} // namespace

// The first frame starts the QA measurement once; destruction ends it, also
// for a widget that never had a frame.
TEST_F(Centre, TheQAWidgetStartsOnTheFirstFrameAndEndsWhenDestroyed)
{
    {
        USRVaveQAWidget qa(nullptr);
        qa.slotShowFrame(0, Pixmap(64, 48), Pixmap(32, 24));
        qa.slotShowFrame(1, Pixmap(64, 48), Pixmap(32, 24));
        EXPECT_EQ(manager->messages, (std::vector<int>{26685}));
    }
    EXPECT_EQ(manager->messages, (std::vector<int>{26685, 26686}));
    manager->messages.clear();
    { USRVaveQAWidget never(nullptr); }
    EXPECT_EQ(manager->messages, (std::vector<int>{26686}));
    manager->messages.clear();
    {
        // Asked for again, the measurement is entered again.
        USRVaveQAWidget qa(nullptr);
        qa.slotShowFrame(0, Pixmap(64, 48), Pixmap(32, 24));
        qa.slotEnterSRVaveMeas();
    }
    EXPECT_EQ(manager->messages, (std::vector<int>{26685, 26685, 26686}));
}

// Entering QA hands the bar and the frames to a fresh QA widget in frame
// mode 2; entering twice keeps the one widget and one route; leaving
// destroys it and gives the bar back under the image view (one tenth).
TEST_F(Centre, QAModeReroutesTheBarAndTheFrames)
{
    OpenExam();
    USRVaveCenterWidget centre;
    centre.resize(800, 600);
    centre.show();
    USRVavePlayerWidget* bar = centre.GetPlayerWidget();
    EXPECT_EQ(bar->currentFrameNumber(), 0); // no saved frame: the first
    EXPECT_EQ(centre.GetQAWidget(), nullptr);
    EXPECT_EQ(centre.GetPlayerController()->GetFrameMode(), USRVavePlayerController::kModeImage);

    centre.SetQAMode(true);
    QPointer<USRVaveQAWidget> qa = centre.GetQAWidget();
    ASSERT_FALSE(qa.isNull());
    EXPECT_EQ(bar->parentWidget(), qa.data());
    EXPECT_FALSE(centre.GetBaseWidget()->isVisible());
    EXPECT_TRUE(qa->isVisible());
    EXPECT_EQ(centre.GetPlayerController()->GetFrameMode(), USRVavePlayerController::kModeQualityAnalysis);
    EXPECT_EQ(manager->messages, (std::vector<int>{26685})); // the current frame arrived at once
    centre.SetQAMode(true);
    EXPECT_EQ(centre.GetQAWidget(), qa.data());
    bar->slotGetFrame(0);
    EXPECT_EQ(manager->messages, (std::vector<int>{26685}));

    centre.SetQAMode(false);
    EXPECT_TRUE(qa.isNull());
    EXPECT_EQ(centre.GetQAWidget(), nullptr);
    EXPECT_EQ(manager->messages, (std::vector<int>{26685, 26686}));
    EXPECT_EQ(centre.GetPlayerController()->GetFrameMode(), USRVavePlayerController::kModeImage);
    EXPECT_TRUE(centre.GetBaseWidget()->isVisible());
    EXPECT_EQ(bar->parentWidget(), centre.GetBaseWidget());
    auto* layout = static_cast<QVBoxLayout*>(centre.GetBaseWidget()->layout());
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(1)->widget(), bar);
    EXPECT_EQ(layout->stretch(0), 9);
    EXPECT_EQ(layout->stretch(1), 1);

    // Curve commands without a QA widget are ignored.
    centre.slotOnCurveMeasBtnClicked(true);
    centre.slotUpdateCurveResultView(nullptr);
    centre.slotShowRawCurve(false);
    centre.slotShowFittedCurve(false);
    EXPECT_EQ(centre.GetQAWidget(), nullptr);
}

// Five buttons in two columns fill rows 0 to 2; no columns is one column.
TEST(BtnGroupBox, ButtonsFillTheGridRowByRow)
{
    struct Case {
        int count, columns;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {5, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {3, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {2, 0, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        QVector<QWidget*> buttons;
        for (int i = 0; i < c.count; ++i)
            buttons << new QPushButton(QString::number(i));
        USRVaveBtnGroupBox box("Shape", buttons, c.columns);
        EXPECT_EQ(box.title(), "Shape");
        auto* grid = static_cast<QGridLayout*>(box.layout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->spacing(), 10);
        for (int i = 0; i < c.count; ++i) {
            int row = -1, column = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(buttons[i]), &row, &column, &rs, &cs);
            EXPECT_EQ(std::make_pair(row, column), c.cells[std::size_t(i)]) << c.columns << " " << i;
        }
    }
}

namespace {
// Collects Qt's warnings while it lives; the handler before it comes back
// afterwards.
class QtWarnings {
public:
    QtWarnings() { m_previous = qInstallMessageHandler(&Collect); }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        Texts().clear();
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    static QStringList& Texts()
    {
        static QStringList texts;
        return texts;
    }

private:
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Texts() << text;
    }
    QtMessageHandler m_previous = nullptr;
};
} // namespace

// A box is drawn without Qt refusing its style sheet, and the sheet gives
// its title the bold 15-pixel face.
TEST(BtnGroupBox, ItsStyleSheetParses)
{
    QtWarnings warnings;
    QVector<QWidget*> buttons{new QPushButton("a"), new QPushButton("b")};
    USRVaveBtnGroupBox box("Vessel", buttons, 2);
    box.resize(200, 120);
    const QPixmap drawn = box.grab();
    EXPECT_FALSE(drawn.isNull());
    EXPECT_TRUE(warnings.Texts().filter("stylesheet", Qt::CaseInsensitive).isEmpty())
        << warnings.Texts().join("|").toStdString();
    EXPECT_TRUE(box.font().bold());
    EXPECT_EQ(box.font().pixelSize(), 15);
}

// Two tests one after the other, as a process runs them: each one's exam is
// unpacked into the folder its configuration names, although the process's
// manager was made before, and nothing of it is left once the test ended.
TEST(CentreTestLifetimes, EachTestsUnpackedExamGoesWithTheTest)
{
    struct OneCentreTest : Centre {
        void TestBody() override {}
    };
    for (int lifetime = 0; lifetime < 2; ++lifetime) {
        SCOPED_TRACE(lifetime);
        std::string extraction;
        {
            OneCentreTest test;
            test.SetUp();
            test.OpenExam();
            const char* configured = UEnvironmentConfig::GetInstance()->GetLocation("ExamFileTempDir", true);
            ASSERT_NE(configured, nullptr);
            extraction = USRCAnalysisManager::GetInstance()->GetExam().GetExtractionFolder();
            EXPECT_TRUE(std::filesystem::is_directory(extraction)) << extraction;
            EXPECT_EQ(extraction.rfind(std::string(configured) + "/", 0), 0u) << extraction << " in " << configured;
            test.TearDown();
        }
        EXPECT_FALSE(std::filesystem::exists(extraction)) << extraction;
    }
}
