// The storage service end to end, as a host sees it: the library is loaded
// by path from a folder holding its envconfig.ini and a dicom.ini, started
// through its C functions, and "storescu" sends 300 ultrasound images
// (native 640 x 480 RGB, 900 KB each; 10 patients, one study each) in one
// association. Everything lies on a disk, not the memory file system, so
// that every sync waits for the device as it does at a hospital.
//
// Two rows, both sides of each in every iteration on the same files:
// - acknowledged: from the start of storescu to its end (every object
//   answered, so landed and synced) against "storescp --bit-preserving",
//   which only receives and writes; goal 1 (as fast). storescp never syncs
//   what it writes, so for a like comparison it syncs each file and its
//   folder before it takes the next object, through its own hook
//   ("--exec-on-reception" with "--exec-sync"; the hook runs after the
//   answer, and the next object waits for it). The unsynced figure is kept
//   for the record ("storescp_unsynced_files_per_s");
// - filed: from the start of storescu to the last local-database callback
//   (every archive row committed, its files synced) against a peer that
//   files into an SQLite index with a synced storage area before it answers
//   and also makes each object's thumbnail; goal 2 (twice as fast). Ours
//   keeps a thumbnail beside every filed object (a JPEG of the first frame
//   at full size, quality 100, synced before it is named); without one the
//   peer did less for the user than ours. Its thumbnails are made on a
//   thread of the benchmark started with storescu, which takes the sources
//   in order: each file's pixel data found element by element, encoded by
//   libjpeg-turbo as ours encodes it and kept in the storage area as ours
//   keeps it (an owner-only temporary file synced, renamed, its folder
//   synced; one at a time, as the peer syncs its storage area, where ours
//   syncs a batch's files together), in the order storescu sends them.
//   The peer's time runs until storescu has ended and the last thumbnail
//   is kept.
// 128 KiB PDUs and TCP_NODELAY=1 on every side. Counters per row:
// "service_us" and the peer's "_us" (time of one run), "ratio" (the peer's
// time over ours: our files/s over the peer's) and "goal"; files/s of each
// side as "service_files_per_s" and "<peer>_files_per_s".

#include "PairedBench.h"
#include "StoreBenchSupport.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace store_bench;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kImages = 300;
constexpr double kAcknowledgedGoal = 1.0;
constexpr double kFiledGoal = 2.0;
constexpr auto kMustHappen = std::chrono::minutes(5);
constexpr const char* kPeerProgram = "Orthanc";
// What the service's thumbnail is: baseline JPEG of the first frame at full
// size, quality 100, colour as YCbCr with 2 x 2 chroma subsampling.
constexpr int kThumbnailQuality = 100;
constexpr const char* kThumbnailFolder = "thumbnails";

using StartedCallback = void (*)(int);
using AddedCallback = void (*)(int, int, int, int);

std::mutex g_Lock;
std::condition_variable g_Changed;
bool g_Started = false;
int g_Filed = 0;
Clock::time_point g_LastFiled;

void OnStarted(int value)
{
    // A start that failed (its landing folder or port is another program's)
    // measures nothing.
    if (value != 0)
    {
        std::fprintf(stderr, "the service did not start (start callback %d): see its log\n", value);
        std::abort();
    }
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_Started = true;
    }
    g_Changed.notify_all();
}

void OnFiled(int, int, int, int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        ++g_Filed;
        g_LastFiled = Clock::now();
    }
    g_Changed.notify_all();
}

template <typename Condition>
void AwaitOrAbort(Condition condition, const char* what)
{
    std::unique_lock<std::mutex> lock(g_Lock);
    if (!g_Changed.wait_for(lock, kMustHappen, condition))
    {
        std::fprintf(stderr, "never happened: %s\n", what);
        std::abort();
    }
}

// A new folder on the disk for one run, removed when the process ends. No
// run removes the files of an earlier one while the benchmark runs: on a
// file system without a journal, ext4 passes over every inode freed in the
// last dirty-expiry interval each time it allocates one, so a removal of the
// last run's 1500 files just before a run would make every file that run
// creates dearer, and the dearer the more files a side makes per object.
// In use, filing does not follow the removal of a whole archive.
std::string KeptUntilExit(const char* name)
{
    static std::vector<std::unique_ptr<Folder>> kept;
    kept.push_back(std::make_unique<Folder>(name, Medium::Disk));
    return kept.back()->Path();
}

