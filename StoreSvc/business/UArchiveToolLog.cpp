/*
 * Writes the log lines of filing received DICOM files and sorts each noted failure into a verdict
 * that tells a fault of the file from a shortage of the machine. A Recorder put on the stack
 * becomes the current one of its thread; while it lives, lines that go through Error() are added
 * to its text, and the Note functions set its flags. The two are separate: Error() sets no flag,
 * and a Note function adds no line to the text. Lines written straight to USysLog reach the log
 * alone, so they do not become part of a file's reason. Recorders nest, and an inner one hands its
 * text, cause and flags to the outer one when it ends.
 */
#include "UArchiveToolLog.h"

#include "UPerThread.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <new>
#include <string>

// The launcher files with the same tool: its lines carry no service prefix
// and go to the launcher's loggers.
#ifdef VELMORA_LAUNCHER_BUILD
#define ARCHIVE_TOOL_LINE(text) text
// Must stay a string literal like the text of the lines: it is joined to its neighbours at compile
// time, in the middle of format strings.
#define THIS_PROGRAM "the launcher"
#else
// Works by joining adjacent literals, so the argument has to be a literal too:
// ARCHIVE_TOOL_LINE("set aside %s") becomes "StoreSvc-set aside %s". A const char* variable would
// not compile here.
#define ARCHIVE_TOOL_LINE(text) "StoreSvc-" text
#define THIS_PROGRAM "the service"
#endif

namespace
{
// The lines of filing a file and those of storing its image go to loggers of
// their own; in this library both are the storage service's.
#ifdef VELMORA_LAUNCHER_BUILD
constexpr const char* kSaveDcmLogger = "zuvavir.application";
constexpr const char* kSaveImgLogger = "velmora.start";
#else
// The two names are equal in this branch but still have to be chosen rightly at each call, since
// the launcher's build sends them to different loggers.
constexpr const char* kSaveDcmLogger = "velmora.StoreSvc";
constexpr const char* kSaveImgLogger = "velmora.StoreSvc";
#endif
// The filing worker's lines of files that wait go with the image's: the
// launcher's own logger there.
constexpr const char* kWorkerLogger = kSaveImgLogger;

// The innermost live Recorder of this thread, or null when nothing is being recorded. Being per
// thread, it needs no lock, but work handed to another thread is not recorded in the Recorder of
// the thread that handed it over.
ZUF_STATIC_TLS thread_local UArchiveToolLog::Recorder* t_pRecorder = nullptr;

// A line written where memory or threads are short: a line that cannot be
// had then is dropped, never thrown at the filing.
template <class Write>
void EvenShort(const Write& write)
{
    // The building of the line belongs inside the callable as well as the write: arguments
    // formatted before the call would be outside this try, and a std::bad_alloc from them would
    // reach the caller.
    try
    {
        write();
    }
    catch (...)
    {
    }
}

// ": " and the words of what refused a write, or nothing without any.
std::string Why(const char* why)
{
    // Brings its own separator so that a format can end in a bare %s: "disk error" gives ": disk
    // error", while null or "" gives nothing and leaves no dangling colon. The callers pass
    // c_str() of the returned temporary, which lives until the end of the whole logging statement.
    return why != nullptr && why[0] != '\0' ? std::string(": ") + why : std::string();
}

// For lines that are reasons why the work at hand failed. The verdict is not touched, so a caller
// that wants the failure classed has to call one of the Note functions besides.
void Error(const char* logger, const UStrLogItem& line)
{
    // The log comes first, so that the line is written even if there is no memory left to keep a
    // copy of it in the recorder.
    USysLog::Instance()->Error(logger, line);
    if (t_pRecorder != nullptr)
        EvenShort([&] { t_pRecorder->Add(line.ToString()); });
}

// SQLite's primary result codes that the archive's records meet.
constexpr int kSqliteFull = 13;
// These three mean that the values offered to the database were refused, which VerdictOf lays to
// the file and not to the machine.
constexpr int kSqliteTooBig = 18;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteMismatch = 20;
} // namespace

// m_pOuter takes the current recorder before the body replaces it; in the other order it would
// point to itself. This makes a stack of recorders, so each must end on the thread it began on,
// and in the reverse order of beginning.
UArchiveToolLog::Recorder::Recorder() : m_pOuter(t_pRecorder)
{
    t_pRecorder = this;
}

