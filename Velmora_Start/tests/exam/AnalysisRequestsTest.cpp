// The chosen exam's images: the buttons their checks enable, the program an
// image opens in, joint analyses of contrast cines and follow-up requests
// across the exams of one patient.

#include "BoxAnswers.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "RunProgram.h"
#include "UExamTableView.h"

#include <QSettings>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace exam_test;

namespace
{
const char* const kVaveInfo = "[VAVE]\nisVAVE=1\n";

void ChooseRow(UExamTableView& table, int exam)
{
    table.onExamChoosed(table.item(table.FindExamRow(exam), UExamTableView::ColIndex));
}

// The last value each enable signal carried; -1 before any.
struct Buttons
{
    explicit Buttons(UExamTableView& table)
    {
        Watch(table, &UExamTableView::sigEnableAnalyzeBtn, analyse);
        Watch(table, &UExamTableView::sigEnableJointBtn, joint);
        Watch(table, &UExamTableView::sigEnableDeleteImageBtn, deleteFile);
        Watch(table, &UExamTableView::sigEnableStartFlowUpBtn, startFollowUp);
        Watch(table, &UExamTableView::sigEnableCancelFlowUpBtn, cancelFollowUp);
    }
    template <class Signal>
    void Watch(UExamTableView& table, Signal signal, int& last)
    {
        QObject::connect(&table, signal, [&last](bool on) { last = on ? 1 : 0; });
    }
    int analyse = -1;
    int joint = -1;
    int deleteFile = -1;
    int startFollowUp = -1;
    int cancelFollowUp = -1;
};

std::vector<UOpenWidgetInfo> OpenRequests(UExamTableView& table, const std::function<void()>& action)
{
    std::vector<UOpenWidgetInfo> requests;
    const auto connection =
        QObject::connect(&table, &UExamTableView::sigOpenFile, [&](UOpenWidgetInfo info) { requests.push_back(info); });
    action();
    QObject::disconnect(connection);
    return requests;
}
} // namespace

// One checked image enables Analyse, two or more Joint; none disables
// both and Delete File.
TEST(AnalysisRequestsTest, ChecksEnableTheImageButtons)
{
    ExamArchive archive;
    const int exam = archive.AddExam("B1");
    for (const char* uid : {"b.1", "b.2", "b.3"})
        archive.AddFile(exam, uid, 2, 17, kVaveInfo);
    UExamTableView table(nullptr, 0, 1);
    table.RefreshExamList();
    ChooseRow(table, exam);
    Buttons buttons(table);
    struct Step
    {
        int file;
        bool checked;
        int analyse;
        int joint;
        int deleteFile;
    };
    const Step steps[] = {
        {0, true, 1, 0, 1}, {1, true, 0, 1, 1}, {2, true, 0, 1, 1},
        {1, false, 0, 1, 1}, {0, false, 1, 0, 1}, {2, false, 0, 0, 0},
    };
    for (const Step& step : steps)
    {
        table.onImageChecked(step.file, step.checked);
        EXPECT_EQ(buttons.analyse, step.analyse) << step.file << step.checked;
        EXPECT_EQ(buttons.joint, step.joint) << step.file << step.checked;
        EXPECT_EQ(buttons.deleteFile, step.deleteFile) << step.file << step.checked;
    }
    // A file index without an entry changes nothing.
    table.onImageChecked(9, true);
    EXPECT_EQ(table.CheckedImages(), 0);
    bool all = false;
    table.slotIsSelectedAll(0, all);
    EXPECT_TRUE(all);
    table.slotIsSelectedAll(1, all);
    EXPECT_FALSE(all);
}

