// Opening files and analyses: keys, which requests repeat an open file, the
// DICOM files behind a path, the deletion questions and the withdrawal of
// opens that failed.

#include "StartTestApp.h"

#include "BoxAnswers.h"
#include "DicomFixture.h"
#include "HostedProgramSupport.h"
#include "ScopedLargeBufPools.h"
#include "UAnalyzeTabView.h"
#include "UDicomViewer.h"
#include "UDicomPlayerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using hosted_test::HasEntry;
using hosted_test::KeyOfPath;
using hosted_test::OpenRequest;

namespace
{
// Common ground for the tests below. Of the two answers a program can give to "Destroy", this
// fixture wires just the consent, so the tests here close programs that accept. The connection
// ends by itself when the view is destroyed, although the server object is shared between tests.
struct OpeningFixture
{
    // The order of the members matters: they are built from top to bottom and destroyed from
    // bottom to top, so the view is created after the configuration and the hosting are in place
    // and is gone before either is undone.
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view{nullptr};
    OpeningFixture()
    {
        view.resize(1200, 800);
        view.show();
        // The answers to "Destroy" reach the view as the start window wires
        // them.
        QObject::connect(ULocalServer::GetInstance(), SIGNAL(sigDestroyPage(QString)), &view,
                         SLOT(slotDestroyPage(QString)));
    }
};

// Turns a key into its number. A key that is not a decimal number gives -1, and so does the empty
// key that KeyOfPath returns for a path without an entry, so a check for a positive number also
// catches an open that never happened.
int OpeningKey(const QString& key)
{
    bool ok = false;
    const int number = key.toInt(&ok);
    return ok ? number : -1;
}
} // namespace

// Numbers are compared relative to the first key, so the test does not depend on where the count
// begins.
TEST(TabViewOpening, ViewerKeysCountUpAndRepeatsShowTheFirstPage)
{
    OpeningFixture f;
    f.view.slotOpenFile(OpenRequest("/x/C:/A.DCM", 0, "A", 11));
    const int first = OpeningKey(KeyOfPath(f.view, "/x/C:/A.DCM"));
    ASSERT_GT(first, 0);
    f.view.slotOpenFile(OpenRequest("/x/b.dcm", 0, "B", 12));
    f.view.slotOpenFile(OpenRequest("/x/c.dcm", 0, "C", 13));
    EXPECT_EQ(OpeningKey(KeyOfPath(f.view, "/x/b.dcm")), first + 1);
    EXPECT_EQ(OpeningKey(KeyOfPath(f.view, "/x/c.dcm")), first + 2);
    // The three viewers and the exam list, which is a page as well.
    ASSERT_EQ(f.view.Pages().size(), 4);
    EXPECT_EQ(f.view.TitleButtons().value(QString::number(first + 2))->text(), QStringLiteral("C"));

    struct RepeatCase
    {
        const char* path;
        int type;
        int shownKeyOffset; // -1: a new entry
    };
    const std::vector<RepeatCase> cases = {
        {"/x/C:/A.DCM", 0, 0},
        {"/X/c:/a.dcm", 0, 0},   // letter case does not tell files apart
        {"/x/b.dcm", 0, 1},
    };
    // A repeat must leave the number of entries alone and bring the existing tab forward. The
    // third row, for example, asks for /x/b.dcm, the second file opened, so the current key must
    // be first + 1.
    for (const RepeatCase& c : cases)
    {
        const int before = f.view.OpenFiles().size();
        f.view.slotOpenFile(OpenRequest(c.path, c.type, "again", 99));
        EXPECT_EQ(f.view.OpenFiles().size(), before) << c.path;
        EXPECT_EQ(f.view.CurrentKey(), QString::number(first + c.shownKeyOffset)) << c.path;
    }
    // A repeated request used no number.
    f.view.slotOpenFile(OpenRequest("/x/d.dcm", 0, "D", 14));
    EXPECT_EQ(OpeningKey(KeyOfPath(f.view, "/x/d.dcm")), first + 3);
}

