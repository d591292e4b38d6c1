// The help pages the build makes from the suite's documents and the about
// pages' texts, read as the launcher reads them; and the help page's link,
// which opens its page or says why it cannot.

#include "BoxAnswers.h"
#include "StartTestApp.h"
#include "UHelpPage.h"
#include "UOpenSourceSettingView.h"
#include "USettingPage.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// The pages made once per program, as the build makes them.
const std::string& HelpFolder()
{
    // Removed when the program ends.
    static const ScopedTempDir folder;
    static const bool made =
        RunProgram({"/usr/bin/python3", VELMORA_HELP_PAGE_SCRIPT, VELMORA_SOURCE_ROOT, folder.Path()}) == 0;
    static const std::string path = made ? folder.Path() : std::string();
    return path;
}

std::vector<std::string> HtmlPages(const std::string& folder)
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    return pages;
}

// The ids a page gives its headings.
std::set<std::string> Anchors(const std::string& text)
{
    std::set<std::string> ids;
    QRegularExpressionMatchIterator it = QRegularExpression("id=\"([^\"]+)\"").globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        ids.insert(it.next().captured(1).toStdString());
    return ids;
}

// The licence names the package's copyright file gives in "License:" lines.
bool CopyrightNames(const std::string& package, const std::string& licence)
{
    const std::string text = ReadWholeFile("/usr/share/doc/" + package + "/copyright");
    return text.find("\nLicense: " + licence + "\n") != std::string::npos ||
           text.find("\nLicense: " + licence + " ") != std::string::npos;
}
} // namespace

// Every page reads as HTML with xmllint, and every link between them leads
// to a page that was made and, with a fragment, to a heading of it: the
// index says what each program does and where its data lives.
TEST(HelpPagesTest, ThePagesAreWholeAndTheirLinksLeadToPagesThatWereMade)
{
    const std::string folder = HelpFolder();
    ASSERT_FALSE(folder.empty()) << "the help page script failed";
    const std::string index = ReadWholeFile(folder + "/index.html");
    for (const char* said : {"Velmora_Start", "Vave", "Finegrain", "PatientDBPath", "storescu", "DcmStorage"})
        EXPECT_NE(index.find(said), std::string::npos) << said;
    const std::vector<std::string> pages = HtmlPages(folder);
    EXPECT_GT(pages.size(), 5U);
    for (const std::string& page : pages)
    {
        std::string output;
        EXPECT_EQ(RunProgram({"xmllint", "--html", "--noout", folder + "/" + page}, output), 0) << page << output;
        const QString text = QString::fromStdString(ReadWholeFile(folder + "/" + page));
        QRegularExpressionMatchIterator it = QRegularExpression("href=\"([^\"#:]*)(#([^\"]*))?\"").globalMatch(text);
        while (it.hasNext())
        {
            const QRegularExpressionMatch link = it.next();
            const std::string target = link.captured(1).isEmpty() ? page : link.captured(1).toStdString();
            if (target.size() < 5 || target.substr(target.size() - 5) != ".html")
                continue;
            ASSERT_TRUE(FileExists(folder + "/" + target)) << page << " links to " << target;
            if (!link.captured(3).isEmpty())
            {
                EXPECT_EQ(Anchors(ReadWholeFile(folder + "/" + target)).count(link.captured(3).toStdString()), 1U)
                    << page << " links to " << target << "#" << link.captured(3).toStdString();
            }
        }
    }
}

