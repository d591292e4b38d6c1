// The start window's line of a full disk, as the launcher builds the
// window, its archive, temporary folder and landing folder on a real small
// file system (a memory file system mounted in the test program's own mount
// namespace): while the disk is full and received images wait in the
// filing folder of the landing folder's received folder (below the
// archive), the line above the exam list says so and
// how many wait, whole and over no other widget, at every window size the
// launcher is started at or resized to; once room is made, that they are
// filed now; once they are filed, nothing, and their exams are listed.

#include "StartTestApp.h"

#include "CStringFunctions.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "PaintedReceivingLine.h"
#include "ReceivedFolderSupport.h"
#include "SmallDisk.h"
#include "UAnalyzeTabView.h"
#include "UArchiveDiskLine.h"
#include "UExamTableView.h"
#include "UStartPage.h"
#include "UStartWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace painted = painted_receiving_line;

// Taken before the program has a second thread.
const bool kFullDiskLineNamespace = small_disk::TakeMountNamespace();

UArchiveDiskLine* DiskLineOf(const UStartWindow& window)
{
    return window.TabView()->StartPage()->DiskLine();
}

int RowsOfPatient(const UExamTableView& table, const QString& id)
{
    int rows = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        rows += table.item(row, UExamTableView::ColId)->text() == id ? 1 : 0;
    return rows;
}
} // namespace

TEST(FullDiskLine, SaysTheDiskIsFullAndHowManyReceivedImagesWaitUntilRoomIsMadeAndTheyAreFiled)
{
    ScopedTempDir top;
    small_disk::ScopedSmallDisk disk(top.Path() + "/disk", 8u << 20, 4000);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    exam_test::ExamArchive archive("", "db", disk.Folder());
    const std::string landing = disk.Folder() + "/landing";
    const std::string received = received_folder::Made(landing, archive.Db());
    // Three received images whose filing waits: in the received folder's
    // ".filing", where a file that meets a full disk waits.
    exam_test::Fixtures fixtures({{"plain", "61", "1", "1"}, {"plain", "62", "1", "1"}, {"plain", "63", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    std::filesystem::create_directories(received + "/.filing");
    std::vector<std::string> waiting;
    for (std::size_t i = 0; i < fixtures.Paths().size(); ++i)
    {
        waiting.push_back(received + "/.filing/0000000" + std::to_string(i + 1) + "_received.dcm");
        std::filesystem::copy_file(fixtures.Paths()[i], waiting.back());
    }
    ASSERT_TRUE(disk.Fill());
    const QString db = QString::fromStdString(archive.Db());
    const QString full = "The disk of the patient archive (" + db +
                         ") is full: 3 received images wait for room, and are filed once room is made.";

    // The launcher's settings with the window's size, bound as the launcher
    // binds them.
    std::unique_ptr<ScopedStartConfig> config;
    const auto bindAt = [&](const QSize& size) {
        config.reset();
        config = std::make_unique<ScopedStartConfig>(
            "PatientDBPath=" + archive.Db() + "\nDcmPatTempDir=" + disk.Folder() + "/temp\nDICOMStorageSCPPath=" +
            landing + "\nScreen_Setting=1\nScreen_Width=" + std::to_string(size.width()) +
            "\nScreen_Height=" + std::to_string(size.height()) + "\n");
    };
    hosted_test::ScopedHosting hosting;
    std::unique_ptr<UStartWindow> window;
    for (const QSize& started : painted::kWindowSizes)
    {
        bindAt(started);
        window = std::make_unique<UStartWindow>(nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        painted::Settle();
        ASSERT_EQ(window->size(), started);
        const std::string where = "started at " + painted::SizeName(started);
        EXPECT_EQ(DiskLineOf(*window)->text(), full) << where;
        painted::ExpectReadable(*window, *DiskLineOf(*window), where);
        for (const QSize& resized : painted::kWindowSizes)
        {
            if (resized == started)
                continue;
            window->resize(resized);
            painted::Settle();
            painted::ExpectReadable(*window, *DiskLineOf(*window), where + ", resized to " + painted::SizeName(resized));
        }
        if (&started != &painted::kWindowSizes.back())
            window.reset();
    }

    // Room is made: at the next look the line says that they are filed now.
    UArchiveDiskLine& line = *DiskLineOf(*window);
    ASSERT_TRUE(disk.Unfill());
    const QString roomMade =
        "Room was made on the disk of the patient archive (" + db + "): the 3 received images that wait are filed now.";
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.text() == roomMade; }, hosted_test::kHostedBoundMs))
        << line.text().toStdString();
    painted::Settle();
    painted::ExpectReadable(*window, line, "room made, at " + painted::SizeName(window->size()));

    // The filing worker files them (announced as the DICOM manager
    // announces a received file): the line goes and their exams are listed.
    UExamTableView& table = *window->TabView()->StartPage()->ExamTable();
    for (const std::string& path : waiting)
        table.HandleZufMessage(UExamTableView::kMsgFileReceived, 0,
                               static_cast<long long>(reinterpret_cast<std::intptr_t>(Strdup(path.c_str()))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line.isVisible(); }, hosted_test::kHostedBoundMs))
        << line.text().toStdString();
    for (const char* patient : {"PAT61", "PAT62", "PAT63"})
        EXPECT_EQ(RowsOfPatient(table, patient), 1) << patient;
    for (const std::string& path : waiting)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    window.reset();
}
