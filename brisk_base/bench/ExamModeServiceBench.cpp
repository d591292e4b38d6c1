// Starting the exam-mode service (Initialize: database set-up, the load with
// its reconciliation, masking and default exam modes) over 48 exam modes,
// 16 probes with full exam-mode lists and 4,000 image parameters, against
// reading the same five tables with sqlite3 prepared statements in the same
// run. Goal: at most 3x the raw read ("ratio", the raw read's time over
// ours, at least 1/3).

#include "PairedBench.h"
#include "PresetBenchHost.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeService.h"
#include "UImageParameterPersist.h"
#include "UPresetConfig.h"
#include "UPresetVersion.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The same names go into the exam-mode file and, through GenerateStdGUID, into the matrix and the
// image parameters, so the three sets refer to the same modes. A name changed here changes in all
// of them.
const char* const kModes[] = {
    "ABD_PENETR_EXAM", "ADULT_ABD_EXAM",  "ADULT_CARDIAC",   "BREAST_EXAM",     "CAROTID_EXAM",    "CAR_PENETR_EXAM",
    "DEEP_NERVE_EXAM", "EM_AAA_EXAM",     "EM_ABD_EXAM",     "EM_CAR_EXAM",     "EM_FAST_EXAM",    "EM_OB_EXAM",
    "EM_PED_CAR_EXAM", "EM_SUPERFI_EXAM", "EM_VASCU_EXAM",   "FETAL_CAR_EXAM",  "FETAL_LOW_EXAM",  "GYN_EXAM",
    "IMT_EXAM",        "INTRAOPER_EXAM",  "IVF_EXAM",        "KIDNEY_EXAM",     "LO_EXT_ART_EXAM", "LO_EXT_VEI_EXAM",
    "LVO_EXAM",        "MSK_EXAM",        "NEONT_ABD_EXAM",  "NEONT_CARD_EXAM", "NEONT_HEAD_EXAM", "NERVE_EXAM",
    "OB1_EXAM",        "OB1_F_CAR_EXAM",  "OB23_EXAM",       "ORTHOPEDIC_EXAM", "PED_ABD_EXAM",    "PED_CARDI_EXAM",
    "PELVIC_EXAM",     "PROSTATE_EXAM",   "LOW_NERVE_EXAM",  "SUPER_EXAM",      "TCI_EXAM",        "TEE_EXAM",
    "TESTICLE_EXAM",   "THY_EXAM",        "UP_EXT_ART_EXAM", "UP_EXT_VEI_EXAM", "UROLOGY_EXAM",    "VASCULAR_EXAM"};
constexpr int kModeCount = sizeof(kModes) / sizeof(kModes[0]);
constexpr int kProbes = 16;
// This is both the length of each probe's list in BenchMatrix and the limit the host reports, so
// each list is exactly full: 16 probes times 8 gives 128 places.
constexpr int kPerProbe = 8;
constexpr int kIPs = 4000;

// The exam-mode service's host: works in the root itself, names the
// application-field and exam-mode files and lists the probes.
class BenchHost : public preset_bench::BenchHost
{
public:
    using preset_bench::BenchHost::BenchHost;
    // The base class answers with a "temp" folder below the root, which Fixture does not create;
    // the root itself exists.
    void GetTempPath(std::string& s, bool) override { s = m_strRoot; }
    void GetAppFieldFile(std::string& s) override { s = m_strRoot + "/appfield.xml"; }
    void GetStandardExamModeFile(std::string& s) override { s = m_strRoot + "/exammode.xml"; }
    bool LoadProbes(std::vector<UProbeDef>& out) override
    {
        // Clearing first keeps a repeated call from appending the probes twice. The indices 0 to
        // 15 are the ones BenchMatrix and the image parameters use.
        out.clear();
        for (int i = 0; i < kProbes; ++i)
            out.emplace_back(i, "P" + std::to_string(i));
        return true;
    }
    int GetMaxExamModePerProbe() override { return kPerProbe; }
};

// Supplies the exam modes and their places on the probes, built from kModes without reading a
// file.
class BenchMatrix : public UExamModeConfigInterface
{
public:
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& out) override
    {
        out.clear();
        for (int p = 0; p < kProbes; ++p)
            for (int i = 0; i < kPerProbe; ++i)
            {
                UExamMode2Probe place;
                // Each probe starts three modes after the one before, and the index wraps at 48.
                // Probe 0 takes modes 0 to 7, probe 1 takes 3 to 10, and probe 15 takes 45, 46, 47
                // and then 0 to 4. A list of 8 is shorter than the 48 names, so no probe holds a
                // mode twice.
                place.SetData(GenerateStdGUID(kModes[(p * 3 + i) % kModeCount]), p, i);
                out.push_back(place);
            }
        return true;
    }
    bool GetAllExamMode(std::vector<UGUID>& out) override
    {
        out.clear();
        for (const char* name : kModes)
            out.push_back(GenerateStdGUID(name));
        return true;
    }
};

