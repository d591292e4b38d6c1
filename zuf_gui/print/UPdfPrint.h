#pragma once

#include "UFilePrint.h"

#include <string>
#include <sys/types.h>
#include <vector>

class UPrintDC;

// Prints a PDF file as pictures: the PDF information tool ("MUPDFINFO_PATH")
// counts its pages, the rendering tool ("MUDRAW_PATH") writes every page as
// a 300-dpi PNG file into a folder named like the PDF without its
// extension, and each picture is printed centred and as large as the
// printable area allows. For a program named "mutool" the tool's command
// ("info" or "draw") comes first. Both run from argument vectors.
class ZUF_GUI_EXPORT UPdfPrint : public UFilePrint
{
public:
    UPdfPrint() = default;
    ~UPdfPrint() override;

    bool Print(const std::string& path, const PrnSrvDataType& printer) override;
    // Waits for the page's picture while the rendering tool runs; false once
    // the tool has ended without writing it.
    bool DrawPage(const std::string& pdf, int page) override;

    // The PDF path without its last four characters, created with its
    // parents when missing; empty for a path too short to have an extension.
    std::string GetTmpDir(const std::string& pdf);
    // The page count from the information tool's "Pages: " line; 0 without.
    int GetPdfPageCount(const std::string& pdf);
    // The count after the first "Pages: " up to the line end; 0 without one
    // or for a count that is no page count.
    static int ParsePageCount(const std::string& output);
    // Starts the rendering tool and returns at once.
    void CreatePngFromPdf(const std::string& pdf);
    // Deletes what the job made: the page pictures, the information tool's
    // output and the folder when the job created it. Waits for the
    // rendering tool first (it is stopped when the job failed).
    void CleanUp(const std::string& pdf, bool stopRenderer = false);
    // Runs the program hidden, its standard output and error into the file
    // when one is named; waits for its end with `wait`. The process id, or
    // -1 when it could not start ("Create Process failed.\n" shown).
    pid_t RunProcess(const std::vector<std::string>& args, const std::string& outputFile, bool wait);

    UPrintDC* GetDevice() const { return m_pDc; }

    // Polling of a page picture that is not there yet, milliseconds.
    static constexpr unsigned kPollMs = 100;

private:
    // The program of an environment key with its command for "mutool".
    static std::vector<std::string> ToolCommand(const char* key, const char* command);
    bool RendererRunning();

    UPrintDC* m_pDc = nullptr;
    // The rendering tool while it runs; 0 when none.
    pid_t m_nRenderer = 0;
    // What the job made in the temporary folder.
    bool m_bCreatedTmpDir = false;
    std::vector<std::string> m_Made;

    static int s_nShownStatus;
};
