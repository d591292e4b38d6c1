/*
 * Checks the query that takes a list of DICOM paths joined by ";" and answers with JSON naming
 * patient, study and series of the files it could read. Most tests call BuildAnswer directly and
 * let Python's json module parse the result, so the text is judged by an independent reader. The
 * last two go through UQueryDcmFilesInfo, whose threads hand their answers to RecordAnswer. Those
 * answers are collected in globals guarded by g_QueryLock, which SetUp empties before each test.
 */
#include <gtest/gtest.h>

#include "CaptureLogOutput.h"
#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UQueryDcmFilesInfo.h"
#include "UQueryDcmFilesInfoThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>
#include <clocale>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

struct UQueryDcmFilesInfoTestAccess {
    static size_t Pending(UQueryDcmFilesInfo& query)
    {
        // The object's own mutex is taken for the count, so the list is not read while another
        // holder of that mutex changes it.
        std::lock_guard<std::mutex> lock(query.m_Mutex);
        return query.m_lstThreads.size();
    }
};

namespace {

// The result callback is a plain function, called on the query threads.
std::mutex g_QueryLock;
std::condition_variable g_Arrived;
// Global because the callback receives only the text and no pointer to a fixture. Read and written
// under g_QueryLock.
std::vector<std::string> g_Answers;

void RecordAnswer(const char* text)
{
    std::lock_guard<std::mutex> lock(g_QueryLock);
    // The text is copied, so nothing here depends on how long the caller's buffer lives. A null
    // text is recorded as "", since a std::string must not be built from null.
    g_Answers.push_back(text != nullptr ? text : "");
    g_Arrived.notify_all();
}

const char* kQueryLogger = "velmora.StoreSvc";

class QueryDcmFilesInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a fixture, so answers of an earlier test would otherwise be counted
        // in the next one.
        std::lock_guard<std::mutex> lock(g_QueryLock);
        g_Answers.clear();
    }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    // Python's json module reads the answer; it prints one line per file:
    // file name, patient, study and series, separated by "|".
    static std::string ReadByPythonJson(const std::string& answer)
    {
        // Encoding the argument with surrogateescape restores its raw bytes, and the strict decode
        // after it fails on anything that is not valid UTF-8. The output is written as bytes for
        // the same reason: Python's own locale must not alter it.
        static const char* kProgram = R"(
import json, sys
data = json.loads(sys.argv[1].encode("utf-8", "surrogateescape").decode("utf-8"))
assert list(data.keys()) == ["FilesInfo"]
for f in data["FilesInfo"]:
    assert sorted(f.keys()) == ["file_name", "patient_id", "series_id", "study_id"]
    sys.stdout.buffer.write(("%s|%s|%s|%s\n" % (f["file_name"], f["patient_id"], f["study_id"], f["series_id"])).encode("utf-8"))
)";
        std::string out;
        EXPECT_TRUE(dicom_fixture::RunPython(kProgram, {answer}, out)) << answer;
        return out;
    }

    static std::string Line(const std::string& file, const std::string& patient, const std::string& study,
                            const std::string& series)
    {
        return file + "|" + patient + "|" + study + "|" + series + "\n";
    }

    ScopedDicomLibrary m_Library;
    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Dir;
};