// Which requests count as the same file depends on the kind of program as well as on the path:
// types that lead to the same analysis share an entry, another kind gets its own.
TEST(TabViewOpening, VaveAnalysisAndResultOfOnePathAreOneFileElastographyIsAnother)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    // Set before the first open, because a program takes up its behaviour when it is started. With
    // "accept" it agrees to close when asked.
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    const QString vave = hosted_test::OpenHosted(f.view, "/r/Loop.vave", "Loop");
    ASSERT_FALSE(vave.isEmpty());
    const int entries = f.view.OpenFiles().size();
    // Reopening it as a result (type 4) finds the analysis.
    f.view.slotOpenFile(OpenRequest("/R/LOOP.VAVE", 4, "Loop", 7));
    EXPECT_EQ(f.view.OpenFiles().size(), entries);
    EXPECT_EQ(f.view.CurrentKey(), vave);
    // Elastography of the same path is a second file with a tab of its own.
    f.view.slotOpenFile(OpenRequest("/r/Loop.vave", 3, "Loop", 7));
    EXPECT_EQ(f.view.OpenFiles().size(), entries + 1);
    // Both entries now carry the same path, so a search by path could not tell them apart; the
    // newest entry is the last in the list.
    const QString elasto = f.view.OpenFiles().last().strKey;
    EXPECT_NE(elasto, vave);
    // The entry exists as soon as the slot returns, but the tab appears when the program's window
    // has been announced, so the page has to be waited for.
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(elasto); }));
    EXPECT_EQ(f.view.TitleButtons().value(elasto)->text(), QStringLiteral("Elasto-Loop"));
    EXPECT_EQ(f.view.TitleButtons().value(vave)->text(), QStringLiteral("VAVE-Loop"));
}

// These slots draw their number before they look for a repeat, unlike slotOpenFile, where a repeat
// draws none. With the viewer at first, the joint request gets first + 1 and its repeat first + 2,
// although the repeat opens nothing.
TEST(TabViewOpening, JointAndFollowUpRequestsTakeANumberEachTime)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    f.view.slotOpenFile(OpenRequest("/x/a.dcm", 0, "A", 1));
    const int first = OpeningKey(KeyOfPath(f.view, "/x/a.dcm"));

    UProcessManager::ProcessInfo joint;
    joint.strTitle = "J";
    // The first path is the result to be written; the ones after it are the sources.
    joint.vecFilePath = {"/j/joint.vave", "/j/a.dcm", "/j/b.dcm"};
    joint.nMode = 0;
    // The request is passed by pointer because the slot writes back into it: the key is filled in
    // and the title "J" becomes "VAVE-J".
    f.view.slotCreateVAVEJointProcess(&joint);
    EXPECT_EQ(joint.strKey, QString::number(first + 1));
    EXPECT_EQ(joint.strTitle, QStringLiteral("VAVE-J"));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(joint.strKey); }));
    // Moves away from the joint tab, so that finding it current after the repeat proves the repeat
    // brought it forward.
    QTest::mouseClick(f.view.TitleButtons().value(UAnalyzeTabView::kExamListKey), Qt::LeftButton, {}, QPoint(5, 25));
    ASSERT_EQ(f.view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));

    // The copy is taken after the slot has filled in the first request, so it carries that key and
    // the prefixed title. The title is set back to the plain one, and the old key must be replaced
    // by a new number.
    UProcessManager::ProcessInfo again = joint;
    again.strTitle = "J";
    f.view.slotCreateVAVEJointProcess(&again);
    EXPECT_EQ(again.strKey, QString::number(first + 2));
    EXPECT_EQ(f.view.CurrentKey(), joint.strKey);
    // One record for two requests: the repeat started no second program.
    EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);

    struct FollowUpCase
    {
        const char* firstPath;
        const char* probe;
    };
    // The entry of a follow-up is filed under the first path of its pairs. A path that already
    // ends in .CFU is kept as it is, and one without the ending gets ".cfu", so "/f/y" is found as
    // "/f/y.cfu".
    const std::vector<FollowUpCase> cases = {{"/f/x.CFU", "/f/x.CFU"}, {"/f/y", "/f/y.cfu"}};
    // The joint request and its repeat used first + 1 and first + 2. The two follow-ups then take
    // first + 3 and first + 4, and the two empty requests at the end first + 5 and first + 6.
    int expected = first + 3;
    for (const FollowUpCase& c : cases)
    {
        UProcessManager::ProcessInfo followUp;
        followUp.strTitle = "F";
        // The second pair is the same in both cases, so sharing one file with a running follow-up
        // does not make a request a repeat.
        followUp.vecFlowUpFile = {{3, c.firstPath}, {4, "/f/z.vave"}};
        followUp.nMode = 2;
        f.view.slotCreateFlowUpProcess(&followUp);
        EXPECT_EQ(followUp.strKey, QString::number(expected++)) << c.firstPath;
        EXPECT_EQ(followUp.strTitle, QStringLiteral("FollowUp-F"));
        EXPECT_EQ(KeyOfPath(f.view, c.probe), followUp.strKey) << c.firstPath;
    }
    // Requests without files or pairs read nothing, yet take their number.
    UProcessManager::ProcessInfo empty;
    // The same object serves both slots; the second call has to overwrite the key left by the
    // first.
    f.view.slotCreateVAVEJointProcess(&empty);
    EXPECT_EQ(empty.strKey, QString::number(expected++));
    f.view.slotCreateFlowUpProcess(&empty);
    EXPECT_EQ(empty.strKey, QString::number(expected++));
}

