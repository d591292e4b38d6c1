/*
 * Prints a PDF by running two external programs and sending their results to a printer device
 * context. Print opens the document, waits for the page count, then starts the rendering tool in
 * the background and draws the pages in order while later ones may still be in the making.
 * DrawPage polls for the picture it needs. m_Made and m_bCreatedTmpDir record what the job puts on
 * disk and m_nRenderer holds the running tool; CleanUp uses all three, so it comes after the last
 * page.
 */
#include "UPdfPrint.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UMeasGUIDGenerator.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"
#include "UReportProcess.h"
#include "UThread.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

int UPdfPrint::s_nShownStatus = UFilePrint::kNoStatusShown;

namespace
{
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A file operand the tools cannot take for an option.
std::string Operand(const std::string& path)
{
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// Has to match the "temp%d.png" pattern that CreatePngFromPdf gives the tool: folder "/tmp/a" and
// page 3 give "/tmp/a/temp3.png".
std::string PagePicture(const std::string& folder, int page)
{
    return JoinPath(folder, "temp" + std::to_string(page) + ".png");
}
} // namespace

UPdfPrint::~UPdfPrint()
{
    // A tool started through CreatePngFromPdf without a later CleanUp may still run; waiting for
    // it after the signal leaves no zombie process.
    if (m_nRenderer > 0)
    {
        ::kill(m_nRenderer, SIGTERM);
        ::waitpid(m_nRenderer, nullptr, 0);
    }
    delete m_pDc;
}

std::vector<std::string> UPdfPrint::ToolCommand(const char* key, const char* command)
{
    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    const char* location = config != nullptr ? config->GetLocation(key, true) : nullptr;
    std::vector<std::string> args{location != nullptr ? location : ""};
    // A reference into args, so it must not be used after emplace_back, which may move the
    // strings. "/usr/bin/mutool" gets the command added, "/usr/bin/mudraw" does not.
    const std::string& tool = args[0];
    const size_t slash = tool.find_last_of('/');
    if (tool.substr(slash == std::string::npos ? 0 : slash + 1) == "mutool")
        args.emplace_back(command);
    return args;
}

bool UPdfPrint::Print(const std::string& path, const PrnSrvDataType& printer)
{
    if (!CheckPrinterName(printer))
        return false;
    const std::string& pdfFile = path;
    ZUF_ASSERT(!pdfFile.empty());
    // The last job's device stays until the next Print or the destructor, so a pointer from
    // GetDevice ends here.
    delete m_pDc;
    m_pDc = nullptr;
    _DC_Params params = DeviceParams(printer, false);
    m_pDc = PrintFactory::instance()->CreatePrintDC(printer.printerName, &params);
    ZUF_ASSERT(NULL != m_pDc);
    if (m_pDc == nullptr)
        return false;
    if (m_pDc->StartPrint(nullptr) != 1)
    {
        ShowStatus(m_pDc->GetErrorInfo(), s_nShownStatus);
        return false;
    }
    m_bCreatedTmpDir = false;
    m_Made.clear();
    const int pages = GetPdfPageCount(path);
    bool drawn = pages > 0;
    if (drawn)
        CreatePngFromPdf(path);
    for (int p = 1; drawn && p <= pages; ++p)
    {
        m_pDc->StartPageU();
        drawn = DrawPage(path, p);
        // Ends the page even when drawing failed, so that EndPrint does not meet an open page.
        m_pDc->EndPageU();
    }
    const bool ended = m_pDc->EndPrint() != 0;
    CleanUp(path, !drawn);
    if (!ended)
        ShowStatus(m_pDc->GetErrorInfo(), s_nShownStatus);
    return drawn && ended;
}

std::string UPdfPrint::GetTmpDir(const std::string& pdf)
{
    ZUF_ASSERT(pdf.size() > 4);
    if (pdf.size() <= 4)
        return std::string();
    const std::string folder = pdf.substr(0, pdf.size() - 4);
    UFsObj fs;
    if (!fs.IsDirExist(folder.c_str()))
    {
        UFileUtil util;
        if (util.RecurBuildDir(folder.c_str()))
            m_bCreatedTmpDir = true;
    }
    return folder;
}

int UPdfPrint::GetPdfPageCount(const std::string& pdf)
{
    const std::string folder = GetTmpDir(pdf);
    if (folder.empty())
        return 0;
    char guid[64] = {};
    UMeasGUIDGenerator::GenerateGUID(guid);
    const std::string output = JoinPath(folder, std::string(guid) + ".txt");
    std::vector<std::string> args = ToolCommand("MUPDFINFO_PATH", "info");
    args.push_back(Operand(pdf));
    // Noted before the tool starts, so that CleanUp deletes the file however the run ends.
    m_Made.push_back(output);
    RunProcess(args, output, true);
    std::ifstream in(output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParsePageCount(text.str());
}

int UPdfPrint::ParsePageCount(const std::string& output)
{
    const size_t at = output.find("Pages: ");
    if (at == std::string::npos)
        return 0;
    const size_t start = at + 7;
    const size_t end = output.find_first_of("\r\n", start);
    // Without a line end, end is npos and substr takes the rest of the text. "Pages: 12" gives 12;
    // text that is no number gives 0.
    const long long count = std::strtoll(output.substr(start, end - start).c_str(), nullptr, 10);
    // A page count beyond what can be printed is no page count.
    return count > 0 && count <= 100000 ? static_cast<int>(count) : 0;
}

void UPdfPrint::CreatePngFromPdf(const std::string& pdf)
{
    const std::string folder = GetTmpDir(pdf);
    if (folder.empty())
        return;
    std::vector<std::string> args = ToolCommand("MUDRAW_PATH", "draw");
    args.insert(args.end(), {"-r", "300", "-o", Operand(JoinPath(folder, "temp%d.png")), Operand(pdf)});
    const pid_t pid = RunProcess(args, std::string(), false);
    m_nRenderer = pid > 0 ? pid : 0;
}

bool UPdfPrint::RendererRunning()
{
    if (m_nRenderer <= 0)
        return false;
    // 0 means still running. Any other result means the child is reaped or cannot be waited for;
    // its id is dropped, as the system may reuse it.
    if (::waitpid(m_nRenderer, nullptr, WNOHANG) == 0)
        return true;
    m_nRenderer = 0;
    return false;
}

bool UPdfPrint::DrawPage(const std::string& pdf, int page)
{
    if (m_pDc == nullptr)
        return false;
    const std::string folder = GetTmpDir(pdf);
    const std::string picture = PagePicture(folder, page);
    m_Made.push_back(picture);
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* p_photo_file = factory->GetPhoto(picture.c_str());
    ZUF_ASSERT(NULL != p_photo_file);
    if (p_photo_file == nullptr)
        return false;
    // The tool writes the pictures one after another while the job runs;
    // once it has ended, a picture that still does not load never will.
    bool loaded = false;
    for (;;)
    {
        // Asked before loading, not after: if the tool has already ended here, this load is the
        // final one. In the other order, a picture written between the two steps would be missed.
        const bool running = RendererRunning();
        loaded = p_photo_file->Load(picture.c_str());
        if (loaded || !running)
            break;
        UThread::Sleep(kPollMs);
    }
    if (!loaded)
    {
        factory->ReleasePhoto(p_photo_file);
        return false;
    }
    const UDIB* bitmap = p_photo_file->GetDIB();
    int width = 0, height = 0;
    if (UPrintContext* context = PrintFactory::instance()->CreatePrintContext(m_pDc))
    {
        // Takes the near margin off twice, so that the centred picture gets equal margins: a
        // physical 2480 with offset 50 leaves 2380, even if 2400 are printable.
        width = std::min(context->GetPrintableWidthPixel(),
                         context->GetPhysicalWidth() - 2 * context->GetPhysicalOffsetX());
        height = std::min(context->GetPrintableHeightPixel(),
                          context->GetPhysicalHeight() - 2 * context->GetPhysicalOffsetY());
        delete context;
    }
    const int imageWidth = bitmap->Width(), imageHeight = bitmap->Height();
    bool drawn = false;
    if (width > 0 && height > 0 && imageWidth > 0 && imageHeight > 0)
    {
        // The smaller ratio makes both sides fit. An area of 2000 x 3000 and a picture of 1000 x
        // 2000 give min(2, 1.5) = 1.5, so 1500 x 3000 is drawn at x = 1000 - 750 = 250, y = 0.
        const double scale = std::min(static_cast<double>(width) / imageWidth, static_cast<double>(height) / imageHeight);
        const int drawnWidth = static_cast<int>(imageWidth * scale), drawnHeight = static_cast<int>(imageHeight * scale);
        m_pDc->StretchDIBitsU(width / 2 - drawnWidth / 2, height / 2 - drawnHeight / 2, drawnWidth, drawnHeight, 0, 0,
                              bitmap);
        drawn = true;
    }
    factory->ReleasePhoto(p_photo_file);
    return drawn;
}

void UPdfPrint::CleanUp(const std::string& pdf, bool stopRenderer)
{
    // The tool must have ended before the files are listed, or it could write more pictures after
    // the deletion.
    if (m_nRenderer > 0)
    {
        if (stopRenderer)
            ::kill(m_nRenderer, SIGTERM);
        ::waitpid(m_nRenderer, nullptr, 0);
        m_nRenderer = 0;
    }
    if (pdf.size() <= 4)
        return;
    const std::string folder = pdf.substr(0, pdf.size() - 4);
    // Pictures of pages that were never waited for are the job's too.
    for (int page = 1;; ++page)
    {
        const std::string picture = PagePicture(folder, page);
        // Recorded pages are skipped without a look at the disk; the first number neither recorded
        // nor on disk ends the search. With 1 to 3 recorded and 4 and 5 written, it stops at 6.
        if (std::find(m_Made.begin(), m_Made.end(), picture) != m_Made.end())
            continue;
        struct stat info{};
        if (::lstat(picture.c_str(), &info) != 0)
            break;
        m_Made.push_back(picture);
    }
    for (const std::string& file : m_Made)
        ::unlink(file.c_str());
    m_Made.clear();
    // rmdir removes only an empty folder, so one that holds other files stays.
    if (m_bCreatedTmpDir)
        ::rmdir(folder.c_str());
    m_bCreatedTmpDir = false;
}

pid_t UPdfPrint::RunProcess(const std::vector<std::string>& args, const std::string& outputFile, bool wait)
{
    UReportProcess::Options options;
    options.outputFile = outputFile;
    const pid_t pid = UReportProcess::Start(args, options);
    if (pid > 0 && wait)
        UReportProcess::Wait(pid);
    return pid;
}
