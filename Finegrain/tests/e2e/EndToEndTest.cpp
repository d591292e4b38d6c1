// The program from end to end, in this process: the synthetic exam
// (tests/data/make_src_exam.py) imported into a patient archive of the test,
// the program started from an argument vector as the launcher starts it,
// against a launcher of the test; it plays, enters quality analysis, and the
// measurement package's vessel QA interface measures the known vessels of
// the exam against their truth; the result is saved through the dialog, and
// a second run of the program on the saved result comes back at the frame
// and smoothing level it was saved with.

#include "AppConfigSupport.h"
#include "FinegrainQtApp.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "SRCLauncherSupport.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "SrcExamFixture.h"
#include "SrcProgramRun.h"
#include "UArchiveToolForDcm.h"
#include "UDcmLibraryGuard.h"
#include "UExamFilesInfo.h"
#include "ULocalClient.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "USRCAnalysisManager.h"
#include "USRVaveCenterWidget.h"
#include "USRVavePlayerWidget.h"
#include "USRVaveWindow.h"
#include "UVelmoraMachine.h"
#include "UVelmoraSRCApp.h"
#include "UVelmoraSRCApplication.h"
#include "URect.h"
#include "UZufMsgLoopTrigger.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>

namespace {
namespace fs = std::filesystem;
using src_launcher_test::BoxAnswer;
using src_launcher_test::ModalBoxAnswers;
using src_launcher_test::TestLauncher;
using namespace src_program_test;

const ::testing::Environment* const kEndToEndEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

struct EndToEnd : SrcProgramExam {
    std::string Query(const std::string& sql) const
    {
        const CliResult result = RunSqliteCli(dir / "db/PatientArchive.db", sql);
        EXPECT_EQ(result.status, 0) << sql << "\n" << result.output;
        return result.output;
    }
    // The "WID" message of the window: the key as given, the window's X11
    // id, the key as a number.
    void ExpectWid(const ProgramRun& run, const QString& before)
    {
        ASSERT_TRUE(
            src_launcher_test::PumpUntil([&] { return launcher->Received().mid(before.size()).contains("WID"); }));
        EXPECT_EQ(launcher->Received().mid(before.size()),
                  QString("007,%1,7,WID").arg(static_cast<qint32>(run.window->winId())));
    }

    // Plays the loop from the opened first frame to its end, where the
    // player stops; the frames shown, in order.
    std::vector<int> Play(ProgramRun& run)
    {
        USRVavePlayerWidget* bar = run.window->GetCenterWidget()->GetPlayerWidget();
        std::vector<int> shown;
        const QMetaObject::Connection seen =
            QObject::connect(bar, &USRVavePlayerWidget::sigShowFrame, [&](int frame, QPixmap first, QPixmap second) {
                if (!first.isNull() && !second.isNull())
                    shown.push_back(frame);
            });
        const int frames = truth["frames"].get<int>();
        bar->slotOnPlayClicked();
        PumpUntil([&] { return !shown.empty() && shown.back() == frames - 1; }, 60000);
        // Stopped at the end: nothing more comes.
        PumpUntil([] { return false; }, 300);
        QObject::disconnect(seen);
        return shown;
    }