// Ends the recording and passes on what was noted. An outermost recorder has nobody to pass it to,
// so its text and verdict have to be read before it goes out of scope.
UArchiveToolLog::Recorder::~Recorder()
{
    // Done before the early return, so that the thread is never left with a pointer to a recorder
    // that is gone.
    t_pRecorder = m_pOuter;
    // What was noted here was noted for the work around it too.
    if (m_pOuter == nullptr)
        return;
    // Copying strings can run out of memory, and an exception leaving a destructor would end the
    // program. If adding the text fails, the cause is not copied either; the flags below are set
    // in any case.
    EvenShort([&] {
        if (!m_strText.empty())
            m_pOuter->Add(m_strText.c_str());
        // The cause noted first is kept: one that the outer recorder already had is not replaced
        // by that of the inner work.
        if (m_pOuter->m_strMachineCause.empty())
            m_pOuter->m_strMachineCause = m_strMachineCause;
    });
    // Flags are only ever added, so a clean inner step cannot wipe out what the outer work noted
    // earlier. Being plain bools they need no memory, and the verdict survives even where the
    // texts were lost.
    m_pOuter->m_bObject = m_pOuter->m_bObject || m_bObject;
    m_pOuter->m_bNameInTheWay = m_pOuter->m_bNameInTheWay || m_bNameInTheWay;
    m_pOuter->m_bNoRoom = m_pOuter->m_bNoRoom || m_bNoRoom;
    m_pOuter->m_bMachine = m_pOuter->m_bMachine || m_bMachine;
}

// Joins lines with a newline between them and none at the end: "a" and then "b" give "a\nb". The
// separator depends on there being text already, so an empty first line leaves no trace.
void UArchiveToolLog::Recorder::Add(const char* line)
{
    if (!m_strText.empty())
        m_strText += "\n";
    // A null line counts as an empty one; appending a null pointer to a std::string is undefined.
    m_strText += line != nullptr ? line : "";
}

// Several flags can be set at once, and the order of the tests decides between them. The machine's
// troubles come before the file's: with both m_bObject and m_bMachine set the answer is kMachine,
// because a failure met on a short machine does not prove the file bad. Lack of room goes before
// all others.
UArchiveToolLog::Verdict UArchiveToolLog::Recorder::GetVerdict() const
{
    if (m_bNoRoom)
        return Verdict::kNoRoom;
    if (m_bMachine)
        return Verdict::kMachine;
    if (m_bNameInTheWay)
        return Verdict::kNameInTheWay;
    if (m_bObject)
        return Verdict::kObject;
    return Verdict::kNone;
}

// True only when the file itself or a name in its way is to blame and no shortage was noted beside
// it. It is false for kNone as well, so a failure that noted nothing does not set a file aside.
bool UArchiveToolLog::Recorder::SetsAside() const
{
    const Verdict verdict = GetVerdict();
    return verdict == Verdict::kObject || verdict == Verdict::kNameInTheWay;
}

// Lays the failure to the machine, in words the caller already has. Does nothing on a thread
// without a recorder.
void UArchiveToolLog::NoteShortOfResources(const std::string& why)
{
    if (t_pRecorder == nullptr)
        return;
    // The flag goes first and cannot fail; the words after it may be dropped for want of memory,
    // and the verdict is still kMachine.
    t_pRecorder->m_bMachine = true;
    if (t_pRecorder->m_strMachineCause.empty())
        EvenShort([&] { t_pRecorder->m_strMachineCause = why; });
}

// Leaves no cause text: m_strMachineCause is for the machine's troubles, and the reason for a
// file's own fault is in the recorded lines. A shortage noted before or after still outweighs this
// flag in GetVerdict.
void UArchiveToolLog::NoteObjectFault()
{
    if (t_pRecorder != nullptr)
        t_pRecorder->m_bObject = true;
}

// Picks the errno values that tell of something already standing at the path: an entry that
// exists, a folder where a file was wanted or the reverse, a folder that still holds entries, or a
// loop of symbolic links. Values such as EACCES or EIO are not among them and end up as the
// machine's in VerdictOf.
bool UArchiveToolLog::IsNameInTheWay(int error)
{
    switch (error)
    {
    case EEXIST:
    case EISDIR:
    case ENOTDIR:
    case ENOTEMPTY:
    case ELOOP:
        return true;
    default:
        return false;
    }
}