// GetSourceFiles works from the path alone for most kinds of file, but for a .vave it reads the
// BasicInfo.txt in the folder of the same name beside it: Listed.vave leads to
// Listed/BasicInfo.txt.
TEST(TabViewOpening, SourceFilesOfAPath)
{
    OpeningFixture f;
    const std::string root = f.config.Root();
    for (const char* folder : {"/Listed", "/Missing", "/NoKey"})
        std::filesystem::create_directories(root + folder);
    // The content does not matter here, as the lookup asks whether a file exists and does not read
    // it as DICOM.
    WriteWholeFile(root + "/a.dcm", "x");
    WriteWholeFile(root + "/b.dcm", "x");
    WriteWholeFile(root + "/1.2.3.DCM", "x");
    WriteWholeFile(root + "/4.5.dcm", "x");
    // Both spellings exist side by side, which takes a case-sensitive file system; the upper-case
    // one must win.
    WriteWholeFile(root + "/6.7.DCM", "x");
    WriteWholeFile(root + "/6.7.dcm", "x");
    // The list is separated by commas, and the blank after the comma must not become part of the
    // second path.
    WriteWholeFile(root + "/Listed/BasicInfo.txt", "[VAVE]\nSrcDcmFile=" + root + "/a.dcm, " + root + "/b.dcm\n");
    // One listed file exists and one does not. The answer is then no files at all and a message,
    // not the part that was found. A list that is absent altogether, as in NoKey, gives no files
    // and no message.
    WriteWholeFile(root + "/Missing/BasicInfo.txt", "[VAVE]\nSrcDcmFile=" + root + "/a.dcm, " + root + "/gone.dcm\n");
    WriteWholeFile(root + "/NoKey/BasicInfo.txt", "[BasicInfo]\nLabelName=x\n");
    const QString r = QString::fromStdString(root);
    struct SourceCase
    {
        QString path;
        std::vector<std::string> files;
        int boxes;
    };
    // The name is cut at the first "-RESULT_" and ".DCM" is added: "/d/IMG-RESULT_1-RESULT_2.bmp"
    // becomes "/d/IMG.DCM". The mark is matched by exact letter case, so "/d/IMG-result_2.jpg" is
    // no result and keeps its whole name, giving "/d/IMG-result_2.jpg.DCM". The ending .vave, by
    // contrast, is accepted in either case.
    const std::vector<SourceCase> cases = {
        {"", {}, 0},
        {"/d/x.DCM", {"/d/x.DCM"}, 0},
        // The archive files a source as "<uid>.DCM"; ".dcm" where only that
        // exists.
        {"/d/IMG-RESULT_1-RESULT_2.bmp", {"/d/IMG.DCM"}, 0},
        {"/d/IMG0001-RESULT_2.jpg", {"/d/IMG0001.DCM"}, 0},
        {"/d/IMG-result_2.jpg", {"/d/IMG-result_2.jpg.DCM"}, 0},
        {"abc", {"abc.DCM"}, 0},
        {r + "/1.2.3-RESULT_1.CER", {root + "/1.2.3.DCM"}, 0},
        {r + "/4.5-RESULT_2.jpg", {root + "/4.5.dcm"}, 0},
        {r + "/6.7-RESULT_1.SRCER", {root + "/6.7.DCM"}, 0},
        {r + "/Listed.vave", {root + "/a.dcm", root + "/b.dcm"}, 0},
        {r + "/Listed.VAVE", {root + "/a.dcm", root + "/b.dcm"}, 0},
        {r + "/Missing.vave", {}, 1},
        {r + "/NoKey.vave", {}, 0},
        {r + "/Nothing.vave", {}, 0},
    };
    for (const SourceCase& c : cases)
    {
        // Created anew for each row, so that the count covers the boxes of this row alone.
        BoxAnswers answers{{1}};
        EXPECT_EQ(f.view.GetSourceFiles(c.path), c.files) << c.path.toStdString();
        EXPECT_EQ(answers.Boxes(), c.boxes) << c.path.toStdString();
        if (c.boxes == 1)
        {
            EXPECT_TRUE(answers.Texts().contains("The source files can not find.")) << c.path.toStdString();
        }
    }
}