    // The measurements of the measurement package on the known vessels.
    void MeasureTheVessels()
    {
        UMeasAurelMSCQAImgInterface* qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
        UMeasImgInterface* image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        ASSERT_NE(qa, nullptr);
        ASSERT_NE(image, nullptr);
        const UGUID qaImage = qa->GetAurelMSCQAImgId();
        ASSERT_FALSE(qaImage.IsNull());
        ASSERT_TRUE(qa->IsAurelMSCQAImg(qaImage));
        // The package's points are screen points: the image's corner on the
        // screen is added to the plane's.
        const URect bound = image->GetImgBoundRect(qaImage);
        const auto Screen = [&](int x, int y) {
            return UPoint(std::int16_t(x + bound.Left()), std::int16_t(y + bound.Top()));
        };
        const VMFixture vm = Memory();
        EXPECT_FLOAT_EQ(qa->GetImgDistanceScale(qaImage), vm.sampGap / vm.zoomAfterDSC);
        const int rows = truth["srHeight"].get<int>();
        const int frames = truth["frames"].get<int>();

        for (int frame = 0; frame < frames; ++frame) {
            // Widths: a line across each vessel, reaching 3.6 widths either
            // side of its centre (the fit wants the profile's tails), on a
            // few rows.
            for (const auto& vessel : truth["vessels"]) {
                const double fwhm = WidthTruthUm(vessel);
                const int centre = int(std::lround(vessel["centre"].get<double>()));
                const int half = int(std::ceil(3.6 * vessel["width"].get<double>()));
                for (int row : {2, rows / 2, rows - 3}) {
                    SCOPED_TRACE("frame " + std::to_string(frame) + " vessel at " + std::to_string(centre) +
                                 " row " + std::to_string(row));
                    UMeasAurelMSCQAVesDistImgRetData result;
                    ASSERT_TRUE(qa->GetVesselDistanceData(
                        result, {Screen(centre - half, row), Screen(centre + half, row)}, qaImage, frame));
                    EXPECT_TRUE(result.hasProfile);
                    EXPECT_FALSE(result.profile.empty());
                    EXPECT_NEAR(double(result.maxValue), fwhm, std::max(0.02 * fwhm, 2.0));
                    EXPECT_EQ(result.fitCurves.size(), 1u);
                }
            }
            // A line over both vessels measures both: the wider is the
            // largest width, the narrower the smallest.
            {
                SCOPED_TRACE("both vessels, frame " + std::to_string(frame));
                double widest = 0, narrowest = 1e9;
                for (const auto& vessel : truth["vessels"]) {
                    widest = std::max(widest, WidthTruthUm(vessel));
                    narrowest = std::min(narrowest, WidthTruthUm(vessel));
                }
                UMeasAurelMSCQAVesDistImgRetData result;
                ASSERT_TRUE(qa->GetVesselDistanceData(result, {Screen(0, rows / 2), Screen(31, rows / 2)}, qaImage,
                                                      frame));
                EXPECT_EQ(result.fitCurves.size(), 2u);
                EXPECT_NEAR(double(result.maxValue), widest, std::max(0.02 * widest, 2.0));
                EXPECT_NEAR(double(result.minValue), narrowest, std::max(0.02 * narrowest, 2.0));
            }

            // Densities: ellipses and a circle on each vessel and across
            // both, against the truth's count over the shape's pixels.
            struct Region {
                const char* name;
                UAurelMSCQARulerTypeIndex_e kind;
                std::vector<UPoint> points; // plane points
            };
            const std::vector<Region> regions = {
                {"ellipse on the narrow vessel", AUREL_MSC_QA_RULER_ELLIPSE,
                 {UPoint(1, 12), UPoint(7, 7), UPoint(7, 17), UPoint(13, 12)}},
                {"ellipse on the wide vessel", AUREL_MSC_QA_RULER_ELLIPSE,
                 {UPoint(15, 11), UPoint(22, 4), UPoint(22, 18), UPoint(29, 11)}},
                {"circle across both", AUREL_MSC_QA_RULER_ROUND,
                 {UPoint(4, 12), UPoint(15, 1), UPoint(15, 23), UPoint(26, 12)}},
            };
            for (const Region& r : regions) {
                SCOPED_TRACE(std::string(r.name) + ", frame " + std::to_string(frame));
                std::vector<UPoint> onScreen;
                for (const UPoint& p : r.points)
                    onScreen.push_back(Screen(p.GetX(), p.GetY()));
                float density = -1.0f;
                ASSERT_TRUE(qa->GetVesselDensity(density, onScreen, r.kind, qaImage, frame));
                EXPECT_EQ(density, DensityTruth(frame, EllipsePixels(r.points)));
                EXPECT_GT(density, 0.0f);
                EXPECT_LT(density, 100.0f);
            }

            // Ratios: two separate regions (method 2) and a region inside
            // another (method 0: the outer ring against the inner).
            const std::vector<UPoint> narrow = regions[0].points, wide = regions[1].points;
            const std::vector<UPoint> outer = {UPoint(14, 12), UPoint(22, 2), UPoint(22, 22), UPoint(30, 12)};
            const std::vector<UPoint> inner = {UPoint(19, 12), UPoint(22, 9), UPoint(22, 15), UPoint(25, 12)};
            struct Ratio {
                const char* name;
                int method;
                std::vector<UPoint> first, second;
                std::vector<UPoint> a, b; // the pixels of each density
            };
            const std::vector<UPoint> innerPixels = EllipsePixels(inner);
            const std::vector<Ratio> ratios = {
                {"separate", 2, wide, narrow, EllipsePixels(wide), EllipsePixels(narrow)},
                {"nested", 0, outer, inner, Without(EllipsePixels(outer), innerPixels), innerPixels},
            };
            for (const Ratio& c : ratios) {
                SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
                std::vector<UPoint> first, second;
                for (const UPoint& p : c.first)
                    first.push_back(Screen(p.GetX(), p.GetY()));
                for (const UPoint& p : c.second)
                    second.push_back(Screen(p.GetX(), p.GetY()));
                float a = -1.0f, b = -1.0f;
                ASSERT_TRUE(qa->GetVesselDensityRatio(a, b, first, second, AUREL_MSC_QA_RULER_ELLIPSE,
                                                      static_cast<UAurelMSCQAMeasMethodIndex_e>(c.method), qaImage,
                                                      frame));
                const float truthA = DensityTruth(frame, c.a), truthB = DensityTruth(frame, c.b);
                EXPECT_EQ(a, truthA);
                EXPECT_EQ(b, truthB);
                ASSERT_GT(truthB, 0.0f);
                // The ratio the analysis keeps with the densities.
                float words[5] = {};
                ASSERT_TRUE(image->GetVesselDensityRatioResult(qaImage, std::uint32_t(frame), words[0], words[1],
                                                               words[2], words[3], words[4]));
                EXPECT_EQ(words[4], std::roundf(truthA / truthB * 10.0f) / 10.0f);
            }
        }
    }
};
} // namespace