// A used-up quota counts like a full disk, since both pass once space is freed.
bool UArchiveToolLog::IsNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Classes one failure, going from the surest evidence to the weakest: an errno that tells of no
// room, then the database's result code, then the remaining errno values. It returns a verdict in
// every case and never kNone.
UArchiveToolLog::Verdict UArchiveToolLog::VerdictOf(const UCallFailure& failure)
{
    // Tested ahead of the result code, so that a database error that carries ENOSPC is taken as a
    // full disk whatever the code says.
    if (IsNoRoom(failure.error))
        return Verdict::kNoRoom;
    // A code other than 0 means that the database failed, and the errno tests further down are
    // then not reached. SQLite's extended codes keep the primary code in their low byte, which is
    // why the switch masks it: a unique constraint reported as 2067 is 8 * 256 + 19, and 2067 &
    // 0xFF gives 19, kSqliteConstraint.
    if (failure.code != 0)
    {
        // The engine's own words tell a full disk from its statement pool's
        // want of room, which shares the code.
        switch (failure.code & 0xFF)
        {
        case kSqliteFull:
            // The match is on SQLite's exact English message, so failure.words has to hold it
            // unaltered and in the same case. With other words or none, the same code becomes
            // kMachine.
            return failure.words.find("database or disk is full") != std::string::npos ? Verdict::kNoRoom
                                                                                         : Verdict::kMachine;
        // The record's values break a rule of the table, have the wrong type or are too large. The
        // same file would bring the same values again, so waiting would not help it.
        case kSqliteConstraint:
        case kSqliteMismatch:
        case kSqliteTooBig:
            return Verdict::kObject;
        // Whatever else the database reports, such as a lock held by another connection (5) or an
        // I/O error (10), is taken as the machine's, so that a file is not blamed on a code that
        // says nothing about it.
        default:
            return Verdict::kMachine;
        }
    }
    // A path that is no text names the file in bytes of its own.
    if (failure.error == EILSEQ)
        return Verdict::kObject;
    // Only failures without a database code get here. An errno that is not in the list, 0
    // included, falls to kMachine, the verdict that does not set the file aside.
    return IsNameInTheWay(failure.error) ? Verdict::kNameInTheWay : Verdict::kMachine;
}

// Turns one failure into one flag of the current recorder. Repeated calls add up, and GetVerdict
// weighs the flags against each other at the end.
void UArchiveToolLog::NoteCallFailure(const UCallFailure& failure)
{
    if (t_pRecorder == nullptr)
        return;
    switch (VerdictOf(failure))
    {
    case Verdict::kNoRoom:
        t_pRecorder->m_bNoRoom = true;
        break;
    // Returns instead of breaking, as does the case below: the code after the switch stores a
    // cause for the machine, and these two verdicts have none.
    case Verdict::kObject:
        t_pRecorder->m_bObject = true;
        return;
    case Verdict::kNameInTheWay:
        t_pRecorder->m_bNameInTheWay = true;
        return;
    // Besides kMachine this takes in any verdict not named above, so that a new one would count as
    // the machine's until it gets a case of its own.
    default:
        t_pRecorder->m_bMachine = true;
        break;
    }
    // kNoRoom and kMachine share this one text and the first to come fills it. After an I/O error
    // followed by a full disk the verdict is kNoRoom, but the cause still tells of the I/O error.
    if (t_pRecorder->m_strMachineCause.empty())
        EvenShort([&] { t_pRecorder->m_strMachineCause = failure.Text(); });
}

// An archive that does not open says nothing about the file to be filed. A failure that VerdictOf
// would class as kObject or kNameInTheWay, say ENOTDIR on the archive's path, is therefore noted
// as the machine's, and only lack of room keeps its own verdict.
void UArchiveToolLog::NoteArchiveNotOpen(const UCallFailure& failure)
{
    if (VerdictOf(failure) == Verdict::kNoRoom)
        NoteCallFailure(failure);
    else
        NoteShortOfResources(failure.Text());
}