// The host, the matrix and a filled database, made once.
struct Fixture
{
    Fixture()
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/exammode_bench_XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/preset");
        std::filesystem::create_directories(root + "/factory");
        std::ofstream(root + "/appfield.xml")
            << "<AppField version=\"1\"><item application=\"ABD_APP_FIELD\" caption=\"Abdomen\"/></AppField>";
        std::ofstream modes(root + "/exammode.xml");
        modes << "<ExamMode version=\"1\">";
        for (const char* name : kModes)
            modes << "<item mode=\"" << name << "\" application=\"ABD_APP_FIELD\" caption=\"" << name
                  << "\" captionAbbr=\"" << name << "\"/>";
        modes << "</ExamMode>";
        // The stream would otherwise stay open until the constructor ends, and Make below could
        // meet a file whose last part is still in the buffer.
        modes.close();
        // The host, the factory and the matrix are registered before the first Make, because the
        // service is initialised under them.
        UPresetConfig::Instance()->SetInterface(new BenchHost(root));
        UPresetConfig::Instance()->SetInitFactory(new preset_bench::BenchInitFactory);
        UExamModeConfigMng::GetInstance()->RegisteInterface(new BenchMatrix);

        auto service = Make();
        for (int i = 0; i < kIPs; ++i)
        {
            UImageParameterPersist ip(IP_STATUS_NORMAL, IP_SYSTEM);
            const UGUID mode = GenerateStdGUID(kModes[i % kModeCount]);
            // Parameter i goes to probe i % 16 and mode i % 48, so parameter 50 lands on probe 2
            // and mode 2, and parameter 20 on probe 4 and mode 20. As 16 divides 48, a given mode
            // always meets the same probe. The first 16 modes get 84 parameters each, the others
            // 83.
            ip.SetData("IP" + std::to_string(i), "Caption " + std::to_string(i), i % kProbes, mode, mode);
            service->AddIP(ip);
        }
    }
    ~Fixture()
    {
        // The singletons are released before the folder they were pointed at is removed.
        UPresetConfig::UnInstance();
        UExamModeConfigMng::ReleaseInstance();
        std::filesystem::remove_all(root);
    }
    // Builds a new service on the database below the root. The version is handed over before
    // Initialize runs, and the caller owns the result.
    static std::unique_ptr<UExamModeService> Make()
    {
        auto service = std::make_unique<UExamModeService>(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
        UPresetVersion version("ExamMode");
        version.Set(3);
        service->InitVersion(version);
        service->Initialize();
        return service;
    }
    std::string root;
};

Fixture& Shared()
{
    // Built on the first call and destroyed at program exit, so the benchmarks share one filled
    // database and the folder lasts as long as they run.
    static Fixture fixture;
    return fixture;
}

void BM_ServiceInitialize(benchmark::State& state)
{
    // Builds the fixture before the loop; otherwise the first iteration would find no registered
    // host and no filled database.
    Shared();
    for (auto _ : state)
    {
        // The service is destroyed at the end of each pass, so its teardown is part of the time
        // measured.
        auto service = Fixture::Make();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ServiceInitialize)->Unit(benchmark::kMillisecond);

// The five tables read as text with the sqlite3 C interface; the bytes read.
std::size_t RawFiveTableRead(const std::string& file)
{
    sqlite3* p_db = nullptr;
    // Opened read-only, so the comparison cannot create or change the database that the service
    // uses.
    sqlite3_open_v2(file.c_str(), &p_db, SQLITE_OPEN_READONLY, nullptr);
    std::size_t n_bytes = 0;
    for (const char* sql : {"SELECT * FROM ApplicationField", "SELECT * FROM ExamModeCustomLib",
                            "SELECT * FROM ImageParameterLib", "SELECT * FROM Probe",
                            "SELECT * FROM ExamMode2ProbeXref"})
    {
        sqlite3_stmt* p_stmt = nullptr;
        sqlite3_prepare_v2(p_db, sql, -1, &p_stmt, nullptr);
        while (sqlite3_step(p_stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(p_stmt); ++c)
            {
                // The text must be fetched before its length: this call converts a number to text,
                // and sqlite3_column_bytes then gives the length of that text. An integer 12
                // counts as 2 bytes, and an SQL NULL gives a null pointer and adds 0.
                const unsigned char* p_text = sqlite3_column_text(p_stmt, c);
                n_bytes += p_text != nullptr ? static_cast<std::size_t>(sqlite3_column_bytes(p_stmt, c)) : 0;
            }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(p_stmt);
    }
    sqlite3_close(p_db);
    return n_bytes;
}

void BM_RawFiveTableRead(benchmark::State& state)
{
    // Shared() has filled the database by the time the path is used. The path must agree with the
    // preset folder and the ".db" suffix that the host reports.
    const std::string file = Shared().root + "/preset/ExamMode.db";
    for (auto _ : state)
        benchmark::DoNotOptimize(RawFiveTableRead(file));
}
BENCHMARK(BM_RawFiveTableRead)->Unit(benchmark::kMillisecond);

// Both in every iteration, so that machine load hits them alike.
void BM_ServiceInitialize_VsRawRead(benchmark::State& state)
{
    using paired_bench::Clock;
    using paired_bench::SecondsSince;
    const std::string file = Shared().root + "/preset/ExamMode.db";
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        auto service = Fixture::Make();
        benchmark::DoNotOptimize(service.get());
        // Destroying the service before the clock is read charges its teardown to the service and
        // keeps it out of the raw read's time.
        service.reset();
        const double d_ours = SecondsSince(t0);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(RawFiveTableRead(file));
        totals.Add(state, d_ours, SecondsSince(t1));
    }
    // With 6 ms for the service and 2 ms for the raw read, the ratio is 1/3, just on the goal.
    paired_bench::Report(state, "service", "sqlite3", totals, 1.0 / 3.0);
}
BENCHMARK(BM_ServiceInitialize_VsRawRead)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