TEST_F(EndToEnd, ImportPlayMeasureSaveAndReopen)
{
    const int frames = truth["frames"].get<int>();
    std::string result;
    {
        SCOPED_TRACE("first run");
        Import();
        ASSERT_FALSE(HasFatalFailure());

        const QString before = launcher->Received();
        auto owned = std::make_unique<ProgramRun>(
            QStringList{"007", "0", QString::number(series), QString::fromStdString(examPath)});
        ProgramRun* run = owned.get();
        ASSERT_TRUE(run->created);
        ASSERT_TRUE(run->opened);
        ExpectWid(*run, before);
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();

        ASSERT_EQ(manager->GetCurFrameIndex(), 0);
        std::vector<int> rest(std::size_t(frames - 1));
        std::iota(rest.begin(), rest.end(), 1);
        EXPECT_EQ(Play(*run), rest);
        // Each frame shown was made the program's current one.
        EXPECT_EQ(manager->GetCurFrameIndex(), frames - 1);

        // Quality analysis: the measurement application under the machine,
        // the package's QA processor made.
        run->Button(1)->click();
        ASSERT_TRUE(src_launcher_test::PumpUntil([&] {
            return dynamic_cast<UVelmoraSRCApplication*>(
                       g_pVelmoraSRCApp->GetVelmoraMachine()->GetVelmoraApplication()) != nullptr;
        }));
        EXPECT_NE(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId), nullptr);
        EXPECT_TRUE(run->Button(3)->isEnabled());
        EXPECT_TRUE(run->Button(4)->isEnabled());
        MeasureTheVessels();

        // Saved at frame 2 with smoothing level 3. The frame step reaches
        // the measurement package as the image's frame change.
        FramePublications frameChanges;
        run->window->GetCenterWidget()->GetPlayerWidget()->JumpToFrame(2, 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(manager->GetCurFrameIndex(), 2);
        EXPECT_EQ(frameChanges.images,
                  std::vector<UGUID>{UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface()->GetAurelMSCQAImgId()});
        manager->SetSmoothLevel(3);
        ASSERT_EQ(manager->GetSmoothLevel(), 3);
        const QString beforeSave = launcher->Received();
        {
            ModalBoxAnswers answers(std::vector<BoxAnswer>{{1, "Kidney"}});
            run->Button(4)->click();
            EXPECT_EQ(answers.Answered(), 1) << answers.Texts().join("|").toStdString();
        }
        result = examFolder + "/" + stem + "-RESULT_1.SRCER";
        ASSERT_TRUE(src_launcher_test::PumpUntil([&] { return launcher->Received().contains("SaveAs"); }));
        EXPECT_EQ(launcher->Received().mid(beforeSave.size()),
                  QString("SaveAs,007,%1,Kidney,%2").arg(QString::fromStdString(result)).arg(series));
        EXPECT_EQ(Query("SELECT TAG_SeriesIndex, TAG_FileType, TAG_ResultName FROM ExamFilesTable WHERE "
                        "TAG_FileName = '" + stem + "-RESULT_1.SRCER';"),
                  std::to_string(series) + "|16|Kidney\n");
        QSettings param(QString::fromStdString(examFolder + "/" + stem + "-RESULT_1/ParamInfo.txt"),
                        QSettings::IniFormat);
        EXPECT_EQ(param.value("Param/CurFrameIndex").toInt(), 2);
        EXPECT_EQ(param.value("Param/SmoothLevel").toInt(), 3);

        // The launcher closes the tab: asked, the window agrees at once.
        const QString beforeDestroy = launcher->Received();
        launcher->Send("Destroy");
        ASSERT_TRUE(src_launcher_test::PumpUntil(
            [&] { return launcher->Received().mid(beforeDestroy.size()).contains("CAN_DESTROY"); }));
        EXPECT_EQ(launcher->Received().mid(beforeDestroy.size()), "7,CAN_DESTROY");
    }
    ASSERT_FALSE(HasFatalFailure());

    {
        SCOPED_TRACE("second run");
        const QString before = launcher->Received();
        ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(result)});
        ASSERT_TRUE(run.created);
        ASSERT_TRUE(run.opened);
        ExpectWid(run, before);
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        EXPECT_EQ(manager->GetResultIndex(), 1);
        EXPECT_EQ(manager->GetCurFrameIndex(), 2);
        EXPECT_EQ(manager->GetSmoothLevel(), 3);
        // A result opens in quality analysis, on its frame.
        EXPECT_NE(run.window->GetCenterWidget()->GetQAWidget(), nullptr);
        EXPECT_EQ(run.window->GetCenterWidget()->GetPlayerWidget()->currentFrameNumber(), 2);
        EXPECT_TRUE(run.Button(4)->isEnabled());
    }
}