// For a failed step after which the recorder would still say kNone. It notes a machine's cause,
// which gives the failure the verdict kMachine.
void UArchiveToolLog::NoCauseNoted(const char* path, const char* step)
{
    EvenShort([&] {
        // Goes to the log directly and not through Error(), so the line does not become part of
        // the file's recorded reason; the note below carries the cause instead.
        USysLog::Instance()->Error(kWorkerLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s failed at %s without a "
                                                                 "cause noted: a fault of this program's, taken "
                                                                 "as the machine's, so that it waits and is tried "
                                                                 "again"),
                                               path, step));
    });
    // The step is joined into a std::string here and so must not be null. This text becomes the
    // cause only if no earlier one was noted.
    NoteShortOfResources(std::string("a failure at ") + step + " that noted no cause");
}

void UArchiveToolLog::FailToLoad(const char* temp_path, const char* why)
{
    // The format has no colon before the last %s because Why() supplies it: with no reason given,
    // the line ends at the path.
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, fail to load %s%s"), temp_path,
                                      Why(why).c_str()));
}

void UArchiveToolLog::FailToOpenArchive(const char* why)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, the patient archive is not "
                                                        "open%s"),
                                      Why(why).c_str()));
}

// Both forms are warnings that bypass the recorder. forNow picks the wording that asks for another
// try, for a refusal that lies with this computer; the other form gives the reason alone. The
// reason is printed without Why(), so the caller has to have one.
void UArchiveToolLog::ImportRefused(const char* path, bool forNow, const char* why)
{
    EvenShort([&] {
        if (forNow)
            USysLog::Instance()->Warn(kSaveDcmLogger,
                                      UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the import of %s is refused "
                                                                    "for now: this computer could not read or file "
                                                                    "it now (%s): try again later"),
                                                  path, why));
        else
            USysLog::Instance()->Warn(kSaveDcmLogger,
                                      UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the import of %s is "
                                                                    "refused: %s"),
                                                  path, why));
    });
}

void UArchiveToolLog::CannotReadExamInformation(const char* temp_path)
{
    Error(kSaveDcmLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, can't read the exam information from %s"), temp_path));
}

void UArchiveToolLog::SamplesNotFiled(const char* temp_path, const char* sampled)
{
    Error(kSaveDcmLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, %s is not filed: images of %s samples are not "
                                        "filed"),
                      temp_path, sampled));
}

void UArchiveToolLog::FramesNotDecoded(const char* temp_path, const char* why)
{
    // Here the colon is part of the format, unlike in the lines that use Why(), so an empty reason
    // would leave the line ending in a bare colon.
    Error(kSaveDcmLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, the frames of %s cannot be decoded here: %s"),
                      temp_path, why));
}

void UArchiveToolLog::FailToSavePatientInfo(const char* why)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, fail to save patient information "
                                                        "into DB%s"),
                                      Why(why).c_str()));
}

void UArchiveToolLog::SaveImgFailed(const char* temp_path)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, SaveImg failed,path:%s"), temp_path));
}

void UArchiveToolLog::FailToCreateFolder(const char* image_folder, const char* why)
{
    Error(kSaveImgLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to create folder %s for the "
                                                        "dcm%s"),
                                      image_folder, Why(why).c_str()));
}

// Names both sides of the clash: the UID, what holds it already, and the folder that both would
// use. It goes through Error(), so it is kept as the reason why this object was not filed; the
// flag for the verdict has to be noted separately.
void UArchiveToolLog::UidTaken(const char* uid, const char* holder, const char* image_folder)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, the SOP Instance UID %s is taken by %s of its "
                                        "exam, whose folder %s this object would write into: it is not filed"),
                      uid, holder, image_folder));
}

void UArchiveToolLog::FailToSaveThumbnail(const char* image_folder, const char* why)
{
    // The reason is a required part of this line, whereas the lines for the region parameters and
    // the basic information take it through Why() and may go without.
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to save the thumbnail for the dcm in the %s: %s"),
                      image_folder, why));
}

void UArchiveToolLog::FailToSaveRegionPara(const char* image_folder, const char* why)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to save the region parameters for the dcm in "
                                        "the %s%s"),
                      image_folder, Why(why).c_str()));
}

