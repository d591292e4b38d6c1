#pragma once

// What the platform's DICOM benchmarks share: files made by the project's
// fixture generator (its --batch list), and the process set up as a program
// sets it up, with DCMTK's decoders registered for the peers.

#include "LargeBufPool.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UGlobalCharsetCodec.h"

#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmjpeg/djdecode.h>

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace dicom_bench
{
// Runs the generator on a --batch list; false when it fails.
inline bool RunGenerator(const std::string& listPath)
{
    std::vector<std::string> args = {"/usr/bin/python3", DICOM_FIXTURE_GENERATOR, "--batch", listPath};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Once per process: buffer pools, the UTF-8 code page, an envconfig.ini in
// the folder bound, the DICOM library started; DCMTK's decoders for the
// peers.
inline void SetUpProcess(const std::string& folder)
{
    static const bool done = [&folder] {
        static size_t s_nPool = 64 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        UGlobalCharsetCodec::Instance()->SetLanguage(0);
        const std::string config = folder + "/envconfig.ini";
        FILE* ini = std::fopen(config.c_str(), "w");
        if (ini == nullptr)
            std::abort();
        std::fputs("[CONFIG]\nDefaultFrameRate=10\n", ini);
        std::fclose(ini);
        UEnvironmentConfig::GetInstance()->BindProfileFile(config.c_str());
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();
        DJDecoderRegistration::registerCodecs();
        DcmRLEDecoderRegistration::registerCodecs();
        return true;
    }();
    (void)done;
}
} // namespace dicom_bench
