#pragma once

// A host program of the storage service in a folder of its own, as a host
// installs the library: the folder holds a link to the built library (so the
// library finds its settings there), envconfig.ini naming folders inside it,
// and dicom.ini with a free port of 127.0.0.1 (named by VELMORA_DICOM_INI, as
// the DICOM library reads its settings beside its own file otherwise).

#include "DicomPeerSupport.h"
#include "FileTestSupport.h"
#include "ReceivedFolderSupport.h"
#include "StoreSvcHostProcess.h"
#include "UImageFilingLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace storesvc_host
{
// How a test holds the service's filing of one object
// (StoreSvcHostTest::SendWithItsFilingHeld), for tests of each.
struct HeldFiling
{
    const char* name;
    // In the progress callback of a task file, the object waiting in the
    // received folder; else its filing waits for the image's lock, which
    // the test holds, the object in ".filing".
    bool inTaskFile;
};

class StoreSvcHostTest : public ::testing::Test
{
protected:
    // Asks `which` host to start the service; the value its start callback
    // came with ("" when none came).
    static std::string StartValue(HostProcess& which)
    {
        const std::size_t before = which.Select("cb", "start").size();
        EXPECT_EQ(which.Call("start").rest, "1");
        if (!which.WaitForCount("cb", "start", before + 1))
            return std::string();
        return which.Select("cb", "start")[before].rest;
    }

    void SetUp() override
    {
        port = dicom_service_test::FreeLoopbackPort();
        ASSERT_NE(port, 0);
        library = temp / "libStoreSvc.so";
        std::filesystem::create_symlink(STORESVC_LIBRARY, library);
        landing = temp / "landing";
        patTemp = temp / "pattemp";
        dbFolder = temp / "db";
        logFolder = temp / "log";
        dicomLog = temp / "dcmlog";
        files = temp / "files";
        std::filesystem::create_directories(files);
        WriteEnvConfig({});
        WriteDicomIni({});
    }

    void TearDown() override
    {
        // A test that failed while the worker was held must not leave the
        // host waiting for ever.
        if (host && std::filesystem::exists(temp / "hold.fifo"))
            ReleaseTheWorker(true);
        m_pHeldImage.reset();
        if (host)
            ExpectEndsCleanly(*host);
        host.reset();
    }

    // The host ends at the end of its input, exit status 0, with no wait
    // missed and no sanitizer report.
    void ExpectEndsCleanly(HostProcess& ending)
    {
        for (const auto& failure : ending.Failures())
            ADD_FAILURE() << failure;
        const int status = ending.Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "host status " << status << "\n" << ending.ErrorOutput();
        EXPECT_EQ(SanitizerReport(ending), "");
    }

    // envconfig.ini beside the library: the service's folders inside the
    // test folder, with `change` replacing or adding keys (an empty value
    // leaves the key out).
    void WriteEnvConfig(const std::map<std::string, std::string>& change)
    {
        std::map<std::string, std::string> keys = {
            {"DICOMStorageSCPPath", landing}, {"DICOMLogPath", dicomLog}, {"DICOMLogLevel", "2"},
            {"ProductName", "Velmora"},       {"DcmPatTempDir", patTemp}, {"PatientDBPath", dbFolder},
            {"SystemLogDir", logFolder}, {"LOG_Config_Zuvavir", logFolder}};
        for (const auto& [key, value] : change)
            keys[key] = value;
        std::string text = "[CONFIG]\r\n";
        for (const auto& [key, value] : keys)
            if (!value.empty())
                text += key + "=" + value + "\r\n";
        dicom_service_test::WriteFile(temp / "envconfig.ini", text);
    }

    // dicom.ini: the free port and a short association timeout.
    void WriteDicomIni(const std::map<std::string, std::string>& change)
    {
        std::map<std::string, std::string> keys = {{"Port", std::to_string(port)}, {"Timeout", "5"}};
        for (const auto& [key, value] : change)
            keys[key] = value;
        std::string text = "[Local]\r\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\r\n";
        text += "[Log]\r\nFolder=" + dicomLog + "\r\n";
        dicom_service_test::WriteFile(temp / "dicom.ini", text);
    }

    // Every line the service's log files hold.
    std::string ServiceLog()
    {
        std::string all;
        if (!std::filesystem::exists(logFolder))
            return all;
        for (const auto& entry : std::filesystem::directory_iterator(logFolder))
            if (entry.path().filename().string().rfind("Velmora_Log_", 0) == 0)
            {
                std::ifstream in(entry.path());
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }

    // How often `what` occurs in `text`.
    static std::size_t Occurrences(const std::string& text, const std::string& what)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    // How often the service's log holds `text`.
    std::size_t ServiceLogCount(const std::string& text) { return Occurrences(ServiceLog(), text); }

    // Whether the condition comes to hold within the bound of the tests,
    // asked again each time the host has answered: for what the library's
    // threads do on their own.
    bool AsTheHostAnswers(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host->Call("echo waiting");
        }
        return true;
    }

    // Starts the plain host on the linked library, `environment` added to
    // its environment; false when it did not report ready.
    bool StartHost(const std::string& program = STORESVC_PLAIN_HOST,
                   const std::vector<std::string>& environment = {})
    {
        host = MakeHost(program, environment, "host.err");
        return Ready(*host);
    }

    // A host program started on the linked library in the test's folder, as
    // StartHost starts it, its standard error in `errorName` there.
    std::unique_ptr<HostProcess> MakeHost(const std::string& program, const std::vector<std::string>& environment,
                                          const std::string& errorName)
    {
        std::vector<std::string> variables = {"VELMORA_DICOM_INI=" + (temp / "dicom.ini"), "TCP_NODELAY=1"};
        variables.insert(variables.end(), environment.begin(), environment.end());
        return std::make_unique<HostProcess>(program, std::vector<std::string>{library}, temp.Path(), variables,
                                             temp / errorName);
    }

    // Whether a host reported ready.
    static bool Ready(HostProcess& started)
    {
        return started.Started() &&
               started.WaitFor([](const std::vector<HostLine>& lines) { return !lines.empty(); }, "ready") &&
               started.Lines().front().kind == "ready";
    }

    // The host's main thread id.
    long HostThread() { return host->Lines().front().tid; }

    // Starts the service and waits for its start callback, which must say
    // it started.
    bool StartService()
    {
        const std::size_t before = host->Select("cb", "start").size();
        if (host->Call("start").rest != "1")
            return false;
        return Started(before);
    }

    // Starts the plain host (`environment` added to its environment) and the
    // service with the local-database callback.
    void StartServing(const std::vector<std::string>& environment = {})
    {
        ASSERT_TRUE(StartHost(STORESVC_PLAIN_HOST, environment));
        ASSERT_TRUE(StartReporting());
    }

    // Starts the service and sets the local-database callback before the
    // service is up (each start makes a new queue without one); waits for
    // the start callback, which must say it started.
    bool StartReporting()
    {
        const std::size_t before = host->Select("cb", "start").size();
        return host->Call("start").rest == "1" && host->Call("notify").kind == "ret" && Started(before);
    }

    // Waits for the start callback after the `before` ones; true when it
    // came with 0, the value of a service that is up.
    bool Started(std::size_t before)
    {
        if (!host->WaitForCount("cb", "start", before + 1))
            return false;
        const std::string value = host->Select("cb", "start")[before].rest;
        EXPECT_EQ(value, "0") << "the start callback's value\n" << ServiceLog();
        return value == "0";
    }

    // storescu sending files to the service's AE title at `toPort` (the
    // test's port when 0); its exit code.
    int Send(const std::vector<std::string>& paths, int toPort = 0)
    {
        std::vector<std::string> args = {"storescu", "-aec", "Velmora", "127.0.0.1",
                                         std::to_string(toPort != 0 ? toPort : port)};
        args.insert(args.end(), paths.begin(), paths.end());
        std::string output;
        const int code = RunPeer(args, &output);
        EXPECT_EQ(code, 0) << output;
        return code;
    }

    bool Echo(int toPort)
    {
        return RunPeer({"echoscu", "-aec", "Velmora", "127.0.0.1", std::to_string(toPort)}) == 0;
    }

    // storescu's debug output for one file sent to `toPort` (the test's port
    // when 0): the answer's status and comment.
    std::string SendVerbose(const std::string& path, int toPort = 0)
    {
        std::string output;
        RunPeer({"storescu", "-d", "-aec", "Velmora", "127.0.0.1", std::to_string(toPort != 0 ? toPort : port), path},
                &output);
        return output;
    }

    static bool AnsweredStored(const std::string& output)
    {
        return output.find("DIMSE Status                  : 0x0000: Success") != std::string::npos;
    }

    // Moves the host's fake clock on, for the service's back-offs and its
    // looks at the landing folder.
    void AdvanceClock(int milliseconds)
    {
        ASSERT_EQ(host->Call("clock advance " + std::to_string(milliseconds)).rest, "1");
    }

    // The received folder of the landing folder, where the service keeps
    // every object it answered stored until it is filed.
    std::string Received() const { return received_folder::Of(landing, dbFolder); }
    // The received files below it: none once everything is filed.
    std::vector<std::string> ReceivedFiles() const { return received_folder::FilesBelow(landing, dbFolder); }
    // The received files that wait in it, as full paths.
    std::vector<std::string> Waiting() const { return received_folder::WaitingIn(landing, dbFolder); }

    // Every file of the service's log folders, whole: its own log and the
    // DICOM library's. Read while the service writes them: a file that goes
    // as a folder is read (a log rolled over) has the folders read again.
    std::string AllLogs()
    {
        std::string all;
        for (int read = 0; read < 100; ++read)
        {
            all.clear();
            std::error_code error;
            for (const std::string& folder : {logFolder, dicomLog})
                if (std::filesystem::exists(folder))
                    for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
                         !error && entry != end; entry.increment(error))
                        if (entry->is_regular_file())
                            all += dicom_service_test::ReadFile(entry->path().string());
            if (!error)
                break;
        }
        return all;
    }

    // The four indexes of every local-database callback so far, in order.
    std::vector<std::string> Added()
    {
        std::vector<std::string> added;
        for (const auto& line : host->Select("cb", "added"))
            added.push_back(line.rest);
        return added;
    }

    // Imports one file as a task and keeps the import worker inside the
    // file's first progress callback, as if the file took long to file,
    // until ReleaseTheWorker.
    void HoldTheWorkerInATaskFile(const std::string& path)
    {
        ASSERT_EQ(::mkfifo((temp / "hold.fifo").c_str(), 0600), 0);
        host->Call("hook progress hold");
        host->Send("importfiles " + path);
        ASSERT_TRUE(host->WaitForCount("cb", "progress", 1));
    }

    // Lets the held worker go: waits, bounded, until it reads the named
    // pipe, or, with `onlyIfWaiting`, only when it reads it already. The
    // pipe is opened without blocking: a host that ended never opens it, and
    // a blocking open would then wait for ever.
    void ReleaseTheWorker(bool onlyIfWaiting = false)
    {
        int fd = -1;
        const auto open = [&] {
            fd = ::open((temp / "hold.fifo").c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
            return fd >= 0;
        };
        if (onlyIfWaiting ? !open() : !Eventually(open))
        {
            EXPECT_TRUE(onlyIfWaiting) << "the held worker never opened its pipe (did the host end?)";
            return;
        }
        EXPECT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
    }

    // Sends the file at `object`, of image `sop`, with its filing held: with
    // `inTaskFile`, behind the task file at `task`, held in its progress
    // callback, the object waiting in the received folder; else at the
    // image's filing lock, which the test takes, the object in ".filing"
    // with its try over. LetTheFilingGo ends the hold.
    void SendWithItsFilingHeld(bool inTaskFile, const std::string& task, const std::string& object,
                               const std::string& sop)
    {
        if (inTaskFile)
        {
            HoldTheWorkerInATaskFile(task);
            ASSERT_EQ(Send({object}), 0);
            ASSERT_EQ(received_folder::WaitingIn(landing, dbFolder).size(), 1u);
            return;
        }
        ASSERT_EQ(UImageFilingLock::Take(dbFolder, sop, m_heldImageClaimant, false, m_pHeldImage),
                  UImageFilingLock::Outcome::kTaken);
        ASSERT_EQ(Send({object}), 0);
        ASSERT_TRUE(Eventually(
            [&] { return dicom_service_test::FilesIn(received_folder::FilingOf(landing, dbFolder)).size() == 1; }));
        ASSERT_TRUE(LogsComeToHold({"waits for another filing of " + sop}));
    }

    void LetTheFilingGo()
    {
        if (m_pHeldImage)
            m_pHeldImage.reset();
        else
            ReleaseTheWorker();
    }

    // Whether the service's logs come to hold every one of the texts (its
    // lines reach the files a moment after they are logged); the logs
    // otherwise, for the failure.
    ::testing::AssertionResult LogsComeToHold(const std::vector<std::string>& texts)
    {
        const auto holdsAll = [&] {
            const std::string logs = AllLogs();
            for (const std::string& text : texts)
                if (logs.find(text) == std::string::npos)
                    return false;
            return true;
        };
        if (Eventually(holdsAll))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the logs lack a line; they hold:\n" << AllLogs();
    }

    // The number of the archive's records of the image, as sqlite3 lists it.
    std::string Records(const std::string& sop)
    {
        return Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + sop + ".DCM';");
    }

    // Whether the condition comes to hold within the bound of the tests.
    static bool Eventually(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Writes DICOM files with the DICOM library's generator: one line of
    // options per file.
    bool MakeDicoms(const std::vector<std::vector<std::string>>& options)
    {
        const std::string listPath = temp / ("list" + std::to_string(++m_nLists) + ".txt");
        dicom_service_test::WriteFile(listPath, dicom_service_test::BatchList(options));
        dicom_service_test::PeerProcess tool({dicom_service_test::kPython, DICOM_FIXTURE_GENERATOR, "--batch", listPath},
                                             listPath + ".out");
        return tool.Wait() == 0;
    }

    // One plain image file of a patient, study, series and instance.
    std::vector<std::string> Image(const std::string& name, const std::string& patient, const std::string& study,
                                   const std::string& series, const std::string& sop)
    {
        return {"--out",        files + "/" + name, "--rows",       "32",         "--columns",  "32",
                "--patient-id", patient,            "--study-uid",  study,        "--series-uid", series,
                "--sop-uid",    sop};
    }

    // Runs a peer program to its end (sanitiser-free DCMTK tools); its code.
    int RunPeer(const std::vector<std::string>& args, std::string* output = nullptr)
    {
        const std::string out = temp / ("peer" + std::to_string(++m_nPeers) + ".txt");
        dicom_service_test::PeerProcess peer(args, out);
        const int code = peer.Wait();
        if (output != nullptr)
            *output = dicom_service_test::ReadFile(out);
        return code;
    }

    // The result rows of an SQL query on the archive's database (sqlite3's
    // list output, one row a line).
    std::string Sql(const std::string& query)
    {
        std::string output;
        RunPeer({"sqlite3", "-readonly", DatabaseFile(), query}, &output);
        return output;
    }

    // The archive's database lies directly in its folder; the folder's
    // received files come and go below it while the host files, so only its
    // own names are looked at.
    std::string DatabaseFile()
    {
        std::error_code error;
        for (std::filesystem::directory_iterator it(dbFolder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".db")
                return it->path().string();
        return dbFolder + "/none.db";
    }

    // The callback arguments of every line of this callback, in order.
    std::vector<std::string> CallbackArgs(const std::string& name)
    {
        std::vector<std::string> args;
        for (const auto& line : host->Select("cb", name))
            args.push_back(line.rest);
        return args;
    }

    // The DCMTK sender at the service's port with these files; its code.
    int StoreScu(const std::vector<std::string>& paths)
    {
        std::vector<std::string> args = {"storescu", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
        args.insert(args.end(), paths.begin(), paths.end());
        return RunPeer(args);
    }

    // The four indexes sqlite3 reads for a filed file, as "e|p|s|r".
    std::string FiledIndexes(const std::string& sop)
    {
        std::string row = Sql("SELECT TAG_ExamFileIndex, TAG_PatientIndex, TAG_StudyIndex, TAG_SeriesIndex "
                              "FROM ExamFilesTable WHERE TAG_FileName = '" + sop + ".DCM';");
        while (!row.empty() && (row.back() == '\n' || row.back() == '\r'))
            row.pop_back();
        return row;
    }

    // Exam-file, patient, study and series index of the filed instance, as
    // the archive holds them: "e p s r", as the local-database callback
    // gives them.
    std::string ArchivedIndexes(const std::string& sopUid)
    {
        std::string row = Sql("SELECT f.TAG_ExamFileIndex, f.TAG_PatientIndex, f.TAG_StudyIndex, f.TAG_SeriesIndex "
                              "FROM ExamFilesTable f WHERE f.TAG_FileName = '" +
                              sopUid + ".DCM';");
        while (!row.empty() && row.back() == '\n')
            row.pop_back();
        for (char& c : row)
            c = c == '|' ? ' ' : c;
        return row;
    }

    // Where the archive filed an instance reported with these indexes.
    std::string FiledPath(const std::string& indexes, const std::string& sopUid)
    {
        std::istringstream in(indexes);
        int examFile = 0, patient = 0, study = 0, series = 0;
        in >> examFile >> patient >> study >> series;
        return dbFolder + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series) + "/" + sopUid +
               ".DCM";
    }

    // Where the archive filed an instance, as its records say; empty when it
    // holds no record of it.
    std::string FiledPath(const std::string& sopUid)
    {
        const std::string indexes = ArchivedIndexes(sopUid);
        return indexes.empty() ? std::string() : FiledPath(indexes, sopUid);
    }

    // The thumbnail beside a filed instance; empty when there is none.
    std::string ThumbnailOf(const std::string& sopUid)
    {
        const std::string filed = FiledPath(sopUid);
        return filed.empty() ? std::string() : filed.substr(0, filed.size() - 4) + "/0.jpg";
    }

    // Callback arguments "a b c d" as sqlite3 prints a row: "a|b|c|d".
    static std::string AsSqlRow(std::string args)
    {
        std::replace(args.begin(), args.end(), ' ', '|');
        return args;
    }

    // Sanitiser reports of the host, if any.
    std::string SanitizerReport() { return SanitizerReport(*host); }
    static std::string SanitizerReport(HostProcess& of)
    {
        const std::string errors = of.ErrorOutput();
        const auto at = errors.find("Sanitizer");
        return at == std::string::npos ? std::string() : errors.substr(at > 200 ? at - 200 : 0, 4000);
    }

    ScopedTempDir temp;
    int port = 0;
    std::string library, landing, patTemp, dbFolder, logFolder, dicomLog, files;
    std::unique_ptr<HostProcess> host;

private:
    int m_nLists = 0;
    int m_nPeers = 0;
    // The image lock SendWithItsFilingHeld holds, and its holder.
    UImageFilingLock::Claimant m_heldImageClaimant;
    std::unique_ptr<UImageFilingLock> m_pHeldImage;
};
} // namespace storesvc_host
