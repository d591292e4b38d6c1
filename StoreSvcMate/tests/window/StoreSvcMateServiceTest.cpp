// The test window driving a running storage service: start, create patient,
// create exam, delete exam, import, query and correct, with the archive read
// back by sqlite3 and the files by dcmdump.

#include "DicomPeers.h"
#include "LoopbackConnect.h"
#include "ServiceFolder.h"
#include "StoreSvcMate.h"
#include "WindowDriver.h"

#include <QLineEdit>

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{
using mate_test::ArchiveRows;
using mate_test::Button;
using mate_test::Click;
using mate_test::DumpedValue;
using mate_test::ModalSeen;

// Looks a field up by its Qt object name at any depth below the window. A missing field is
// recorded as a non-fatal failure and comes back as null, so a name passed here must be one the
// window really sets.
QLineEdit* Edit(StoreSvcMate& window, const char* name)
{
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

// Whether something accepts connections on the loopback port.
bool Listening(int port)
{
    // A negative descriptor means that nobody accepted. A connection that succeeds is closed at
    // once, since the fact of connecting is all that is asked.
    const int fd = ConnectToLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The box a click showed: its title and text.
std::pair<std::string, std::string> OneBox(const std::vector<ModalSeen>& seen)
{
    // EXPECT_EQ does not stop the function, so the second size check is what protects seen[0]. The
    // empty pair it returns matches none of the boxes the tests expect, so a comparing caller
    // fails as well.
    EXPECT_EQ(seen.size(), 1u);
    if (seen.size() != 1)
        return {};
    EXPECT_EQ(seen[0].kind, "box");
    EXPECT_TRUE(seen[0].informationOkOnly);
    return {seen[0].title, seen[0].text};
}

TEST(StoreSvcMateStart, StartButtonBringsTheServiceUpAndClosingStopsIt)
{
    // Declared so that the window, made last, is destroyed first if an assertion leaves the test
    // early.
    mate_test::ServiceFolder folder;
    mate_test::ServiceHandle service(folder.LibraryFile());
    auto window = std::make_unique<StoreSvcMate>(QString::fromStdString(folder.LibraryFile()));
    // These are assertions because the later checks would prove nothing if a service were already
    // up or the port already answered.
    ASSERT_FALSE(service.Running());
    ASSERT_FALSE(Listening(folder.Port()));

    // An empty list means that the click opened no dialog or message box.
    EXPECT_TRUE(Click(Button(*window, "starthButton")).empty());
    EXPECT_TRUE(service.Running());
    // The storage provider listens on the configured port once the service
    // is up.
    synctest::WaitUntil(
        [&] {
            // The service counts as running right after the click, but the port is polled for. Qt
            // events are handled between tries so the window's own work goes on during the wait.
            QCoreApplication::processEvents();
            return Listening(folder.Port());
        },
        "the storage provider listening");
    // The restart button has no action.
    EXPECT_TRUE(Click(Button(*window, "restarthButton")).empty());
    EXPECT_TRUE(service.Running());

    // Held by pointer so that the window can be destroyed in the middle of the test. No wait
    // follows, so its destructor must not return before the service has stopped and the port is
    // closed.
    window.reset();
    EXPECT_FALSE(service.Running());
    EXPECT_FALSE(Listening(folder.Port()));
}

// A window on a service the test has started and seen come up.
class StoreSvcMateRunning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside StartAndWait returns only from that function. The macro makes
        // SetUp return too, and GoogleTest then skips the test body, which would otherwise use a
        // null window.
        ASSERT_NO_FATAL_FAILURE(service.StartAndWait());
        window = std::make_unique<StoreSvcMate>(QString::fromStdString(folder.LibraryFile()));
    }

    // The window goes while the service handle and the folder still exist. GoogleTest calls this
    // even after a failed SetUp, where resetting the null pointer does nothing.
    void TearDown() override { window.reset(); }

    // Works only for buttons that answer with a single message box. A button that opens a file
    // dialog reports the kind "files" and would fail the check in OneBox.
    std::pair<std::string, std::string> Press(const char* button) { return OneBox(Click(Button(*window, button))); }

    // The result is plain text: columns are joined by '|' and a newline ends every row, the last
    // one too.
    std::string Rows(const std::string& query) { return ArchiveRows(folder.DbFile(), query); }

    // The series UIDs of the patient's exams, one a line, sorted.
    std::string SeriesOf(const std::string& patient_id)
    {
        // The id is pasted into the SQL text as it stands, so it must not contain a single quote.
        // ORDER BY 1 sorts by the first result column, which makes two calls comparable as
        // strings.
        return Rows("SELECT s.TAG_SeriesUID FROM SeriesTable s JOIN PatientTable p "
                    "ON s.TAG_PatientIndex = p.TAG_PatientIndex WHERE p.TAG_PatientID = '" +
                    patient_id + "' ORDER BY 1;");
    }

    void MakeFiles(const std::vector<mate_test::DicomSpec>& specs)
    {
        // ASSERT_TRUE needs a void function and leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mate_test::MakeDicomFiles(folder.Sources(), specs));
    }

    std::string Source(const std::string& name) const { return folder.Sources() + "/" + name; }

    // The order of these members matters: the service handle is built from the folder's library
    // path, and destruction runs the other way, from window to service to folder.
    mate_test::ServiceFolder folder;
    mate_test::ServiceHandle service{folder.LibraryFile()};
    std::unique_ptr<StoreSvcMate> window;
};

TEST_F(StoreSvcMateRunning, CreatePatientOnceOnly)
{
    Edit(*window, "patientId")->setText(QStringLiteral("P-1"));
    Edit(*window, "patientName")->setText(QStringLiteral("Li^Lei"));
    using Box = std::pair<std::string, std::string>;
    EXPECT_EQ(Press("pushButton"), Box("Create Patient", "Create a new Patient successfully!"));
    // The request's birthday 2000-01-01 as the archive stores it.
    EXPECT_EQ(Rows("SELECT TAG_PatientID, TAG_Name, TAG_Birthday FROM PatientTable;"), "P-1|Li^Lei|131072257\n");

    // The same id a second time is refused, and the row count shows that the refusal left no
    // second patient behind.
    EXPECT_EQ(Press("pushButton"), Box("Create Patient", "Fail to create a new Patient!"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM PatientTable;"), "1\n");
}

TEST_F(StoreSvcMateRunning, CreateExamTwiceMakesTwoExamsWithNewIdentifiers)
{
    Edit(*window, "patientId")->setText(QStringLiteral("P-2"));
    Edit(*window, "patientName")->setText(QStringLiteral("王^小东"));
    using Box = std::pair<std::string, std::string>;
    const Box done("Create Exam", "Create a new Exam successfully!");
    // Both presses use the same fields. A patient who exists already is no obstacle here, unlike
    // for the button that creates patients.
    EXPECT_EQ(Press("pushButton_2"), done);
    EXPECT_EQ(Press("pushButton_2"), done);

    // One row after two exams shows that the second exam reused the patient. The birthday number
    // equals 2000 * 65536 + 1 * 256 + 1.
    EXPECT_EQ(Rows("SELECT TAG_PatientID, TAG_Name, TAG_Birthday FROM PatientTable;"),
              "P-2|王^小东|131072257\n");
    // A comparison in SQLite yields 0 or 1, so its MIN is 1 only if it holds in every row. The
    // expected line reads: two studies, two different UIDs, none of them empty.
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT TAG_StudyUID), MIN(TAG_StudyUID <> '') FROM StudyTable;"),
              "2|2|1\n");
    // DISTINCT folds equal rows together, so a single line of output proves that both exams carry
    // the same values.
    EXPECT_EQ(Rows("SELECT DISTINCT TAG_AppRegion, TAG_Height, TAG_HeightUnit, TAG_Weight, TAG_WeightUnit "
                   "FROM StudyTable;"),
              "Vascular|170.0|3002|60.0|8000\n");
    // The MIN of the comparison again covers all rows: the series UID and the series ID agree in
    // both exams.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT TAG_SeriesUID), MIN(TAG_SeriesUID = TAG_SeriesID) FROM SeriesTable;"),
              "2|1\n");
    EXPECT_EQ(Rows("SELECT DISTINCT TAG_SeriesNumber, TAG_CharCode FROM SeriesTable;"), "1|UTF-8\n");

    // Without a patient id there is no exam to make.
    Edit(*window, "patientId")->clear();
    // The count after this still being 2 shows that the refused request left no series behind.
    EXPECT_EQ(Press("pushButton_2"), Box("Create Exam", "Fail to create a new exam!"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM SeriesTable;"), "2\n");
}

TEST_F(StoreSvcMateRunning, DeleteExamNeedsAnEmptyExamIdAndTakesEveryExam)
{
    Edit(*window, "patientId")->setText(QStringLiteral("P-3"));
    // The returned title and text are dropped, but the checks inside OneBox still run. The rows
    // counted below show whether the exams were made.
    Press("pushButton_2");
    Press("pushButton_2");
    Edit(*window, "patientId")->setText(QStringLiteral("P-4"));
    // A second patient, there to show at the end that deleting stays within the patient asked for.
    Press("pushButton_2");
    const std::string series = SeriesOf("P-3");
    // Every series ends in a newline, so counting newlines counts exams. It is an assertion
    // because the steps below need an exam to name and another beside it.
    ASSERT_EQ(std::count(series.begin(), series.end(), '\n'), 2);
    // Cuts at the first newline, which leaves the first UID without its line end.
    const std::string oneSeries = series.substr(0, series.find('\n'));

    using Box = std::pair<std::string, std::string>;
    const Box failed("Delete Exam", "Fail to delete a exam!");
    // An exam id without a study id never names an exam.
    Edit(*window, "patientIdForDel")->setText(QStringLiteral("P-3"));
    Edit(*window, "seriesIdForDel")->setText(QString::fromStdString(oneSeries));
    // A failed delete must keep both the typed fields and the archive rows, so all three are
    // compared.
    EXPECT_EQ(Press("pushButton_4"), failed);
    EXPECT_EQ(Edit(*window, "patientIdForDel")->text(), QStringLiteral("P-3"));
    EXPECT_EQ(Edit(*window, "seriesIdForDel")->text(), QString::fromStdString(oneSeries));
    EXPECT_EQ(SeriesOf("P-3"), series);

    // A patient the archive does not know.
    Edit(*window, "patientIdForDel")->setText(QStringLiteral("P-unknown"));
    // With the exam id still filled in, the request would already fail for the reason tested above
    // and say nothing about the unknown patient.
    Edit(*window, "seriesIdForDel")->clear();
    EXPECT_EQ(Press("pushButton_4"), failed);

    // Without an exam id every exam of the patient goes, and the fields
    // are cleared; the other patient keeps its exam.
    Edit(*window, "patientIdForDel")->setText(QStringLiteral("P-3"));
    EXPECT_EQ(Press("pushButton_4"), Box("Delete Exam", "Delete a Exam successfully!"));
    EXPECT_TRUE(Edit(*window, "patientIdForDel")->text().isEmpty());
    EXPECT_TRUE(Edit(*window, "seriesIdForDel")->text().isEmpty());
    EXPECT_EQ(SeriesOf("P-3"), "");
    const std::string kept = SeriesOf("P-4");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1);
}

TEST_F(StoreSvcMateRunning, ModifyRewritesThePickedFilesToOneTwoThree)
{
    // b.dcm has patient ID 1 but a study and series other than 2 and 3. Its staying unchanged
    // therefore shows that a matching patient ID is enough to be passed over.
    MakeFiles({{"a.dcm", {"--patient-id", "PA", "--study-uid", "1.2.3.1", "--series-uid", "1.2.3.1.1"}},
               {"b.dcm", {"--patient-id", "1", "--study-uid", "1.2.3.2", "--series-uid", "1.2.3.2.1"}},
               {"c.dcm", {"--patient-id", "PC", "--study-uid", "1.2.3.3", "--series-uid", "1.2.3.3.1"}}});
    // 0008,0018 is the SOP Instance UID, the identifier of the single DICOM object.
    const std::string sopA = DumpedValue(Source("a.dcm"), "0008,0018");
    const std::string sopC = DumpedValue(Source("c.dcm"), "0008,0018");
    // An empty value would let the later "differs from before" checks pass without proving
    // anything.
    ASSERT_FALSE(sopA.empty());
    const std::string bBefore = mate_test::ReadBytes(Source("b.dcm"));

    // Closing the dialog without a choice calls nothing.
    const std::string aBefore = mate_test::ReadBytes(Source("a.dcm"));
    // One scripted answer for the one dialog expected. The size is asserted next because seen[0]
    // is read after it.
    std::vector<ModalSeen> seen = Click(Button(*window, "importButton_3"), {mate_test::CancelDialog});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "files");
    EXPECT_EQ(mate_test::ReadBytes(Source("a.dcm")), aBefore);

    seen = Click(Button(*window, "importButton_3"),
                 {mate_test::PickFiles(folder.Sources(), {"a.dcm", "b.dcm", "c.dcm"})});
    ASSERT_EQ(seen.size(), 1u) << "the correction shows nothing after the dialog";
    EXPECT_EQ(seen[0].kind, "files");
    EXPECT_EQ(seen[0].title, "Modify Dcm File");
    EXPECT_EQ(seen[0].text, "Image Files (*.dcm)");

    for (const char* name : {"a.dcm", "c.dcm"})
    {
        SCOPED_TRACE(name);
        // In DICOM, 0010,0020 is the Patient ID, 0020,000d the Study Instance UID and 0020,000e
        // the Series Instance UID.
        EXPECT_EQ(DumpedValue(Source(name), "0010,0020"), "1");
        EXPECT_EQ(DumpedValue(Source(name), "0020,000d"), "2");
        EXPECT_EQ(DumpedValue(Source(name), "0020,000e"), "3");
    }
    // Each rewritten file has a new instance UID of its own.
    const std::string newA = DumpedValue(Source("a.dcm"), "0008,0018");
    const std::string newC = DumpedValue(Source("c.dcm"), "0008,0018");
    EXPECT_NE(newA, sopA);
    EXPECT_NE(newC, sopC);
    // Two files now share patient, study and series, so the instance UID is what still tells them
    // apart.
    EXPECT_NE(newA, newC);
    // The file that already belonged to patient 1 is left as it was.
    EXPECT_EQ(mate_test::ReadBytes(Source("b.dcm")), bBefore);
}