// Which program an image opens in, by the function mode and its kind.
TEST(AnalysisRequestsTest, OpeningChoosesTheProgramByModeAndKind)
{
    ExamArchive archive;
    const int exam = archive.AddExam("O1");
    struct Case
    {
        int mode;
        const char* extension;
        const char* basicInfo;
        int type;
    };
    const Case cases[] = {
        {1, ".VAVE", "", 4},
        {1, ".CER", "", 1},
        {1, ".DCM", kVaveInfo, 1},
        {1, ".DCM", "", 1},
        {0, ".VAVE", "", 0},
        {0, ".DCM", kVaveInfo, 0},
        {2, ".DCM", kVaveInfo, 0},
        {4, ".DCM", "[Elasto]\nisElasto=1\n", 3},
        {4, ".DCM", kVaveInfo, 0},
        {5, ".DCM", "[VAVE]\nisVAVE=1\nisSRVave=1\n", 5},
        {5, ".DCM", kVaveInfo, 0},
        {6, ".PAR", "[PA]\nisPA=1\n", 6},
        {6, ".DCM", "", 0},
    };
    UExamTableView table(nullptr, 0, 0);
    table.ChooseExam(exam);
    int n = 0;
    for (const Case& c : cases)
    {
        const QString path = QString::fromStdString(
            archive.AddFile(exam, "o." + std::to_string(n++), 0, 16, c.basicInfo, "", c.extension));
        table.m_nFuncMode = c.mode;
        const std::vector<UOpenWidgetInfo> requests = OpenRequests(table, [&] { table.OpenImage(path, "L"); });
        ASSERT_EQ(requests.size(), 1u) << c.mode << c.extension << c.basicInfo;
        EXPECT_EQ(requests[0].nType, c.type) << c.mode << c.extension << c.basicInfo;
        EXPECT_EQ(requests[0].strPath, path);
        EXPECT_EQ(requests[0].strName, "L");
        EXPECT_TRUE(requests[0].strKey.isEmpty());
        EXPECT_EQ(requests[0].nExamId, exam);
    }
}

// In the contrast mode an elastography or super-resolution cine is
// refused with a warning, then offered to the viewer: Yes opens it there.
TEST(AnalysisRequestsTest, AContrastRefusalOffersTheViewer)
{
    ExamArchive archive;
    const int exam = archive.AddExam("O2");
    const QString elasto =
        QString::fromStdString(archive.AddFile(exam, "e.1", 8, 16, "[Elasto]\nisElasto=1\n"));
    const QString srVave =
        QString::fromStdString(archive.AddFile(exam, "e.2", 16, 16, "[VAVE]\nisVAVE=1\nisSRVave=1\n"));
    UExamTableView table(nullptr, 0, 1);
    table.ChooseExam(exam);
    struct Case
    {
        QString path;
        int answer;
        size_t opened;
    };
    for (const Case& c : {Case{elasto, 1, 1}, Case{elasto, 0, 0}, Case{srVave, 1, 1}})
    {
        BoxAnswers boxes({{1}, {c.answer}});
        const std::vector<UOpenWidgetInfo> requests =
            OpenRequests(table, [&] { table.OpenImage(c.path, "E"); });
        EXPECT_EQ(boxes.Boxes(), 2);
        EXPECT_TRUE(boxes.Texts().contains("Please analyse with dual-window VAVE cine data."));
        EXPECT_TRUE(boxes.Texts().contains("Do you want to open it with Viewer?"));
        ASSERT_EQ(requests.size(), c.opened);
        if (c.opened == 1)
        {
            EXPECT_EQ(requests[0].nType, UOpenWidgetInfo::OPEN_TYPE_VIEWER);
        }
    }
}

