/*
 * Lists printers, reads their state and paper, and sends them PDF jobs through the CUPS client
 * library. Querying and submitting each open a Connection for that one call, test Ok before using
 * it and leave the freeing to its destructor. The spooler itself keeps nothing between calls, so
 * each call looks the printer up anew. Failures come back as false, without a reason.
 */
#include "Spooler.h"

#include "CupsLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <memory>

namespace
{
// A printer that does not answer within this time counts as unreachable.
constexpr int kConnectTimeoutMs = 5000;
// A printer busy with another job (many take one at a time) is asked again
// for this long, at growing intervals up to a second.
constexpr auto kBusyPatience = std::chrono::seconds(120);

bool IsAddress(const std::string& printer)
{
    return printer.rfind("ipp://", 0) == 0 || printer.rfind("ipps://", 0) == 0;
}

// One connection to a printer: the destination, the channel to it and the
// resource that addresses it there.
class Connection
{
public:
    // Stops at the first step that fails and leaves the later pointers null. An empty name opens
    // nothing and does not stand for the default printer.
    explicit Connection(const std::string& printer)
    {
        if (printer.empty())
            return;
        if (IsAddress(printer))
            m_pDest = Cups().cupsGetDestWithURI(nullptr, printer.c_str());
        else
            m_pDest = Cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
        if (m_pDest == nullptr)
            return;
        // An address is talked to directly; a queue through the scheduler.
        const unsigned flags = IsAddress(printer) ? CUPS_DEST_FLAGS_DEVICE : CUPS_DEST_FLAGS_NONE;
        m_pHttp = Cups().cupsConnectDest(m_pDest, flags, kConnectTimeoutMs, nullptr, m_Resource, sizeof(m_Resource),
                                  nullptr, nullptr);
        if (m_pHttp != nullptr)
            m_pInfo = Cups().cupsCopyDestInfo(m_pHttp, m_pDest);
    }
    // Frees in the reverse order of opening. Each pointer is tested because the constructor may
    // have stopped partway.
    ~Connection()
    {
        if (m_pInfo != nullptr)
            Cups().cupsFreeDestInfo(m_pInfo);
        if (m_pHttp != nullptr)
            Cups().httpClose(m_pHttp);
        if (m_pDest != nullptr)
            Cups().cupsFreeDests(1, m_pDest);
    }
    // A copy would free the same three pointers a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The info is obtained last, so having it means that the destination and the channel are there
    // too.
    bool Ok() const { return m_pInfo != nullptr; }
    http_t* Http() const { return m_pHttp; }
    cups_dest_t* Dest() const { return m_pDest; }
    cups_dinfo_t* Info() const { return m_pInfo; }
    const char* Resource() const { return m_Resource; }
    // Call it only when Ok, since it reads the destination. The text belongs to the destination's
    // options and lives no longer than the connection.
    const char* Uri() const
    {
        // A queue names its printer's address; a destination made from an
        // address keeps it as the device's.
        const char* uri = Cups().cupsGetOption("printer-uri-supported", m_pDest->num_options, m_pDest->options);
        if (uri == nullptr)
            uri = Cups().cupsGetOption("device-uri", m_pDest->num_options, m_pDest->options);
        return uri != nullptr ? uri : "";
    }

private:
    cups_dest_t* m_pDest = nullptr;
    http_t* m_pHttp = nullptr;
    cups_dinfo_t* m_pInfo = nullptr;
    char m_Resource[1024] = {};
};

// CUPS gives sizes in hundredths of a millimetre: a width of 21000 becomes 210.0.
void TakeMedia(const cups_size_t& size, SpoolerPrinterState& out)
{
    out.media = size.media;
    out.widthMM = size.width / 100.0;
    out.heightMM = size.length / 100.0;
    out.leftMM = size.left / 100.0;
    out.rightMM = size.right / 100.0;
    out.topMM = size.top / 100.0;
    out.bottomMM = size.bottom / 100.0;
}

// State, reasons and resolution through Get-Printer-Attributes.
bool ReadPrinterAttributes(const Connection& connection, SpoolerPrinterState& out)
{
    static const char* const kWanted[] = {"printer-state", "printer-state-reasons", "printer-resolution-default"};
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, connection.Uri());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups().cupsUser());
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(sizeof(kWanted) / sizeof(kWanted[0])), nullptr, kWanted);
    // cupsDoRequest frees the request whatever the outcome, so only the response is deleted below.
    ipp_t* response = Cups().cupsDoRequest(connection.Http(), request, connection.Resource());
    if (response == nullptr)
        return false;
    // The success codes of IPP run up to this one, so an answer that ignored some of the request
    // still counts.
    const bool ok = Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (ok)
    {
        // An attribute the printer leaves out is no failure: its field keeps the default, such as
        // 0 for the resolution.
        if (ipp_attribute_t* attr = Cups().ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            out.state = Cups().ippGetInteger(attr, 0);
        if (ipp_attribute_t* attr = Cups().ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
            for (int i = 0; i < Cups().ippGetCount(attr); ++i)
                out.reasons.emplace_back(Cups().ippGetString(attr, i, nullptr));
        if (ipp_attribute_t* attr = Cups().ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION))
        {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            int x = Cups().ippGetResolution(attr, 0, &y, &units);
            if (units == IPP_RES_PER_CM)
            {
                // Dots per centimetre are rounded to whole dots per inch: 118 gives 299.72, plus
                // 0.5 and cut off, 300.
                x = int(x * 2.54 + 0.5);
                y = int(y * 2.54 + 0.5);
            }
            out.xdpi = x;
            out.ydpi = y;
        }
    }
    Cups().ippDelete(response);
    return ok;
}
} // namespace