// The 300 images, made once per process: one by the DICOM fixture generator,
// copied under other UIDs by pydicom.
const std::vector<std::string>& UltrasoundImages()
{
    static Folder folder("storesvc_servicebench_sources", Medium::Disk);
    static const std::vector<std::string> files = [] {
        const std::string base = folder.Path() + "/base.dcm";
        if (Run({kPython, DICOM_FIXTURE_GENERATOR, "--out", base, "--rows", "480", "--columns", "640",
                 "--photometric", "RGB", "--modality", "US"}) != 0)
            std::abort();
        static const char* const kClone = R"(
import sys, pydicom
base, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
root = "1.2.826.0.1.3680043.10.543.12"
ds = pydicom.dcmread(base)
for i in range(count):
    patient = i % 10
    ds.PatientID = "USBENCH%d" % patient
    ds.StudyInstanceUID = "%s.1.%d" % (root, patient)
    ds.SeriesInstanceUID = "%s.1.%d.1" % (root, patient)
    ds.SOPInstanceUID = "%s.2.%d" % (root, i + 1)
    ds.file_meta.MediaStorageSOPInstanceUID = ds.SOPInstanceUID
    ds.save_as("%s/us_%03d.dcm" % (out, i), write_like_original=True)
)";
        if (Run({kPython, "-c", kClone, base, folder.Path(), std::to_string(kImages)}) != 0)
            std::abort();
        std::filesystem::remove(base);
        std::vector<std::string> made;
        for (int i = 0; i < kImages; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "/us_%03d.dcm", i);
            made.push_back(folder.Path() + name);
        }
        return made;
    }();
    return files;
}

// The library as a host loads it: a folder with a link to the built file,
// envconfig.ini (archive, temporary and landing folders inside the folder)
// and dicom.ini (a free port, 128 KiB PDUs).
class LoadedService
{
public:
    LoadedService() : m_Folder("storesvc_servicebench", Medium::Disk)
    {
        const std::string& dir = m_Folder.Path();
        std::filesystem::create_symlink(STORESVC_LIBRARY, dir + "/libStoreSvc.so");
        m_nPort = FreePort();
        std::ofstream(dir + "/dicom.ini") << "[Local]\nPort=" << m_nPort << "\nMaxPDU=131072\n";
        ::setenv("VELMORA_DICOM_INI", (dir + "/dicom.ini").c_str(), 1);
        ::setenv("TCP_NODELAY", "1", 1);
        m_pHandle = ::dlopen((dir + "/libStoreSvc.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_pHandle == nullptr)
        {
            std::fprintf(stderr, "cannot load the library: %s\n", ::dlerror());
            std::abort();
        }
        m_pStart = reinterpret_cast<bool (*)(StartedCallback)>(Symbol("StartDicomService"));
        m_pStop = reinterpret_cast<bool (*)()>(Symbol("StopDicomService"));
        m_pSetAdded = reinterpret_cast<void (*)(AddedCallback)>(Symbol("setLocalDBDcmAddedNotify"));
    }
    ~LoadedService() { ::dlclose(m_pHandle); }
    LoadedService(const LoadedService&) = delete;
    LoadedService& operator=(const LoadedService&) = delete;

    int Port() const { return m_nPort; }
    const std::string& Db() const { return m_strDb; }

    // Every start files into an archive of its own, in a new folder that is
    // kept until the process ends (see KeptUntilExit).
    void Start()
    {
        m_strDb = KeptUntilExit("storesvc_servicebench_db") + "/db";
        const std::string& dir = m_Folder.Path();
        std::ofstream(dir + "/envconfig.ini") << "[CONFIG]\nPatientDBPath=" << m_strDb << "\nDcmPatTempDir=" << dir
                                              << "/temp\nDICOMStorageSCPPath=" << dir << "/landing\n";
        g_Started = false;
        m_pStart(&OnStarted);
        m_pSetAdded(&OnFiled);
        AwaitOrAbort([] { return g_Started; }, "the start callback");
    }
    void Stop() { m_pStop(); }

private:
    void* Symbol(const char* name)
    {
        void* symbol = ::dlsym(m_pHandle, name);
        if (symbol == nullptr)
        {
            std::fprintf(stderr, "the library has no %s\n", name);
            std::abort();
        }
        return symbol;
    }

    Folder m_Folder;
    std::string m_strDb;
    int m_nPort = 0;
    void* m_pHandle = nullptr;
    bool (*m_pStart)(StartedCallback) = nullptr;
    bool (*m_pStop)() = nullptr;
    void (*m_pSetAdded)(AddedCallback) = nullptr;
};

LoadedService& Service()
{
    static LoadedService service;
    return service;
}

struct OurTimes
{
    double acknowledged = 0;
    double filed = 0;
};

// One run into an empty archive: seconds from the start of storescu to its
// end and to the last local-database callback.
OurTimes OursSeconds(const std::vector<std::string>& sources)
{
    LoadedService& service = Service();
    std::error_code ec;
    g_Filed = 0;
    service.Start();
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "-aec", "Velmora",
                                     "127.0.0.1", std::to_string(service.Port())};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto start = Clock::now();
    const int sent = Run(args);
    OurTimes times;
    times.acknowledged = paired_bench::SecondsSince(start);
    const int expected = static_cast<int>(sources.size());
    AwaitOrAbort([expected] { return g_Filed >= expected; }, "the last local-database callback");
    times.filed = std::chrono::duration<double>(g_LastFiled - start).count();
    service.Stop();
    // Every file filed anew: one stored copy and one thumbnail per file.
    std::size_t stored = 0;
    std::size_t thumbnails = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(service.Db(), ec))
    {
        stored += entry.path().extension() == ".DCM" ? 1 : 0;
        thumbnails += entry.path().filename() == "0.jpg" ? 1 : 0;
    }
    if (sent != 0 || g_Filed != expected || stored != sources.size() || thumbnails != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, %d files reported, %zu stored, %zu thumbnails of %zu\n", sent,
                     g_Filed, stored, thumbnails, sources.size());
        std::abort();
    }
    return times;
}

