#pragma once

// The test report (tests/data/print/report.xml and report.xsl) made by the
// real formatting processor: the `fop` command, run from an argument vector
// with the reports' font configuration (outside/fopserver/fop.xconf), writes
// its area-tree (IF) file as the conversion server asks for it
// ("-if application/pdf") and its own PDF. The pictures come from
// make_pictures.py. Made once per test program in a temporary folder that
// goes when the program ends.

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

class FopReports
{
public:
    static bool Available() { return ::access("/usr/bin/fop", X_OK) == 0; }

    // The report of this program; check Ok() before use.
    static const FopReports& Get()
    {
        static const std::unique_ptr<FopReports> reports(new FopReports);
        return *reports;
    }

    bool Ok() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    const std::string& Folder() const { return m_Dir.Path(); }
    std::string PictureFolder() const { return m_Dir / "pics"; }
    std::string IfFile() const { return m_Dir / "report.if.xml"; }
    std::string PdfFile() const { return m_Dir / "report.pdf"; }

    static std::string FopConfig() { return std::string(TEST_DATA_DIR) + "/../../../outside/fopserver/fop.xconf"; }

    // Turns an XSL-FO file into IF (or PDF when `pdf`); false when fop fails.
    static bool Convert(const std::string& fo, const std::string& out, bool pdf)
    {
        std::vector<std::string> args = {"fop", "-q", "-c", FopConfig(), "-fo", fo};
        if (pdf)
            args.insert(args.end(), {"-pdf", out});
        else
            args.insert(args.end(), {"-if", "application/pdf", out});
        std::string ignored;
        return RunProgram(args, ignored) == 0 && std::filesystem::exists(out);
    }

private:
    FopReports()
    {
        if (!Available())
        {
            m_Error = "fop is not installed";
            return;
        }
        std::filesystem::create_directories(PictureFolder());
        if (RunProgram({"/usr/bin/python3", GuiFixture("print/make_pictures.py"), PictureFolder()}) != 0)
        {
            m_Error = "make_pictures.py failed";
            return;
        }
        const std::string picdir = "file://" + PictureFolder() + "/";
        for (const auto& [option, format, out] : {std::tuple<const char*, const char*, std::string>{
                                                      "-if", "application/pdf", IfFile()},
                                                  {"-pdf", nullptr, PdfFile()}})
        {
            std::vector<std::string> args = {"fop",  "-q",      "-c",     FopConfig(), "-xml",
                                             GuiFixture("print/report.xml"), "-xsl", GuiFixture("print/report.xsl"),
                                             "-param", "picdir", picdir,   option};
            if (format != nullptr)
                args.push_back(format);
            args.push_back(out);
            std::string ignored;
            if (RunProgram(args, ignored) != 0 || !std::filesystem::exists(out))
            {
                m_Error = std::string("fop ") + option + " failed";
                return;
            }
        }
    }

    ScopedTempDir m_Dir;
    std::string m_Error;
};