void UArchiveToolLog::FailToSaveBasicInfo(const char* image_folder, const char* why)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to save basic information for the dcm in "
                                        "the %s%s"),
                      image_folder, Why(why).c_str()));
}

void UArchiveToolLog::FailToCopyDcm(const char* why)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to copy dcm%s"), Why(why).c_str()));
}

void UArchiveToolLog::FailToSyncFiledFiles(const char* path, const char* why)
{
    Error(kSaveImgLogger, UStrLogItem("StoreSvc-UArchiveToolForDcm::SaveImg, the files of %s could not be synced into "
                                      "place%s",
                                      path, Why(why).c_str()));
}

// Not reasons why a file failed: written where memory or threads are short.
void UArchiveToolLog::NoThreadFor(const char* work, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kSaveImgLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, no thread for %s (%s): its work "
                                                                "is done on fewer threads"),
                                              work, why));
    });
}

// Memory has just run out when this is called, so even building the line may fail; EvenShort then
// drops it and the caller can go on with its recovery. The recorder is left alone, and so is its
// verdict.
void UArchiveToolLog::OutOfMemoryWhileFiling(const char* path)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveImgLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, out of memory while filing %s: "
                                                                 "what was received stays in .filing for "
                                                                 THIS_PROGRAM "'s next start"),
                                               path));
    });
}

// The wait is printed with %lld, which needs a long long: an int passed through the variable
// arguments in its place would be read wrongly. The same holds for the other lines that end in a
// number of seconds.
void UArchiveToolLog::NoWorkerThread(long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kWorkerLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("no thread for the filing worker: the received files "
                                                                 "wait to be filed until one can be started, tried "
                                                                 "again in %lld s and at the next file's arrival"),
                                               seconds));
    });
}

void UArchiveToolLog::WorkerStartedAfterWaiting()
{
    EvenShort([&] {
        USysLog::Instance()->Info(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("the filing worker started after it waited for a "
                                                                "thread")));
    });
}

// A warning kept out of the recorder: a temporary copy left behind does not make the import a
// failed one. TemporaryCopyRemovedAfterAll is the line that closes the matter.
void UArchiveToolLog::TemporaryCopyNotRemoved(const char* path, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kSaveDcmLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the import's temporary copy %s "
                                                                "could not be removed (%s): it is removed again at "
                                                                "the next import and on the filing worker's "
                                                                "back-off"),
                                              path, why));
    });
}

void UArchiveToolLog::TemporaryCopyRemovedAfterAll(const char* path)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kSaveDcmLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the import's temporary copy %s "
                                                                "is removed after it waited"),
                                              path));
    });
}

// A warning and not an error, since the file keeps its place in the queue and nothing is lost by
// the wait.
void UArchiveToolLog::NoMemoryToTakeAFile(long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, no memory to take the next file "
                                                                "to be filed: it stays queued, and is taken in %lld "
                                                                "s"),
                                              seconds));
    });
}

void UArchiveToolLog::WorkerStopped(const char* what)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveImgLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the filing worker stopped (%s): "
                                                                 "what it had not filed waits for its next start"),
                                               what));
    });
}

// Names the file that was being filed when memory ran out. WorkerCaught tells of the same outcome
// where there is only the text of the exception to give.
void UArchiveToolLog::OutOfMemoryWhileFilingHeld(const char* path, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveImgLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, memory ran out while filing %s: "
                                                                 "the received files the worker held join the files "
                                                                 "that wait in .filing, and it files on in %lld s"),
                                               path, seconds));
    });
}

void UArchiveToolLog::WorkerCaught(const char* what, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveImgLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the filing worker found no "
                                                                 "memory (%s): the received files it held join the "
                                                                 "files that wait in .filing, and it files on in %lld "
                                                                 "s"),
                                               what, seconds));
    });
}

void UArchiveToolLog::NoMemoryForThreadLocalData(long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kWorkerLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, no memory for the filing "
                                                                 "worker's thread-local data: the received files wait, "
                                                                 "tried again in %lld s"),
                                               seconds));
    });
}

