/*
 * Chooses the spooler the process uses and supplies what does not depend on that choice: the
 * offline test and the sizes of PWG media. It also holds a spooler that writes jobs to files.
 * Instance and Install share one atomic pointer that owns nothing, so an installed spooler must
 * live until it is replaced and no caller uses it.
 */
#include "Spooler.h"

#include "CupsLibrary.h"

#include <atomic>
#include <cstdio>
#include <fstream>

namespace
{
std::atomic<Spooler*> g_installed{nullptr};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

// Any one matching reason is enough, whatever the state.
bool SpoolerPrinterState::Offline() const
{
    if (state == IPP_PSTATE_STOPPED)
        return true;
    // "offline", "offline-report", "offline-warning", "offline-error".
    for (const std::string& reason : reasons)
        if (reason == "offline" || StartsWith(reason, "offline-"))
            return true;
    return false;
}

Spooler::~Spooler() = default;

Spooler& Spooler::Instance()
{
    static CupsSpooler cups;
    Spooler* installed = g_installed.load();
    return installed != nullptr ? *installed : cups;
}

// The exchange hands back the former spooler in one step, so a caller can install it again when
// done.
Spooler* Spooler::Install(Spooler* spooler)
{
    return g_installed.exchange(spooler);
}

// PWG sizes are in hundredths of a millimetre: 21000 by 29700 gives 210 by 297. The outputs stay
// untouched on failure.
bool Spooler::MediaSize(const std::string& media, double& widthMM, double& heightMM)
{
    pwg_media_t* pwg = Cups().pwgMediaForPWG(media.c_str());
    if (pwg == nullptr || pwg->width <= 0 || pwg->length <= 0)
        return false;
    widthMM = pwg->width / 100.0;
    heightMM = pwg->length / 100.0;
    return true;
}

FileSinkSpooler::FileSinkSpooler(std::string printer, std::string folder, int dpi)
    : m_Printer(std::move(printer)), m_Folder(std::move(folder)), m_nDpi(dpi)
{
}

bool FileSinkSpooler::ListPrinters(std::vector<std::string>& names)
{
    names.assign(1, m_Printer);
    return true;
}

bool FileSinkSpooler::QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out)
{
    if (printer != m_Printer)
        return false;
    out = SpoolerPrinterState();
    out.state = IPP_PSTATE_IDLE;
    out.reasons.assign(1, "none");
    out.xdpi = out.ydpi = m_nDpi;
    out.media = media.empty() ? "iso_a4_210x297mm" : media;
    // A name without a known size falls back to A4, so the answer has a usable sheet.
    if (!MediaSize(out.media, out.widthMM, out.heightMM))
    {
        out.media = "iso_a4_210x297mm";
        MediaSize(out.media, out.widthMM, out.heightMM);
    }
    out.leftMM = out.rightMM = out.topMM = out.bottomMM = 5.0;
    return true;
}

bool FileSinkSpooler::SubmitJob(const std::string& printer, const std::string& /*title*/,
                                const std::string& /*media*/, const std::string& pdf)
{
    if (printer != m_Printer)
        return false;
    // Only a written job is counted: if 2.pdf fails, the next job tries 2.pdf again. A new object
    // starts over at 1 and overwrites.
    const std::string path = m_Folder + "/" + std::to_string(m_nJobs + 1) + ".pdf";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    // Closing flushes the buffer, so a full disk may show only now; the test must follow it.
    file.close();
    if (!file)
    {
        std::remove(path.c_str());
        return false;
    }
    ++m_nJobs;
    m_LastFile = path;
    return true;
}
