#pragma once

// A super-resolution exam on disk: the four back-end files written through
// the data tree (VMFixture, BEFixture) and packed into a DICOM file's private
// elements by tests/data/make_src_exam.py (python3-pydicom).

#include "BEFixture.h"
#include "RunProgram.h"
#include "VMFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The image memory carrying a drawn exam: the geometry the drawing script
// wrote into its "truth.json", with the drawn B and super-resolution frames
// and the analysis planes.
inline VMFixture DrawnExamMemory(const nlohmann::json& truth, const std::vector<std::uint32_t>& b,
                                 const std::vector<std::uint32_t>& sr, const std::vector<float>& planes)
{
    VMFixture vm;
    vm.beginFrame = 0;
    vm.frames = truth["frames"].get<std::uint32_t>();
    vm.endFrame = int(vm.frames) - 1;
    vm.width = truth["width"].get<int>();
    vm.height = truth["height"].get<int>();
    vm.srWidth = truth["srWidth"].get<int>();
    vm.srHeight = truth["srHeight"].get<int>();
    vm.top = truth["top"].get<std::int16_t>();
    vm.bottom = truth["bottom"].get<std::int16_t>();
    vm.left = truth["left"].get<std::int16_t>();
    vm.right = truth["right"].get<std::int16_t>();
    vm.bFrames = b;
    vm.srFrames = sr;
    vm.analysisPlanes = planes;
    return vm;
}

struct SrcExamFiles {
    std::string beTxt, beBin, vmTxt, vmBin;
};

// Writes the four files into `folder`; false when one cannot be written.
inline bool WriteSrcFiles(const std::string& folder, const VMFixture& vm, const std::vector<BEElement>& be,
                          SrcExamFiles& files)
{
    files = {folder + "/FinegrainVelmoraBE.txt", folder + "/FinegrainVelmoraBE.bin",
             folder + "/FinegrainVelmoraVM.txt", folder + "/FinegrainVelmoraVM.bin"};
    return vm.Write(folder) && WriteBEPack(folder, be);
}

// Packs the files into `dcm`. `extra` are more options of the script
// ("--transfer-syntax", "implicit", "--omit", "6203", ...).
inline bool PackSrcExam(const std::string& dcm, const SrcExamFiles& files, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> argv = {"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/make_src_exam.py",
                                     "--out", dcm};
    const std::pair<const char*, const std::string*> named[] = {
        {"--be-txt", &files.beTxt}, {"--be-bin", &files.beBin}, {"--vm-txt", &files.vmTxt}, {"--vm-bin", &files.vmBin}};
    for (const auto& [option, path] : named)
        if (!path->empty()) {
            argv.push_back(option);
            argv.push_back(*path);
        }
    argv.insert(argv.end(), extra.begin(), extra.end());
    std::string output;
    return RunProgram(argv, output) == 0;
}