TEST(TabViewOpening, DeletionIsRefusedWhileAnEntryHoldsTheExamOrImage)
{
    OpeningFixture f;
    f.view.slotOpenFile(OpenRequest("/e/IMG.dcm", 0, "I", 42));
    const QString key = KeyOfPath(f.view, "/e/IMG.dcm");
    struct DeleteCase
    {
        int exam;
        QString image;
        bool examCan;
        bool imageCan;
    };
    // The second row names another exam and the open file in other letter case. It may be deleted,
    // although a request to open that same spelling would be taken as a repeat; the two
    // comparisons differ on purpose here.
    const std::vector<DeleteCase> whileOpen = {
        {42, "/e/IMG.dcm", false, false},
        {43, "/e/img.dcm", true, true}, // the image question is case-sensitive
        {-1, "", true, true},
    };
    for (const DeleteCase& c : whileOpen)
    {
        // Both flags start as the opposite of the expected answer, so a slot that leaves its
        // argument untouched fails the check.
        bool exam = !c.examCan;
        bool image = !c.imageCan;
        f.view.slotIsExamCanDelete(exam, c.exam);
        f.view.slotIsImageCanDelete(image, c.image);
        EXPECT_EQ(exam, c.examCan) << c.exam;
        EXPECT_EQ(image, c.imageCan) << c.image.toStdString();
    }
    // Closing the viewer tab removes it at once and frees the exam.
    hosted_test::PressClose(f.view, key);
    // Checked without waiting: a viewer has no program to ask, so its tab and entry are gone when
    // the click returns.
    EXPECT_FALSE(f.view.Pages().contains(key));
    EXPECT_FALSE(HasEntry(f.view, key));
    bool exam = false;
    f.view.slotIsExamCanDelete(exam, 42);
    EXPECT_TRUE(exam);
    // The Setting and Help entries stand for no exam.
    f.view.slotSetting();
    f.view.slotHelp();
    // 42 is the exam just freed; 0 and 1 are low numbers that an entry without an exam must not
    // appear to hold.
    for (int id : {0, 1, 42})
    {
        bool can = false;
        f.view.slotIsExamCanDelete(can, id);
        EXPECT_TRUE(can) << id;
    }
}

