// The landed contrast program hosted in a tab: started from the launcher's
// folder on a loop in mode 0, its window lands in a tab (the X server shows
// it inside the page), and closing the tab ends it through "Destroy".

#include "StartTestApp.h"

#include "BoxAnswers.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "HostedWindowSupport.h"
#include "RunProgram.h"
#include "UAnalyzeTabView.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFunctionListView.h"
#include "UImageListView.h"
#include "UImportDialog.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UViewButton.h"
#include "UViewExamReviewListItemWidget.h"
#include "UViewMainButton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Asks every viewable top-level window of another program to close, as a
// window manager's close button does (a Qt box then answers 0). The
// windows asked are added to `asked`: a box that takes a while to go is
// asked again on the next call, and is still one box.
void CloseForeignBoxes(std::set<unsigned int>* asked = nullptr)
{
    std::set<unsigned int> ours;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() != nullptr)
            ours.insert(static_cast<unsigned int>(window->winId()));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return value;
    };
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree != nullptr)
    {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                                  !attributes->override_redirect;
            std::free(attributes);
            if (!viewable || ours.count(children[i]) != 0)
                continue;
            xcb_client_message_event_t close = {};
            close.response_type = XCB_CLIENT_MESSAGE;
            close.format = 32;
            close.window = children[i];
            close.type = protocols;
            close.data.data32[0] = deleteWindow;
            close.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(connection, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
            if (asked != nullptr)
                asked->insert(children[i]);
        }
        std::free(tree);
    }
    xcb_flush(connection);
    xcb_disconnect(connection);
}
// Presses the close button of the page until it is gone, closing the
// program's question whether to keep its analysis; true when it went.
bool CloseHostedPage(UAnalyzeTabView& view, const QString& key)
{
    int presses = 0;
    QElapsedTimer sincePress;
    return hosted_test::WaitUntil([&] {
        if (presses == 0 || sincePress.elapsed() > 2000)
        {
            hosted_test::PressClose(view, key);
            ++presses;
            sincePress.start();
        }
        CloseForeignBoxes();
        return !view.Pages().contains(key);
    });
}

void ClickCentre(QWidget* widget, const QRect& rect)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, rect.center());
}
} // namespace

TEST(LandedVave, ItsWindowLandsInATabAndClosingTheTabEndsIt)
{
    ScopedStartConfig config;
    // The program reads the configuration beside it, in the launcher's
    // folder.
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    WriteWholeFile(folder + "/envconfig.ini", "[CONFIG]\nExamFileTempDir=" + config.Root() +
                                                  "/exam\nUserDataPath=" + config.User() + "\nLanguage=English\n");
    const std::string loop = config.Root() + "/loop.dcm";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_LOOP_SCRIPT, "--out", loop, "--rows", "48", "--columns", "100",
                          "--frame-rate", "10", "--frames", "6", "--region", "2,2,42,40,0.1,0.1"}),
              0);
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view(nullptr);
    view.resize(1400, 900);
    view.show();
    ULocalServer* server = ULocalServer::GetInstance();
    QObject::connect(server, SIGNAL(sigDestroyPage(QString)), &view, SLOT(slotDestroyPage(QString)));

    const QString key = hosted_test::OpenHosted(view, QString::fromStdString(loop), "loop");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(view.TitleButtons().value(key)->text(), QStringLiteral("VAVE-loop"));
    QWidget* page = view.Pages().value(key);
    ASSERT_NE(page, nullptr);
    // The container holds the program's window, the one foreign window.
    QWindow* hosted = hosted_test::HostedForeignWindow();
    ASSERT_NE(hosted, nullptr);
    // The program's own window sits inside the page on the X server.
    // (the container's native window, or the top-level one's when the
    // container has none of its own).
    const auto inside = [&] { return hosted_test::ShownInside(*hosted, *page); };
    ASSERT_TRUE(hosted_test::WaitUntil(inside))
        << hosted_test::ServerParentOf(static_cast<unsigned int>(hosted->winId())) << " " << page->winId() << " "
        << page->window()->winId();
    ASSERT_TRUE(UProcessManager::GetInstance()->IsProcessRunning(key));

    // A press that gets no answer in two seconds is repeated, as a user
    // would. A question whether to keep the analysis is answered by closing
    // its box.
    std::set<unsigned int> boxes;
    int presses = 0;
    QElapsedTimer sincePress;
    ASSERT_TRUE(hosted_test::WaitUntil([&] {
        if (presses == 0 || sincePress.elapsed() > 2000)
        {
            hosted_test::PressClose(view, key);
            ++presses;
            sincePress.start();
        }
        CloseForeignBoxes(&boxes);
        return !view.Pages().contains(key);
    })) << presses << " presses, " << boxes.size() << " boxes";
    EXPECT_LE(boxes.size(), 1u);
    EXPECT_FALSE(UProcessManager::GetInstance()->IsProcessRunning(key));
    EXPECT_FALSE(hosted_test::HasEntry(view, key));
    std::filesystem::remove(folder + "/envconfig.ini");
}