TEST_F(StoreSvcMateRunning, ImportFilesThePickedFilesIntoTheArchive)
{
    // Both files name the same patient, study and series, so two file rows must lead to a single
    // patient and series in the last query.
    MakeFiles({{"one.dcm", {"--patient-id", "IMP-1", "--study-uid", "1.2.9.1", "--series-uid", "1.2.9.1.1"}},
               {"two.dcm", {"--patient-id", "IMP-1", "--study-uid", "1.2.9.1", "--series-uid", "1.2.9.1.1"}}});
    const std::vector<ModalSeen> seen =
        Click(Button(*window, "importButton"), {mate_test::PickFiles(folder.Sources(), {"one.dcm", "two.dcm"})});
    ASSERT_EQ(seen.size(), 1u) << "the import shows nothing after the dialog";
    EXPECT_EQ(seen[0].kind, "files");
    EXPECT_EQ(seen[0].title, "Import Dcm File");
    EXPECT_EQ(seen[0].text, "Image Files (*.dcm)");

    // No callback was given: the archive's rows tell when both are filed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows("SELECT COUNT(*) FROM ExamFilesTable;") == "2\n"; },
                                synctest::kMustHappenMs))
        << "both picked files filed";
    // DISTINCT reduces the two file rows to one line; a file filed under another patient or series
    // would add a second.
    EXPECT_EQ(Rows("SELECT DISTINCT p.TAG_PatientID, s.TAG_SeriesUID FROM ExamFilesTable f "
                   "JOIN PatientTable p ON f.TAG_PatientIndex = p.TAG_PatientIndex "
                   "JOIN SeriesTable s ON f.TAG_SeriesIndex = s.TAG_SeriesIndex;"),
              "IMP-1|1.2.9.1.1\n");
}

TEST_F(StoreSvcMateRunning, QueryShowsNothingAndChangesNothing)
{
    MakeFiles({{"q.dcm", {"--patient-id", "Q-1"}}});
    // The name passes the dialog's *.dcm filter although the content is no DICOM, so the query
    // also meets a file it cannot read and must still show no box.
    mate_test::WriteText(Source("not_dicom.dcm"), "plain text\n");
    const std::string before = mate_test::ReadBytes(Source("q.dcm"));

    const std::vector<ModalSeen> seen = Click(Button(*window, "importButton_2"),
                                              {mate_test::PickFiles(folder.Sources(), {"q.dcm", "not_dicom.dcm"})});
    ASSERT_EQ(seen.size(), 1u) << "the query shows nothing after the dialog";
    EXPECT_EQ(seen[0].kind, "files");
    EXPECT_EQ(seen[0].title, "Import Dcm File");
    EXPECT_EQ(mate_test::ReadBytes(Source("q.dcm")), before);
    // Nothing was filed.
    if (std::filesystem::exists(folder.DbFile()))
    {
        // The database file need not exist when nothing has been filed, and then there is no table
        // to count. If it does exist, the table must be empty.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");
    }
}
} // namespace
