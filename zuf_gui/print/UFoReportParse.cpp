#include "UFoReportParse.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UFileUtil.h"
#include "UFopBackClient.h"
#include "UFopFrontClient.h"
#include "UFopLocalPathToURI.h"
#include "UIFPrint.h"
#include "ULock.h"
#include "UMeasGUIDGenerator.h"
#include "UPdfPrint.h"
#include "UReportImageParaAdjust.h"
#include "UTptTemplateParse.h"

#include <cstring>
#include <mutex>

namespace
{
// The language whose reports are set in the Chinese face.
constexpr int kReportChineseLanguage = 13;

// Serialises the naming and copying of temporary inputs; made on first use
// and kept until the process ends.
ULock& PreProcessLock()
{
    static ULock* lock = new ULock;
    return *lock;
}
} // namespace

bool UFoReportParse::CreateIfFile(const std::string& xml, const std::string& templateFolder, const std::string& ifFile)
{
    return Convert(xml, UTptTemplateParse().GetMainXslFullPath(templateFolder), Output::AreaTree, ifFile);
}

bool UFoReportParse::CreatePdf(const std::string& xml, const std::string& templateFolder, const std::string& pdfFile)
{
    return Convert(xml, UTptTemplateParse().GetMainXslFullPath(templateFolder), Output::Pdf, pdfFile);
}

bool UFoReportParse::CreatePNGFile(const std::string& xml, const std::string& templateFolder,
                                   const std::string& pngFile, int dpi)
{
    return Convert(xml, UTptTemplateParse().GetMainXslFullPath(templateFolder), Output::Png, pngFile, dpi);
}

bool UFoReportParse::CreateRTFFile(const std::string& xml, const std::string& templateFolder,
                                   const std::string& rtfFile)
{
    return Convert(xml, templateFolder + UTptTemplateParse().GetRTFXslPath(templateFolder), Output::Rtf, rtfFile);
}

bool UFoReportParse::CreateIfFileFromXHTML(const std::string& xhtml, const std::string& ifFile)
{
    return Convert(xhtml, UFopClient::ConfigLocation("XHTML2FOXSL"), Output::AreaTree, ifFile);
}

bool UFoReportParse::CreatePDFFileFromXHTML(const std::string& xhtml, const std::string& pdfFile)
{
    return Convert(xhtml, UFopClient::ConfigLocation("XHTML2FOXSL"), Output::Pdf, pdfFile);
}

bool UFoReportParse::CreateRTFFileFromXHTML(const std::string& xhtml, const std::string& rtfFile)
{
    return Convert(xhtml, UFopClient::ConfigLocation("XHTML2FOXSL"), Output::Rtf, rtfFile);
}

bool UFoReportParse::Print(const std::string& file, const std::string& templateFolder, const PrnSrvDataType& printer)
{
    return PrintByDrawIF(file, templateFolder, printer);
}

bool UFoReportParse::PrintByDrawIF(const std::string& file, const std::string& templateFolder,
                                   const PrnSrvDataType& printer)
{
    const size_t dot = file.rfind('.');
    const std::string extension = dot == std::string::npos ? file : file.substr(dot + 1);
    SetImageAdjustPolicy(false);
    std::string areaTree;
    bool converted = false;
    if (extension == "xml")
    {
        areaTree = GetTempFileFullPath("xml");
        converted = CreateIfFile(file, templateFolder, areaTree);
    }
    else
    {
        areaTree = UFopClient::ConfigLocation("TEMP_REPORT_IF");
        UFoReportParse xhtml;
        converted = xhtml.CreateIfFileFromXHTML(UFopClient::ConfigLocation("TEMP_REPORT_DATA"), areaTree);
    }
    // A failed conversion has no pages to print (an area-tree file of an
    // earlier job may stand at the fixed location).
    if (!converted)
        return false;
    return UIFPrint().Print(areaTree, printer);
}

