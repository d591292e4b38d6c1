#pragma once

// One run of the super-resolution program inside a test process, started
// as its main function starts it, and the fixture around it: the synthetic
// exam packed and imported into a patient archive of the test, the
// program's settings and a launcher of the test.

#include "AppConfigSupport.h"
#include "ExamTempFolder.h"
#include "FinegrainQtApp.h"
#include "QaTestSupport.h"
#include "SRCLauncherSupport.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "SrcExamFixture.h"
#include "UArchiveToolForDcm.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UExamFilesInfo.h"
#include "UGUID.h"
#include "ULocalClient.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UPoint.h"
#include "USRCAnalysisManager.h"
#include "USRVaveWindow.h"
#include "UVelmoraSRCApp.h"
#include "UZufMsgLoopTrigger.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace src_program_test
{
namespace fs = std::filesystem;
using src_launcher_test::TestLauncher;

// Playing the loop takes as long as its frame rate says: callers give a
// longer bound than the launcher helper's default.
using program_launcher_test::PumpUntil;

// The exam's one ultrasound region (the program places it at the regions'
// common corner).
constexpr int kRegionLeft = 100, kRegionTop = 50;
// The pack's thresholds for this exam's planes: no intensity floor for the
// profiles, densities count values from 150 up (half the narrow vessel's
// peak on the first frame); smoothing level n smooths with n, and the exam
// opens unsmoothed.
constexpr double kDensityThreshold = 150.0;

// One ultrasound region over the whole B frame of the drawn exam at 0.1 mm
// a pixel, as a scanner packs its frames, in the packing script's form.
inline std::string WholeFrameRegion(const nlohmann::json& truth)
{
    return "0,0," + std::to_string(truth["width"].get<int>() - 1) + "," +
           std::to_string(truth["height"].get<int>() - 1) + ",0.01,0.01";
}

// One run of the program in this process, as its main function runs it:
// the framework application and image with their back end, the launcher
// client under the first argument's key, the file of the fourth opened by
// the analysis manager and the window shown over it.
class ProgramRun {
public:
    explicit ProgramRun(const QStringList& arguments)
    {
        created = CreateVelmoraSRCApp(&trigger);
        if (!created)
            return;
        pZufApp = g_pVelmoraSRCApp;
        trigger.SetZufMsgManager(g_pVelmoraSRCApp);
        trigger.Run();
        auto* client = new ULocalClient(arguments.at(0), nullptr);
        opened = USRCAnalysisManager::GetInstance()->Open(arguments.at(3).toStdString());
        window = std::make_unique<USRVaveWindow>(arguments, nullptr);
        window->SetLocalClient(client, static_cast<qint64>(window->winId()));
        // As large as the launcher's page on a 1280 x 800 screen: the test's
        // own screen is smaller, and the drawings need the image at about
        // the scale a real screen gives.
        window->resize(1280, 706);
        window->show();
    }
    // The end of the event loop, in the order of the program's end.
    ~ProgramRun()
    {
        if (!created)
            return;
        window->close();
        USRCAnalysisManager::GetInstance()->Close();
        // The analysis manager lives for the process, and a program opens
        // one exam in its life: the loop's frame goes back to none, as before
        // any run, for the next run's window starts at the frame it finds.
        USRCAnalysisManager::GetInstance()->GetExam().SetCurFrame(-1);
        trigger.Stop();
        DestroyVelmoraSRCApp();
        window.reset();
        // The framework's objects of this run are gone; the next run starts
        // its own.
        UMsgManager::ResetForTesting();
    }
    QPushButton* Button(int index) const
    {
        return static_cast<QPushButton*>(window->GetCommandButtons().at(index));
    }

    UZufMsgLoopTrigger trigger;
    bool created = false;
    bool opened = false;
    std::unique_ptr<USRVaveWindow> window;
};

// The images of the measurement package's frame-change publications (5562).
class FramePublications : public UObject {
public:
    FramePublications() : UObject(nullptr, 0) { SubscribeMessage(5562); }
    ~FramePublications() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        images.push_back(msg->LParam != 0 ? *reinterpret_cast<const UGUID*>(static_cast<std::intptr_t>(msg->LParam))
                                          : UGUID(0));
    }
    std::vector<UGUID> images;
};

struct SrcProgramExam : ::testing::Test, DrawnExam {
    // Lines a test adds to the program's settings before they are read.
    virtual void AddSettings(std::ostream&& settings) { (void)settings; }
    // How many times the script's own lengths the drawn exam has.
    virtual int ExamScale() const { return 1; }
    // The DICOM file's ultrasound region, as the packing script takes it
    // (X0,Y0,X1,Y1[,DX,DY], deltas in centimetres).
    virtual std::string RegionOption() const
    {
        return std::to_string(kRegionLeft) + "," + std::to_string(kRegionTop) + ",400,300";
    }