// An open can fail at once or after slotOpenFile has returned, when the started program gives up.
// In either case its entry must go, or the exam would stay locked and a new request would be taken
// for a repeat.
TEST(TabViewOpening, AFailedOpenIsWithdrawnSoTheFileCanBeOpenedAgain)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    const std::string root = f.config.Root();
    std::filesystem::create_directories(root + "/Res");
    // The only source listed is a file that is never created.
    WriteWholeFile(root + "/Res/BasicInfo.txt", "[VAVE]\nSrcDcmFile=" + root + "/gone.dcm\n");
    const QString result = QString::fromStdString(root + "/Res.vave");
    struct FailCase
    {
        const char* name;
        QString path;
        int type;
        const char* start;
        int boxes;
    };
    const std::vector<FailCase> cases = {
        {"program missing", "/p/a.dcm", UOpenWidgetInfo::OPEN_TYPE_PAU, "", 0},
        {"reports Start failed.", "/p/b.dcm", UOpenWidgetInfo::OPEN_TYPE_VAVE, "fail", 0},
        {"ends before its window", "/p/c.dcm", UOpenWidgetInfo::OPEN_TYPE_SRCEUS, "exit", 0},
        {"result without sources", result, UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT, "", 1},
    };
    for (const FailCase& c : cases)
    {
        hosted_test::ScopedStandinBehaviour behaviour(log, "accept", c.start);
        // The second attempt has to fail in the same way as the first, with its message shown
        // again, which shows that nothing of the first was kept.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            BoxAnswers answers{{1}};
            f.view.slotOpenFile(OpenRequest(c.path, c.type, "N", 5));
            EXPECT_TRUE(hosted_test::WaitUntil([&] { return KeyOfPath(f.view, c.path).isEmpty(); }))
                << c.name << " attempt " << attempt;
            EXPECT_EQ(answers.Boxes(), c.boxes) << c.name;
            // Just the exam list is left. A program that ends before its window had a tab leaves
            // none behind, unlike one that ends later, whose tab stays with a message.
            EXPECT_EQ(f.view.Pages().size(), 1) << c.name;
        }
        bool can = false;
        f.view.slotIsExamCanDelete(can, 5);
        EXPECT_TRUE(can) << c.name;
    }
    EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
}

// A result shown in the viewer plays its source as the archive filed it.
TEST(TabViewOpening, TheResultViewerPlaysTheFiledSource)
{
    OpeningFixture f;
    ScopedLargeBufPools pools{16 * 1024 * 1024};
    ScopedDicomLibrary library;
    const std::string source = f.config.Root() + "/1.2.840.7.DCM";
    // A real DICOM file of three frames, because the viewer has to read it; the frame total
    // checked at the end comes from here.
    ASSERT_TRUE(dicom_fixture::Make(source, {"--rows", "6", "--columns", "8", "--frames", "3"}));
    // No file is written under this name. The viewer finds its source from the name alone:
    // everything before "-RESULT_1.CER" plus ".DCM", so the dots inside the name must survive.
    const QString result = QString::fromStdString(f.config.Root() + "/1.2.840.7-RESULT_1.CER");
    f.view.slotOpenFile(OpenRequest(result, UOpenWidgetInfo::OPEN_TYPE_VIEWER, "R", 5));
    // The entry stays under the path that was asked for, even though the file played is the
    // source.
    const QString key = KeyOfPath(f.view, result);
    ASSERT_FALSE(key.isEmpty());
    auto* viewer = qobject_cast<UDicomViewer*>(f.view.Pages().value(key));
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->Controller()->Files().size(), 1u);
    EXPECT_EQ(viewer->Controller()->Files()[0].strPath, source);
    EXPECT_EQ(viewer->Controller()->RealFrameTotal(), 3);
}