// The format wants the seconds before the reason, so the arguments are not in the order of the
// parameters. WaitsForRoom has the same parameters but prints the reason first; copying the
// argument list from one to the other would hand a pointer to %lld and a number to %s.
void UArchiveToolLog::WaitsForResources(const char* path, const char* why, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s could not be filed now for "
                                                                "want of memory, a process, a thread or another of "
                                                                "the system's resources: it waits in .filing, is "
                                                                "tried again in %lld s and at "
                                                                THIS_PROGRAM "'s next start, and the other files "
                                                                "are filed meanwhile (%s)"),
                                              path, seconds, why));
    });
}

void UArchiveToolLog::WaitsForRoom(const char* path, const char* why, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s could not be filed now: the "
                                                                "disk is full (%s); it waits in .filing, is tried "
                                                                "again in %lld s and at " THIS_PROGRAM
                                                                "'s next start, and is filed once room is made"),
                                              path, why, seconds));
    });
}

// An error for the log alone. RecoveredAfterWaiting is its counterpart at the Info level, so that
// a reader of the log can see that the recovery was completed later.
void UArchiveToolLog::RecoveryIncomplete(const char* landing, const char* why, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kWorkerLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the start's recovery of the "
                                                                 "filings that did not finish in %s could not be "
                                                                 "done whole (%s): it is done again in %lld s, and "
                                                                 "on the back-off while " THIS_PROGRAM " runs"),
                                               landing, why, seconds));
    });
}

void UArchiveToolLog::RecoveredAfterWaiting(const char* landing)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the start's recovery of the "
                                                                "filings that did not finish in %s is done whole "
                                                                "after it waited"),
                                              landing));
    });
}

// Logged as information: another filing of the same image is under way, which is no fault of the
// file or of the machine.
void UArchiveToolLog::WaitsForItsImage(const char* path, const char* uid)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s waits for another filing of "
                                                                "%s: it is tried again while the other files are "
                                                                "filed"),
                                              path, uid));
    });
}

void UArchiveToolLog::FiledAfterWaiting(const char* path)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s is filed after it waited"),
                                              path));
    });
}

// Written for a file still waiting when the program stops, so that its path can be found in the
// log although it was not filed in this run.
void UArchiveToolLog::LeftWaiting(const char* path)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kWorkerLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, %s still waits as " THIS_PROGRAM
                                                                " stops: it stays in .filing and is filed at the "
                                                                "next start"),
                                              path));
    });
}

void UArchiveToolLog::SaveExamFileFailed(const char* why)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, SaveExamFile failed%s"), Why(why).c_str()));
}

// Not a reason why a file failed: a filing's recorder does not keep these.
void UArchiveToolLog::RemovedStagingLeftover(const char* path)
{
    USysLog::Instance()->Info(
        kSaveImgLogger,
        UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::RemoveStagingLeftovers, removed %s, left by a filing that did not finish"),
                    path));
}

void UArchiveToolLog::FailToRemoveStagingLeftover(const char* path, const char* error)
{
    USysLog::Instance()->Warn(
        kSaveImgLogger,
        UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::RemoveStagingLeftovers, fail to remove %s: %s"), path, error));
}

// Not a reason why a file failed: a filing that waited goes on.
void UArchiveToolLog::WaitsForFiling(const char* uid)
{
    USysLog::Instance()->Info(kSaveDcmLogger,
                              UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, waits for another filing of %s"),
                                          uid));
}

// Recorded as a reason, unlike WaitsForFiling: without the lock the filing fails, whereas a filing
// that merely waits for it goes on.
void UArchiveToolLog::FailToLockImage(const char* uid, const char* why)
{
    Error(kSaveDcmLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveDcm, fail to lock the image %s: %s"), uid, why));
}

void UArchiveToolLog::FailToNoteFiling(const char* lock_path, const char* why)
{
    Error(kSaveImgLogger,
          UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to note the filing in %s: %s"), lock_path,
                      why));
}

// The filing is already done when its lock cannot be removed, so this stays a warning and is not
// added to the recorder, where it would read as a reason for failure.
void UArchiveToolLog::FailToRemoveLock(const char* lock_path, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kSaveImgLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm, the lock %s of a filing that is "
                                                                "done could not be removed (%s); it is removed "
                                                                "again on the back-off, unless a filing of its "
                                                                "image has taken it since"),
                                              lock_path, why));
    });
}

