#pragma once

// What the platform's DICOM benchmarks share: a folder of files made once by
// the project's fixture generator, and the process set up as a program sets
// it up (buffer pools, the DICOM library) with DCMTK's decoders registered
// for the peers. Any failure ends the run, with a line on standard error
// saying what failed: a benchmark without its inputs measures nothing.

#include "LargeBufPool.h"
#include "RunProgram.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UGlobalCharsetCodec.h"

#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmjpeg/djdecode.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace dicom_bench
{
// The folders MakeFolder made in this process.
inline std::vector<std::string>& MadeFolders()
{
    static std::vector<std::string> s_Made;
    return s_Made;
}

inline void RemoveMadeFolders()
{
    for (const std::string& folder : MadeFolders())
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

// Says what failed and ends the run; the large files made so far go first,
// as an abort skips the removal at exit.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "dicom_bench: %s\n", what.c_str());
    RemoveMadeFolders();
    std::abort();
}

// A new folder below /tmp whose name starts with `prefix`. The files made
// in it are large: the folder goes when the program ends.
inline std::string MakeFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        Fail("cannot make a folder " + pattern + ": " + std::strerror(errno));
    if (MadeFolders().empty())
        std::atexit(RemoveMadeFolders);
    MadeFolders().push_back(pattern);
    return pattern;
}

// Makes the files of the generator's list lines ("--out <path> <options>")
// in one run of the generator.
inline void Generate(const std::string& folder, const std::vector<std::string>& lines)
{
    const std::string list = folder + "/list.txt";
    FILE* out = std::fopen(list.c_str(), "w");
    if (out == nullptr)
        Fail("cannot write " + list + ": " + std::strerror(errno));
    for (const std::string& line : lines)
        std::fprintf(out, "%s\n", line.c_str());
    if (std::fclose(out) != 0)
        Fail("cannot write " + list + ": " + std::strerror(errno));
    const int code = RunProgram({"/usr/bin/python3", DICOM_FIXTURE_GENERATOR, "--batch", list});
    if (code < 0)
        Fail("the fixture generator did not start or was killed (out of memory?) on " + list);
    if (code != 0)
        Fail("the fixture generator ended with exit code " + std::to_string(code) + " on " + list);
}

// Once per process: 64 MiB of buffer pools, the DICOM library started and
// DCMTK's JPEG and RLE decoders registered.
inline void StartDicomProcess()
{
    static const bool started = [] {
        static size_t s_nPool = 64 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();
        DJDecoderRegistration::registerCodecs();
        DcmRLEDecoderRegistration::registerCodecs();
        return true;
    }();
    (void)started;
}
// Once per process, as a program starts: the DICOM process above, the UTF-8
// code page, and an envconfig.ini in `folder` bound as the configuration.
inline void SetUpProcess(const std::string& folder)
{
    static const bool done = [&folder] {
        StartDicomProcess();
        UGlobalCharsetCodec::Instance()->SetLanguage(0);
        const std::string config = folder + "/envconfig.ini";
        FILE* ini = std::fopen(config.c_str(), "w");
        if (ini == nullptr)
            Fail("cannot write " + config + ": " + std::strerror(errno));
        std::fputs("[CONFIG]\nDefaultFrameRate=10\n", ini);
        std::fclose(ini);
        UEnvironmentConfig::GetInstance()->BindProfileFile(config.c_str());
        return true;
    }();
    (void)done;
}
} // namespace dicom_bench
