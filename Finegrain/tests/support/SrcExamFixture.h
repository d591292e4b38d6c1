#pragma once

// A super-resolution exam on disk: the four back-end files written through
// the data tree (VMFixture, BEFixture) and packed into a DICOM file's private
// elements by tests/data/make_src_exam.py (python3-pydicom).

#include "BEFixture.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "VMFixture.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

// An exam drawn by the synthetic exam script: the geometry it wrote into
// "truth.json", the B, fused and super-resolution frames and the analysis
// planes.
struct DrawnExam {
    nlohmann::json truth;
    std::vector<std::uint32_t> b, sr, fused;
    std::vector<float> plane;

    template <typename T>
    static std::vector<T> ReadRaw(const std::string& path)
    {
        const std::string bytes = ReadWholeFile(path);
        std::vector<T> values(bytes.size() / sizeof(T));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
        return values;
    }

    // Draws the exam into `folder`, every length `scale` times the script's
    // own; the script's output goes to `output`.
    bool Draw(const std::string& folder, std::string& output, int scale = 1)
    {
        if (RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/make_src_exam.py", "--synthesize", folder,
                        "--scale", std::to_string(scale)},
                       output) != 0)
            return false;
        truth = nlohmann::json::parse(ReadWholeFile(folder + "/truth.json"));
        b = ReadRaw<std::uint32_t>(folder + "/b.raw");
        sr = ReadRaw<std::uint32_t>(folder + "/sr.raw");
        fused = ReadRaw<std::uint32_t>(folder + "/fused.raw");
        plane = ReadRaw<float>(folder + "/plane.raw");
        return true;
    }

    // The image memory carrying the drawn frames.
    VMFixture Memory() const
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
        vm.analysisPlanes = plane;
        return vm;
    }
};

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