// Analyse opens the first checked entry; a double click opens its entry
// except in the follow-up mode; the quick tool opens with the entry's own
// open type and asks nothing.
TEST(AnalysisRequestsTest, AnalyseDoubleClickAndQuickToolOpenTheirEntry)
{
    ExamArchive archive;
    const int exam = archive.AddExam("O3");
    archive.AddFile(exam, "q.1", 2, 17, kVaveInfo);
    const std::string second = archive.AddFile(exam, "q.2", 2, 17, "[VAVE]\nisVAVE=1\n[BasicInfo]\nLabelName=two\n");
    const std::string elasto = archive.AddFile(exam, "q.3", 0, 17, "[Elasto]\nisElasto=1\n");
    UExamTableView table(nullptr, 0, 1);
    table.RefreshExamList();
    ChooseRow(table, exam);
    table.onImageChecked(1, true);
    table.onImageChecked(2, true);
    std::vector<UOpenWidgetInfo> requests = OpenRequests(table, [&] { table.slotAnalyse(); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strPath.toStdString(), second);
    EXPECT_EQ(requests[0].strName, "two");
    EXPECT_EQ(requests[0].nType, UOpenWidgetInfo::OPEN_TYPE_VAVE);

    // A label edited in the image list comes in the tile's copy of its
    // entry, made before the entry was checked: the entry takes the label
    // and stays checked, as the count that enables the buttons has it.
    UExamTableItemFileInfo edited = table.ImageEntries()[1];
    edited.bChecked = false;
    edited.strLabel = "renamed";
    table.slotThumbnailInfoChanged(edited);
    EXPECT_EQ(table.ImageEntries()[1].strLabel, "renamed");
    EXPECT_TRUE(table.ImageEntries()[1].bChecked);
    EXPECT_EQ(table.CheckedImages(), 2);
    {
        // (Were it taken for unchecked, the elastography cine would be
        // first and ask its two questions.)
        BoxAnswers unasked({{0}, {0}});
        requests = OpenRequests(table, [&] { table.slotAnalyse(); });
        EXPECT_EQ(unasked.Boxes(), 0);
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strName, "renamed");

    requests = OpenRequests(table, [&] { table.slotImgDoubleClicked(0); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].strPath.endsWith("q.1.DCM"));
    // The elastography cine's quick tool opens the viewer without a box.
    requests = OpenRequests(table, [&] { table.slotImgQuickToolClick(2); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strPath.toStdString(), elasto);
    EXPECT_EQ(requests[0].nType, 0);
    EXPECT_TRUE(OpenRequests(table, [&] { table.slotImgDoubleClicked(7); }).empty());
    EXPECT_TRUE(OpenRequests(table, [&] { table.slotImgQuickToolClick(7); }).empty());

    table.m_nFuncMode = 2;
    EXPECT_TRUE(OpenRequests(table, [&] { table.slotImgDoubleClicked(0); }).empty());
}

namespace
{
// Contrast cines filed through the archive tool into one exam, each with
// its regions ("x0,y0,x1,y1" each); the table in the contrast mode with
// that exam chosen.
class JointExam
{
public:
    explicit JointExam(const std::vector<std::vector<std::string>>& regionsPerCine)
    {
        std::vector<Fixture> files;
        for (size_t i = 0; i < regionsPerCine.size(); ++i)
        {
            Fixture fixture{"vave", "7", "1", std::to_string(i + 1), {"--rows", "40", "--columns", "60"}};
            for (const std::string& region : regionsPerCine[i])
            {
                fixture.extra.push_back("--region");
                fixture.extra.push_back(region);
            }
            files.push_back(fixture);
        }
        m_pFixtures = std::make_unique<Fixtures>(files);
        EXPECT_TRUE(m_pFixtures->Made());
        for (const std::string& path : m_pFixtures->Paths())
        {
            EXPECT_TRUE(m_Archive.Import(path, &m_LastFiled)) << path;
            m_nExam = m_LastFiled.m_nSeriesIndex;
        }
        m_pTable = std::make_unique<UExamTableView>(nullptr, 0, 1);
        m_pTable->RefreshExamList();
        ChooseRow(*m_pTable, m_nExam);
    }

    UExamTableView& Table() { return *m_pTable; }
    int Exam() const { return m_nExam; }
    // The archive's record of the last cine filed.
    const UExamFilesInfo& LastFiled() const { return m_LastFiled; }
    QString Path(int i) const { return m_pTable->ImageEntries()[static_cast<size_t>(i)].strPath; }
    // Sets a key of the cine's "BasicInfo.txt".
    void SetInfo(int i, const char* key, const QVariant& value)
    {
        const QString path = Path(i);
        QSettings info(path.left(path.lastIndexOf('.')) + "/BasicInfo.txt", QSettings::IniFormat);
        info.setValue(key, value);
    }
    void CheckAll()
    {
        for (const UExamTableItemFileInfo& entry : std::vector<UExamTableItemFileInfo>(m_pTable->ImageEntries()))
            m_pTable->onImageChecked(entry.nFileIndex, true);
    }

private:
    ExamArchive m_Archive;
    std::unique_ptr<Fixtures> m_pFixtures;
    int m_nExam = 0;
    UExamFilesInfo m_LastFiled;
    std::unique_ptr<UExamTableView> m_pTable;
};

const std::vector<std::string> kTwoRegions = {"0,0,30,40", "30,0,60,40"};

// The joint requests a press of Joint makes, with the boxes it shows.
std::vector<UProcessManager::ProcessInfo> PressJoint(UExamTableView& table, QStringList* boxTexts = nullptr,
                                                     int boxes = 0)
{
    std::vector<UProcessManager::ProcessInfo> requests;
    const auto connection = QObject::connect(&table, &UExamTableView::sigCreateVAVEJointProcess,
                                             [&](UProcessManager::ProcessInfo* info) { requests.push_back(*info); });
    {
        BoxAnswers answered({{1}});
        table.slotJoint();
        EXPECT_EQ(answered.Boxes(), boxes);
        if (boxTexts != nullptr)
            *boxTexts = answered.Texts();
    }
    QObject::disconnect(connection);
    return requests;
}
} // namespace

// Two cines alike make one joint request: the new result's path in the
// first cine's folder under a new UID, then the cines; titles count from 1
// for each chosen exam. Fewer than two checked make none, ask nothing and
// take no title.
TEST(AnalysisRequestsTest, AlikeCinesAreJoinedUnderANewIdentifier)
{
    JointExam exam({kTwoRegions, kTwoRegions});
    UExamTableView& table = exam.Table();
    EXPECT_TRUE(PressJoint(table).empty());
    table.onImageChecked(table.ImageEntries()[0].nFileIndex, true);
    EXPECT_TRUE(PressJoint(table).empty());
    table.onImageChecked(table.ImageEntries()[1].nFileIndex, true);
    std::vector<UProcessManager::ProcessInfo> requests = PressJoint(exam.Table());
    ASSERT_EQ(requests.size(), 1u);
    const UProcessManager::ProcessInfo& request = requests[0];
    ASSERT_EQ(request.vecFilePath.size(), 3u);
    EXPECT_EQ(request.vecFilePath[1], exam.Path(0));
    EXPECT_EQ(request.vecFilePath[2], exam.Path(1));
    const QString result = request.vecFilePath[0];
    const QString folder = exam.Path(0).left(exam.Path(0).lastIndexOf('/') + 1);
    ASSERT_TRUE(result.startsWith(folder)) << result.toStdString();
    ASSERT_TRUE(result.endsWith(".vave")) << result.toStdString();
    const QString uid = result.mid(folder.size()).chopped(5);
    EXPECT_TRUE(uid.startsWith("2.25.")) << uid.toStdString();
    EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys\nfrom pydicom.uid import UID\nsys.exit(0 if UID(sys.argv[1]).is_valid else 1)",
                          uid.toStdString()}),
              0)
        << uid.toStdString();
    EXPECT_EQ(request.strTitle, "1");
    EXPECT_TRUE(request.strKey.isEmpty());
    EXPECT_TRUE(request.vecFlowUpFile.empty());
    EXPECT_EQ(request.nArchiveIndex, exam.Exam());
    EXPECT_EQ(request.nMode, 1);

    requests = PressJoint(exam.Table());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strTitle, "2");
    EXPECT_NE(requests[0].vecFilePath[0], result);
    // Choosing the exam again starts the titles again.
    ChooseRow(exam.Table(), exam.Exam());
    exam.CheckAll();
    requests = PressJoint(exam.Table());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strTitle, "1");
}