    // The analysis values of the pack the exam carries: the thresholds and
    // smoothing above, made for this exam's planes.
    virtual void SetAnalysisValues(std::vector<BEElement>& pack) const
    {
        for (BEElement& e : pack) {
            if (e.path == "CurSmoothLeve")
                e.value = 0;
            else if (e.path == "SmoothValueArray")
                e.text = "0,1,2,3,4";
            else if (e.path == "Threforpks")
                e.value = 0.5;
            else if (e.path == "ThreforpksControl")
                e.value = 0.2;
            else if (e.path == "ThreforIntensityDis")
                e.value = 0.0;
            else if (e.path == "ThreforIntensityVD")
                e.value = kDensityThreshold;
        }
    }

    ScopedTempDir dir;
    UDcmLibraryGuard dicom;
    std::unique_ptr<TestLauncher> launcher;
    std::string examPath, examFolder, stem;
    int series = 0;

    void SetUp() override
    {
        dicom.Startup();
        WriteAppConfiguration(dir.Path());
        fs::create_directories(dir / "db");
        fs::create_directories(dir / "import");
        std::ofstream(dir / "envconfig.ini", std::ios::app)
            << "ExamFileTempDir=" << ExamTempFolder() << "\nDcmPatTempDir=" << (dir / "import")
            << "\nUserDataPath=" << (dir / "user") << "\nUI_PATH=\\ui\\skin\\\n" << PluginLine(FINEGRAIN_PLUGIN_PATH);
        AddSettings(std::ofstream(dir / "envconfig.ini", std::ios::app));
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((dir / "envconfig.ini").c_str());
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        launcher = std::make_unique<TestLauncher>();
        ASSERT_TRUE(launcher->IsListening());

        std::string output;
        ASSERT_TRUE(Draw(dir / "drawn", output, ExamScale())) << output;
        fs::create_directories(dir / "src");
        std::vector<BEElement> pack = BEElements();
        SetAnalysisValues(pack);
        SrcExamFiles files;
        ASSERT_TRUE(WriteSrcFiles(dir / "src", Memory(), pack, files));
        const std::string region = RegionOption();
        // The loop's own frames and rate: the player plays the DICOM file's
        // frames.
        ASSERT_TRUE(PackSrcExam(dir / "IMG01.DCM", files,
                                {"--region", region, "--frames", std::to_string(truth["frames"].get<int>()),
                                 "--display-frame-rate", "20"}));
    }
    void TearDown() override
    {
        EmptyExamTempFolder();
        launcher.reset();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        dicom.Shutdown();
    }

    // Imports the packed exam (or another file of the test's folder) into
    // the configured archive as the storage service files a file, with an
    // archive object of its own.
    void Import(const std::string& name = "IMG01.DCM")
    {
        // The storage service's bitmaps (the thumbnail) come from the pools:
        // the process's own once a program run has made them.
        ScopedLargeBufPools pools;
        UPatientArchives storage((dir / "db").c_str(), true, nullptr);
        ASSERT_TRUE(storage.IsOpen());
        UPatientArchives* archive = &storage;
        UExamFilesInfo record;
        ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, (dir / name).c_str(), &record, archive)) << Logged();
        series = record.m_nSeriesIndex;
        char folder[UPatientArchives::s_nExamPathBufferSize];
        ASSERT_TRUE(archive->GetExamFullPath(series, folder, sizeof(folder)));
        examFolder = folder;
        examPath = examFolder + "/" + record.m_strFileName;
        stem = fs::path(record.m_strFileName).stem().string();
        ASSERT_TRUE(fs::is_regular_file(examPath)) << examPath;
        ASSERT_TRUE(fs::is_regular_file(examFolder + "/" + stem + "/BasicInfo.txt"));
    }
    // The truth of the analysis plane at a pixel of a frame.
    double PlaneTruth(int frame, const UPoint& p) const
    {
        if (p.GetX() < 0 || p.GetY() < 0 || p.GetX() >= truth["srWidth"].get<int>() ||
            p.GetY() >= truth["srHeight"].get<int>())
            return 0.0;
        double value = 0.0;
        for (const auto& v : truth["vessels"]) {
            const double d = (p.GetX() - v["centre"].get<double>()) / v["width"].get<double>();
            value += v["peak"].get<double>() * std::exp(-0.5 * d * d);
        }
        return value * truth["frameScale"][std::size_t(frame)].get<double>();
    }
    // The density the truth gives the pixels: the per cent at or above the
    // threshold, to one decimal as the analysis gives it.
    float DensityTruth(int frame, const std::vector<UPoint>& pixels) const
    {
        int counted = 0;
        for (const UPoint& p : pixels)
            counted += PlaneTruth(frame, p) >= kDensityThreshold;
        return PluginDensity(counted, int(pixels.size()));
    }
    // A vessel's full width at half maximum in micrometres.
    double WidthTruthUm(const nlohmann::json& vessel) const
    {
        const VMFixture vm = Memory();
        return 2.0 * std::sqrt(2.0 * std::log(2.0)) * vessel["width"].get<double>() * double(vm.sampGap) /
               double(vm.zoomAfterDSC) * 1000.0;
    }
    // What the run logged, for the failure messages.
    std::string Logged() const
    {
        std::string text;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "log"))
            if (entry.is_regular_file())
                text += ReadWholeFile(entry.path().string());
        return text;
    }
};

} // namespace src_program_test