// As a new user would: import a folder holding a contrast loop, choose the
// contrast function and the exam, check the loop and press Analyse; the
// contrast program gets the key, mode 0, the exam's index and the loop's
// path and its window lands in a tab; the tab closes through "Destroy" and
// the program's agreement; the exam is deleted; the launcher exits.
TEST(LandedVave, ANewUserImportsAnalysesClosesAndDeletes)
{
    exam_test::ExamArchive archive;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    WriteWholeFile(folder + "/envconfig.ini", "[CONFIG]\nExamFileTempDir=" + archive.Root() +
                                                  "/examtemp\nUserDataPath=" + archive.Config().User() +
                                                  "\nPatientDBPath=" + archive.Db() + "\nLanguage=English\n");
    const std::string picked = archive.Root() + "/picked";
    std::filesystem::create_directories(picked);
    ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_LOOP_SCRIPT, "--out", picked + "/loop.dcm", "--rows", "48",
                          "--columns", "100", "--frame-rate", "10", "--frames", "6", "--region", "2,2,42,40,0.1,0.1",
                          "--private", "8FF10060=LO:CEUS Contrast"}),
              0);

    hosted_test::ScopedHosting hosting;
    UStartWindow window(nullptr);
    window.resize(1600, 1000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    UAnalyzeTabView& view = *window.TabView();
    UStartPage& page = *view.StartPage();
    UCommandPanel& panel = *page.CommandPanel();
    UExamTableView& table = *page.ExamTable();

    // Import Folder: the folder is chosen in the file dialog, then OK; the
    // box that tells the import's end is answered by answers made just
    // before OK (the boxes open while the dialog's own run is on the stack).
    std::unique_ptr<BoxAnswers> importEnd;
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<UImportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->setDirectory(QString::fromStdString(archive.Root()));
            files->findChild<QAbstractItemView*>("listView")->clearSelection();
            files->findChild<QLineEdit*>("fileNameEdit")->setText("picked");
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        });
        QTest::mouseClick(import->ChooseButton(), Qt::LeftButton);
        importEnd = std::make_unique<BoxAnswers>(std::initializer_list<BoxAnswers::Answer>{{1}});
        for (UViewButton* button : import->findChildren<UViewButton*>())
            if (button->text() == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QTest::mouseClick(panel.ImportFolderButton(), Qt::LeftButton);
    ASSERT_NE(importEnd, nullptr);
    EXPECT_TRUE(importEnd->Texts().contains(
        "Import successed.\nFound: 1 DICOM files. Imported: 1. Already in the archive (skipped): 0. Refused: 0."))
        << importEnd->Texts().join('|').toStdString();
    ASSERT_EQ(archive.Query("SELECT COUNT(*) FROM SeriesTable;"), "1\n");
    const int exam = std::stoi(archive.Query("SELECT TAG_SeriesIndex FROM SeriesTable;"));

    // The contrast function, then the exam's row.
    QTreeWidgetItem* contrast = nullptr;
    for (QTreeWidgetItemIterator it(page.FunctionList()); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 1)
            contrast = *it;
    ASSERT_NE(contrast, nullptr);
    ClickCentre(page.FunctionList()->viewport(), page.FunctionList()->visualItemRect(contrast));
    ASSERT_EQ(page.ViewMode(), 1);
    const int row = table.FindExamRow(exam);
    ASSERT_GE(row, 0);
    ClickCentre(table.viewport(), table.visualItemRect(table.item(row, UExamTableView::ColId)));
    ASSERT_EQ(table.CurrentExam(), exam);
    ASSERT_EQ(table.ImageEntries().size(), 1u);
    const QString loopPath = table.ImageEntries()[0].strPath;

    // The loop's check box, then Analyse.
    UViewExamReviewListItemWidget* tile = page.ImageList()->TileAt(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return tile->findChild<QCheckBox*>()->isVisible(); }));
    QTest::mouseClick(tile->findChild<QCheckBox*>(), Qt::LeftButton);
    ASSERT_TRUE(panel.AnalyseButton()->isEnabled());
    QTest::mouseClick(panel.AnalyseButton(), Qt::LeftButton);
    const auto records = UProcessManager::GetInstance()->Records();
    ASSERT_EQ(records.size(), 1);
    const QString key = records.firstKey();
    EXPECT_EQ(records.first().pProcess->arguments(), QStringList({key, "0", QString::number(exam), loopPath}));
    EXPECT_TRUE(records.first().pProcess->program().endsWith("/Vave"));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return view.Pages().contains(key); }));

    // The tab closes once the program agrees.
    QSignalSpy agreed(ULocalServer::GetInstance(), SIGNAL(sigDestroyPage(QString)));
    ASSERT_TRUE(CloseHostedPage(view, key));
    ASSERT_FALSE(agreed.isEmpty());
    EXPECT_EQ(agreed.last().at(0).toString(), key);
    EXPECT_FALSE(UProcessManager::GetInstance()->IsProcessRunning(key));

    // Delete Exam with the exam's box checked.
    CustomCheckWidget* check = table.RowCheck(exam);
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_TRUE(check->isChecked());
    ASSERT_TRUE(panel.DeleteExamButton()->isEnabled());
    {
        BoxAnswers boxes({{1}});
        QTest::mouseClick(panel.DeleteExamButton(), Qt::LeftButton);
        EXPECT_EQ(boxes.Boxes(), 1);
    }
    EXPECT_EQ(archive.Query("SELECT COUNT(*) FROM SeriesTable;"), "0\n");
    EXPECT_EQ(table.rowCount(), 0);

    // Exit.
    {
        BoxAnswers boxes({{1}});
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(boxes.Texts().contains("Are you sure to exit ?"));
    }
    std::filesystem::remove(folder + "/envconfig.ini");
}
