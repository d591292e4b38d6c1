#pragma once

// What the launcher's benchmarks share: a patient archive in a temporary
// folder, filled by the sqlite3 program and bound as the exam browser's host
// archive, and one Qt application on the offscreen platform.

#include "SqliteFileTestSupport.h"
#include "UExamHostArchive.h"
#include "UPatientArchives.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace launcher_bench
{
struct ScopedBenchArchive
{
    std::string folder;
    std::unique_ptr<UPatientArchives> archive;

    // The archive's schema is made first; `fill` (SQL) then adds the rows.
    ScopedBenchArchive(const std::string& name, const std::string& fill)
    {
        folder = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        { UPatientArchives schema(folder.c_str(), true, nullptr); }
        const CliResult result = RunSqliteCli(DbFile(), fill);
        if (result.status != 0)
        {
            std::fprintf(stderr, "%s\n", result.output.c_str());
            std::abort();
        }
        archive = std::make_unique<UPatientArchives>(folder.c_str(), false, nullptr);
        UExamHostArchive::SetForTesting(archive.get());
    }
    ~ScopedBenchArchive()
    {
        UExamHostArchive::SetForTesting(nullptr);
        archive.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScopedBenchArchive(const ScopedBenchArchive&) = delete;
    ScopedBenchArchive& operator=(const ScopedBenchArchive&) = delete;

    std::string DbFile() const { return folder + "/" + UPatientArchives::s_szDBFileName; }
};

// Made once per process, never freed (the widgets of every run need it).
inline void StartOffscreenApplication()
{
    static const bool done = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int s_argc = 1;
        static char s_name[] = "LauncherBench";
        static char* s_argv[] = {s_name, nullptr};
        new QApplication(s_argc, s_argv);
        return true;
    }();
    (void)done;
}
} // namespace launcher_bench