TEST_F(QueryDcmFilesInfo, ReadableFilesAreListedInRequestOrderAndTheOthersLogged)
{
    // Besides a plain file there is one with a space in its name and compressed pixel data, which
    // must still be readable, and one without a series UID, which loads but gives no usable
    // information.
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{Path("a.dcm"), {"--patient-id", "PA", "--study-uid", "1.2.1", "--series-uid", "1.2.1.1"}},
         {Path("b c.dcm"), {"--patient-id", "PB", "--study-uid", "1.2.2", "--series-uid", "1.2.2.1", "--photometric",
                            "RGB", "--compress", "rle"}},
         {Path("noseries.dcm"), {"--series-uid", "none"}}}));
    WriteWholeFile(Path("text.dcm"), "not DICOM");

    struct Case {
        std::string request;
        std::string expected;
        std::vector<std::string> logged;
    };
    const std::string a = Line(Path("a.dcm"), "PA", "1.2.1", "1.2.1.1");
    const std::string b = Line(Path("b c.dcm"), "PB", "1.2.2", "1.2.2.1");
    // A ";" ends an entry, so the one at the end of a list adds no further file. An empty request
    // has no entries at all, whereas ";" alone holds one entry with an empty name, which fails to
    // load and is logged.
    const std::vector<Case> cases = {
        {Path("a.dcm") + ";" + Path("text.dcm"), a, {"UQueryDcmFilesInfoThread, fail to load " + Path("text.dcm")}},
        {Path("b c.dcm") + ";" + Path("a.dcm") + ";", b + a, {}},
        {"", "", {}},
        {";", "", {"UQueryDcmFilesInfoThread, fail to load "}},
        {Path("noseries.dcm") + ";" + Path("a.dcm"), a,
         {"UQueryDcmFilesInfoThread, fail to read info from dicomfile for " + Path("noseries.dcm")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ScopedCaptureLog log;
        const std::string answer = UQueryDcmFilesInfoThread::BuildAnswer(c.request);
        EXPECT_EQ(ReadByPythonJson(answer), c.expected);
        std::vector<std::string> logged;
        for (const CapturedLine& line : log.LinesOf(kQueryLogger))
            logged.push_back(line.text);
        // The complete list is compared, so an unexpected extra line fails the case just as a
        // missing one does.
        EXPECT_EQ(logged, c.logged);
    }
}

TEST_F(QueryDcmFilesInfo, AnswerIsIndentedJsonWithAnEmptyArrayWhenNothingIsReadable)
{
    // The exact text is compared here because the other tests parse the answer and would not
    // notice a change in indentation or in the final newline.
    const std::string answer = UQueryDcmFilesInfoThread::BuildAnswer("");
    EXPECT_EQ(answer, "{\n    \"FilesInfo\": [\n    ]\n}\n");
}

// A patient id in GB18030 arrives as UTF-8, whatever the locale and the
// process code page.
TEST_F(QueryDcmFilesInfo, Gb18030PatientIdArrivesAsUtf8UnderTheCLocale)
{
    // "Wang Xiaodong" in Chinese; under the UTF-8 code page also a character
    // that GBK lacks (U+20000).
    const std::string wang = "\xE7\x8E\x8B\xE5\xB0\x8F\xE4\xB8\x9C";
    struct Case {
        bool utf8CodePage;
        std::string id;
    };
    // The second ID ends with the four UTF-8 bytes of U+20000. As GBK has no such character, this
    // case runs under the UTF-8 code page.
    const std::vector<Case> cases = {{false, wang + "-1"}, {true, wang + "-\xF0\xA0\x80\x80"}};
    std::vector<dicom_fixture::Spec> specs;
    for (size_t i = 0; i < cases.size(); ++i)
        specs.push_back({Path("gb" + std::to_string(i) + ".dcm"), {"--charset", "GB18030", "--patient-id", cases[i].id}});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].utf8CodePage);
        const std::string file = Path("gb" + std::to_string(i) + ".dcm");
        const std::string out = Path("answer.json");
        // Environment, locale and code page belong to the whole process, so they are changed in a
        // child and cannot affect later tests. The child's memory is not shared with the parent,
        // so the answer comes back through a file.
        const int status = RunInChild(
            [&] {
                ::setenv("LANG", "C", 1);
                ::setenv("LC_ALL", "C", 1);
                std::setlocale(LC_ALL, "C");
                if (cases[i].utf8CodePage)
                    UGlobalCharsetCodec::Instance()->SetLanguage(0);
                WriteWholeFile(out, UQueryDcmFilesInfoThread::BuildAnswer(file));
                return 0;
            },
            false);
        ASSERT_EQ(status, 0);
        const std::string line = ReadByPythonJson(dicom_fixture::ReadBytes(out));
        // The inner find gives the first "|" and the outer one the second, so only file name and
        // patient ID are compared. The study and series UIDs were not set for these files.
        EXPECT_EQ(line.substr(0, line.find('|', line.find('|') + 1)), file + "|" + cases[i].id);
    }
}

// The query object runs each request on its own thread and deletes the
// thread once its end reaches the object's thread.
TEST_F(QueryDcmFilesInfo, ThreadsAnswerThroughTheCallbackAndAreDeletedAfterwards)
{
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does. It
    // is created only when there is none, because a process may have just one, and it stays for
    // later tests.
    static int argc = 1;
    static char name[] = "StoreSvc_business_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);

    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--patient-id", "PA", "--study-uid", "1.2.1", "--series-uid",
                                                    "1.2.1.1"}));
    ScopedCaptureLog log;
    UQueryDcmFilesInfo query;
    query.Query(Path("a.dcm").c_str(), &RecordAnswer);
    query.Query((Path("a.dcm") + ";" + Path("a.dcm")).c_str(), &RecordAnswer);
    // A null callback: the thread still runs, logs and ends.
    query.Query(Path("missing.dcm").c_str(), nullptr);

    QDeadlineTimer deadline(60000);
    // A thread leaves the list only when its end is handled by this thread's event loop. The loop
    // therefore has to process events: merely sleeping would run into the deadline of 60 seconds.
    while (UQueryDcmFilesInfoTestAccess::Pending(query) > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(UQueryDcmFilesInfoTestAccess::Pending(query), 0u);

    std::vector<std::string> answers;
    {
        // Copied under the lock, so that it is not held while Python runs below.
        std::lock_guard<std::mutex> lock(g_QueryLock);
        answers = g_Answers;
    }
    // Two answers for three queries, as the one with a null callback has nowhere to deliver its
    // own.
    ASSERT_EQ(answers.size(), 2u);
    std::vector<std::string> read = {ReadByPythonJson(answers[0]), ReadByPythonJson(answers[1])};
    // The threads may finish in either order. Sorting puts the answer with one line first, since
    // it is a prefix of the one with two.
    std::sort(read.begin(), read.end());
    const std::string a = Line(Path("a.dcm"), "PA", "1.2.1", "1.2.1.1");
    EXPECT_EQ(read, (std::vector<std::string>{a, a + a}));
    // The single line comes from missing.dcm, which shows that the query without a callback did
    // run.
    EXPECT_EQ(log.LinesOf(kQueryLogger).size(), 1u);
}

// The destructor waits for threads still listed and deletes them.
TEST_F(QueryDcmFilesInfo, DestroyingTheQueryObjectWaitsForItsThreads)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {}));
    {
        // The block ends the object's life before the lock is taken. With the lock already held,
        // RecordAnswer would block and the destructor would wait for its thread forever.
        UQueryDcmFilesInfo query;
        query.Query(Path("a.dcm").c_str(), &RecordAnswer);
    }
    std::lock_guard<std::mutex> lock(g_QueryLock);
    // No events are processed in this test, so the answer can be there for certain only because
    // the destructor waited for the thread.
    EXPECT_EQ(g_Answers.size(), 1u);
}

} // namespace
