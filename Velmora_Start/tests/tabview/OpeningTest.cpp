// Opening files and analyses: keys, which requests repeat an open file, the
// DICOM files behind a path, the deletion questions and the withdrawal of
// opens that failed.

#include "StartTestApp.h"

#include "BoxAnswers.h"
#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hosted_test::HasEntry;
using hosted_test::KeyOfPath;
using hosted_test::OpenRequest;

namespace
{
struct OpeningFixture
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view{nullptr};
    OpeningFixture()
    {
        view.resize(1200, 800);
        view.show();
    }
};

int OpeningKey(const QString& key)
{
    bool ok = false;
    const int number = key.toInt(&ok);
    return ok ? number : -1;
}
} // namespace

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

TEST(TabViewOpening, VaveAnalysisAndResultOfOnePathAreOneFileElastographyIsAnother)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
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
    const QString elasto = f.view.OpenFiles().last().strKey;
    EXPECT_NE(elasto, vave);
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(elasto); }));
    EXPECT_EQ(f.view.TitleButtons().value(elasto)->text(), QStringLiteral("Elasto-Loop"));
    EXPECT_EQ(f.view.TitleButtons().value(vave)->text(), QStringLiteral("VAVE-Loop"));
}

TEST(TabViewOpening, JointAndFollowUpRequestsTakeANumberEachTime)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
    f.view.slotOpenFile(OpenRequest("/x/a.dcm", 0, "A", 1));
    const int first = OpeningKey(KeyOfPath(f.view, "/x/a.dcm"));

    UProcessManager::ProcessInfo joint;
    joint.strTitle = "J";
    joint.vecFilePath = {"/j/joint.vave", "/j/a.dcm", "/j/b.dcm"};
    joint.nMode = 0;
    f.view.slotCreateVAVEJointProcess(&joint);
    EXPECT_EQ(joint.strKey, QString::number(first + 1));
    EXPECT_EQ(joint.strTitle, QStringLiteral("VAVE-J"));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return f.view.Pages().contains(joint.strKey); }));
    QTest::mouseClick(f.view.TitleButtons().value(UAnalyzeTabView::kExamListKey), Qt::LeftButton, {}, QPoint(5, 25));
    ASSERT_EQ(f.view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));

    UProcessManager::ProcessInfo again = joint;
    again.strTitle = "J";
    f.view.slotCreateVAVEJointProcess(&again);
    EXPECT_EQ(again.strKey, QString::number(first + 2));
    EXPECT_EQ(f.view.CurrentKey(), joint.strKey);
    EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);

    struct FollowUpCase
    {
        const char* firstPath;
        const char* probe;
    };
    const std::vector<FollowUpCase> cases = {{"/f/x.CFU", "/f/x.CFU"}, {"/f/y", "/f/y.cfu"}};
    int expected = first + 3;
    for (const FollowUpCase& c : cases)
    {
        UProcessManager::ProcessInfo followUp;
        followUp.strTitle = "F";
        followUp.vecFlowUpFile = {{3, c.firstPath}, {4, "/f/z.vave"}};
        followUp.nMode = 2;
        f.view.slotCreateFlowUpProcess(&followUp);
        EXPECT_EQ(followUp.strKey, QString::number(expected++)) << c.firstPath;
        EXPECT_EQ(followUp.strTitle, QStringLiteral("FollowUp-F"));
        EXPECT_EQ(KeyOfPath(f.view, c.probe), followUp.strKey) << c.firstPath;
    }
    // Requests without files or pairs read nothing, yet take their number.
    UProcessManager::ProcessInfo empty;
    f.view.slotCreateVAVEJointProcess(&empty);
    EXPECT_EQ(empty.strKey, QString::number(expected++));
    f.view.slotCreateFlowUpProcess(&empty);
    EXPECT_EQ(empty.strKey, QString::number(expected++));
}

