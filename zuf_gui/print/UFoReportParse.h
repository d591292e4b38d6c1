#pragma once

#include "UPrintDefs.h"
#include "ZufGuiExport.h"

#include <string>

// Turns a report into output files or a print job with the report
// conversion server: report data XML with a report template folder (whose
// main style sheet turns the data into formatting objects), or an XHTML
// report with the common XHTML style sheet "XHTML2FOXSL". Every conversion
// works on a temporary copy of the input in "TEMP_REPORT_PATH" (its "src"
// paths rewritten as file URIs, its pictures adjusted first while the image
// adjust policy is set), never on the caller's file; the copy goes when the
// server has answered.
//
// Conversions asked for on the main task thread go to the front server,
// all others to the back server; the call blocks until the server answers.
// Each operation is true when the server answered "Successful". A path (or
// printer name) holding a double quote or a line end would change the
// command line: such an operation fails before anything is sent.
class ZUF_GUI_EXPORT UFoReportParse
{
public:
    UFoReportParse() = default;

    bool CreateIfFile(const std::string& xml, const std::string& templateFolder, const std::string& ifFile);
    bool CreatePdf(const std::string& xml, const std::string& templateFolder, const std::string& pdfFile);
    // The pages as PNG files at `dpi`: the first one named `pngFile`, the
    // others beside it with their page number.
    bool CreatePNGFile(const std::string& xml, const std::string& templateFolder, const std::string& pngFile,
                       int dpi);
    bool CreateRTFFile(const std::string& xml, const std::string& templateFolder, const std::string& rtfFile);
    bool CreateIfFileFromXHTML(const std::string& xhtml, const std::string& ifFile);
    bool CreatePDFFileFromXHTML(const std::string& xhtml, const std::string& pdfFile);
    bool CreateRTFFileFromXHTML(const std::string& xhtml, const std::string& rtfFile);
    // Prints by drawing the area-tree pages (PrintByDrawIF).
    bool Print(const std::string& file, const std::string& templateFolder, const PrnSrvDataType& printer);

private:
    friend class UPrintFileParseManager;
    friend class UFoReportParseTestAccess;

    enum class Output
    {
        AreaTree,
        Pdf,
        Png,
        Rtf,
        Print,
    };

    // A report file that ends in exactly ".xml" is report data: it is
    // converted with the template into an area-tree file in the temporary
    // folder, which is printed and left there. Any other file only picks
    // the XHTML branch: the XHTML report at "TEMP_REPORT_DATA" is converted
    // into "TEMP_REPORT_IF" and printed. A failed conversion prints nothing.
    bool PrintByDrawIF(const std::string& file, const std::string& templateFolder, const PrnSrvDataType& printer);
    // The report's pictures adjusted, converted into a temporary PDF that
    // is printed as page pictures and deleted.
    bool PrintByDrawImage(const std::string& file, const std::string& templateFolder, const PrnSrvDataType& printer);
    // The server prints the pages itself, on the printer the settings name
    // (CUPS's default destination when they name none).
    bool PrintByFop(const std::string& file, const std::string& templateFolder, const PrnSrvDataType& printer);

    // The common steps of every conversion.
    bool Convert(const std::string& input, const std::string& styleSheet, Output output, const std::string& outputFile,
                 int dpi = 0, const std::string& printerName = std::string());
    // Makes the temporary copy of the input and names it in `path`.
    void PreProcess(std::string& path);
    std::string GetNewXmlFullPath();
    std::string GetTempFileFullPath(const std::string& extension);
    void CleanUp(const std::string& path);
    void SetImageAdjustPolicy(bool adjust) { m_bImageAdjust = adjust; }

    bool m_bImageAdjust = false;
};
