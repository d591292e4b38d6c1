// Receiving over the network: storescu sends 500 objects (half native
// 800 x 600 RGB images, half JPEG baseline 30-frame loops) in one
// association, first to the DICOM manager on a main task of its own until the
// last message 30236 has been read from the pipe, then to DCMTK's
// "storescp --bit-preserving" in the same run. The manager answers each
// C-STORE once the file and its name are synced; storescp never syncs by
// itself, so it syncs each file and its folder through its own hook
// ("--exec-on-reception" with "--exec-sync": after its answer, before it
// takes the next object), and the durability is equal; TCP_NODELAY=1 on
// both sides. Counters: the seconds of each, `ratio` (storescp / manager)
// and `goal` (1).

#include "DcmInterfaceFactory.h"
#include "DicomPeerSupport.h"
#include "IDcmPALFactory.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UDicomConfigure.h"
#include "UEnvironmentConfig.h"
#include "UMail.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <thread>

using namespace dicom_service_test;

namespace
{
constexpr int kObjects = 500;
// Same length as every UID made from it, so copies differ in digits only.
constexpr const char* kBaseUid = "1.2.826.0.1.3680043.2.11.1000000";

std::string WithUid(const std::string& bytes, const std::string& uid)
{
    std::string copy = bytes;
    for (size_t at = copy.find(kBaseUid); at != std::string::npos; at = copy.find(kBaseUid, at + 1))
        copy.replace(at, uid.size(), uid);
    return copy;
}

// The objects: two made by the fixture tool, copied with instance UIDs of
// their own.
std::vector<std::string> MakeObjects(const std::string& folder)
{
    const std::string native = folder + "/native.base", jpeg = folder + "/jpeg.base";
    const std::string list = folder + "/list.txt";
    WriteFile(list, "--out '" + native + "' --rows 600 --columns 800 --photometric RGB --pattern random --sop-uid " +
                        kBaseUid + "\n--out '" + jpeg +
                        "' --rows 600 --columns 800 --photometric RGB --frames 30 --compress jpeg-baseline --sop-uid " +
                        kBaseUid + "\n");
    PeerProcess tool({kPython, MakeDicomTool(), "--batch", list}, list + ".out");
    if (tool.Wait() != 0)
        return {};
    const std::string bases[2] = {ReadFile(native), ReadFile(jpeg)};
    std::vector<std::string> files;
    for (int i = 0; i < kObjects; ++i)
    {
        char uid[64];
        std::snprintf(uid, sizeof uid, "1.2.826.0.1.3680043.2.11.%07d", 1000001 + i);
        files.push_back(folder + "/object" + std::to_string(i) + ".dcm");
        WriteFile(files.back(), WithUid(bases[i % 2], uid));
    }
    return files;
}

std::vector<std::string> Storescu(int port, const std::vector<std::string>& files)
{
    std::vector<std::string> args = {"storescu", "-xy", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), files.begin(), files.end());
    return args;
}

