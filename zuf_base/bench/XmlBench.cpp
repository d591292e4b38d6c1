// Reading a large XML document through the framework's parser and node
// wrappers, against the XML library's own DOM parser used directly, on the
// same file and with the same walk. Time per run, the framework's time as a
// multiple of the library's ("x_library"), and the peak heap above the start
// of each run ("peak_MiB").

#include "UGlobalCharsetCodec.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// Peak heap counting replaces the global operator new and delete, so it lives
// in this program only and never skews the timings of the other benchmarks.
// Heap bytes in use and their peak, counted over every operator new and
// delete of the benchmark program (the XML library allocates through them
// as well). Benchmarks report the peak above the level at their start.

#include <cstddef>

namespace heappeak
{
// Starts a new measurement: the peak is set to the bytes in use now.
void Reset();
// Bytes in use at the highest point since Reset, above the level at Reset.
std::size_t PeakSinceReset();
} // namespace heappeak

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> g_InUse{0};
std::atomic<std::size_t> g_Peak{0};
std::atomic<std::size_t> g_Base{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    const std::size_t now = g_InUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = g_Peak.load(std::memory_order_relaxed);
    while (now > peak && !g_Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    {
    }
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    g_InUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

namespace heappeak
{
void Reset()
{
    const std::size_t now = g_InUse.load(std::memory_order_relaxed);
    g_Base.store(now, std::memory_order_relaxed);
    g_Peak.store(now, std::memory_order_relaxed);
}

std::size_t PeakSinceReset()
{
    const std::size_t peak = g_Peak.load(std::memory_order_relaxed);
    const std::size_t base = g_Base.load(std::memory_order_relaxed);
    return peak > base ? peak - base : 0;
}
} // namespace heappeak


namespace
{
constexpr int kSeries = 1000;
constexpr int kMeasuresPerSeries = 99; // with the series: 100,000 elements
constexpr std::size_t kTargetBytes = 10u << 20;

// The generated document, made once, removed at exit.
class Fixture
{
public:
    static Fixture& Get()
    {
        static Fixture f;
        return f;
    }
    const std::string& Path() const { return m_Path; }
    std::size_t Bytes() const { return m_Bytes; }

private:
    Fixture()
    {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
        m_Path = (dir / ("xmlbench-" + std::to_string(::getpid()) + ".xml")).string();
        // Pad each measure so that the whole file comes to about 10 MiB.
        const std::size_t perMeasure = kTargetBytes / (kSeries * kMeasuresPerSeries);
        std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exam id=\"bench\">\n";
        for (int s = 0; s < kSeries; ++s)
        {
            doc += " <series name=\"series " + std::to_string(s) + "\" probe=\"C5-1\">\n";
            for (int m = 0; m < kMeasuresPerSeries; ++m)
            {
                const int id = s * kMeasuresPerSeries + m;
                std::string line = "  <measure id=\"" + std::to_string(id) + "\" name=\"\xE8\xB7\x9D\xE7\xA6\xBB " +
                                   std::to_string(id) + "\" value=\"" + std::to_string(id * 0.125) +
                                   "\" unit=\"mm\" note=\"";
                const std::size_t tail = std::string("\">v</measure>\n").size();
                if (line.size() + tail < perMeasure)
                    line.append(perMeasure - line.size() - tail, 'n');
                line += "\">v</measure>\n";
                doc += line;
            }
            doc += " </series>\n";
        }
        doc += "</exam>\n";
        std::ofstream(m_Path, std::ios::binary) << doc;
        m_Bytes = doc.size();
    }
    ~Fixture() { std::remove(m_Path.c_str()); }

    std::string m_Path;
    std::size_t m_Bytes = 0;
};

// Seconds per run of each benchmark, for the ratio.
std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> s;
    return s;
}

// ---- The framework's parser and wrappers ----------------------------------

std::size_t WalkZuf(UXmlDocument* doc)
{
    std::size_t bytes = 0;
    UXmlElement* root = doc->GetRootNode();
    UXmlNodeList* series = root->GetChildNodes();
    const uint64_t n = series->GetCount();
    for (uint64_t i = 0; i < n; ++i)
    {
        UXmlNode* s = series->GetNode(static_cast<int32_t>(i));
        if (s->GetNodeName() == "#text")
            continue;
        bytes += s->GetAttribute("name").size();
        UXmlNodeList* measures = s->GetChildNodes();
        const uint64_t m = measures->GetCount();
        for (uint64_t j = 0; j < m; ++j)
        {
            UXmlNode* e = measures->GetNode(static_cast<int32_t>(j));
            if (e->GetNodeName() == "#text")
                continue;
            bytes += e->GetAttribute("id").size() + e->GetAttribute("name").size() + e->GetAttribute("value").size();
        }
    }
    return bytes;
}

// ---- The library used directly -------------------------------------------

std::string Utf8(const XMLCh* text)
{
    xercesc::TranscodeToStr t(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

std::size_t WalkLibrary(xercesc::DOMDocument* doc)
{
    static const XMLCh kName[] = u"name";
    static const XMLCh kId[] = u"id";
    static const XMLCh kValue[] = u"value";
    std::size_t bytes = 0;
    xercesc::DOMNodeList* series = doc->getDocumentElement()->getChildNodes();
    const XMLSize_t n = series->getLength();
    for (XMLSize_t i = 0; i < n; ++i)
    {
        xercesc::DOMNode* s = series->item(i);
        if (Utf8(s->getNodeName()) == "#text")
            continue;
        auto* se = static_cast<xercesc::DOMElement*>(s);
        bytes += Utf8(se->getAttribute(kName)).size();
        xercesc::DOMNodeList* measures = s->getChildNodes();
        const XMLSize_t m = measures->getLength();
        for (XMLSize_t j = 0; j < m; ++j)
        {
            xercesc::DOMNode* e = measures->item(j);
            if (Utf8(e->getNodeName()) == "#text")
                continue;
            auto* ee = static_cast<xercesc::DOMElement*>(e);
            bytes += Utf8(ee->getAttribute(kId)).size() + Utf8(ee->getAttribute(kName)).size() +
                     Utf8(ee->getAttribute(kValue)).size();
        }
    }
    return bytes;
}

template <typename Body>
void Measure(benchmark::State& state, const char* name, const char* peer, Body body)
{
    const Fixture& f = Fixture::Get();
    std::size_t peak = 0;
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state)
    {
        heappeak::Reset();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(body(f.Path()));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        peak = std::max(peak, heappeak::PeakSinceReset());
    }
    Seconds()[name] = runs > 0 ? total / static_cast<double>(runs) : 0;
    state.SetBytesProcessed(static_cast<int64_t>(f.Bytes()) * state.iterations());
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    if (peer != nullptr && Seconds().count(peer) != 0 && Seconds()[peer] > 0)
        state.counters["x_library"] = Seconds()[name] / Seconds()[peer];
}

void LibraryParse(benchmark::State& state, bool walk)
{
    xercesc::XMLPlatformUtils::Initialize();
    Measure(state, walk ? "library walk" : "library parse", nullptr, [walk](const std::string& path) {
        xercesc::XercesDOMParser parser;
        parser.setLoadExternalDTD(false);
        parser.parse(path.c_str());
        std::size_t r = parser.getDocument() != nullptr ? 1 : 0;
        if (walk && r != 0)
            r = WalkLibrary(parser.getDocument());
        return r;
    });
    xercesc::XMLPlatformUtils::Terminate();
}

void ZufParse(benchmark::State& state, bool walk)
{
    // The code page the application runs in once started.
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    Measure(state, walk ? "zuf walk" : "zuf parse", walk ? "library walk" : "library parse",
            [walk](const std::string& path) {
                UXMLParser parser;
                std::size_t r = parser.Parse(path.c_str()) ? 1 : 0;
                if (walk && r != 0)
                    r = WalkZuf(parser.GetDocument());
                return r;
            });
}

void BM_XmlParse_Library(benchmark::State& state)
{
    LibraryParse(state, false);
}
void BM_XmlParse_Zuf(benchmark::State& state)
{
    ZufParse(state, false);
}
void BM_XmlParseWalk_Library(benchmark::State& state)
{
    LibraryParse(state, true);
}
void BM_XmlParseWalk_Zuf(benchmark::State& state)
{
    ZufParse(state, true);
}
} // namespace

// The library first: the framework's runs report their time against it.
BENCHMARK(BM_XmlParse_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse_Zuf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseWalk_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseWalk_Zuf)->Unit(benchmark::kMillisecond);