// A folder above the data named like a result ("Trial-RESULT_2024") makes
// nothing a result: a result's source is found by the file's own name, the
// viewer plays that source, a program opens the result, and the names of
// other paths below the folder follow the file name alone.
TEST(TabViewOpening, AFolderNamedLikeAResultMakesNoResult)
{
    OpeningFixture f;
    ScopedLargeBufPools pools{16 * 1024 * 1024};
    ScopedDicomLibrary library;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    // The folder carries the result mark itself. A search for the mark in the whole path would cut
    // there and look for a file named Trial.DCM beside the folder.
    const std::string folder = f.config.Root() + "/Trial-RESULT_2024/db";
    std::filesystem::create_directories(folder);
    const std::string source = folder + "/1.2.840.9.DCM";
    ASSERT_TRUE(dicom_fixture::Make(source, {"--rows", "6", "--columns", "8", "--frames", "2"}));
    WriteWholeFile(folder + "/1.2.840.9-RESULT_1.SRCER", "x");
    const QString result = QString::fromStdString(folder + "/1.2.840.9-RESULT_1.SRCER");

    EXPECT_EQ(UAnalyzeTabView::ResultSourcePath(result).toStdString(), source);
    EXPECT_FALSE(UAnalyzeTabView::IsResultWithoutSource(result));
    // The path of the source has the mark in a folder but not in its file name, so it does not
    // count as a result.
    EXPECT_FALSE(UAnalyzeTabView::IsResultWithoutSource(QString::fromStdString(source)));
    struct SourceCase
    {
        std::string path;
        std::string file;
    };
    // The last row shows that a backslash separates folders too: the file name is then "x",
    // without a mark, and just gets ".DCM". Taken as part of the name, the text would have been
    // cut to "/d/Trial.DCM".
    const std::vector<SourceCase> cases = {
        {source, source},
        {folder + "/1.2.840.9-RESULT_1.SRCER", source},
        {folder + "/IMG-RESULT_1-RESULT_2.bmp", folder + "/IMG.DCM"},
        {folder + "/abc", folder + "/abc.DCM"},
        {"/d/Trial-RESULT_2024\\x", "/d/Trial-RESULT_2024\\x.DCM"},
    };
    for (const SourceCase& c : cases)
    {
        BoxAnswers answers{{1}};
        EXPECT_EQ(f.view.GetSourceFiles(QString::fromStdString(c.path)), std::vector<std::string>{c.file}) << c.path;
        EXPECT_EQ(answers.Boxes(), 0) << c.path;
    }

    // Covers both opens that follow, so the count of zero at the end holds for the viewer and the
    // program together.
    BoxAnswers answers{{1}};
    f.view.slotOpenFile(OpenRequest(result, UOpenWidgetInfo::OPEN_TYPE_VIEWER, "R", 5));
    const QString viewerKey = KeyOfPath(f.view, result);
    ASSERT_FALSE(viewerKey.isEmpty());
    auto* viewer = qobject_cast<UDicomViewer*>(f.view.Pages().value(viewerKey));
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->Controller()->Files().size(), 1u);
    EXPECT_EQ(viewer->Controller()->Files()[0].strPath, source);
    // The viewer goes first, so that the search by the same path below finds the entry of the
    // program.
    hosted_test::PressClose(f.view, viewerKey);

    f.view.slotOpenFile(OpenRequest(result, UOpenWidgetInfo::OPEN_TYPE_SRCEUS, "R", 5));
    const QString programKey = KeyOfPath(f.view, result);
    ASSERT_FALSE(programKey.isEmpty());
    EXPECT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(programKey); }));
    EXPECT_EQ(answers.Boxes(), 0) << answers.Texts().join("|").toStdString();
}