std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint32_t kUndefinedLength = 0xFFFFFFFF;

struct ElementHeader
{
    std::uint32_t tag = 0;
    std::uint32_t length = 0;
};

// Reads the header of the element at `at` (little endian) and moves past
// it; false when it does not fit before `end`. Items and delimiters carry
// no VR in either syntax; in explicit VR these VRs have a 4-byte length
// after two reserved bytes.
bool ReadElementHeader(const unsigned char*& at, const unsigned char* end, bool explicitVr, ElementHeader& header)
{
    if (end - at < 8)
        return false;
    header.tag = (static_cast<std::uint32_t>(U16(at)) << 16) | U16(at + 2);
    if ((header.tag >> 16) == 0xFFFE || !explicitVr)
    {
        header.length = U32(at + 4);
        at += 8;
        return true;
    }
    static const char* const kLongLength[] = {"OB", "OD", "OF", "OL", "OV", "OW", "SQ",
                                              "SV", "UC", "UN", "UR", "UT", "UV"};
    const bool longLength = std::any_of(std::begin(kLongLength), std::end(kLongLength),
                                        [at](const char* vr) { return std::memcmp(at + 4, vr, 2) == 0; });
    if (!longLength)
    {
        header.length = U16(at + 6);
        at += 8;
        return true;
    }
    if (end - at < 12)
        return false;
    header.length = U32(at + 8);
    at += 12;
    return true;
}

// Moves past the elements of an undefined length up to and past the
// delimiter `delimiter` ((FFFE,E0DD) ends a sequence, (FFFE,E00D) an item);
// false when the file ends first or nests too deep.
bool SkipUntilDelimiter(const unsigned char*& at, const unsigned char* end, bool explicitVr, std::uint32_t delimiter,
                        int depth)
{
    if (depth > 64)
        return false;
    ElementHeader header;
    while (ReadElementHeader(at, end, explicitVr, header))
    {
        if (header.tag == delimiter)
            return true;
        if (header.length == kUndefinedLength)
        {
            const std::uint32_t inner = header.tag == 0xFFFEE000 ? 0xFFFEE00D : 0xFFFEE0DD;
            if (!SkipUntilDelimiter(at, end, explicitVr, inner, depth + 1))
                return false;
            continue;
        }
        if (header.length > static_cast<std::uint64_t>(end - at))
            return false;
        at += header.length;
    }
    return false;
}

