// A two-page report turned into an area-tree file through the running
// conversion server (the back server, warm), against the same conversion by
// Debian's `fop` command started cold for every run, in the same run: the
// server is there so that a report need not pay for starting a virtual
// machine and loading the processor. Goal: at most 0.25 times the cold
// command's time, a "ratio" (its time over ours) of at least 4.

#include "UFoReportParse.h"

#include "RudevUrudev.h"

#include "FileTestSupport.h"
#include "FopReports.h"
#include "FopServers.h"
#include "FopTestConfig.h"
#include "PairedBench.h"
#include "RunProgram.h"
#include "ScopedLargeBufPools.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The configuration and the server, made once for the program; the server
// is stopped and collected when the program ends.
struct FopBenchSetUp
{
    FopBenchSetUp()
    {
        std::filesystem::create_directories(config.TempReports());
        report = dir / "report.xml";
        WriteWholeFile(report, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report><title>Benchmark report</title>"
                               "<row item=\"Liver\" value=\"12.4 cm\"/><row item=\"Spleen\" value=\"10.2 cm\"/>"
                               "<comment>The second page.</comment></report>\n");
        // No main task: the conversions go to the back server.
        RudevUrudev::SetMainTaskThreadID(0);
        ready = FopServers::Ensure(9530);
    }
    ~FopBenchSetUp() { FopServers::ReleaseAll(); }

    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    FopTestConfig config;
    std::string report;
    bool ready = false;
};

void BM_FopConvert(benchmark::State& state)
{
    if (!FopReports::Available())
    {
        state.SkipWithError("fop is not installed");
        return;
    }
    static FopBenchSetUp setUp;
    if (!setUp.ready)
    {
        state.SkipWithError("the conversion server did not start");
        return;
    }
    const std::string tpt = FopTestConfig::Template();
    const std::string ours = setUp.dir / "ours.if.xml", theirs = setUp.dir / "theirs.if.xml";
    auto server = [&] {
        std::filesystem::remove(ours);
        return UFoReportParse().CreateIfFile(setUp.report, tpt, ours) && std::filesystem::exists(ours) ? 1 : 0;
    };
    auto command = [&] {
        std::filesystem::remove(theirs);
        std::string ignored;
        const int rc = RunProgram({"fop", "-q", "-c", FopReports::FopConfig(), "-xml", setUp.report, "-xsl",
                                   tpt + "/toFoXsl/reporttemplate.xsl", "-param", "font", "Myriad Pro", "-if",
                                   "application/pdf", theirs},
                                  ignored);
        return rc == 0 && std::filesystem::exists(theirs) ? 1 : 0;
    };
    // The server's first conversion loads the processor's classes.
    if (server() != 1 || command() != 1)
    {
        state.SkipWithError("a conversion failed");
        return;
    }
    paired_bench::Compare(state, "server", server, "fop_cold", command, 4.0);
}
} // namespace

BENCHMARK(BM_FopConvert)->UseManualTime()->Unit(benchmark::kMillisecond);