// The about pages, at the template's locations, list the libraries the
// suite links with their licences, as their Debian packages' copyright
// files name them, and the packages and their versions.
TEST(HelpPagesTest, TheAboutPagesListTheLibrariesWithTheirLicences)
{
    const std::string folder = HelpFolder();
    ASSERT_FALSE(folder.empty());
    ScopedStartConfig config("OpenSourceLicense=" + folder + "/OpenSourceLicense.txt\nOpenSourceInformation=" + folder +
                             "/OpenSourceInformation.txt\n");
    USettingPage page(nullptr);
    QTreeWidgetItem* about = page.Tree()->topLevelItem(2);
    page.SlotItemPressed(about->child(0), 0);
    const QString licences = static_cast<UOpenSourceSettingView*>(page.CurrentPage())->Text();
    page.SlotItemPressed(about->child(1), 0);
    const QString information = static_cast<UOpenSourceSettingView*>(page.CurrentPage())->Text();
    struct Library
    {
        const char* name;
        const char* package;
    };
    const std::vector<Library> libraries = {
        {"Qt 5", "libqt5core5a"},     {"DCMTK", "libdcmtk17"},       {"SQLite", "libsqlite3-0"},
        {"Xerces-C++", "libxerces-c3.2"}, {"FreeType", "libfreetype6"}, {"cairo", "libcairo2"},
        {"spdlog", "libspdlog1.10"},  {"fmt", "libfmt9"},            {"libjpeg-turbo", "libturbojpeg0"},
        {"OpenJPEG", "libopenjp2-7"}, {"zlib", "zlib1g"},            {"libpng", "libpng16-16"},
        {"LibTIFF", "libtiff6"},
    };
    for (const Library& library : libraries)
    {
        const QString head = QStringLiteral("%1 (%2): ").arg(library.name, library.package);
        const QRegularExpressionMatch line =
            QRegularExpression("^" + QRegularExpression::escape(head) + "(.*)$", QRegularExpression::MultilineOption)
                .match(licences);
        ASSERT_TRUE(line.hasMatch()) << library.name << "\n" << licences.toStdString();
        EXPECT_TRUE(information.contains(QStringLiteral("%1, package %2").arg(library.name, library.package)))
            << library.name;
        // The first licence named is the whole package's, from its file.
        const QString named = line.captured(1);
        if (named.startsWith("as its copyright file says") || named.startsWith("the licence file"))
            continue;
        const std::string first = named.section(" (parts of it: ", 0, 0).toStdString();
        EXPECT_TRUE(CopyrightNames(library.package, first)) << library.name << ": " << first;
    }
    EXPECT_TRUE(licences.contains("cairo (libcairo2): as its copyright file says, LGPL-2.1 / MPL-1.1"))
        << licences.toStdString();
}

// The link opens a page that exists with the desktop's opener found on the
// PATH (here one of the test's that writes what it was given); a missing
// page, or no opener, is said in a box, and nothing is started.
TEST(HelpPageTest, TheLinkOpensThePageOrSaysWhyItCannot)
{
    ScopedTempDir folder;
    const std::string page = folder.Path() + "/index.html";
    WriteWholeFile(page, "<!DOCTYPE html><html><body>help</body></html>");
    const std::string bin = folder.Path() + "/bin";
    std::filesystem::create_directories(bin);
    const std::string opened = folder.Path() + "/opened";
    WriteWholeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string empty = folder.Path() + "/nothing";
    std::filesystem::create_directories(empty);

    ScopedStartConfig config("HelpHomePage=" + page + "\n");
    UHelpPage help(nullptr);
    auto* link = help.findChild<QLabel*>("HomePageLink");
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->openExternalLinks());
    {
        ScopedEnvironmentVariable path("PATH", empty.c_str());
        BoxAnswers answers{{1}};
        emit link->linkActivated(QString::fromStdString(page));
        EXPECT_EQ(answers.Boxes(), 1);
        EXPECT_TRUE(answers.Texts().contains(QStringLiteral("No program here opens the help page (xdg-open is not "
                                                            "installed). Open file://%1 in a web browser.")
                                                 .arg(QString::fromStdString(page))))
            << answers.Texts().join("|").toStdString();
    }
    {
        ScopedEnvironmentVariable path("PATH", bin.c_str());
        BoxAnswers answers{{1}};
        EXPECT_FALSE(UHelpPage::OpenHomePage(&help, QString::fromStdString(folder.Path() + "/missing.html")));
        EXPECT_EQ(answers.Boxes(), 1);
        EXPECT_TRUE(answers.Texts().contains(
            QStringLiteral("The help page %1 is missing: the build makes it beside the programs.")
                .arg(QString::fromStdString(folder.Path() + "/missing.html"))))
            << answers.Texts().join("|").toStdString();
        EXPECT_FALSE(FileExists(opened));
        emit link->linkActivated(QString::fromStdString(page));
        ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(opened) && !ReadWholeFile(opened).empty(); }, 30000));
        EXPECT_EQ(ReadWholeFile(opened), "file://" + page);
    }
}