// The first frame of a native file as the filing peer finds it.
struct FirstFrame
{
    const unsigned char* pixels = nullptr;
    int rows = 0;
    int columns = 0;
    std::string sopInstanceUid;
};

std::string TextValue(const unsigned char* value, std::uint32_t length)
{
    std::string text(reinterpret_cast<const char*>(value), length);
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Finds the first frame of a whole file in `file`: past the preamble, the
// meta group (explicit VR little endian) gives the transfer syntax, then the
// data set is walked element by element, sequences included, up to the
// pixel data (7FE0,0010). Only 8-bit RGB, interleaved, in a little-endian
// native syntax is taken (what the sources are); false for anything else.
bool FindFirstFrame(const std::vector<unsigned char>& file, FirstFrame& frame)
{
    if (file.size() < 132 || std::memcmp(file.data() + 128, "DICM", 4) != 0)
        return false;
    const unsigned char* at = file.data() + 132;
    const unsigned char* const end = file.data() + file.size();
    std::string syntax;
    ElementHeader header;
    for (const unsigned char* next = at; ReadElementHeader(next, end, true, header) && (header.tag >> 16) == 0x0002;
         at = next)
    {
        if (header.length > static_cast<std::uint64_t>(end - next))
            return false;
        if (header.tag == 0x00020010)
            syntax = TextValue(next, header.length);
        next += header.length;
    }
    const bool explicitVr = syntax == "1.2.840.10008.1.2.1";
    if (!explicitVr && syntax != "1.2.840.10008.1.2")
        return false;
    int samples = 0;
    int bits = 0;
    int planar = 0;
    while (ReadElementHeader(at, end, explicitVr, header))
    {
        if (header.length == kUndefinedLength)
        {
            // Undefined-length pixel data is encapsulated: not native.
            if (header.tag == 0x7FE00010 || !SkipUntilDelimiter(at, end, explicitVr, 0xFFFEE0DD, 0))
                return false;
            continue;
        }
        if (header.length > static_cast<std::uint64_t>(end - at))
            return false;
        const bool shortValue = header.length >= 2;
        switch (header.tag)
        {
        case 0x00080018:
            frame.sopInstanceUid = TextValue(at, header.length);
            break;
        case 0x00280002:
            samples = shortValue ? U16(at) : 0;
            break;
        case 0x00280006:
            planar = shortValue ? U16(at) : 0;
            break;
        case 0x00280010:
            frame.rows = shortValue ? U16(at) : 0;
            break;
        case 0x00280011:
            frame.columns = shortValue ? U16(at) : 0;
            break;
        case 0x00280100:
            bits = shortValue ? U16(at) : 0;
            break;
        case 0x7FE00010:
            frame.pixels = at;
            return samples == 3 && bits == 8 && planar == 0 && frame.rows > 0 && frame.columns > 0 &&
                   !frame.sopInstanceUid.empty() &&
                   static_cast<std::uint64_t>(frame.rows) * static_cast<std::uint64_t>(frame.columns) * 3 <=
                       header.length;
        default:
            break;
        }
        at += header.length;
    }
    return false;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
    {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    content.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < content.size())
    {
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == content.size();
}

bool SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// libjpeg-turbo's compressor, loaded by path once. Linked into the program,
// its thread-local error text would take static TLS room that glibc keeps
// for libraries loaded later, and the service's libraries (loaded by
// dlopen, as a host loads them) need nearly all of it.
struct TurboJpeg
{
    decltype(&tjInitCompress) init = nullptr;
    decltype(&tjCompress2) compress = nullptr;
    decltype(&tjFree) free = nullptr;
    decltype(&tjDestroy) destroy = nullptr;
};

const TurboJpeg& LoadedTurboJpeg()
{
    static const TurboJpeg loaded = [] {
        void* handle = ::dlopen(STORESVC_BENCH_TURBOJPEG, RTLD_NOW | RTLD_LOCAL);
        TurboJpeg functions;
        if (handle != nullptr)
        {
            functions.init = reinterpret_cast<decltype(&tjInitCompress)>(::dlsym(handle, "tjInitCompress"));
            functions.compress = reinterpret_cast<decltype(&tjCompress2)>(::dlsym(handle, "tjCompress2"));
            functions.free = reinterpret_cast<decltype(&tjFree)>(::dlsym(handle, "tjFree"));
            functions.destroy = reinterpret_cast<decltype(&tjDestroy)>(::dlsym(handle, "tjDestroy"));
        }
        if (functions.init == nullptr || functions.compress == nullptr || functions.free == nullptr ||
            functions.destroy == nullptr)
        {
            std::fprintf(stderr, "cannot load %s: %s\n", STORESVC_BENCH_TURBOJPEG, ::dlerror());
            std::abort();
        }
        return functions;
    }();
    return loaded;
}

// Keeps one thumbnail as the service keeps its own: an owner-only
// temporary file beside its target, synced, then renamed over the target,
// then its folder synced.
bool KeepThumbnail(const std::string& folder, const std::string& name, const unsigned char* jpeg,
                   unsigned long length)
{
    const std::string target = folder + "/" + name;
    std::string temp = target + "~XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool kept = true;
    for (unsigned long done = 0; kept && done < length;)
    {
        const ssize_t n = ::write(fd, jpeg + done, length - done);
        kept = n > 0;
        done += kept ? static_cast<unsigned long>(n) : 0;
    }
    kept = kept && ::fsync(fd) == 0;
    kept = ::close(fd) == 0 && kept;
    kept = kept && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!kept)
        ::unlink(temp.c_str());
    return kept && SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

// The filing peer's thumbnails, one source after another: the file read,
// its first frame found and encoded, the JPEG kept in the storage area's
// thumbnail folder (made first, and its entry synced) under the object's
// SOP instance UID. Aborts when one cannot be made; the moment the last is
// kept.
Clock::time_point MakePeerThumbnails(const std::vector<std::string>& sources, const std::string& storage)
{
    const std::string folder = storage + "/" + kThumbnailFolder;
    if (::mkdir(folder.c_str(), 0700) != 0 || !SyncPath(storage, O_RDONLY | O_DIRECTORY))
    {
        std::fprintf(stderr, "cannot make the filing peer's thumbnail folder\n");
        std::abort();
    }
    const TurboJpeg& turbo = LoadedTurboJpeg();
    tjhandle coder = turbo.init();
    std::vector<unsigned char> file;
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    for (const std::string& source : sources)
    {
        FirstFrame frame;
        if (coder == nullptr || !ReadWholeFile(source, file) || !FindFirstFrame(file, frame) ||
            turbo.compress(coder, frame.pixels, frame.columns, frame.columns * 3, frame.rows, TJPF_RGB, &jpeg,
                           &length, TJSAMP_420, kThumbnailQuality, 0) != 0 ||
            !KeepThumbnail(folder, frame.sopInstanceUid + ".jpg", jpeg, length))
        {
            std::fprintf(stderr, "the filing peer made no thumbnail of %s\n", source.c_str());
            std::abort();
        }
    }
    const Clock::time_point kept = Clock::now();
    turbo.free(jpeg);
    turbo.destroy(coder);
    return kept;
}

// The filing peer on loopback, configured by a file of its own in a
// temporary folder: an SQLite index and a storage area synced file by file,
// no HTTP server, stores taken only from 127.0.0.1, and its thumbnails
// (MakePeerThumbnails) made beside; seconds from the start of storescu to
// the later of its end, when every object is filed, and the last thumbnail
// kept.
double FilingPeerSeconds(const std::vector<std::string>& sources)
{
    const std::string work = KeptUntilExit("storesvc_servicebench_peer");
    const int port = FreePort();
    const std::string storage = work + "/storage";
    const std::string index = work + "/index";
    std::filesystem::create_directories(storage);
    std::filesystem::create_directories(index);
    const std::string config = work + "/peer.json";
    std::ofstream(config) << "{\n"
                          << "  \"Name\" : \"bench\",\n"
                          << "  \"StorageDirectory\" : \"" << storage << "\",\n"
                          << "  \"IndexDirectory\" : \"" << index << "\",\n"
                          << "  \"StorageCompression\" : false,\n"
                          << "  \"SyncStorageArea\" : true,\n"
                          << "  \"Plugins\" : [],\n"
                          << "  \"LuaScripts\" : [],\n"
                          << "  \"HttpServerEnabled\" : false,\n"
                          << "  \"RemoteAccessAllowed\" : false,\n"
                          << "  \"DicomServerEnabled\" : true,\n"
                          << "  \"DicomAet\" : \"BENCHPEER\",\n"
                          << "  \"DicomPort\" : " << port << ",\n"
                          << "  \"DicomCheckCalledAet\" : false,\n"
                          << "  \"DicomAlwaysAllowEcho\" : false,\n"
                          << "  \"DicomAlwaysAllowStore\" : false,\n"
                          << "  \"DicomCheckModalityHost\" : true,\n"
                          << "  \"DicomModalities\" : { \"bench\" : [ \"STORESCU\", \"127.0.0.1\", 104 ] },\n"
                          << "  \"TcpNoDelay\" : true,\n"
                          << "  \"SaveJobs\" : false\n"
                          << "}\n";
    const std::vector<std::string> nodelay = {"TCP_NODELAY=1"};
    const pid_t peer = Spawn({kPeerProgram, config}, nodelay, true);
    if (peer <= 0)
    {
        std::fprintf(stderr, "cannot start %s (scripts/install-deps.sh installs it)\n", kPeerProgram);
        std::abort();
    }
    AwaitListener(port);
    std::vector<std::string> args = {"storescu", "-xy", "-pdu", "131072", "-aet", "STORESCU", "-aec", "BENCHPEER",
                                     "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sources.begin(), sources.end());
    LoadedTurboJpeg();
    const auto start = Clock::now();
    Clock::time_point lastKept;
    std::thread thumbnails([&] { lastKept = MakePeerThumbnails(sources, storage); });
    const int sent = Run(args, nodelay);
    const auto sentEnd = Clock::now();
    thumbnails.join();
    const double seconds = std::chrono::duration<double>(std::max(sentEnd, lastKept) - start).count();
    ::kill(peer, SIGTERM);
    Wait(peer);
    const std::size_t kept = CountFilesBelow(storage + "/" + kThumbnailFolder);
    const std::size_t stored = CountFilesBelow(storage) - kept;
    if (sent != 0 || stored != sources.size() || kept != sources.size())
    {
        std::fprintf(stderr, "storescu ended with %d, the filing peer stored %zu of %zu, %zu thumbnails\n", sent,
                     stored, sources.size(), kept);
        std::abort();
    }
    return seconds;
}

void ReportFilesPerSecond(benchmark::State& state, const std::string& peer, const paired_bench::Totals& totals)
{
    const double files = static_cast<double>(kImages) * static_cast<double>(state.iterations());
    state.counters["service_files_per_s"] = files / totals.ours;
    state.counters[peer + "_files_per_s"] = files / totals.peer;
    state.SetLabel("vs " + peer);
}

void BM_AcknowledgedAgainstStorescp(benchmark::State& state)
{
    const std::vector<std::string>& sources = UltrasoundImages();
    paired_bench::Totals totals;
    double unsynced = 0;
    for (auto _ : state)
    {
        const double ours = OursSeconds(sources).acknowledged;
        // "#p" is storescp's output folder, "#f" the file it wrote; sync(1)
        // syncs each file named.
        const double peer = StorescpSeconds(
            sources, {"--bit-preserving", "--exec-on-reception", "/usr/bin/sync #p/#f #p", "--exec-sync"},
            Medium::Disk);
        totals.Add(state, ours, peer);
        unsynced += StorescpSeconds(sources, {"--bit-preserving"}, Medium::Disk);
    }
    paired_bench::Report(state, "service", "storescp", totals, kAcknowledgedGoal);
    ReportFilesPerSecond(state, "storescp", totals);
    state.counters["storescp_unsynced_files_per_s"] =
        static_cast<double>(kImages) * static_cast<double>(state.iterations()) / unsynced;
}

void BM_FiledAgainstSyncedFilingPeer(benchmark::State& state)
{
    const std::vector<std::string>& sources = UltrasoundImages();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double ours = OursSeconds(sources).filed;
        const double peer = FilingPeerSeconds(sources);
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "service", "filing_peer", totals, kFiledGoal);
    ReportFilesPerSecond(state, "filing_peer", totals);
}
} // namespace

BENCHMARK(BM_AcknowledgedAgainstStorescp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FiledAgainstSyncedFilingPeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