void UArchiveToolLog::RemovedUnfinished(const char* path)
{
    USysLog::Instance()->Info(
        kSaveImgLogger,
        UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, removed %s, left by a filing of its image that "
                                      "did not finish"),
                    path));
}

// Not recorded either: what an earlier filing left behind is not by itself a reason why the
// present one fails.
void UArchiveToolLog::FailToRemoveUnfinished(const char* path, const char* error)
{
    USysLog::Instance()->Warn(
        kSaveImgLogger,
        UStrLogItem(ARCHIVE_TOOL_LINE("UArchiveToolForDcm::SaveImg, fail to remove %s, left by a filing of its image "
                                      "that did not finish: %s"),
                    path, error));
}

// The file is already in the archive at this point, so the line is a warning and leaves the
// recorder alone.
void UArchiveToolLog::FailToRemoveFiled(const char* path, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Warn(kSaveDcmLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("the received file %s is filed and could not be "
                                                                "removed: %s; it is removed again on the back-off, "
                                                                "and a start that finds it files it again, found "
                                                                "filed"),
                                              path, why));
    });
}

// Reports what became of the file, with the reason given by the caller. It is not sent through
// Error(), so a recorder that is still running does not take this outcome in as one more reason.
void UArchiveToolLog::SetAside(const char* path, const char* kept_as, const char* reason)
{
    USysLog::Instance()->Error(kSaveDcmLogger,
                               UStrLogItem(ARCHIVE_TOOL_LINE("set aside %s as %s: %s"), path, kept_as, reason));
}

// The arguments follow the sentence and not the parameter list: the cause of the failed move comes
// before the reason for setting the file aside. With path "a.dcm", why "denied" and reason "no
// exam" the end of the line reads "a.dcm: denied, it stays there: no exam".
void UArchiveToolLog::FailToSetAside(const char* path, const char* reason, const char* why)
{
    USysLog::Instance()->Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("fail to set aside %s%s, it stays there: %s"),
                                                           path, Why(why).c_str(), reason));
}

void UArchiveToolLog::FolderNotListed(const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveDcmLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("a folder of the landing folder could not be "
                                                                 "listed (%s): what it holds stays there"),
                                               why));
    });
}

// The count comes first in the line though it is the last parameter; %d must get the int and not
// one of the paths.
void UArchiveToolLog::MovedLeftFiles(const char* from, const char* to, int count)
{
    USysLog::Instance()->Info(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("moved %d received files from %s to %s"),
                                                          count, from, to));
}

// Goes through Error(), so a recorder running on this thread keeps the line.
// ReceivedFolderNotTakenOver tells of a similar failure but writes to the log alone and drops the
// line when memory is short.
void UArchiveToolLog::LandingFolderNotTakenOver(const char* folder, const char* why)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("the files of the landing folder %s used before could not "
                                                        "all be taken over (%s): it stays recorded, and the next "
                                                        "start takes it over again"),
                                      folder, why));
}

void UArchiveToolLog::ReceivedFolderNotTakenOver(const char* folder, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveDcmLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("the received files of %s, a received folder used "
                                                                 "before, could not all be taken over (%s): it stays "
                                                                 "recorded, and the next start takes it over again"),
                                               folder, why));
    });
}

// Differs from the two lines above in when it is made good: the files are taken in again after the
// given seconds, without waiting for a new start.
void UArchiveToolLog::LandingFolderNotTakenIn(const char* folder, const char* why, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveDcmLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("the received files of the landing folder %s could "
                                                                 "not all be taken into its received folder (%s): "
                                                                 "what was not moved stays there, and is taken in "
                                                                 "again in %lld s"),
                                               folder, why, seconds));
    });
}

void UArchiveToolLog::NotMovedAtRestart(const char* folder, const char* why)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveDcmLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("the received files of %s could not all be moved at "
                                                                 "the restart (%s): what was not moved stays there, "
                                                                 "recorded, and the next start takes it over"),
                                               folder, why));
    });
}

void UArchiveToolLog::ReceivedFolderNotListed(const char* why, long long seconds)
{
    EvenShort([&] {
        USysLog::Instance()->Error(kSaveDcmLogger,
                                   UStrLogItem(ARCHIVE_TOOL_LINE("the received files that wait could not be listed "
                                                                 "to be announced (%s): they stay where they are, and "
                                                                 "are listed again in %lld s"),
                                               why, seconds));
    });
}