// A folder of the run, removed at its end.
class RunFolder
{
public:
    RunFolder()
    {
        char pattern[] = "/tmp/receive_bench_XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            m_Path = pattern;
    }
    ~RunFolder()
    {
        std::error_code error;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, error);
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The manager on a main task of this thread; the seconds until every object
// was announced, or -1.
double ToTheManager(const std::string& folder, const std::vector<std::string>& files)
{
    const int port = FreeLoopbackPort();
    WriteFile(folder + "/dicom.ini", "[Local]\nPort=" + std::to_string(port) + "\n");
    WriteFile(folder + "/envconfig.ini", "[CONFIG]\nDICOMStorageSCPPath=" + folder + "/landing\nDcmPatTempDir=" + folder +
                                             "/pattemp\n");
    ::setenv(UDicomConfigure::kSettingsVariable, (folder + "/dicom.ini").c_str(), 1);
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);

    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    void* pipe = OS_Create_Pipe(80, sizeof(UMessage));
    RudevUrudev::SetPipeInfoToMainTask(pipe);
    double seconds = -1;
    {
        // The landed message manager as the service runs it: it idles
        // between messages instead of spinning beside the receiving thread.
        UMsgManager::ResetForTesting();
        UMsgManager loop(nullptr, 0x1000001, true);
        ReceivedFiles received;
        auto manager = std::make_unique<UDicomManager>();
        const auto start = std::chrono::steady_clock::now();
        PeerProcess storescu(Storescu(port, files), folder + "/storescu-manager.txt");
        const auto deadline = start + std::chrono::minutes(5);
        while ((!storescu.Ended() || received.paths.size() < files.size()) &&
               std::chrono::steady_clock::now() < deadline)
            loop.Process();
        if (storescu.Code() == 0 && received.paths.size() == files.size())
            seconds = Seconds(start);
        else
            std::fprintf(stderr, "manager run failed: %s\n", storescu.Output().c_str());
        manager.reset();
    }
    RudevUrudev::SetPipeInfoToMainTask(nullptr);
    OS_Delete_Pipe(pipe);
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    return seconds;
}

// DCMTK's storage provider; the seconds until storescu ended, or -1.
double ToStorescp(const std::string& folder, const std::vector<std::string>& files)
{
    const int port = FreeLoopbackPort();
    const std::string out = folder + "/storescp";
    std::filesystem::create_directories(out);
    PeerProcess storescp({"storescp", "--bit-preserving", "--exec-on-reception", "/usr/bin/sync #p/#f #p",
                          "--exec-sync", "+xa", "-aet", "Velmora", "-od", out, std::to_string(port)},
                         folder + "/storescp.txt");
    // Ready once echoscu gets an answer.
    bool ready = false;
    for (int attempt = 0; attempt < 200 && !ready; ++attempt)
    {
        PeerProcess echo({"echoscu", "-aec", "Velmora", "127.0.0.1", std::to_string(port)}, folder + "/echo.txt");
        ready = echo.Wait() == 0;
    }
    if (!ready)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    PeerProcess storescu(Storescu(port, files), folder + "/storescu-storescp.txt");
    const int code = storescu.Wait();
    const double seconds = Seconds(start);
    return code == 0 && FilesIn(out).size() == files.size() ? seconds : -1;
}

void BM_ReceiveFiveHundredObjects(benchmark::State& state)
{
    RunFolder temp;
    const std::vector<std::string> files = MakeObjects(temp.Path());
    if (files.size() != static_cast<size_t>(kObjects))
    {
        state.SkipWithError("the objects could not be made");
        return;
    }
    // Both runs read the objects from the page cache.
    size_t bytes = 0;
    for (const std::string& file : files)
        bytes += ReadFile(file).size();
    benchmark::DoNotOptimize(bytes);
    double manager = 0, storescp = 0;
    bool managerFirst = true;
    for (auto _ : state)
    {
        std::filesystem::remove_all(temp.Path() + "/landing");
        std::filesystem::remove_all(temp.Path() + "/storescp");
        double ours = 0, peer = 0;
        // Turn about, so that neither side always follows the other's
        // writes.
        if (managerFirst)
        {
            ours = ToTheManager(temp.Path(), files);
            peer = ToStorescp(temp.Path(), files);
        }
        else
        {
            peer = ToStorescp(temp.Path(), files);
            ours = ToTheManager(temp.Path(), files);
        }
        managerFirst = !managerFirst;
        if (ours < 0 || peer <= 0)
        {
            state.SkipWithError("a run failed");
            return;
        }
        manager += ours;
        storescp += peer;
        state.SetIterationTime(ours);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["manager_s"] = manager / runs;
    state.counters["storescp_s"] = storescp / runs;
    state.counters["ratio"] = storescp / manager;
    state.counters["goal"] = 1.0;
}
} // namespace

BENCHMARK(BM_ReceiveFiveHundredObjects)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);