// A reload of the chosen exam (after a program's save, or a new file of
// it) is no new choice of it: its next joint analysis takes the next title,
// so that no two of its tabs are titled alike; choosing it starts again.
TEST(AnalysisRequestsTest, JointTitlesGoOnCountingOverReloadsOfTheChosenExam)
{
    JointExam exam({kTwoRegions, kTwoRegions});
    UExamTableView& table = exam.Table();
    // The row is the current one, as a click leaves it.
    table.setCurrentCell(table.FindExamRow(exam.Exam()), UExamTableView::ColIndex);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"chosen", [] {}},
        {"reloaded", [&] { table.slotUpdateUI(); }},
        {"given a new file", [&] {
             UExamFilesInfo filed = exam.LastFiled();
             table.slotHasNewExam(&filed, false);
         }},
    };
    int title = 0;
    for (const auto& [step, action] : steps)
    {
        action();
        ASSERT_EQ(table.CurrentExam(), exam.Exam()) << step;
        exam.CheckAll();
        const std::vector<UProcessManager::ProcessInfo> requests = PressJoint(table);
        ASSERT_EQ(requests.size(), 1u) << step;
        EXPECT_EQ(requests[0].strTitle, QString::number(++title)) << step;
    }
    ChooseRow(table, exam.Exam());
    exam.CheckAll();
    const std::vector<UProcessManager::ProcessInfo> requests = PressJoint(table);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].strTitle, "1");
}

