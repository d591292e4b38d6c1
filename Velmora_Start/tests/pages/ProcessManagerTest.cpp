/*
 * Starts a small test program through the UProcessManager singleton and checks the arguments it
 * received, the records kept by key, and the signals sent when programs close or pages open.
 * StartStandin returns the arguments the program reports, so an empty result means that it did not
 * start. The program runs until its input is closed, which is how a test lets one end by itself.
 * Each test holds a ScopedProcessManager, and loops make a new one per case, because the records
 * belong to the shared instance.
 */
#include "StandinSupport.h"
#include "StartTestApp.h"
#include "UProcessManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using start_test::ScopedProcessManager;
using start_test::StartStandin;

namespace
{
// One request and the argument list it must produce. The key, mode and archive index come first;
// then either the plain file paths, or for a follow-up the number of pairs and each pair's number
// and path. The recorded file is the first path of whichever list is filled.
struct CommandLineCase
{
    const char* name;
    bool followUp;
    UProcessManager::ProcessInfo info;
    std::vector<std::string> expected;
    const char* recordedFile;
};

// Builds a request with a fixed title. Callers fill either the files or the pairs and leave the
// other list empty.
UProcessManager::ProcessInfo StarterRequest(const char* key, int mode, int index, std::vector<QString> files,
                                            std::vector<std::pair<int, QString>> pairs)
{
    UProcessManager::ProcessInfo info;
    info.strKey = key;
    info.strTitle = "VAVE-exam";
    info.vecFilePath = std::move(files);
    info.vecFlowUpFile = std::move(pairs);
    info.nArchiveIndex = index;
    info.nMode = mode;
    return info;
}
} // namespace

TEST(ProcessManagerTest, EachFormReachesTheProgramAsSeparateArguments)
{
    // In the second case "8 2 5 2 3 /p/one.dcm 4 ..." reads as key 8, mode 2, index 5, two pairs,
    // then the pairs. The blanks, quotes, semicolon and "$(x)" in the paths must arrive unchanged
    // as part of one argument, which would fail if the command went through a shell or were split
    // at blanks.
    const std::vector<CommandLineCase> cases = {
        {"one exam", false, StarterRequest("7", 0, 3, {"/exams/a b;$(x).dcm"}, {}),
         {"7", "0", "3", "/exams/a b;$(x).dcm"}, "/exams/a b;$(x).dcm"},
        {"follow-up of two images", true, StarterRequest("8", 2, 5, {}, {{3, "/p/one.dcm"}, {4, "/p/two 'q'.dcm"}}),
         {"8", "2", "5", "2", "3", "/p/one.dcm", "4", "/p/two 'q'.dcm"}, "/p/one.dcm"},
        {"saved follow-up file", true, StarterRequest("9", 3, 5, {}, {{-1, "/p/saved.cfu"}}),
         {"9", "3", "5", "1", "-1", "/p/saved.cfu"}, "/p/saved.cfu"},
        {"joint VAVE", false, StarterRequest("10", 1, 3, {"/c/joint.vave", "/c/1.dcm", "/c/2.dcm"}, {}),
         {"10", "1", "3", "/c/joint.vave", "/c/1.dcm", "/c/2.dcm"}, "/c/joint.vave"},
    };
    ScopedTempDir folder;
    for (const CommandLineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedProcessManager manager;
        // The folder is shared by all cases, so the key in the name keeps one case from reading
        // another's arguments.
        const std::string args = folder / (std::string(c.info.strKey.toStdString()) + ".args");
        EXPECT_EQ(StartStandin(c.info, c.followUp, args), c.expected);
        const auto& records = UProcessManager::GetInstance()->Records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first().strKey, c.info.strKey);
        EXPECT_EQ(records.first().strTitle, "VAVE-exam");
        EXPECT_EQ(records.first().strFilePath.toStdString(), c.recordedFile);
    }
}

TEST(ProcessManagerTest, ClosingAllWalksTheKeysAsTextsWithoutErrorNotices)
{
    ScopedProcessManager manager;
    ScopedTempDir folder;
    std::vector<QProcess*> processes;
    for (const char* key : {"9", "10", "11"})
    {
        ASSERT_FALSE(StartStandin(StarterRequest(key, 0, 1, {"/e.dcm"}, {}), false, folder / key).empty());
        // The pointers are kept because the records are gone after the walk, while the states of
        // the processes are still checked then.
        processes.push_back(UProcessManager::GetInstance()->Records().value(key).pProcess);
    }
    // "11" has ended by itself before the walk.
    processes[2]->closeWriteChannel();
    // Nothing asks IsProcessRunning here, so the record of "11" stays and the walk still has to
    // announce its key.
    ASSERT_TRUE(processes[2]->waitForFinished(30000));
    std::vector<std::unique_ptr<QSignalSpy>> errors;
    for (QProcess* process : processes)
    {
        // Killing a process makes QProcess report an error, so the spies are in place before the
        // walk to prove that closing raises none. They are held by pointer because a QSignalSpy
        // cannot be copied or moved into the vector.
        errors.push_back(std::make_unique<QSignalSpy>(process, &QProcess::errorOccurred));
        ASSERT_TRUE(errors.back()->isValid());
    }

    QSignalSpy closed(UProcessManager::GetInstance(), &UProcessManager::sigCloseFile);
    UProcessManager::GetInstance()->CloseAllProcesses();

    QStringList keys;
    for (const QList<QVariant>& signal : closed)
        keys << signal.at(0).toString();
    // Keys are ordered as texts, not as numbers: "10" and "11" come before "9" because '1' sorts
    // before '9'.
    EXPECT_EQ(keys, (QStringList{"10", "11", "9"}));
    for (size_t i = 0; i < errors.size(); ++i)
    {
        EXPECT_EQ(errors[i]->count(), 0) << i;
        EXPECT_EQ(processes[i]->state(), QProcess::NotRunning) << i;
    }
    EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
}