// Two exams filed and opened one after the other in one process, as a host
// that files with the storage service and runs the program in the same
// process does: the end of the first run leaves the process able to read
// the second exam's files, so the second is filed and opened like the first.
TEST_F(EndToEnd, ASecondExamIsFiledAndOpenedAfterARunInTheSameProcess)
{
    // The second exam: the same loop under identifiers of its own.
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys, pydicom, pydicom.uid\n"
                          "ds = pydicom.dcmread(sys.argv[1])\n"
                          "for keyword in ('SOPInstanceUID', 'StudyInstanceUID', 'SeriesInstanceUID'):\n"
                          "    setattr(ds, keyword, pydicom.uid.generate_uid())\n"
                          "ds.file_meta.MediaStorageSOPInstanceUID = ds.SOPInstanceUID\n"
                          "ds.PatientID = ds.PatientID + 'B'\n"
                          "ds.save_as(sys.argv[2])\n",
                          dir / "IMG01.DCM", dir / "IMG02.DCM"},
                         output),
              0)
        << output;
    std::vector<std::string> opened;
    for (const char* name : {"IMG01.DCM", "IMG02.DCM"}) {
        SCOPED_TRACE(name);
        Import(name);
        ASSERT_FALSE(HasFatalFailure());
        const QString before = launcher->Received();
        ProgramRun run(QStringList{"007", "0", QString::number(series), QString::fromStdString(examPath)});
        ASSERT_TRUE(run.created);
        ASSERT_TRUE(run.opened);
        ExpectWid(run, before);
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        EXPECT_EQ(manager->GetExam().GetDicomPath(), examPath);
        int w = 0, h = 0;
        EXPECT_NE(manager->GetFrameImage(w, h), nullptr);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        opened.push_back(examPath);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(Query("SELECT count(*) FROM ExamFilesTable WHERE TAG_FileName LIKE '%.DCM';"), "2\n");
}
