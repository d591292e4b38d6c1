#pragma once

// The print spooler the local printing back end hands its jobs to. Printers
// are CUPS queues or ipp:// addresses; a job is one finished PDF stream.
// The process uses one spooler, CUPS unless a test or a benchmark installs
// another (a sink that keeps jobs in files, or one that fakes a printer's
// state).

#include <string>
#include <vector>

// What the back end needs to know of a printer to lay out its pages.
struct SpoolerPrinterState
{
    // IPP printer-state: 3 idle, 4 processing, 5 stopped.
    int state = 0;
    // IPP printer-state-reasons keywords ("none" when all is well).
    std::vector<std::string> reasons;
    // Dots per inch; 0 when the printer does not tell.
    int xdpi = 0;
    int ydpi = 0;
    // The PWG name of the medium the answer describes, its size and the
    // unprintable margins at its four edges, millimetres, portrait.
    std::string media;
    double widthMM = 0;
    double heightMM = 0;
    double leftMM = 0;
    double rightMM = 0;
    double topMM = 0;
    double bottomMM = 0;

    // Stopped, or set to work offline.
    bool Offline() const;
};

class Spooler
{
public:
    virtual ~Spooler();

    // The installed spooler, else the process's CUPS spooler.
    static Spooler& Instance();
    // Makes `spooler` (not owned) the one Instance answers; null puts CUPS
    // back. Answers the spooler installed before, null for CUPS.
    static Spooler* Install(Spooler* spooler);

    // The names of the printers the machine knows; false when it knows none
    // or cannot be asked.
    virtual bool ListPrinters(std::vector<std::string>& names) = 0;
    // The printer's state and the medium `media` (a PWG name; empty for the
    // printer's default, or for a name the printer lacks). False for an
    // unknown or unreachable printer.
    virtual bool QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out) = 0;
    // Sends one job: the PDF bytes, named `title`, on medium `media` (empty
    // for the printer's default). False when the printer refused it or
    // could not be reached.
    virtual bool SubmitJob(const std::string& printer, const std::string& title, const std::string& media,
                           const std::string& pdf) = 0;

    // The size of a PWG medium in millimetres (portrait); false for a name
    // the PWG list lacks.
    static bool MediaSize(const std::string& media, double& widthMM, double& heightMM);
};

// Talks to CUPS: queues through the local scheduler, ipp:// addresses to
// the printer directly.
class CupsSpooler : public Spooler
{
public:
    bool ListPrinters(std::vector<std::string>& names) override;
    bool QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out) override;
    bool SubmitJob(const std::string& printer, const std::string& title, const std::string& media,
                   const std::string& pdf) override;
};

// A spooler whose one printer, named at construction, never stops and
// writes every job into a file of `folder` (job number, ".pdf"); for
// measuring the back end without a printer in the way.
class FileSinkSpooler : public Spooler
{
public:
    FileSinkSpooler(std::string printer, std::string folder, int dpi = 600);

    bool ListPrinters(std::vector<std::string>& names) override;
    bool QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out) override;
    bool SubmitJob(const std::string& printer, const std::string& title, const std::string& media,
                   const std::string& pdf) override;

    int Jobs() const { return m_nJobs; }
    // The file of the last job; empty before the first.
    const std::string& LastFile() const { return m_LastFile; }

private:
    std::string m_Printer;
    std::string m_Folder;
    int m_nDpi;
    int m_nJobs = 0;
    std::string m_LastFile;
};
