// Report template index files and report data come from template archives
// and callers: reading them, rewriting their paths and adjusting their
// pictures must end without a fault whatever they hold (see ReportXmlFuzz.h).

#include "ReportXmlFuzz.h"

#include "LargeBufPool.h"
#include "UException.h"
#include "UReportImageParaAdjust.h"
#include "UString.h"
#include "UZufBaseDataExchangeCenter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
bool QuietReportAsserts(const char*, const char*, const char*, int)
{
    return false;
}

struct ReportFuzzScratch
{
    std::string folder;
    std::string pictures;
    std::unique_ptr<UReportImageParaAdjust> adjust;
};

// A scratch folder with the GUI library's environment configuration, which
// names the folder for adjusted pictures.
ReportFuzzScratch MakeReportScratch()
{
    UException().SetAssertHook(&QuietReportAsserts);
    const size_t size = 16u << 20;
    linit(std::aligned_alloc(4096, size), 1, &size, &size);
    char pattern[] = "/tmp/zuf_reportxml_fuzz_XXXXXX";
    ReportFuzzScratch scratch;
    scratch.folder = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    scratch.pictures = scratch.folder + "/pictures/";
    const std::string data = scratch.folder + "/root/platform/zuf_gui/data";
    std::filesystem::create_directories(data);
    const std::string config = "[CONFIG]\nLogoTempDir=" + scratch.pictures + "\n";
    gui_fuzz::WriteInputFile(data + "/envconfig.ini", reinterpret_cast<const std::uint8_t*>(config.data()),
                             config.size());
    UString root((scratch.folder + "/root").c_str());
    UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(root);
    scratch.adjust = std::make_unique<UReportImageParaAdjust>();
    return scratch;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ReportFuzzScratch s_scratch = MakeReportScratch();
    report_xml_fuzz::CheckOneInput(s_scratch.folder, *s_scratch.adjust, s_scratch.pictures, data, size);
    return 0;
}