bool UFoReportParse::PrintByDrawImage(const std::string& file, const std::string& templateFolder,
                                      const PrnSrvDataType& printer)
{
    SetImageAdjustPolicy(true);
    const std::string pdf = GetTempFileFullPath("pdf");
    const bool converted = CreatePdf(file, templateFolder, pdf);
    const bool printed = converted && UPdfPrint().Print(pdf, printer);
    CleanUp(pdf);
    SetImageAdjustPolicy(false);
    return printed;
}

bool UFoReportParse::PrintByFop(const std::string& file, const std::string& templateFolder,
                                const PrnSrvDataType& printer)
{
    const std::string name(printer.printerName, strnlen(printer.printerName, sizeof(printer.printerName)));
    return Convert(file, UTptTemplateParse().GetMainXslFullPath(templateFolder), Output::Print, std::string(), 0,
                   name);
}

bool UFoReportParse::Convert(const std::string& input, const std::string& styleSheet, Output output,
                             const std::string& outputFile, int dpi, const std::string& printerName)
{
    // Everything that goes into the command is checked before the copy is
    // made, and the copy's own name after.
    std::string sheet, target, printer;
    const bool transfer = output != Output::Png;
    if (!UFopClient::QuotePath(transfer ? UFopClient::TransferredPath(styleSheet) : styleSheet, sheet) ||
        (output != Output::Print &&
         !UFopClient::QuotePath(transfer ? UFopClient::TransferredPath(outputFile) : outputFile, target)) ||
        (!printerName.empty() && !UFopClient::QuotePath(printerName, printer)))
        return false;
    std::string copy = input;
    PreProcess(copy);
    std::string xml;
    if (!UFopClient::QuotePath(transfer ? UFopClient::TransferredPath(copy) : copy, xml))
    {
        CleanUp(copy);
        return false;
    }
    // The families the report templates name; the server's configuration
    // maps them onto installed faces.
    const char* font = RudevUrudev::GetLocalLanguage() == kReportChineseLanguage ? "\"微软雅黑\"" : "\"Myriad Pro\"";
    std::string command = "-q";
    if (output == Output::Png)
        command += " -dpi " + std::to_string(dpi);
    command += " -xml " + xml + " -xsl " + sheet;
    switch (output)
    {
    case Output::AreaTree:
        command += " -if " + target;
        break;
    case Output::Pdf:
        command += " -pdf " + target;
        break;
    case Output::Png:
        command += " -png " + target;
        break;
    case Output::Rtf:
        command += " -rtf " + target;
        break;
    case Output::Print:
        command += " -print";
        if (!printer.empty())
            command += " -printer " + printer;
        break;
    }
    if (output != Output::Print)
        command += std::string(" -font ") + font;
    UFopClient* client = OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID()
                             ? static_cast<UFopClient*>(UFopFrontClient::Instance())
                             : static_cast<UFopClient*>(UFopBackClient::Instance());
    const bool done = client->RunFop(command);
    CleanUp(copy);
    return done;
}

void UFoReportParse::PreProcess(std::string& path)
{
    std::string copy;
    {
        std::lock_guard<ULock> guard(PreProcessLock());
        copy = GetNewXmlFullPath();
        UFileUtil().CopyOneFile(copy.c_str(), path.c_str(), nullptr, nullptr);
    }
    if (m_bImageAdjust)
        UReportImageParaAdjust().Process(copy);
    UFopLocalPathToURI().ConvertFile(copy);
    path = copy;
}

std::string UFoReportParse::GetNewXmlFullPath()
{
    return GetTempFileFullPath("xml");
}

std::string UFoReportParse::GetTempFileFullPath(const std::string& extension)
{
    char id[256] = {};
    UMeasGUIDGenerator::GenerateGUID(id);
    return UFopClient::ConfigLocation("TEMP_REPORT_PATH") + id + "." + extension;
}

void UFoReportParse::CleanUp(const std::string& path)
{
    UFileUtil().DelFile(path.c_str(), nullptr);
}