TEST(TabViewOpening, SourceFilesOfAPath)
{
    OpeningFixture f;
    const std::string root = f.config.Root();
    for (const char* folder : {"/Listed", "/Missing", "/NoKey"})
        std::filesystem::create_directories(root + folder);
    WriteWholeFile(root + "/a.dcm", "x");
    WriteWholeFile(root + "/b.dcm", "x");
    WriteWholeFile(root + "/Listed/BasicInfo.txt", "[VAVE]\nSrcDcmFile=" + root + "/a.dcm, " + root + "/b.dcm\n");
    WriteWholeFile(root + "/Missing/BasicInfo.txt", "[VAVE]\nSrcDcmFile=" + root + "/a.dcm, " + root + "/gone.dcm\n");
    WriteWholeFile(root + "/NoKey/BasicInfo.txt", "[BasicInfo]\nLabelName=x\n");
    const QString r = QString::fromStdString(root);
    struct SourceCase
    {
        QString path;
        std::vector<std::string> files;
        int boxes;
    };
    const std::vector<SourceCase> cases = {
        {"", {}, 0},
        {"/d/x.DCM", {"/d/x.DCM"}, 0},
        {"/d/IMG-RESULT_1-RESULT_2.bmp", {"/d/IMG.dcm"}, 0},
        {"/d/IMG0001-RESULT_2.jpg", {"/d/IMG0001.dcm"}, 0},
        {"/d/IMG-result_2.jpg", {"/d/IMG-result_2.jpg.dcm"}, 0},
        {"abc", {"abc.dcm"}, 0},
        {r + "/Listed.vave", {root + "/a.dcm", root + "/b.dcm"}, 0},
        {r + "/Listed.VAVE", {root + "/a.dcm", root + "/b.dcm"}, 0},
        {r + "/Missing.vave", {}, 1},
        {r + "/NoKey.vave", {}, 0},
        {r + "/Nothing.vave", {}, 0},
    };
    for (const SourceCase& c : cases)
    {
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
    const std::vector<DeleteCase> whileOpen = {
        {42, "/e/IMG.dcm", false, false},
        {43, "/e/img.dcm", true, true}, // the image question is case-sensitive
        {-1, "", true, true},
    };
    for (const DeleteCase& c : whileOpen)
    {
        bool exam = !c.examCan;
        bool image = !c.imageCan;
        f.view.slotIsExamCanDelete(exam, c.exam);
        f.view.slotIsImageCanDelete(image, c.image);
        EXPECT_EQ(exam, c.examCan) << c.exam;
        EXPECT_EQ(image, c.imageCan) << c.image.toStdString();
    }
    // Closing the viewer tab removes it at once and frees the exam.
    hosted_test::PressClose(f.view, key);
    EXPECT_FALSE(f.view.Pages().contains(key));
    EXPECT_FALSE(HasEntry(f.view, key));
    bool exam = false;
    f.view.slotIsExamCanDelete(exam, 42);
    EXPECT_TRUE(exam);
    // The Setting and Help entries stand for no exam.
    f.view.slotSetting();
    f.view.slotHelp();
    for (int id : {0, 1, 42})
    {
        bool can = false;
        f.view.slotIsExamCanDelete(can, id);
        EXPECT_TRUE(can) << id;
    }
}

TEST(TabViewOpening, AFailedOpenIsWithdrawnSoTheFileCanBeOpenedAgain)
{
    OpeningFixture f;
    const std::string log = f.config.Root() + "/standin.log";
    const std::string root = f.config.Root();
    std::filesystem::create_directories(root + "/Res");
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
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            BoxAnswers answers{{1}};
            f.view.slotOpenFile(OpenRequest(c.path, c.type, "N", 5));
            EXPECT_TRUE(hosted_test::WaitUntil([&] { return KeyOfPath(f.view, c.path).isEmpty(); }))
                << c.name << " attempt " << attempt;
            EXPECT_EQ(answers.Boxes(), c.boxes) << c.name;
            EXPECT_EQ(f.view.Pages().size(), 1) << c.name;
        }
        bool can = false;
        f.view.slotIsExamCanDelete(can, 5);
        EXPECT_TRUE(can) << c.name;
    }
    EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
}