TEST(ProcessManagerTest, AnEndedProgramIsForgottenByTheRunningCheck)
{
    ScopedProcessManager manager;
    ScopedTempDir folder;
    ASSERT_FALSE(StartStandin(StarterRequest("4", 0, 1, {"/e.dcm"}, {}), false, folder / "4").empty());
    EXPECT_TRUE(UProcessManager::GetInstance()->IsProcessRunning("4"));
    QProcess* process = UProcessManager::GetInstance()->Records().value("4").pProcess;
    process->closeWriteChannel();
    ASSERT_TRUE(process->waitForFinished(30000));
    // The question has a side effect: finding the program ended, it also drops the record. Asking
    // again for the key, now unknown, must simply answer false.
    EXPECT_FALSE(UProcessManager::GetInstance()->IsProcessRunning("4"));
    EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
    EXPECT_FALSE(UProcessManager::GetInstance()->IsProcessRunning("4"));
}

TEST(ProcessManagerTest, AMissingProgramLeavesNoRecord)
{
    ScopedProcessManager manager;
    ScopedTempDir folder;
    UProcessManager::GetInstance()->StartProcess(QString::fromStdString(folder / "no-such-program"),
                                                 StarterRequest("5", 0, 1, {"/e.dcm"}, {}));
    // The record may still be there until the failure is known.
    if (UProcessManager::GetInstance()->Records().contains("5"))
        UProcessManager::GetInstance()->Records().value("5").pProcess->waitForStarted(30000);
    // As with a program that has ended, this check is what guarantees that the failed start's
    // record is gone before the next line looks.
    EXPECT_FALSE(UProcessManager::GetInstance()->IsProcessRunning("5"));
    EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
    QSignalSpy closed(UProcessManager::GetInstance(), &UProcessManager::sigCloseFile);
    // Closing a key without a record still sends the signal once, so a listener can drop its page
    // for it.
    UProcessManager::GetInstance()->CloseProcess("5");
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), "5");
}

TEST(ProcessManagerTest, ASavedResultRetitlesOnlyItsOwnRecord)
{
    struct TitleCase
    {
        const char* title;
        const char* name;
        const char* expected;
    };
    // The new name replaces everything after the first dash, so "SR-a-b" with "c" becomes "SR-c"
    // and not "SR-a-c". A title without a dash keeps its whole text and gets the dash and name
    // appended.
    const TitleCase cases[] = {
        {"VAVE-exam1", "result2", "VAVE-result2"},
        {"Exam", "result2", "Exam-result2"},
        {"SR-a-b", "c", "SR-c"},
    };
    ScopedTempDir folder;
    for (const TitleCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        ScopedProcessManager manager;
        UProcessManager::ProcessInfo first = StarterRequest("1", 0, 1, {"/old.dcm"}, {});
        first.strTitle = c.title;
        // The key "12" begins with "1", so matching keys by prefix instead of in full would change
        // this record too.
        UProcessManager::ProcessInfo second = StarterRequest("12", 0, 1, {"/other.dcm"}, {});
        ASSERT_FALSE(StartStandin(first, false, folder / "1").empty());
        ASSERT_FALSE(StartStandin(second, false, folder / "12").empty());
        QString name = c.name;
        // The name is passed by reference and comes back as the full new title: "result2" goes in
        // and "VAVE-result2" comes out.
        UProcessManager::GetInstance()->ChangeOpenFileInfo("1", "/new.vave", name);
        EXPECT_EQ(name.toStdString(), c.expected);
        const auto& records = UProcessManager::GetInstance()->Records();
        EXPECT_EQ(records.value("1").strTitle.toStdString(), c.expected);
        EXPECT_EQ(records.value("1").strFilePath, "/new.vave");
        EXPECT_EQ(records.value("12").strTitle, "VAVE-exam");
        EXPECT_EQ(records.value("12").strFilePath, "/other.dcm");

        QSignalSpy opened(UProcessManager::GetInstance(), &UProcessManager::sigOpenPage);
        UProcessManager::GetInstance()->slotAddPage("1", nullptr);
        // No record has the key "2", so only the call before it may send sigOpenPage, whose second
        // argument is the record's current title.
        UProcessManager::GetInstance()->slotAddPage("2", nullptr);
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened.at(0).at(1).toString().toStdString(), c.expected);

        QString untouched = "x";
        // An unknown key must leave the caller's text as it was.
        UProcessManager::GetInstance()->ChangeOpenFileInfo("3", "/none", untouched);
        EXPECT_EQ(untouched, "x");
    }
}

TEST(ProcessManagerTest, ProgramFilesByAnalysisType)
{
    // Types without a program give an empty name: 0 and 7 at the ends, and also 4 in the middle,
    // so a plain range check would not do.
    const std::pair<int, const char*> table[] = {{1, "Vave"}, {2, "Quiver"}, {3, "Elasto"}, {4, ""},
                                                 {5, "Finegrain"}, {6, "PA"}, {0, ""}, {7, ""}};
    for (const auto& [type, file] : table)
        EXPECT_EQ(UProcessManager::ProgramFileForType(type).toStdString(), file) << type;
}