// A program is not started on a result whose source is gone: the user is
// told why, and the result can be asked for again.
TEST(TabViewOpening, AResultWithoutItsSourceIsNotOpened)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    const std::string root = f.config.Root();
    // 9.1 gets a result but no source, while 9.2 gets both, so the rows differ in whether the
    // source exists.
    WriteWholeFile(root + "/9.1-RESULT_1.CER", "x");
    WriteWholeFile(root + "/9.2-RESULT_1.SRCER", "x");
    WriteWholeFile(root + "/9.2.DCM", "x");
    struct ResultCase
    {
        std::string path;
        int type;
        bool opened;
    };
    // The missing source is refused for more than one kind of program.
    const std::vector<ResultCase> cases = {
        {root + "/9.1-RESULT_1.CER", UOpenWidgetInfo::OPEN_TYPE_VAVE, false},
        {root + "/9.1-RESULT_1.CER", UOpenWidgetInfo::OPEN_TYPE_ELASTO, false},
        {root + "/9.2-RESULT_1.SRCER", UOpenWidgetInfo::OPEN_TYPE_SRCEUS, true},
    };
    for (const ResultCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromStdString(c.path);
        BoxAnswers answers{{1}};
        f.view.slotOpenFile(OpenRequest(path, c.type, "R", 5));
        // Read directly after the call: the refusal happens inside slotOpenFile, so a refused
        // result has no entry at this point, while an accepted one has its key before its window
        // arrives.
        const QString key = KeyOfPath(f.view, path);
        if (c.opened)
        {
            EXPECT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(key); }));
            EXPECT_EQ(answers.Boxes(), 0);
            continue;
        }
        EXPECT_TRUE(key.isEmpty());
        EXPECT_EQ(answers.Boxes(), 1);
        EXPECT_TRUE(answers.Texts().contains(
            "The source file of this result has been deleted, so the result cannot be opened."));
        // A refused open must not hold the result either, or it could not be deleted.
        bool can = false;
        f.view.slotIsImageCanDelete(can, path);
        EXPECT_TRUE(can);
    }
    // The one record belongs to the result whose source exists; the two refusals started no
    // program.
    EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);
}

// After a save the program still reads the file it was opened with: that
// file cannot be deleted, and opening it again shows the program's tab.
TEST(TabViewOpening, ASavedAnalysisStillHoldsTheFileItWasOpenedWith)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    const QString key = hosted_test::OpenHosted(f.view, "/s/1.2.DCM", "Loop");
    ASSERT_FALSE(key.isEmpty());
    ULocalServer::GetInstance()->SlotParseServerData(
        QStringLiteral("SaveAs,%1,/s/1.2-RESULT_1.CER,saved,1").arg(key));
    // The entry is now filed under the saved path, but it must still remember the path it was
    // opened with.
    ASSERT_EQ(KeyOfPath(f.view, "/s/1.2-RESULT_1.CER"), key);
    for (const char* path : {"/s/1.2.DCM", "/s/1.2-RESULT_1.CER"})
    {
        // Starts as true, so the slot itself has to refuse.
        bool can = true;
        f.view.slotIsImageCanDelete(can, path);
        EXPECT_FALSE(can) << path;
    }
    QTest::mouseClick(f.view.TitleButtons().value(UAnalyzeTabView::kExamListKey), Qt::LeftButton, {}, QPoint(5, 25));
    const int entries = f.view.OpenFiles().size();
    // Both types lead to the same analysis, and the path differs in letter case from the one first
    // opened, so the repeat must be recognised through the remembered path without regard to case.
    for (int type : {UOpenWidgetInfo::OPEN_TYPE_VAVE, UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT})
    {
        f.view.slotOpenFile(OpenRequest("/S/1.2.dcm", type, "again", 7));
        EXPECT_EQ(f.view.OpenFiles().size(), entries) << type;
        EXPECT_EQ(f.view.CurrentKey(), key) << type;
    }
    EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);
    // Once it is closed both can go.
    hosted_test::PressClose(f.view, key);
    // The program is asked first and its answer arrives later, so the entry goes some time after
    // the click.
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return !HasEntry(f.view, key); }));
    for (const char* path : {"/s/1.2.DCM", "/s/1.2-RESULT_1.CER"})
    {
        bool can = false;
        f.view.slotIsImageCanDelete(can, path);
        EXPECT_TRUE(can) << path;
    }
}