// The four refusals, each one box and no request.
TEST(AnalysisRequestsTest, UnlikeCinesAreRefusedWithTheirReason)
{
    {
        JointExam exam({kTwoRegions, kTwoRegions});
        exam.SetInfo(1, "BasicInfo/FrameRate", 99);
        exam.CheckAll();
        QStringList texts;
        EXPECT_TRUE(PressJoint(exam.Table(), &texts, 1).empty());
        EXPECT_TRUE(texts.contains("The property of source files is not same.")) << texts.join('|').toStdString();
    }
    {
        const std::vector<std::string> three = {"0,0,20,40", "20,0,40,40", "40,0,60,40"};
        JointExam exam({three, three});
        exam.CheckAll();
        QStringList texts;
        EXPECT_TRUE(PressJoint(exam.Table(), &texts, 1).empty());
        EXPECT_TRUE(texts.contains("The property of source files can not get.")) << texts.join('|').toStdString();
    }
    {
        JointExam exam({kTwoRegions, kTwoRegions});
        exam.SetInfo(1, "VAVE/isVAVE", 0);
        exam.CheckAll();
        QStringList texts;
        EXPECT_TRUE(PressJoint(exam.Table(), &texts, 1).empty());
        EXPECT_TRUE(texts.contains("The source file must be VAVE  film.")) << texts.join('|').toStdString();
    }
    {
        ExamArchive archive;
        const int id = archive.AddExam("J9");
        archive.AddFile(id, "j.1", 2, 17, kVaveInfo, "", ".CER");
        archive.AddFile(id, "j.2", 2, 17, kVaveInfo);
        UExamTableView table(nullptr, 0, 1);
        table.RefreshExamList();
        ChooseRow(table, id);
        table.onImageChecked(0, true);
        table.onImageChecked(1, true);
        QStringList texts;
        EXPECT_TRUE(PressJoint(table, &texts, 1).empty());
        EXPECT_TRUE(texts.contains("The source file must be DICOM file.")) << texts.join('|').toStdString();
    }
}

