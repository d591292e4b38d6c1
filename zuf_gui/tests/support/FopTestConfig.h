#pragma once

// The environment of the report conversion tests, for the scope: the GUI
// library's envconfig.ini names the server's start script (built beside the
// test programs), its configuration (outside/fopserver/fop.xconf), the test
// template and warm-up example of tests/data/fop/, the common XHTML style
// sheet, the PDF tools and temporary folders of its own; the base library's
// names the log folder, where the servers write their logs. A test may name
// another start script.

#include "FileTestSupport.h"
#include "FopReports.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedGuiConfigRoot.h"

#include <filesystem>
#include <memory>
#include <string>

class FopTestConfig
{
public:
    explicit FopTestConfig(const std::string& script = Script())
    {
        std::filesystem::create_directories(Logs());
        std::filesystem::create_directories(m_Dir / "xhtml");
        m_Config = std::make_unique<ScopedGuiConfigRoot>(
            "[CONFIG]\nFOP_BAT=" + script + "\nFOP_CONFIG=" + FopReports::FopConfig() +
            "\nSTD_TPT_REPORT_TEMPLATE=" + Template() + "\nFOP_EXAMPLE_IMAGE=" + ExamplePicture() +
            "\nFOP_EXAMPLE_IMAGE_XML=" + GuiFixture("fop/example.xml") + "\nTEMP_REPORT_PATH=" + TempReports() +
            "\nTEMP_REPORT_DATA=" + XhtmlReport() + "\nTEMP_REPORT_IF=" + XhtmlAreaTree() +
            "\nXHTML2FOXSL=" + GuiFixture("fop/xhtml2fo.xsl") + "\nLogoTempDir=" + (m_Dir / "logo/") +
            "\nMUPDFINFO_PATH=/usr/bin/mutool\nMUDRAW_PATH=/usr/bin/mutool\n");
        std::filesystem::create_directories(m_Config->Root() + "/platform/zuf_base/data");
        WriteWholeFile(m_Config->Root() + "/platform/zuf_base/data/envconfig.ini",
                       "[CONFIG]\nSystemLogDir=" + Logs() + "\n");
    }

    // The built start script.
    static std::string Script() { return FOP_SERVER_SCRIPT; }
    static std::string Template() { return GuiFixture("fop/template"); }
    const std::string& Folder() const { return m_Dir.Path(); }
    // "TEMP_REPORT_PATH": ends with "/".
    std::string TempReports() const { return m_Dir / "reports/"; }
    std::string Logs() const { return m_Dir / "logs"; }
    // "TEMP_REPORT_DATA" and "TEMP_REPORT_IF", in a folder of their own.
    std::string XhtmlReport() const { return m_Dir / "xhtml/report.xhtml"; }
    std::string XhtmlAreaTree() const { return m_Dir / "xhtml/report_if.xml"; }
    // The warm-up example's picture, made when first asked for.
    std::string ExamplePicture() const
    {
        const std::string picture = m_Dir / "example picture.png";
        if (!std::filesystem::exists(picture))
            RunProgram({"/usr/bin/python3", "-c",
                        "import sys\nfrom PIL import Image\nImage.new('RGB', (120, 90), (30, 140, 200)).save(sys.argv[1])",
                        picture});
        return picture;
    }
    // A shell script in the folder.
    static std::string WriteScript(const ScopedTempDir& folder, const std::string& name, const std::string& body)
    {
        const std::string path = folder / name;
        WriteWholeFile(path, "#!/bin/sh\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

private:
    ScopedTempDir m_Dir;
    std::unique_ptr<ScopedGuiConfigRoot> m_Config;
};