// A running joint analysis or follow-up keeps its exams and sources, and a
// second request for the same sources shows its tab.
TEST(TabViewOpening, AJointAnalysisOrFollowUpHoldsItsExamsAndSources)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    struct HoldCase
    {
        const char* name;
        // Builds a fresh request each time, since the slots write the key and title into the one
        // they are given.
        std::function<UProcessManager::ProcessInfo(int attempt)> request;
        bool followUp;
        std::vector<int> exams;
        std::vector<QString> sources;
    };
    const std::vector<HoldCase> cases = {
        {"joint",
         [](int attempt) {
             UProcessManager::ProcessInfo info;
             info.strTitle = "J";
             // Each request names a new result.
             info.vecFilePath = {QStringLiteral("/j/new%1.vave").arg(attempt), "/j/A.DCM", "/j/B.DCM"};
             // A joint analysis holds the exam named here.
             info.nArchiveIndex = 42;
             info.nMode = 1;
             return info;
         },
         false,
         {42},
         {"/j/A.DCM", "/j/B.DCM"}},
        {"follow-up",
         [](int) {
             UProcessManager::ProcessInfo info;
             info.strTitle = "F";
             // A follow-up holds the exam of every pair, 43 and 44, whereas the index set below is
             // not among the exams checked.
             info.vecFlowUpFile = {{43, "/f/x.vave"}, {44, "/f/y.vave"}};
             info.nArchiveIndex = 9;
             info.nMode = 2;
             return info;
         },
         true,
         {43, 44},
         {"/f/x.vave", "/f/y.vave"}},
    };
    for (const HoldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UProcessManager::ProcessInfo first = c.request(0);
        if (c.followUp)
            f.view.slotCreateFlowUpProcess(&first);
        else
            f.view.slotCreateVAVEJointProcess(&first);
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(first.strKey); }));
        // Checks every exam and source of the case. The flag starts at the wrong answer: for held
        // = true it begins as true and the slot must turn it to false, and the other way round
        // after the close.
        auto holds = [&](bool held) {
            for (int exam : c.exams)
            {
                bool can = held;
                f.view.slotIsExamCanDelete(can, exam);
                EXPECT_EQ(can, !held) << exam;
            }
            for (const QString& source : c.sources)
            {
                bool can = held;
                f.view.slotIsImageCanDelete(can, source);
                EXPECT_EQ(can, !held) << source.toStdString();
            }
        };
        holds(true);
        QTest::mouseClick(f.view.TitleButtons().value(UAnalyzeTabView::kExamListKey), Qt::LeftButton, {},
                          QPoint(5, 25));
        const int entries = f.view.OpenFiles().size();
        // The joint request now names /j/new1.vave instead of /j/new0.vave but the same sources,
        // so it is the sources that make it a repeat. The follow-up ignores the attempt number and
        // is the same request again.
        UProcessManager::ProcessInfo again = c.request(1);
        if (c.followUp)
            f.view.slotCreateFlowUpProcess(&again);
        else
            f.view.slotCreateVAVEJointProcess(&again);
        EXPECT_EQ(f.view.CurrentKey(), first.strKey);
        EXPECT_EQ(f.view.OpenFiles().size(), entries);
        EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);
        hosted_test::PressClose(f.view, first.strKey);
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return !HasEntry(f.view, first.strKey); }));
        // With the entry gone, the same exams and sources must be free again.
        holds(false);
    }
}