// The contrast side follows "VAVE/VAVE_Position": missing or anything but
// "Right" puts it on the left.
TEST(AnalysisRequestsTest, TheContrastRegionFollowsItsPosition)
{
    JointExam exam(std::vector<std::vector<std::string>>{{"0,0,30,40", "30,5,50,35"}});
    struct Case
    {
        const char* position;
        bool onLeft;
        int contrastLeft;
        int contrastWidth;
        int tissueLeft;
    };
    const Case cases[] = {{nullptr, true, 0, 30, 30}, {"Left", true, 0, 30, 30}, {"Right", false, 30, 20, 0}};
    for (const Case& c : cases)
    {
        if (c.position != nullptr)
            exam.SetInfo(0, "VAVE/VAVE_Position", c.position);
        UExamTableView::JointProperties properties;
        ASSERT_TRUE(UExamTableView::ReadJointProperties(exam.Path(0), properties));
        EXPECT_EQ(properties.bContrastOnLeft, c.onLeft) << (c.position ? c.position : "none");
        EXPECT_EQ(properties.nContrastLeft, c.contrastLeft);
        EXPECT_EQ(properties.nContrastWidth, c.contrastWidth);
        EXPECT_EQ(properties.nTissueLeft, c.tissueLeft);
        EXPECT_EQ(properties.nImageWidth, 60);
        EXPECT_EQ(properties.nImageHeight, 40);
        EXPECT_TRUE(properties.bVave);
    }
}

// In the follow-up mode the images checked across one patient's exams are
// collected; the other patients' exams are hidden meanwhile; Start Follow
// Up asks for the comparison of the pairs; Cancel forgets them.
TEST(AnalysisRequestsTest, FollowUpCollectsOnePatientsImages)
{
    ExamArchive archive;
    const int a1 = archive.AddExam("FA");
    const std::string a1File = archive.AddFile(a1, "fa.1", 2, 17, kVaveInfo);
    UPatientInfo second;
    second.m_BasicInfo.m_strPatientID = "FA";
    second.m_StudyInfo.m_strStudyUID = "FA.2";
    second.m_SeriesInfo.m_strSeriesUID = "FA.2.1";
    ASSERT_TRUE(archive.Archive()->SavePatientInfo(second, nullptr, nullptr));
    const int a2 = second.m_SeriesInfo.m_nSeriesIndex;
    const std::string a2File = archive.AddFile(a2, "fa.2", 2, 17, kVaveInfo);
    const int b1 = archive.AddExam("FB");
    archive.AddFile(b1, "fb.1", 2, 17, kVaveInfo);

    UExamTableView table(nullptr, 0, 2);
    table.RefreshExamList();
    ASSERT_EQ(table.rowCount(), 3);
    Buttons buttons(table);
    auto hidden = [&](int exam) { return table.isRowHidden(table.FindExamRow(exam)); };

    ChooseRow(table, a1);
    table.onImageChecked(0, true);
    EXPECT_EQ(table.FollowUpPatient(), "FA");
    EXPECT_FALSE(hidden(a1));
    EXPECT_FALSE(hidden(a2));
    EXPECT_TRUE(hidden(b1));
    EXPECT_EQ(buttons.startFollowUp, 1);
    EXPECT_EQ(buttons.cancelFollowUp, 1);
    ChooseRow(table, a2);
    table.onImageChecked(0, true);
    ASSERT_EQ(table.FollowUpSelection().size(), 2);

    std::vector<UProcessManager::ProcessInfo> requests;
    QObject::connect(&table, &UExamTableView::sigCreateFlowUpProcess,
                     [&](UProcessManager::ProcessInfo* info) { requests.push_back(*info); });
    table.onBeginFlowUpBtnClicked();
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<std::pair<int, QString>> pairs = {{a1, QString::fromStdString(a1File)},
                                                        {a2, QString::fromStdString(a2File)}};
    EXPECT_EQ(requests[0].vecFlowUpFile, pairs);
    EXPECT_EQ(requests[0].nArchiveIndex, archive.Archive()->GetPatientIndexByID("FA"));
    EXPECT_EQ(requests[0].nMode, 2);
    EXPECT_EQ(requests[0].strTitle, "1");
    EXPECT_TRUE(requests[0].vecFilePath.empty());

    // Unchecking the last selected image shows every exam again.
    table.onImageChecked(0, false);
    ChooseRow(table, a1);
    table.onImageChecked(0, false);
    EXPECT_TRUE(table.FollowUpSelection().isEmpty());
    EXPECT_FALSE(hidden(b1));
    EXPECT_EQ(buttons.startFollowUp, 0);
    EXPECT_EQ(buttons.cancelFollowUp, 0);

    // Cancel unchecks the checked entries and forgets the selection.
    table.onImageChecked(0, true);
    std::vector<std::pair<int, bool>> unchecked;
    QObject::connect(&table, &UExamTableView::sigSetChecked,
                     [&](int index, bool on) { unchecked.emplace_back(index, on); });
    QSignalSpy cleared(&table, &UExamTableView::sigClearImg);
    table.onCancelFlowUpBtnClicked();
    EXPECT_EQ(unchecked, (std::vector<std::pair<int, bool>>{{0, false}}));
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(table.FollowUpSelection().isEmpty());
    EXPECT_TRUE(table.ImageEntries().empty());
    EXPECT_EQ(table.CurrentExam(), -1);
    EXPECT_FALSE(hidden(b1));
    EXPECT_EQ(buttons.analyse, 0);
    EXPECT_EQ(buttons.joint, 0);
    EXPECT_EQ(buttons.deleteFile, 0);
    // Nothing left to compare: Start Follow Up asks for nothing.
    table.onBeginFlowUpBtnClicked();
    EXPECT_EQ(requests.size(), 1u);
}