bool CupsSpooler::ListPrinters(std::vector<std::string>& names)
{
    names.clear();
    cups_dest_t* dests = nullptr;
    const int count = Cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // An instance is a second set of saved options for a queue, so taking it would list the
    // queue's name twice.
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            names.emplace_back(dests[i].name);
    Cups().cupsFreeDests(count, dests);
    return !names.empty();
}

// Tries the medium as the printer knows it, then the printer's default, over which the size of a
// known PWG name is laid. A name that neither the printer nor the PWG list has ends up as the
// default medium. The result is reset first, so after a failure it may be partly filled.
bool CupsSpooler::QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out)
{
    out = SpoolerPrinterState();
    Connection connection(printer);
    if (!connection.Ok() || !ReadPrinterAttributes(connection, out))
        return false;

    cups_size_t size{};
    if (!media.empty() && Cups().cupsGetDestMediaByName(connection.Http(), connection.Dest(), connection.Info(),
                                                 media.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size))
    {
        TakeMedia(size, out);
        return true;
    }
    if (Cups().cupsGetDestMediaDefault(connection.Http(), connection.Dest(), connection.Info(),
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size))
        TakeMedia(size, out);
    // A medium the printer does not list keeps its own size and takes the
    // default medium's margins: the sheet the job asks for is laid out.
    double width = 0, height = 0;
    if (!media.empty() && MediaSize(media, width, height))
    {
        // With an A4 default of 4 mm margins and iso_a5_148x210mm asked for, the result is 148 by
        // 210 with 4 mm at each edge.
        out.media = media;
        out.widthMM = width;
        out.heightMM = height;
    }
    // Still zero when the printer gave no default and the name was empty or unknown; no page can
    // be laid out on that.
    return out.widthMM > 0 && out.heightMM > 0;
}

// Blocks the caller while the printer is busy, for about two minutes at the longest, and then
// until all the data is sent. An empty medium adds no option, so the printer chooses.
bool CupsSpooler::SubmitJob(const std::string& printer, const std::string& title, const std::string& media,
                            const std::string& pdf)
{
    Connection connection(printer);
    if (!connection.Ok())
        return false;
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.empty())
        count = Cups().cupsAddOption(CUPS_MEDIA, media.c_str(), count, &options);
    int job = 0;
    ipp_status_t created = IPP_STATUS_OK;
    // A steady clock keeps the limit right when the system time is changed.
    const auto giveUp = std::chrono::steady_clock::now() + kBusyPatience;
    auto interval = std::chrono::milliseconds(20);
    while ((created = Cups().cupsCreateDestJob(connection.Http(), connection.Dest(), connection.Info(), &job,
                                               title.c_str(), count, options)) == IPP_STATUS_ERROR_BUSY &&
           std::chrono::steady_clock::now() < giveUp)
    {
        // The waits run 20, 40, 80, 160, 320, 640 and then 1000 ms each. The limit is tested
        // before sleeping, so the last try can come up to a second after it.
        std::this_thread::sleep_for(interval);
        interval = std::min(interval * 2, std::chrono::milliseconds(1000));
    }
    bool ok = created == IPP_STATUS_OK;
    // HTTP_STATUS_CONTINUE means that the printer is ready for the data. The closing 1 marks this
    // as the job's last document.
    if (ok)
        ok = Cups().cupsStartDestDocument(connection.Http(), connection.Dest(), connection.Info(), job, title.c_str(),
                                   CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    if (ok)
    {
        // Written in pieces so that the channel's buffers stay small.
        constexpr size_t kPiece = 65536;
        // A PDF of 150000 bytes goes out as 65536, 65536 and 18928. The first piece refused ends
        // the loop.
        for (size_t at = 0; ok && at < pdf.size(); at += kPiece)
            ok = Cups().cupsWriteRequestData(connection.Http(), pdf.data() + at, std::min(kPiece, pdf.size() - at)) ==
                 HTTP_STATUS_CONTINUE;
        // Called even after a failed write, because it ends the request that the start opened. The
        // failure is kept, since ok is tested first below.
        const ipp_status_t finished =
            Cups().cupsFinishDestDocument(connection.Http(), connection.Dest(), connection.Info());
        ok = ok && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    else if (job > 0)
    {
        // The job has a number but its document could not be started; cancelling keeps an empty
        // job from staying with the printer.
        Cups().cupsCancelDestJob(connection.Http(), connection.Dest(), job);
    }
    // Reached with or without success, as nothing returns early once the options exist.
    Cups().cupsFreeOptions(count, options);
    return ok;
}
