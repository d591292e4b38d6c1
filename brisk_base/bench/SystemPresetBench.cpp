// Reading system values by tag through USystemPresetProvider, made for each
// read as callers do (a synchronous message to the service manager, the
// definition look-up, a typed item and its select), against a prepared
// sqlite3 select by tag on the same file, in the same run: 10,000 reads over
// 42 int tags. Goal: at least half the peer's speed (counter "ratio" = peer
// time / provider time).

#include "OSFunctions.h"
#include "PresetBenchHost.h"
#include "RudevUrudev.h"
#include "UPresetConfig.h"
#include "UPresetItemDef.h"
#include "UPresetMsg.h"
#include "UPresetServiceFactory.h"
#include "UPresetServiceManager.h"
#include "UPresetVersion.h"
#include "USystemDBService.h"
#include "USystemPresetProvider.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTags = 42;
constexpr int kFirstTag = 1001;
constexpr int kReads = 10000;

// The system service's host lists the two versions the manager checks.
class BenchHost : public preset_bench::BenchHost
{
public:
    using preset_bench::BenchHost::BenchHost;
    bool GetVersionList(std::vector<UPresetVersion>& out) override
    {
        out = {UPresetVersion("Config"), UPresetVersion("System")};
        return true;
    }
};

// 42 int values, as the measurement package defines them.
const std::vector<UPresetItemDef>& Defs()
{
    static const std::vector<UPresetItemDef> defs = [] {
        std::vector<UPresetItemDef> out;
        for (int i = 0; i < kTags; ++i)
            out.emplace_back(kFirstTag + i, DB_INT, "Item" + std::to_string(i), 16, i * 3);
        return out;
    }();
    return defs;
}

class BenchServiceFactory : public UPresetServiceFactory
{
public:
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        out.push_back(new USystemDBService(p_parent, USystemDBService::s_nObjectId, Defs().data(),
                                           static_cast<int>(Defs().size()), 0));
    }
};

// A started manager with the system service over a temporary folder.
class Host
{
public:
    Host()
    {
        char pattern[] = "/tmp/systempresetbenchXXXXXX";
        m_strRoot = mkdtemp(pattern);
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UPresetConfig::Instance()->SetInterface(new BenchHost(m_strRoot));
        UPresetConfig::Instance()->SetInitFactory(new preset_bench::BenchInitFactory);
        UPresetConfig::Instance()->SetServiceFactory(new BenchServiceFactory);
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        m_bStarted = m_pManager->Initialize();
    }
    ~Host()
    {
        m_pManager.reset();
        UPresetConfig::UnInstance();
        std::filesystem::remove_all(m_strRoot);
    }
    bool Started() const { return m_bStarted; }
    std::string File() const { return m_strRoot + "/preset/Default/System.db"; }

private:
    std::string m_strRoot;
    std::unique_ptr<UPresetServiceManager> m_pManager;
    bool m_bStarted = false;
};

using Clock = std::chrono::steady_clock;

double ProviderSeconds(std::int64_t& n_sum)
{
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i)
    {
        std::int32_t n_value = 0;
        unsigned n_size = 4;
        USystemPresetProvider provider;
        provider.GetValueByTag(kFirstTag + i % kTags, &n_value, &n_size);
        n_sum += n_value;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeerSeconds(const std::string& file, std::int64_t& n_sum)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT NValue FROM CommonData WHERE Tag = ?1;", -1, &st, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i)
    {
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, kFirstTag + i % kTags);
        if (sqlite3_step(st) == SQLITE_ROW)
            n_sum += sqlite3_column_int(st, 0);
    }
    const double d_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return d_seconds;
}

void BM_SystemValueByTag_ProviderVsPreparedSelect(benchmark::State& state)
{
    Host host;
    if (!host.Started())
    {
        state.SkipWithError("the preset service manager did not start");
        return;
    }
    double d_provider = 0;
    double d_peer = 0;
    std::int64_t n_provider_sum = 0;
    std::int64_t n_peer_sum = 0;
    for (auto _ : state)
    {
        d_provider += ProviderSeconds(n_provider_sum);
        d_peer += PeerSeconds(host.File(), n_peer_sum);
    }
    if (n_provider_sum != n_peer_sum)
        state.SkipWithError("the provider and the select read different values");
    state.counters["provider_ms"] = d_provider * 1000 / static_cast<double>(state.iterations());
    state.counters["peer_ms"] = d_peer * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = d_peer / d_provider;
    state.counters["goal"] = 0.5;
}
} // namespace

BENCHMARK(BM_SystemValueByTag_ProviderVsPreparedSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