// The comparison is filed for the patient whose images were chosen, also
// after a sort or a removal moved the chosen exam's row.
TEST(AnalysisRequestsTest, FollowUpGoesToTheChosenPatientAfterRowsMoved)
{
    ExamArchive archive;
    // Newest first: FB, FC, FA, FD.
    auto at = [](int day) { return UDateTime(UDate(2024, 5, day), UTime(7, 9, 0, 0)); };
    const int b = archive.AddExam("FB", "B^B", 1, 0, 0, at(9));
    const int c = archive.AddExam("FC", "C^C", 1, 0, 0, at(8));
    const int a = archive.AddExam("FA", "A^A", 1, 0, 0, at(7));
    const int d = archive.AddExam("FD", "D^D", 1, 0, 0, at(6));
    const std::vector<std::pair<int, const char*>> files = {{b, "fb.1"}, {c, "fc.1"}, {a, "fa.1"}, {d, "fd.1"}};
    for (const auto& [exam, uid] : files)
        archive.AddFile(exam, uid, 2, 17, kVaveInfo);
    const int patientA = archive.Archive()->GetPatientIndexByID("FA");
    ASSERT_GT(patientA, 0);

    UExamTableView table(nullptr, 0, 2);
    table.RefreshExamList();
    ASSERT_EQ(table.FindExamRow(a), 2);
    std::vector<UProcessManager::ProcessInfo> requests;
    QObject::connect(&table, &UExamTableView::sigCreateFlowUpProcess,
                     [&](UProcessManager::ProcessInfo* info) { requests.push_back(*info); });

    struct MoveCase
    {
        const char* name;
        std::function<void()> move;
    };
    const std::vector<MoveCase> cases = {
        // The exam above goes: FD moves up to where FA was.
        {"a row above removed",
         [&] {
             table.RowCheck(b)->setChecked(true);
             BoxAnswers boxes({{1}});
             table.slotDeleteSeries();
             ASSERT_EQ(table.FindExamRow(b), -1);
         }},
        // By patient ID, ascending: FA comes first, FD stands where FA was.
        {"sorted", [&] { table.slotHeaderClicked(UExamTableView::ColId); }},
    };
    for (const MoveCase& move : cases)
    {
        SCOPED_TRACE(move.name);
        ChooseRow(table, a);
        table.onImageChecked(0, true);
        ASSERT_EQ(table.FollowUpSelection().size(), 1);
        const int chosenRow = table.FindExamRow(a);
        move.move();
        ASSERT_NE(table.FindExamRow(a), chosenRow) << "the chosen exam's row did not move";
        requests.clear();
        table.onBeginFlowUpBtnClicked();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].nArchiveIndex, patientA);
        EXPECT_EQ(requests[0].vecFlowUpFile.size(), 1u);
        EXPECT_EQ(requests[0].vecFlowUpFile.front().first, a);
        table.onCancelFlowUpBtnClicked();
    }
}