void UArchiveToolLog::LandingFolderRecordNotRead(const char* file, const char* why)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("the record %s of the landing folder used before could not "
                                                        "be read (%s): it is not written over, and a later start "
                                                        "that reads it takes its folder over"),
                                      file, why));
}

void UArchiveToolLog::FailToRecordLandingFolder(const char* file, const char* folder)
{
    Error(kSaveDcmLogger,
          UStrLogItem("StoreSvc-fail to record the landing folder %s in %s: files it keeps are not taken over "
                      "if the folder changes before the next start",
                      folder, file));
}

// Both the reason and what follows from it are worded by the caller, so one line serves different
// outcomes. Each has to read as a clause of its own, because they are only parted by a semicolon.
void UArchiveToolLog::LandingFolderNotHeld(const char* folder, const char* why, const char* consequence)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("the landing folder %s is not this program's to use: %s; %s"),
                                      folder, why, consequence));
}

void UArchiveToolLog::LandingFolderGone(const char* folder, const char* what, const char* program,
                                        const char* consequence)
{
    USysLog::Instance()->Warn(kSaveDcmLogger,
                              UStrLogItem(ARCHIVE_TOOL_LINE("the landing folder %s was %s while %s received into it: %s"),
                                          folder, what, program, consequence));
}

void UArchiveToolLog::LandingFolderTaken(const char* folder, const char* consequence)
{
    USysLog::Instance()->Info(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("the landing folder %s is this program's "
                                                                            "now: %s"),
                                                          folder, consequence));
}

// The second number is a share of the first: a count of 5 with again at 2 means that 2 are filed
// again first and the other 3 are announced. The 3 is left for the reader to work out.
void UArchiveToolLog::ReceivedFilesFound(const char* where, int count, int again)
{
    USysLog::Instance()->Info(kSaveDcmLogger,
                              UStrLogItem(ARCHIVE_TOOL_LINE("the start found %d received files in %s: %d to be filed "
                                                            "again first, the others announced to be filed"),
                                          count, where, again));
}

// The reason follows the name directly, so it has to be worded as the rest of a sentence that
// begins with "UDicomManager".
void UArchiveToolLog::NotListening(const char* why, const char* consequence)
{
    Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UDicomManager %s; %s"), why, consequence));
}

void UArchiveToolLog::NoAcceptingThread(const char* why, long long seconds)
{
    // Error() guards only its copy for the recorder. This outer guard also covers building the
    // line and writing it to the log, which matters here because a thread that cannot be started
    // often means that memory is short too.
    EvenShort([&] {
        Error(kSaveDcmLogger, UStrLogItem(ARCHIVE_TOOL_LINE("UDicomManager %s; the connections wait in the "
                                                            "system's queue, and a thread is tried again in %lld s"),
                                          why, seconds));
    });
}

// Closes what NoAcceptingThread opened; at the Info level, as connections are being taken again.
void UArchiveToolLog::AcceptingAfterWaiting(int port)
{
    EvenShort([&] {
        USysLog::Instance()->Info(kSaveDcmLogger,
                                  UStrLogItem(ARCHIVE_TOOL_LINE("UDicomManager accepts on port %d after it waited "
                                                                "for a thread"),
                                              port));
    });
}

#ifdef VELMORA_LAUNCHER_BUILD
// Built for the launcher only, as is the function below, so the texts are given without
// ARCHIVE_TOOL_LINE, which would add nothing there.
void UArchiveToolLog::FailToDeleteExamFiles()
{
    Error(kSaveImgLogger, UStrLogItem("UArchiveToolForDcm::DeleteExamFile, fail to delete files from DB"));
}

// Reports either outcome of one copy. A success is only logged and its why is ignored; a failure
// goes through Error() and so joins the reasons kept by the recorder.
void UArchiveToolLog::CopyOneFileWin(bool copied, const char* why)
{
    if (copied)
        USysLog::Instance()->Info(kSaveDcmLogger, UStrLogItem("UPatientArchiveToolForDcm::CopyOneFileWin true"));
    else
        Error(kSaveDcmLogger, UStrLogItem("UPatientArchiveToolForDcm::CopyOneFileWin false%s", Why(why).c_str()));
}
#endif
