#pragma once

// The analysis manager's tests: a back end under the chief controller, the
// DICOM library, a temporary folder of the test, the process's one folder
// for unpacked exams named in the configuration as the exams' temporary
// folder (emptied at each test's end), exams packed by
// tests/data/make_src_exam.py and a recording stand-in of the measurement
// result save tool (object 2497).

#include "BackEndTestSupport.h"
#include "ExamTempFolder.h"
#include "FileTestSupport.h"
#include "QaTestSupport.h"
#include "SrcExamFixture.h"
#include "UDcmLibraryGuard.h"
#include "UMessage.h"
#include "USRCMeasResultFileRecord.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RecordingSaveTool : public UObject {
public:
    RecordingSaveTool() : UObject(nullptr, 2497) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26688)
            return;
        const auto* record = reinterpret_cast<const USRCMeasResultFileRecord*>(static_cast<intptr_t>(msg->LParam));
        saved.push_back(*record);
        msg->Result = written ? 1 : 0;
    }
    std::vector<USRCMeasResultFileRecord> saved;
    // What the tool answers: whether it wrote the file.
    bool written = true;
};

struct ManagerTest : BackEndTest {
    ScopedTempDir dir;
    UDcmLibraryGuard dicom;
    std::unique_ptr<ScopedFinegrainConfig> config;

    void SetUp() override
    {
        BackEndTest::SetUp();
        dicom.Startup();
        std::filesystem::create_directories(dir / "exams");
        config = std::make_unique<ScopedFinegrainConfig>(ConfigLines());
    }
    void TearDown() override
    {
        UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc();
        backEnd->SetParamSource(nullptr, nullptr);
        config.reset();
        dicom.Shutdown();
        EmptyExamTempFolder();
        BackEndTest::TearDown();
    }
    virtual std::string ConfigLines() const
    {
        return "ExamFileTempDir=" + ExamTempFolder() + "\n" + PluginLine(FINEGRAIN_RECORDING_PLUGIN_PATH);
    }

    // Packs an exam of the memory's frames at `dcm`, with two regions.
    void MakeExam(const std::string& dcm, const VMFixture& vm,
                  const std::vector<std::string>& regions = {"100,50,400,300", "500,50,800,300"})
    {
        const std::string src = dcm + ".src";
        std::filesystem::create_directories(src);
        SrcExamFiles files;
        ASSERT_TRUE(WriteSrcFiles(src, vm, BEElements(), files));
        std::vector<std::string> extra;
        for (const std::string& r : regions) {
            extra.push_back("--region");
            extra.push_back(r);
        }
        ASSERT_TRUE(PackSrcExam(dcm, files, extra));
        std::filesystem::remove_all(src);
    }
};
