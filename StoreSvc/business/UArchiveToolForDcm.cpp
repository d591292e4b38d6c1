#include "UArchiveToolForDcm.h"

#include "DcmJpegLsDecoder.h"
#include "DcmTransferSyntax.h"
#include "FileBytes.h"
#include "FsErrorCode.h"
#include "UArchiveToolLog.h"
#include "UAtomicFileReplace.h"
#include "UDIB.h"
#include "UDcmPatInfoConvert.h"
#include "UDescriptorFaults.h"
#include "UDicomFile.h"
#include "UFolderNames.h"
#include "UDicomFileVistorForElasto.h"
#include "UDicomFileVistorForPA.h"
#include "UDicomFileVistorForSRVave.h"
#include "UDicomFileVistorForVAVE.h"
#include "UEnvironmentConfig.h"
#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UExamFilesInfoDcm.h"
#include "UFileUtil.h"
#include "UFilingWaits.h"
#include "UFileUtilInquire.h"
#include "UFsObj.h"
#include "UIniProfile_Std.h"
#include "UInfoHandlerStrategy.h"
#include "UJpegCoder.h"
#include "UJpgFile.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "UPatientInfo.h"
#include "UPatientInfoEx.h"
#include "UPerThread.h"
#include "UProgressNotity.h"
#include "UResourceFaults.h"
#include "URetryClock.h"
#include "UStagedFiles.h"
#include "UVelmoraAppBase.h"
#include "URegionDcmFormat.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#ifdef VELMORA_LAUNCHER_BUILD
#include "UPatientArchiveToolForDcm.h"
#include "UStringArray.h"
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string_view>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kPathSize = UArchiveToolForDcm::kPathBufferSize;
// The temporary folder of the import, a location of the environment
// configuration.
constexpr const char* kTempFolderKey = "DcmPatTempDir";
// The longest SOP Instance UID a file may carry.
constexpr const char* kStoredFileExtension = ".DCM";
constexpr const char* kStoredReportExtension = ".SR";
// The Guid of the n-th region of "DcmRegionPara.xml".
constexpr const char* kRegionGuidFormat = "0123456789-0123456789-012345678%d-a-b";
constexpr int kRegionGuidSize = 64;

void Progress(UProgressNotity* notify, int percent)
{
    if (notify != nullptr)
        notify->OnProgress(percent);
}

// The folder joined with the name; empty when the path would not fit the
// path buffer.
std::string Joined(const char* folder, const std::string& name)
{
    char path[kPathSize] = {};
    UPathTool::CompsiteFullPathName(folder, name.c_str(), path, kPathSize);
    return path;
}

// Notes the failure for the verdict and gives its words for the line that
// says what failed.
std::string Noted(const UCallFailure& failure)
{
    UArchiveToolLog::NoteCallFailure(failure);
    return failure.Text();
}

// The exam file's record was not stored (`why`: the archive's cause, or
// none without an archive): said and noted.
void SaveExamFileFailed(UCallFailure why)
{
    if (!why.Failed())
    {
        why.call = "store the exam file record";
        why.words = "there is no archive";
    }
    UArchiveToolLog::SaveExamFileFailed(Noted(why).c_str());
}

// Why the file at `path` was not written: the failing call (`failure`,
// filled in from errno where it named none), noted for the verdict: only a
// name something else holds refuses the image for it; a full disk is a wait
// for room and any other refusal the machine's.
std::string NotWritten(const std::string& path, UCallFailure failure)
{
    if (!failure.Failed())
        failure = UCallFailure::OfSystem("write", path, errno);
    return "the file " + path + " could not be written: " + Noted(failure);
}

// A side file of an image: staged in `staged`, or put in place whole,
// owner-only from its first byte. False with `why` naming the call that
// failed.
bool WriteSideFile(const std::string& path, std::string_view content, UStagedFiles* staged, UCallFailure& why)
{
    why = UCallFailure();
    errno = 0;
    if (staged != nullptr)
        return staged->Add(path, content, &why);
    if (UAtomicFileReplace::Replace(path.c_str(), std::string(content), UAtomicFileReplace::kOwnerOnly))
        return true;
    // A refusal of the replacement's own comes with no errno: a name in the
    // way (no plain file, or one made read-only).
    why = UCallFailure::OfSystem("write", path, errno != 0 ? errno : EISDIR);
    return false;
}

// The file name of a path: the text after its last "/". Empty for a path
// that names no file of its own (a trailing "/", "." or "..").
std::string FileNameOf(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::string::size_type slash = text.rfind('/');
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    if (name == "." || name == "..")
        name.clear();
    return name;
}

// Both paths name one existing file: a file imported from the temporary
// folder itself.
bool SameFile(const char* a, const char* b)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The folder `name` of the open folder `parent`; -1 when it is no folder or
// a link.
int OpenFolderIn(int parent, const std::string& name)
{
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A folder opened by OpenFolderIn, closed when this goes.
struct FolderHandle
{
    explicit FolderHandle(int descriptor) : fd(descriptor) {}
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    const int fd;
};

// `name` is `prefix` followed by an index: digits and nothing else.
bool IsIndexedName(const std::string& name, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return name.size() > length && name.compare(0, length, prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(length), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the entry `name` of the open folder at `folder_path` when it is a
// regular file; true when it went.
bool RemoveLeftover(int folder, const std::string& folder_path, const std::string& name)
{
    struct stat st = {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::string path = folder_path + "/" + name;
    if (::unlinkat(folder, name.c_str(), 0) != 0)
    {
        UArchiveToolLog::FailToRemoveStagingLeftover(path.c_str(), std::strerror(errno));
        return false;
    }
    UArchiveToolLog::RemovedStagingLeftover(path.c_str());
    return true;
}

// Removes the entry `name` of the open folder at `folder_path` when it is a
// regular file, for RemoveUnrecorded; true when it is gone (or was never
// there).
bool RemoveUnfinishedFile(int folder, const std::string& folder_path, const std::string& name)
{
    struct stat st = {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    const std::string path = folder_path + "/" + name;
    if (!S_ISREG(st.st_mode) || ::unlinkat(folder, name.c_str(), 0) != 0)
    {
        UArchiveToolLog::FailToRemoveUnfinished(path.c_str(), S_ISREG(st.st_mode) ? std::strerror(errno)
                                                                                   : "it is no plain file");
        return false;
    }
    UArchiveToolLog::RemovedUnfinished(path.c_str());
    return true;
}

// Removes from the open folder the staged files of the targets named (their
// temporary files, UStagedFiles, and those of the writes that replace a file
// whole, UAtomicFileReplace, that no live write holds), and the targets
// themselves when `targets_too`; true when all of them are gone.
bool RemoveUnfinishedIn(int folder, const std::string& folder_path, const std::set<std::string>& targets,
                        bool targets_too)
{
    for (const std::string& target : targets)
        UAtomicFileReplace::RemoveLeftovers((folder_path + "/" + target).c_str());
    std::vector<std::string> names;
    bool gone = UFolderNames::Read(folder, names);
    for (const std::string& name : names)
    {
        const std::string target = UStagedFiles::TargetNameOf(name);
        if (!target.empty() && targets.count(target) != 0)
            gone = RemoveUnfinishedFile(folder, folder_path, name) && gone;
    }
    if (targets_too)
        for (const std::string& target : targets)
            gone = RemoveUnfinishedFile(folder, folder_path, target) && gone;
    return gone;
}

// The innermost kept buffers of this thread. A plain pointer: a thread-local
// object with a destructor would be registered with the loader at its first
// use, under the loader's lock, which an unload of the library holds while it
// waits for this very thread.
ZUF_STATIC_TLS thread_local UArchiveToolForDcm::ThumbnailBuffers::Buffers* t_pThumbnailBuffers = nullptr;

// Makes `buffer` at least `size` bytes long; false when that memory cannot
// be had.
bool Room(std::vector<unsigned char>& buffer, std::size_t size)
{
    try
    {
        if (UResourceFaults::Fails(UArchiveToolForDcm::kThumbnailMemoryPlace))
            throw std::bad_alloc();
        if (buffer.size() < size)
            buffer.resize(size);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// 16-bit samples are read this many at a time.
constexpr std::int64_t kSampleBlock = 4096;

// The frame as the JPEG coder takes it: three samples per pixel, red first,
// as the reader gives colour frames; a grey frame's sample is repeated. A
// 16-bit grey frame is stretched from its darkest to its brightest sample
// over the 8 bits a thumbnail holds; colour of 16-bit samples keeps the top
// 8 of its `bitsStored` bits (a sample of 12 bits, 0 to 4095, shifted right
// by 4). `frame` holds width x height samples of `bitCount` bits; the result
// is `frame` itself for a colour frame of 8-bit samples, else `colour`,
// filled; null when `colour` cannot be made large enough.
const unsigned char* ColourFrame(const unsigned char* frame, int width, int height, int bitCount, int bitsStored,
                                 std::vector<unsigned char>& colour)
{
    if (bitCount != 8 && bitCount != 16 && bitCount != 48)
        return frame;
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    if (!Room(colour, static_cast<std::size_t>(count) * 3))
        return nullptr;
    unsigned char* to = colour.data();
    if (bitCount == 8)
    {
        for (std::int64_t i = 0; i < count; ++i)
            to[3 * i] = to[3 * i + 1] = to[3 * i + 2] = frame[i];
        return to;
    }
    // The samples may lie at any address: they are read a block at a time
    // into one that is aligned (a copy per sample is most of the work where
    // copies are checked).
    std::uint16_t block[kSampleBlock];
    const auto forEachBlock = [frame, &block](std::int64_t samples, const auto& take) {
        for (std::int64_t first = 0; first < samples; first += kSampleBlock)
        {
            const std::int64_t n = std::min(kSampleBlock, samples - first);
            std::memcpy(block, frame + 2 * first, static_cast<std::size_t>(n) * sizeof block[0]);
            take(first, n);
        }
    };
    if (bitCount == 48)
    {
        // Bits above the stored ones are no part of the sample.
        const int depth = std::clamp(bitsStored, 1, 16);
        const std::uint32_t mask = (std::uint32_t{1} << depth) - 1;
        const int shift = std::max(depth - 8, 0);
        forEachBlock(count * 3, [&](std::int64_t first, std::int64_t n) {
            for (std::int64_t i = 0; i < n; ++i)
                to[first + i] = static_cast<unsigned char>((block[i] & mask) >> shift);
        });
        return to;
    }
    std::uint16_t low = UINT16_MAX;
    std::uint16_t high = 0;
    forEachBlock(count, [&](std::int64_t, std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
        {
            low = std::min(low, block[i]);
            high = std::max(high, block[i]);
        }
    });
    const std::uint32_t range = high > low ? static_cast<std::uint32_t>(high - low) : 1;
    forEachBlock(count, [&](std::int64_t first, std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
        {
            const std::uint32_t level = (static_cast<std::uint32_t>(block[i] - low) * 255) / range;
            unsigned char* pixel = to + 3 * (first + i);
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(level);
        }
    });
    return to;
}

std::string Decimal(std::int32_t value)
{
    return std::to_string(value);
}

// A name beside `path` that no file has: `path`, "~" and six letters or
// digits; empty when none fits the path buffer or can be found.
std::string FreeNameBeside(const std::string& path)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kAttempts = 100;
    if (path.size() + 7 >= static_cast<std::size_t>(kPathSize))
        return std::string();
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return std::string();
        std::string name = path + "~";
        for (const unsigned char r : random)
            name.push_back(kLetters[r % (sizeof kLetters - 1)]);
        struct stat st = {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT)
            return name;
    }
    return std::string();
}

// The temporary copies whose removal the machine refused: each is this
// process's own leftover, removed again (UArchiveToolForDcm::
// RemoveCopiesLeft) until it is gone, never left for a later import of its
// name to find; the worker's next try of it is due on the retry clock,
// first kFirstBackOff after the failed removal, twice as long after each
// try that fails, up to kLongestBackOff.
struct CopyLeft
{
    std::string path;
    int tries = 0;
    URetryClock::TimePoint due;
};
std::mutex g_CopiesLeftLock;
std::vector<CopyLeft> g_CopiesLeft;

std::chrono::milliseconds CopyBackOff(int tries)
{
    return std::min<std::chrono::milliseconds>(UFilingWaits::kFirstBackOff * (1LL << std::min(tries, 6)),
                                               UFilingWaits::kLongestBackOff);
}

// Keeps `path` to be removed again; the caller holds g_CopiesLeftLock.
void KeepCopyLeft(const std::string& path, int tries)
{
    for (const CopyLeft& left : g_CopiesLeft)
        if (left.path == path)
            return;
    g_CopiesLeft.push_back(CopyLeft{path, tries, URetryClock::Now() + CopyBackOff(tries)});
}

// Removes a temporary copy; false with `why` when the machine refused it.
// A copy that is gone already is removed.
bool RemoveCopy(const std::string& path, UCallFailure& why)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    why = UCallFailure::OfSystem("unlink", path, errno);
    return false;
}

// Removes a copy of this filing's own, or says why not and keeps it to be
// removed again.
void RemoveCopyOrKeepIt(const std::string& path)
{
    UCallFailure why;
    if (RemoveCopy(path, why))
        return;
    UArchiveToolLog::TemporaryCopyNotRemoved(path.c_str(), why.Text().c_str());
    try
    {
        std::lock_guard<std::mutex> lock(g_CopiesLeftLock);
        KeepCopyLeft(path, 0);
    }
    catch (const std::bad_alloc&)
    {
        // Without memory to keep its name the copy is the next import's of
        // that name to replace, as a copy a killed import left.
    }
}

// The temporary copy of one file: made in the import's temporary folder
// unless the file lies there already, and removed when the file is done.
// Each step that fails notes why for the filing's verdict.
class UTemporaryCopy
{
public:
    // False when the temporary path cannot be had, or a stale file there
    // cannot be removed.
    bool Prepare(const char* source)
    {
        // What earlier imports could not remove goes first.
        UArchiveToolForDcm::RemoveCopiesLeft();
        const char* folder = UEnvironmentConfig::GetInstance()->GetLocation(kTempFolderKey, true);
        const std::string name = FileNameOf(source);
        if (name.empty())
        {
            // The path given names no file of its own.
            UArchiveToolLog::NoteObjectFault();
            return false;
        }
        if (folder == nullptr || folder[0] == '\0')
            return Short("the import's temporary folder (" + std::string(kTempFolderKey) + ") is not configured");
        m_strFolder = folder;
        m_strPath = Joined(m_strFolder.c_str(), name);
        if (m_strPath.empty())
        {
            // Its name is too long to go beside the others.
            UArchiveToolLog::NoteObjectFault();
            return false;
        }
        // A file of the temporary folder is read where it lies: removing
        // "the stale copy" would remove the file itself.
        m_bInPlace = SameFile(source, m_strPath.c_str());
        if (m_bInPlace)
            return true;
        // The copy takes the file's name while it holds the name's lock: a
        // file of that name is then one that an import which ended left, and
        // goes. A name that another filing holds (another file of that name,
        // filed at the same time) is that filing's copy: this one is made
        // beside it under a name of its own.
        if (UImageFilingLock::Take(m_strFolder, name, m_Claimant, false, m_pNameLock) !=
            UImageFilingLock::Outcome::kTaken)
        {
            m_strPath = FreeNameBeside(m_strPath);
            return !m_strPath.empty() || Short("no free name for its copy in " + m_strFolder);
        }
        UFileUtil remover;
        UFsObj probe;
        errno = 0;
        if (probe.IsFileExist(m_strPath.c_str()))
        {
            if (!remover.DeleteFile(m_strPath.c_str()))
                return NoteFailure(UCallFailure::OfSystem("unlink", m_strPath, errno != 0 ? errno : EIO));
        }
        else if (probe.GetErrorInfo() != FS_ERR_NOT_EXIST && probe.GetErrorInfo() != FS_ERR_INVALID_PATH)
        {
            // A look that failed is no "not there": an old copy may be in
            // the way.
            return NoteFailure(UCallFailure::OfSystem("stat", m_strPath, errno != 0 ? errno : EIO));
        }
        return true;
    }

    // A file that is the filing's own (a received file in ".filing") is
    // read where it lies, and never removed here.
    bool ReadInPlace(const char* source)
    {
        m_strPath = source;
        m_bInPlace = true;
        if (!FileNameOf(source).empty())
            return true;
        UArchiveToolLog::NoteObjectFault();
        return false;
    }

    // `why` takes the words of a copy that failed.
    bool Copy(const char* source, std::string& why)
    {
        why.clear();
        if (m_bInPlace)
            return true;
        // The copy is patient data like the archive's own files.
        errno = 0;
        if (!UOwnerOnlyFiles::MakeFolders(m_strFolder))
        {
            why = Noted(UCallFailure::OfSystem("mkdir", m_strFolder, errno != 0 ? errno : EIO));
            return false;
        }
        // One copy for both builds, through the file layer; the launcher's
        // says its outcome in its own line.
        UCallFailure failure;
#ifdef VELMORA_LAUNCHER_BUILD
        m_bCopied = UPatientArchiveToolForDcm::CopyOneFileWin(source, m_strPath.c_str(), &failure);
#else
        m_bCopied = UArchiveToolForDcm::CopyReplacing(source, m_strPath, failure);
#endif
        if (!m_bCopied)
        {
            why = Noted(failure);
            return false;
        }
        errno = 0;
        if (!UOwnerOnlyFiles::RestrictFile(m_strPath))
        {
            why = Noted(UCallFailure::OfSystem("chmod", m_strPath, errno != 0 ? errno : EIO));
            Remove();
        }
        return m_bCopied;
    }

    void Remove()
    {
        if (m_bCopied)
            RemoveCopyOrKeepIt(m_strPath);
        m_bCopied = false;
    }

    // A copy of the filing's own may become the stored file itself.
    bool Copied() const { return m_bCopied; }
    // The copy went elsewhere under another name: nothing left to remove.
    void Moved() { m_bCopied = false; }

    const char* Path() const { return m_strPath.c_str(); }

private:
    // The machine's want, in words.
    static bool Short(const std::string& why)
    {
        UArchiveToolLog::NoteShortOfResources(why);
        return false;
    }
    static bool NoteFailure(const UCallFailure& failure)
    {
        // Said where it failed: the filing's own lines name only the step.
        UArchiveToolLog::FailToCopyDcm(("its temporary copy could not be made ready: " + failure.Text()).c_str());
        UArchiveToolLog::NoteCallFailure(failure);
        return false;
    }

    std::string m_strFolder;
    std::string m_strPath;
    bool m_bInPlace = false;
    bool m_bCopied = false;
    UImageFilingLock::Claimant m_Claimant;
    // Held until the copy goes with this object.
    std::unique_ptr<UImageFilingLock> m_pNameLock;
};
} // namespace

#ifdef VELMORA_LAUNCHER_BUILD
bool UArchiveToolForDcm::SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record,
                                 UPatientArchives* archive, int exam_type, FilingOutcome* outcome, bool* busy)
{
    // A filing of its own holds no other lock, and may wait for its image's
    // unless it is told to say that it is busy instead.
    if (busy != nullptr)
        *busy = false;
    UImageFilingLock::Claimant claimant(busy != nullptr ? UImageFilingLock::Claimant::kNeverWaits
                                                        : UImageFilingLock::Claimant::kMayWait);
    return FileDcm(notify, path, record, archive, nullptr, claimant, busy, exam_type, outcome);
}
#else
bool UArchiveToolForDcm::SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record,
                                 UPatientArchives* archive)
{
    // A filing of its own: it holds no other lock, and may wait for its
    // image's.
    UImageFilingLock::Claimant claimant;
    return FileDcm(notify, path, record, archive, nullptr, claimant, nullptr, 0);
}

bool UArchiveToolForDcm::SaveDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record,
                                 UPatientArchives* archive, bool* busy)
{
    if (busy != nullptr)
        *busy = false;
    UImageFilingLock::Claimant claimant(UImageFilingLock::Claimant::kNeverWaits);
    return FileDcm(notify, path, record, archive, nullptr, claimant, busy, 0);
}
#endif

bool UArchiveToolForDcm::StageDcm(UProgressNotity* notify, const char* path, UExamFilesInfo& record,
                                  UPatientArchives*& archive, UStagedFiles& staged,
                                  UImageFilingLock::Claimant& claimant, bool* busy)
{
    if (busy != nullptr)
        *busy = false;
#ifdef VELMORA_LAUNCHER_BUILD
    return FileDcm(notify, path, &record, archive, &staged, claimant, busy, kExamTypeAny);
#else
    return FileDcm(notify, path, &record, archive, &staged, claimant, busy, 0);
#endif
}

bool UArchiveToolForDcm::CommitStaged(UProgressNotity* notify, UExamFilesInfo& record, UPatientArchives* archive,
                                      UStagedFiles& staged)
{
    // Taken over when it was filed before it was staged (nothing staged).
    bool stored = archive != nullptr && (record.m_nExamFileIndex > 0 || FindFiled(record, archive));
    if (!stored && archive != nullptr)
    {
        UCallFailure why;
        stored = archive->SaveExamFile(record, &why);
        if (!stored)
            SaveExamFileFailed(why);
    }
    else if (!stored)
        SaveExamFileFailed(UCallFailure());
    // No record names what the set put in place: it goes again, while the
    // set still holds the image's lock.
    if (stored)
        staged.Keep();
    else
        staged.Undo();
    Progress(notify, 90);
    Progress(notify, 90);
    Progress(notify, 100);
    return stored;
}

bool UArchiveToolForDcm::FindFiled(UExamFilesInfo& record, UPatientArchives* archive)
{
    if (record.m_nSeriesIndex <= 0 || archive == nullptr || record.m_strFileName.empty())
        return false;
    UExamFileFilter filter(record.m_nSeriesIndex);
    filter.SetFileName(record.m_strFileName.c_str());
    std::vector<UExamFilesInfo> filed;
    if (!archive->GetExamFileInfoList(filter, filed) || filed.empty())
        return false;
    record = filed.front();
    return true;
}

std::string UArchiveToolForDcm::RecordedUnderAnotherName(const UExamFilesInfo& record, UPatientArchives* archive)
{
    for (const char* extension : {kStoredFileExtension, kStoredReportExtension})
    {
        UExamFilesInfo other = record;
        other.m_strFileName = record.m_strFolderName + extension;
        if (other.m_strFileName != record.m_strFileName && FindFiled(other, archive))
            return other.m_strFileName;
    }
    return std::string();
}

bool UArchiveToolForDcm::FileDcm(UProgressNotity* notify, const char* path, UExamFilesInfo* record,
                                 UPatientArchives*& archive, UStagedFiles* staged,
                                 UImageFilingLock::Claimant& claimant, bool* busy, int exam_type,
                                 FilingOutcome* outcome)
{
#ifndef VELMORA_LAUNCHER_BUILD
    (void)exam_type;
#endif
    FilingOutcome ignored;
    FilingOutcome& told = outcome != nullptr ? *outcome : ignored;
    told = FilingOutcome();
    // Every step that fails notes why (UArchiveToolLog::Verdict); the
    // caller's recorder gets all of it as this one goes.
    UArchiveToolLog::Recorder noted;
    // The outcome follows the verdict: a file refused after the machine
    // refused a step of its filing (a descriptor, memory, a read, a write,
    // an archive that could not be opened) is refused for now only, a full
    // disk as a want of room, and a later try may file it; a missing decoder
    // program is such a refusal too, but its own reason says what to put
    // right. A failure that noted no cause is taken for the machine's.
    const auto refused = [&](FilingOutcome::Reason reason, const char* step) {
        told.eKind = FilingOutcome::kRefused;
        if (noted.GetVerdict() == UArchiveToolLog::Verdict::kNone)
            UArchiveToolLog::NoCauseNoted(path != nullptr ? path : "(no path)", step);
        switch (noted.GetVerdict())
        {
        case UArchiveToolLog::Verdict::kNoRoom:
            told.eReason = FilingOutcome::kNoRoom;
            told.strDetail = noted.MachineCause();
            break;
        case UArchiveToolLog::Verdict::kMachine:
            told.eReason = reason == FilingOutcome::kDecoderMissing ? reason : FilingOutcome::kNotReadNow;
            if (reason != FilingOutcome::kDecoderMissing && told.strDetail.empty())
                told.strDetail = noted.MachineCause();
            break;
        default:
            told.eReason = reason;
            break;
        }
        return false;
    };
    UTemporaryCopy temp;
    if (path == nullptr || !(staged != nullptr ? temp.ReadInPlace(path) : temp.Prepare(path)))
    {
        if (path == nullptr)
            UArchiveToolLog::NoteObjectFault();
        return refused(FilingOutcome::kUnreadable, "its temporary copy");
    }
    std::string copyWhy;
    const bool copied = temp.Copy(path, copyWhy);
    Progress(notify, 10);

    UDicomFile file;
    // A failure after the copy ends the file: its copy goes with it, as it
    // does after a file that was filed.
    auto fail = [&](FilingOutcome::Reason reason, const char* step) {
        file.Close();
        temp.Remove();
        return refused(reason, step);
    };
    const UDescriptorFaults::Window shortage(copied ? kLoadPlace : nullptr);
    if (!copied || !file.LoadFile(temp.Path()))
    {
        // A file the machine would not open or read now ("Too many open
        // files") is no broken one: a later try may read it. A refusal of
        // the reader is a verdict on the bytes only when every byte of them
        // can be read now: a read that fails is no end of the file.
        std::string why = copied ? file.LoadSystemFailure() : copyWhy;
        UCallFailure unread;
        if (copied && why.empty() && !ReadFileThrough(temp.Path(), &unread))
            why = unread.Text();
        UArchiveToolLog::FailToLoad(temp.Path(), why.c_str());
        if (copied && !why.empty())
        {
            if (unread.Failed())
                UArchiveToolLog::NoteCallFailure(unread);
            else
                UArchiveToolLog::NoteShortOfResources(why);
            told.strDetail = why;
        }
        else if (copied)
            UArchiveToolLog::NoteObjectFault();
        return fail(FilingOutcome::kUnreadable, "its load");
    }
#ifdef VELMORA_LAUNCHER_BUILD
    if (exam_type == kExamTypePA)
    {
        UDicomFileVistorForPA photoacoustic;
        if (!file.Visit(photoacoustic) || !photoacoustic.IsPA())
        {
            Progress(notify, 100);
            UArchiveToolLog::NoteObjectFault();
            return fail(FilingOutcome::kNotPhotoacoustic, "its kind");
        }
    }
#endif
    UPatientInfoDcm* patientDcm = nullptr;
    UPatientInfoExDcm* patientExDcm = nullptr;
    UExamFilesInfoDcm* imageDcm = nullptr;
    // The SOP Instance UID names a folder and a file in the exam folder: one
    // that could leave the folder or name no file of its own is refused.
    const bool described = file.GetPatientInfo(&patientDcm, &patientExDcm, &imageDcm);
    if (described && patientDcm != nullptr)
    {
        const UPatientBasicInfoDcm& named = *patientDcm->GetBasicInfo();
        told.strPatientName = UDcmPatInfoConvert::JoinNameParts(named.m_strFamilyName, named.m_strGivenName,
                                                                named.m_strMiddleName);
        told.strPatientId = named.m_strPatientID;
    }
    if (!described || !IsUsableAsFileName(imageDcm->m_strSOPInstanceUID))
    {
        UArchiveToolLog::CannotReadExamInformation(temp.Path());
        UArchiveToolLog::NoteObjectFault();
        return fail(FilingOutcome::kNoExamInformation, "its exam information");
    }
    // An image whose frames cannot be decoded here would get no thumbnail:
    // it is refused before anything of it is stored, with what its user can
    // act on (the syntax, the missing program). A missing program is this
    // machine's want, not the file's (an update may be writing it over): a
    // received file waits for it, and is filed once it is back.
    const DcmTransferSyntax& syntax = file.GetDcmFileBasicInfo().m_TransferSyntax;
    const bool pictured = !(imageDcm->m_nFileKind == UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT &&
                            file.GetDcmFileBasicInfo().m_nBitCount == 0);
    if (pictured && syntax.GetCompressionKind() != DcmTransferSyntax::kUncompressed &&
        !DcmTransferSyntax::IsDecodable(syntax.GetUID().c_str()))
    {
        UArchiveToolLog::FramesNotDecoded(
            temp.Path(), ("its transfer syntax " + syntax.GetUID() + " is not one the reader decodes").c_str());
        UArchiveToolLog::NoteObjectFault();
        told.strDetail = syntax.GetUID();
        return fail(FilingOutcome::kSyntaxNotRead, "its transfer syntax");
    }
    // The archive shows one grey sample or three colour samples of 8 or 16
    // bits: another image (a segmentation of 1-bit samples, say) would be
    // kept without the thumbnail it is filed with. It is refused for what it
    // is, before its pixel data is held against its attributes and before
    // anything of it is stored.
    const UFileBasicInfoDcm& image = file.GetDcmFileBasicInfo();
    if (pictured && image.m_nBitsAllocated > 0)
    {
        const std::int32_t bits = image.m_nBitsAllocated;
        const std::int32_t samples = image.m_nBitCount / bits;
        if ((samples != 1 && samples != 3) || (bits != 8 && bits != 16))
        {
            const std::string sampled = std::to_string(samples) + " x " + std::to_string(bits) + "-bit";
            UArchiveToolLog::SamplesNotFiled(temp.Path(), sampled.c_str());
            UArchiveToolLog::NoteObjectFault();
            told.strDetail = sampled;
            return fail(FilingOutcome::kSamplesNotFiled, "its samples");
        }
    }
    const std::string programMissing = pictured && syntax.IsJpegLs() ? DcmJpegLsDecoder::ProgramMissing() : "";
    if (!programMissing.empty())
    {
        UArchiveToolLog::NoteShortOfResources(programMissing);
        UArchiveToolLog::FramesNotDecoded(temp.Path(), programMissing.c_str());
        told.strDetail = DcmJpegLsDecoder::ProgramPath();
        return fail(FilingOutcome::kDecoderMissing, "its decoder program");
    }

    UPatientInfo patient;
    UPatientInfoEx patientEx;
    UDcmPatInfoConvert::ConvertBasicInfo(*patientDcm->GetBasicInfo(), patient.m_BasicInfo);
    UDcmPatInfoConvert::ConvertStudyInfo(*patientDcm->GetExamInfo(), patient.m_StudyInfo);
    UDcmPatInfoConvert::ConvertSeriesInfo(*patientDcm->GetSeriesInfo(), patient.m_SeriesInfo);
    UDcmPatInfoConvert::ConvertExInfo(*patientExDcm, patientEx);
    patient.ConvertTimeToInt();
    UExamFilesInfo exam;
    FillExamFileRecord(exam, *imageDcm);
    Progress(notify, 20);

    // Without an archive of the caller's, the file goes into the host
    // program's archive. An archive that is not open (its database could not
    // be opened) is the machine's want, with the open's words: nothing of
    // the object's, and a later try, with the archive opened again, files it.
    if (archive == nullptr && pZufApp != nullptr)
        archive = pZufApp->GetHostPatientArchive();
    if (archive == nullptr || !archive->IsOpen())
    {
        UCallFailure why;
        if (archive != nullptr)
            why = archive->OpenFailure();
        if (!why.Failed())
        {
            why.call = "open the patient archive";
            why.words = archive != nullptr ? "the archive is not open" : "there is no archive to file into";
        }
        UArchiveToolLog::FailToOpenArchive(why.Text().c_str());
        UArchiveToolLog::NoteArchiveNotOpen(why);
        return fail(FilingOutcome::kNoArchive, "its archive");
    }

    // One filing of an image at a time, in every thread and program on this
    // archive: from before its patient is looked up until its record is
    // stored or what it made is gone again (for a staged image, until its
    // set goes).
    std::unique_ptr<UImageFilingLock> lock;
    std::string lockWhy;
    UCallFailure lockFailure;
    const std::string& uid = imageDcm->m_strSOPInstanceUID;
    switch (UImageFilingLock::Take(archive->GetDBFolder(), uid, claimant, true, lock, &lockWhy, &lockFailure))
    {
    case UImageFilingLock::Outcome::kTaken:
        break;
    case UImageFilingLock::Outcome::kBusy:
        // Nothing done: the caller stages it again later, and may look at
        // the image's lock meanwhile (the record names the image).
        if (busy != nullptr)
            *busy = true;
        if (record != nullptr)
            *record = exam;
        file.Close();
        temp.Remove();
        told.eKind = FilingOutcome::kRefused;
        return false;
    case UImageFilingLock::Outcome::kFailed:
        // Its lock is the archive's, not the object's: a full disk waits for
        // room, a name something else holds refuses the object at once.
        UArchiveToolLog::FailToLockImage(uid.c_str(), lockWhy.c_str());
        if (lockFailure.Failed())
            UArchiveToolLog::NoteCallFailure(lockFailure);
        else
            UArchiveToolLog::NoteShortOfResources(lockWhy);
        return fail(FilingOutcome::kImageNotStored, "its image's lock");
    }
    // What an earlier filing of the image left when its process ended, and
    // no record names, goes before this filing looks at the exam folder.
    if (lock != nullptr && !lock->LeftBehind().empty() && RemoveUnrecorded(lock->LeftBehind(), archive))
        lock->ForgetLeftBehind();

    bool seriesKnown = false;
    const std::int32_t patientIndex = archive->GetPatientIndexByID(patient.m_BasicInfo.m_strPatientID.c_str());
    if (patientIndex > 0)
    {
        UPatientBasicInfo stored;
        if (archive->GetPatientBasicInfo(patientIndex, stored))
            patient.m_BasicInfo.m_strName = stored.m_strName;
        patient.m_BasicInfo.m_nPatientIndex = patientIndex;
        patient.m_StudyInfo.m_nPatientIndex = patientIndex;
        patient.m_SeriesInfo.m_nPatientIndex = patientIndex;
        const std::int32_t studyIndex =
            archive->GetStudyIndexByID(patientIndex, patient.m_StudyInfo.m_strStudyUID.c_str());
        if (studyIndex > 0)
        {
            patient.m_StudyInfo.m_nStudyIndex = studyIndex;
            patient.m_SeriesInfo.m_nStudyIndex = studyIndex;
            const std::int32_t seriesIndex =
                archive->GetSeriesIndexByID(studyIndex, patient.m_SeriesInfo.m_strSeriesUID.c_str());
            if (seriesIndex > 0)
            {
                patient.m_SeriesInfo.m_nSeriesIndex = seriesIndex;
                seriesKnown = true;
            }
        }
    }
    UCallFailure patientWhy;
    if (!seriesKnown &&
        !archive->SavePatientInfo(patient, &patientEx, UDefaultInfoHandlerStartegy::m_pStrategy, &patientWhy))
    {
        // A refusal without the engine's words is the archive's own (an
        // empty identifier): the object's.
        if (patientWhy.Failed())
            UArchiveToolLog::FailToSavePatientInfo(Noted(patientWhy).c_str());
        else
        {
            UArchiveToolLog::FailToSavePatientInfo("its patient, study or series has no identifier");
            UArchiveToolLog::NoteObjectFault();
        }
        return fail(FilingOutcome::kPatientNotStored, "its patient information");
    }

    Progress(notify, 35);
    exam.m_nPatientIndex = patient.m_BasicInfo.m_nPatientIndex;
    exam.m_nStudyIndex = patient.m_StudyInfo.m_nStudyIndex;
    exam.m_nSeriesIndex = patient.m_SeriesInfo.m_nSeriesIndex;
    // Asked only for a caller that tells: SaveImg takes over a filed image
    // the same way, and says nothing of it.
    UExamFilesInfo filedBefore = exam;
    const bool known = outcome != nullptr && seriesKnown && FindFiled(filedBefore, archive);
    bool moved = false;
    const bool saved =
        SaveImg(notify, file, temp.Path(), exam, archive, staged, temp.Copied() ? &moved : nullptr, lock.get());
    if (moved)
        temp.Moved();
    // The staged files keep the image locked until they are recorded.
    if (saved && staged != nullptr && exam.m_nExamFileIndex <= 0)
        staged->Hold(std::move(lock));
    if (!saved)
        UArchiveToolLog::SaveImgFailed(temp.Path());
    if (saved)
        told.eKind = known ? FilingOutcome::kAlreadyFiled : FilingOutcome::kStored;
    else
        refused(FilingOutcome::kImageNotStored, "its image");

    if (staged == nullptr)
        Progress(notify, 90);
    file.Close();
    temp.Remove();
    if (record != nullptr)
        *record = exam;
    if (staged == nullptr)
        Progress(notify, 100);
    return saved;
}

bool UArchiveToolForDcm::SaveImg(UProgressNotity* notify, UDicomFile& file, const char* temp_path,
                                 UExamFilesInfo& record, UPatientArchives* archive, UStagedFiles* staged,
                                 bool* temp_moved, UImageFilingLock* lock)
{
    if (temp_moved != nullptr)
        *temp_moved = false;
    if (FindFiled(record, archive))
        return true;

    char examFolder[kPathSize] = {};
    if (archive == nullptr || temp_path == nullptr ||
        !archive->GetExamFullPath(record.m_nSeriesIndex, examFolder, kPathSize))
    {
        // The archive's own want (a series gone meanwhile, a read of its
        // records refused): a later try finds or makes it again.
        const std::string why = "the exam folder of series " + std::to_string(record.m_nSeriesIndex) +
                                " could not be had from the archive";
        UArchiveToolLog::FailToCreateFolder(examFolder, why.c_str());
        UArchiveToolLog::NoteShortOfResources(why);
        return false;
    }

    // Only plain names may join the exam folder.
    const std::string imageFolder =
        IsUsableAsFileName(record.m_strFolderName) ? Joined(examFolder, record.m_strFolderName) : std::string();
    const auto folderFailed = [&](const std::string& why) {
        UArchiveToolLog::FailToCreateFolder(
            imageFolder.empty() ? (std::string(examFolder) + "/" + record.m_strFolderName).c_str() : imageFolder.c_str(),
            why.c_str());
        return false;
    };
    if (imageFolder.empty())
    {
        // Its UID would leave the folder, or make a path too long.
        UArchiveToolLog::NoteObjectFault();
        return folderFailed("its SOP Instance UID names no folder there");
    }
    // The folder is named by the UID alone, and so is the stored file but for
    // its ending: another object of this UID that the exam records (a report
    // carrying an image's UID, from a peer that reuses UIDs) owns the folder,
    // and this one would take the place of its side files. The image's lock,
    // held here, keeps that record from coming or going meanwhile.
    if (const std::string holder = RecordedUnderAnotherName(record, archive); !holder.empty())
    {
        UArchiveToolLog::UidTaken(record.m_strFolderName.c_str(), holder.c_str(), imageFolder.c_str());
        UArchiveToolLog::NoteObjectFault();
        return false;
    }
    // A copy that an interrupted filing left in the exam folder, with no
    // record naming it, is replaced.
    const std::string storedPath =
        IsUsableAsFileName(record.m_strFileName, kMaxUidLength + std::strlen(kStoredFileExtension))
            ? Joined(examFolder, record.m_strFileName)
            : std::string();
    // What this filing makes is noted in the image's lock before it is made:
    // when the process ends before the image is recorded, the next filing of
    // the image or the next start removes it (RemoveUnrecorded).
    if (lock != nullptr)
    {
        UCallFailure noted;
        if (!lock->Note(std::to_string(record.m_nSeriesIndex) + "\t" + record.m_strFolderName + "\t" +
                            record.m_strFileName,
                        &noted))
        {
            // The system's reason (a full disk, say) is the line's, and
            // decides whether the file waits.
            UArchiveToolLog::FailToNoteFiling(lock->FilePath().c_str(), noted.SystemWords().c_str());
            UArchiveToolLog::NoteCallFailure(noted);
            // Nothing is made after a note that is not whole: the lock's file
            // goes (a line cut short names nothing to remove).
            lock->Settle();
            return false;
        }
        // On the disk before the staged files it names are renamed.
        if (staged != nullptr)
        {
            staged->AlsoSync(lock->FilePath());
            staged->AlsoSync(lock->FolderPath());
        }
    }
    // An image that fails takes with it what this filing made for it, and
    // nothing else: the files it wrote (or staged, or put in place), and its
    // folder when it made it, once empty. The image's lock keeps every other
    // filing of the image out meanwhile, so these are this filing's own.
    struct UndoUnlessKept
    {
        UStagedFiles* staged;
        UImageFilingLock* lock;
        std::vector<std::string> written;
        std::string madeFolder;
        bool kept = false;
        ~UndoUnlessKept()
        {
            if (kept)
                return;
            bool gone = true;
            if (staged != nullptr)
                gone = staged->Undo();
            for (const std::string& path : written)
                if (::unlink(path.c_str()) != 0 && errno != ENOENT)
                    gone = false;
            if (!madeFolder.empty() && ::rmdir(madeFolder.c_str()) != 0 && errno != ENOENT)
                gone = false;
            if (gone && lock != nullptr)
                lock->Settle();
        }
    } undo{staged, lock, {}, {}};

    // The patient's folder, the exam folder and the image folder are made
    // the owner's alone, as is everything written into them below.
    struct stat folderState = {};
    const bool folderExisted = ::lstat(imageFolder.c_str(), &folderState) == 0;
    errno = 0;
    if (!UOwnerOnlyFiles::MakeFolders(imageFolder))
    {
        const UCallFailure failure = UCallFailure::OfSystem("mkdir", imageFolder, errno != 0 ? errno : EIO);
        UArchiveToolLog::NoteCallFailure(failure);
        return folderFailed(failure.SystemWords());
    }
    if (!folderExisted)
    {
        if (staged != nullptr)
            staged->MadeFolder(imageFolder);
        else
            undo.madeFolder = imageFolder;
    }
    const UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    const auto wrote = [&](const std::string& name) {
        if (staged == nullptr)
            undo.written.push_back(Joined(imageFolder.c_str(), name));
    };

    // A structured report without pixel data has no frame to show.
    const bool pictured = !(record.m_nFileType == UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT &&
                            file.GetDcmFileBasicInfo().m_nBitCount == 0);
    std::string why;
    if (pictured && !SaveDcmThumbnail(file, imageFolder.c_str(), staged, &why))
    {
        UArchiveToolLog::FailToSaveThumbnail(imageFolder.c_str(), why.c_str());
        return false;
    }
    if (pictured)
        wrote(names->GetExamFileNameForThumbnail());
    Progress(notify, 50);
    if (!SaveDcmRegionPara(file, imageFolder.c_str(), staged, &why))
    {
        UArchiveToolLog::FailToSaveRegionPara(imageFolder.c_str(), why.c_str());
        return false;
    }
    wrote(names->GetExamFileNameForDcmRegionPara());
    Progress(notify, 55);
    if (!SaveDcmBasicInfo(file, imageFolder.c_str(), record.m_nLabels, staged, &why))
    {
        UArchiveToolLog::FailToSaveBasicInfo(imageFolder.c_str(), why.c_str());
        return false;
    }
    wrote(names->GetExamFileNameForDcmBasicInfo());
    Progress(notify, 60);

    UFileUtilInquire replaceExisting(true, false);
    // The filing's own temporary copy is removed once the image is done: it
    // becomes the stored file under its new name (taking the place of an
    // older one at once, as a replacing copy does) instead of being copied
    // there, where both lie on one file system.
    const bool moved = !storedPath.empty() && staged == nullptr && temp_moved != nullptr &&
                       ::rename(temp_path, storedPath.c_str()) == 0;
    if (moved)
    {
        *temp_moved = true;
        undo.written.push_back(storedPath);
    }
    bool copied = false;
    std::string copyWhy;
    if (storedPath.empty())
    {
        // Its UID and ending make no plain name of a file.
        UArchiveToolLog::NoteObjectFault();
        copyWhy = "its stored file's name " + record.m_strFileName + " names no file of its own";
    }
    else if (staged != nullptr)
    {
        UCallFailure failure;
        copied = staged->AddLinkOrCopy(storedPath, temp_path, &failure);
        if (!copied)
            copyWhy = Noted(failure.Failed() ? failure : UCallFailure::OfSystem("copy", storedPath, errno));
    }
    else
    {
        // The copy replaces its target whole, or leaves it as it was.
        UFileUtil copier;
        copied = moved || copier.CopyOneFile(storedPath.c_str(), temp_path, nullptr, &replaceExisting);
        if (copied && !moved)
            undo.written.push_back(storedPath);
        if (!copied)
        {
            UCallFailure failure = UCallFailure::OfSystem("copy", storedPath, copier.GetSystemError());
            if (failure.error == 0)
                failure.words = "the file layer refused it (code " + std::to_string(copier.GetErrorCode()) + ")";
            copyWhy = Noted(failure);
        }
        errno = 0;
        if (copied && !UOwnerOnlyFiles::RestrictFile(storedPath))
        {
            copied = false;
            copyWhy = Noted(UCallFailure::OfSystem("chmod", storedPath, errno != 0 ? errno : EIO));
        }
    }
    if (!copied)
    {
        UArchiveToolLog::FailToCopyDcm(copyWhy.c_str());
        return false;
    }
    Progress(notify, 75);
    if (staged != nullptr)
    {
        undo.kept = true;
        return true;
    }

    UCallFailure recordWhy;
    const bool stored = archive->SaveExamFile(record, &recordWhy);
    if (!stored)
        SaveExamFileFailed(recordWhy);
    undo.kept = stored;
    if (stored && lock != nullptr)
        lock->Settle();
    Progress(notify, 90);
    return stored;
}

#ifdef VELMORA_LAUNCHER_BUILD
bool UArchiveToolForDcm::DeleteExamFile(std::int32_t series_index, const UStringArray& names,
                                        UPatientArchives* archive)
{
    if (archive == nullptr && pZufApp != nullptr)
        archive = pZufApp->GetHostPatientArchive();
    char examFolder[kPathSize] = {};
    if (archive == nullptr || !archive->GetExamFullPath(series_index, examFolder, kPathSize))
        return false;
    std::vector<std::string> paths;
    for (int i = 0; i < names.size(); ++i)
        paths.push_back(std::string(examFolder) + "/" + (names[i] != nullptr ? names[i] : ""));
    // The archive removes each file's folder of side files with the file,
    // under the record of the deletion that a killed launcher's next start
    // finishes.
    if (!archive->DeleteExamFile(series_index, paths, true, nullptr))
    {
        UArchiveToolLog::FailToDeleteExamFiles();
        return false;
    }
    return true;
}
#endif

void UArchiveToolForDcm::FillExamFileRecord(UExamFilesInfo& record, const UExamFilesInfoDcm& image)
{
    record.m_nInstanceNumber = image.m_nInstanceNumber;
    record.m_nFileSize = image.m_nFileSize;
    record.m_CreationDateTime = UDateTime(UDate(image.m_nCreateDate), UTime(image.m_nCreateTime));
    record.ConvertTimeToInt();
    record.m_strImageType = image.m_strImageType;
    record.m_nFileType = image.m_nFileKind;
    record.m_strFolderName = image.m_strSOPInstanceUID;
    record.m_strFileName =
        image.m_strSOPInstanceUID + (image.m_nFileKind == UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT
                                         ? kStoredReportExtension
                                         : kStoredFileExtension);
}

// Buffers grown past kKeptBytes are given back after their image.
struct UArchiveToolForDcm::ThumbnailBuffers::Buffers
{
    static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

    std::vector<unsigned char> frame;
    std::vector<unsigned char> colour;
    std::vector<unsigned char> stream;

    void Trim()
    {
        for (std::vector<unsigned char>* buffer : {&frame, &colour, &stream})
            if (buffer->capacity() > kKeptBytes)
                std::vector<unsigned char>().swap(*buffer);
    }
};

UArchiveToolForDcm::ThumbnailBuffers::ThumbnailBuffers()
    : m_pBuffers(new (std::nothrow) Buffers), m_pOuter(t_pThumbnailBuffers)
{
    // Without memory for them, each thumbnail makes its own buffers (and
    // says so when it cannot).
    if (m_pBuffers)
        t_pThumbnailBuffers = m_pBuffers.get();
}

UArchiveToolForDcm::ThumbnailBuffers::~ThumbnailBuffers()
{
    t_pThumbnailBuffers = m_pOuter;
}

UArchiveToolForDcm::ThumbnailBuffers::Buffers* UArchiveToolForDcm::ThumbnailBuffers::OfThisThread()
{
    return t_pThumbnailBuffers;
}

bool UArchiveToolForDcm::SaveDcmThumbnail(UDicomFile& file, const char* folder, UStagedFiles* staged,
                                         std::string* why)
{
    std::string ignored;
    std::string& reason = why != nullptr ? *why : ignored;
    reason.clear();
    const auto refused = [&reason](std::string text) {
        reason = std::move(text);
        return false;
    };
    // A refusal for what the file itself holds: a verdict on its bytes.
    const auto ownRefusal = [&](std::string text) {
        UArchiveToolLog::NoteObjectFault();
        return refused(std::move(text));
    };
    // The reader's own words, or what it was asked that it could not read.
    // A frame it could not read for want of memory, a process or a thread is
    // no refused one: a later filing may read it.
    const auto frameRefused = [&](const char* asked) {
        if (file.FrameShortOfResources())
        {
            const std::string words = "its first frame could not be read now: " + file.FrameRefusal();
            UArchiveToolLog::NoteShortOfResources(words);
            return refused(words);
        }
        return ownRefusal(file.FrameRefusal().empty() ? std::string(asked)
                                                      : "its first frame was refused: " + file.FrameRefusal());
    };
    const auto shortOf = [&](std::string text) {
        UArchiveToolLog::NoteShortOfResources(text);
        return refused(std::move(text));
    };
    const std::string path = Joined(folder, UPatientArchiveInfo::GetInstance()->GetExamFileNameForThumbnail());
    if (path.empty())
        return ownRefusal("its path is longer than a path may be");
    const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
    const std::int64_t frameBytes = UDIB::ImageLength(info.m_nWidth, info.m_nHeight, info.m_nBitCount);
    if (info.m_nWidth <= 0 || info.m_nHeight <= 0 || frameBytes <= 0 || frameBytes >= INT32_MAX)
        return ownRefusal("its image of " + std::to_string(info.m_nWidth) + " x " + std::to_string(info.m_nHeight) +
                          " pixels of " + std::to_string(info.m_nBitCount) + " bits has no frame to decode");
    // The image's size is what the file says: a compressed frame whose
    // stream cannot fill it is refused before a buffer of that size is made.
    if (!file.CheckFrame(0))
        return frameRefused("its first frame cannot be read");

    ThumbnailBuffers::Buffers own;
    ThumbnailBuffers::Buffers* kept = ThumbnailBuffers::OfThisThread();
    ThumbnailBuffers::Buffers& buffers = kept != nullptr ? *kept : own;
    struct TrimAfter
    {
        ThumbnailBuffers::Buffers& buffers;
        ~TrimAfter() { buffers.Trim(); }
    } trim{buffers};
    // Room for an even length: the reader decodes a frame straight into a
    // buffer that takes its even length, and through a copy otherwise.
    const std::size_t capacity = static_cast<std::size_t>(frameBytes + (frameBytes & 1));
    if (!Room(buffers.frame, capacity))
        return shortOf("no memory for its first frame of " + std::to_string(frameBytes) + " bytes");
    // The kept buffer holds the image filed before: a decode that left part
    // of the frame unwritten must never show that image in this thumbnail.
    std::fill_n(buffers.frame.begin(), capacity, static_cast<unsigned char>(0));

    // Always the decoded frame, encoded afresh as baseline JPEG: a stored
    // stream (lossless, 12-bit, JPEG-LS, or colour a viewer would take for
    // another space) is not a thumbnail every viewer reads alike.
    int length = 0;
    if (!file.GetFrame(0, static_cast<int>(capacity), buffers.frame.data(), length))
        return frameRefused("its first frame did not decode");
    if (length < frameBytes)
        return ownRefusal("its first frame decoded to " + std::to_string(length) + " of its " +
                          std::to_string(frameBytes) + " bytes");
    // The stream the framework's JPEG file writes for this bitmap, at its
    // quality, made by the coder it uses, from the frame's red-first samples
    // as they are: no bitmap copies in blue-first order on the way, which
    // cost more than the encoding itself.
    const unsigned char* colour =
        ColourFrame(buffers.frame.data(), info.m_nWidth, info.m_nHeight, info.m_nBitCount, info.m_nBitsStored,
                    buffers.colour);
    std::int32_t streamLength = 0;
    if (colour == nullptr)
        return shortOf("no memory for the colour of its first frame");
    // The encoder is handed a decoded frame of the size it takes: its
    // refusal says nothing of the file's bytes.
    if (!UJpegCoder::RGBDataToJpeg(buffers.stream, streamLength, colour, info.m_nWidth, info.m_nHeight, true,
                                   UJpgFile().GetQuality()))
        return shortOf("its first frame could not be encoded as JPEG");
    const std::string_view content(reinterpret_cast<const char*>(buffers.stream.data()),
                                   static_cast<std::size_t>(streamLength));
    UCallFailure failure;
    return WriteSideFile(path, content, staged, failure) || refused(NotWritten(path, failure));
}

bool UArchiveToolForDcm::SaveDcmRegionPara(UDicomFile& file, const char* folder, UStagedFiles* staged,
                                           std::string* why)
{
    if (why != nullptr)
        why->clear();
    // What the XML layer could not make is the machine's: memory it had not.
    const auto notMade = [why](const char* what) {
        UArchiveToolLog::NoteShortOfResources(what);
        if (why != nullptr)
            *why = what;
        return false;
    };
    const std::string path = Joined(folder, UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmRegionPara());
    if (path.empty())
    {
        UArchiveToolLog::NoteObjectFault();
        if (why != nullptr)
            *why = "its path is longer than a path may be";
        return false;
    }
    const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
    std::vector<URegionDcmFormat> regions;
    file.GetImgRegionInfo(regions);

    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> document(writer.CreateDocument());
    if (document == nullptr)
        return notMade("its XML document could not be made");
    UXmlElement* root = document->CreateElement("DcmRegionInfo");
    if (root == nullptr)
        return notMade("its XML element could not be made");
    root->SetAttribute("DcmRegionNum", Decimal(static_cast<std::int32_t>(regions.size())).c_str());
    root->SetAttribute("ImgWidth", Decimal(info.m_nWidth).c_str());
    root->SetAttribute("ImgHeight", Decimal(info.m_nHeight).c_str());
    // Texts are given to the document in the process code page; the writer
    // puts them into the file as UTF-8.
    root->SetAttribute("ExamMode", info.m_strProcessingFunction.c_str());
    for (std::size_t i = 0; i < regions.size(); ++i)
    {
        const URegionDcmFormat& region = regions[i];
        UXmlElement* element = document->CreateElement("DcmRegion");
        if (element == nullptr)
        {
            delete root;
            return notMade("its XML element could not be made");
        }
        char guid[kRegionGuidSize] = {};
        std::snprintf(guid, sizeof(guid), kRegionGuidFormat, static_cast<int>(i));
        char mmPerPixel[64] = {};
        std::snprintf(mmPerPixel, sizeof(mmPerPixel), "%f", region.PhysicalDeltaX);
        element->SetAttribute("Guid", guid);
        element->SetAttribute("ImgType", Decimal(region.RegionSpatialFormat).c_str());
        element->SetAttribute("Left", Decimal(static_cast<std::int32_t>(region.RegionLocationMinX0)).c_str());
        element->SetAttribute("Right", Decimal(static_cast<std::int32_t>(region.RegionLocationMaxX1)).c_str());
        element->SetAttribute("Top", Decimal(static_cast<std::int32_t>(region.RegionLocationMinY0)).c_str());
        element->SetAttribute("Bottom", Decimal(static_cast<std::int32_t>(region.RegionLocationMaxY1)).c_str());
        element->SetAttribute("MMPerPixel", mmPerPixel);
        if (!root->AppendChild(element))
        {
            delete element;
            delete root;
            return notMade("its XML element could not be added");
        }
    }
    if (!document->AppendChild(root))
    {
        delete root;
        return notMade("its XML element could not be added");
    }
    std::string text;
    if (!writer.WriteToText(document.get(), text))
        return notMade("its XML text could not be made");
    UCallFailure failure;
    if (WriteSideFile(path, text, staged, failure))
        return true;
    const std::string words = NotWritten(path, failure);
    if (why != nullptr)
        *why = words;
    return false;
}

bool UArchiveToolForDcm::SaveDcmBasicInfo(UDicomFile& file, const char* folder, UPatientAttributeDef::Labels& labels,
                                          UStagedFiles* staged, std::string* why)
{
    if (why != nullptr)
        why->clear();
    UDicomFileVistorForVAVE vave;
    UDicomFileVistorForElasto elasto;
    UDicomFileVistorForSRVave srVave;
    UDicomFileVistorForPA pa;
    file.Visit(vave);
    file.Visit(elasto);
    file.Visit(srVave);
    file.Visit(pa);

    const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
    UIniProfile_Std profile;
    profile.SetValue("BasicInfo", "Width", info.m_nWidth);
    profile.SetValue("BasicInfo", "Height", info.m_nHeight);
    profile.SetValue("BasicInfo", "FrameNum", info.m_nFrameNum);
    profile.SetValue("BasicInfo", "FrameRate", info.m_nFrameRate);
    profile.SetValue("BasicInfo", "BitDepth", info.m_nBitCount);
    profile.SetValue("VAVE", "isVAVE", vave.IsVAVE() ? 1 : 0);
    profile.SetValue("Elasto", "isElasto", elasto.IsElasto() ? 1 : 0);
    profile.SetValue("VAVE", "isSRVave", srVave.IsSRVave() ? 1 : 0);
    profile.SetValue("PA", "isPA", pa.IsPA() ? 1 : 0);

    labels = 0;
    if (vave.IsVAVE())
        UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::Vave);
    if (elasto.IsElasto())
        UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::Elasto);
    if (srVave.IsSRVave())
        UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::SR_Vave);
    if (pa.IsPA())
        UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::PA);

    const std::string path = Joined(folder, UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmBasicInfo());
    if (path.empty())
    {
        // The UID names the folder: a path it makes too long is its own.
        UArchiveToolLog::NoteObjectFault();
        if (why != nullptr)
            *why = "its path is longer than a path may be";
        return false;
    }
    UCallFailure failure;
    if (WriteSideFile(path, profile.FormattedText(), staged, failure))
        return true;
    const std::string words = NotWritten(path, failure);
    if (why != nullptr)
        *why = words;
    return false;
}

bool UArchiveToolForDcm::RemoveUnrecorded(const std::string& notes, UPatientArchives* archive)
{
    if (archive == nullptr)
        return false;
    const UPatientArchiveInfo* info = UPatientArchiveInfo::GetInstance();
    const std::set<std::string> sideFiles = {info->GetExamFileNameForThumbnail(),
                                             info->GetExamFileNameForDcmRegionPara(),
                                             info->GetExamFileNameForDcmBasicInfo()};
    bool gone = true;
    std::string::size_type at = 0;
    while (at < notes.size())
    {
        const std::string::size_type end = std::min(notes.find('\n', at), notes.size());
        const std::string line = notes.substr(at, end - at);
        at = end + 1;
        // "<series index>\t<image folder>\t<stored file>", as SaveImg notes it;
        // a line cut short by the end of its writer names nothing whole.
        const std::string::size_type first = line.find('\t');
        const std::string::size_type second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos || end == notes.size())
            continue;
        UExamFilesInfo image;
        image.m_strFolderName = line.substr(first + 1, second - first - 1);
        image.m_strFileName = line.substr(second + 1);
        char* last = nullptr;
        const long series = std::strtol(line.c_str(), &last, 10);
        if (last != line.c_str() + first || series <= 0 || series > INT32_MAX ||
            !IsUsableAsFileName(image.m_strFolderName) ||
            !IsUsableAsFileName(image.m_strFileName, kMaxUidLength + std::strlen(kStoredFileExtension)))
            continue;
        image.m_nSeriesIndex = static_cast<std::int32_t>(series);
        // A series that is gone took its exam folder with it.
        char examPath[kPathSize] = {};
        if (!archive->GetExamFullPath(image.m_nSeriesIndex, examPath, kPathSize))
            continue;
        const FolderHandle exam(::open(examPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (exam.fd < 0)
            continue;
        // What a record names stays: only what was staged for it goes. The
        // image folder is a record's under the name of either kind of its
        // stored file.
        const auto recordedAs = [&](const std::string& name) {
            UExamFilesInfo filed = image;
            filed.m_strFileName = name;
            return FindFiled(filed, archive);
        };
        const bool recorded = recordedAs(image.m_strFileName);
        const bool folderRecorded = recorded || recordedAs(image.m_strFolderName + kStoredFileExtension) ||
                                    recordedAs(image.m_strFolderName + kStoredReportExtension);
        gone = RemoveUnfinishedIn(exam.fd, examPath, {image.m_strFileName}, !recorded) && gone;
        const FolderHandle folder(OpenFolderIn(exam.fd, image.m_strFolderName));
        if (folder.fd < 0)
            continue;
        const std::string folderPath = std::string(examPath) + "/" + image.m_strFolderName;
        gone = RemoveUnfinishedIn(folder.fd, folderPath, sideFiles, !folderRecorded) && gone;
        if (!folderRecorded && ::unlinkat(exam.fd, image.m_strFolderName.c_str(), AT_REMOVEDIR) == 0)
            UArchiveToolLog::RemovedUnfinished(folderPath.c_str());
    }
    return gone;
}

int UArchiveToolForDcm::RemoveUnfinishedFilings(UPatientArchives* archive, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    if (archive == nullptr)
        return 0;
    int cleared = 0;
    UImageFilingLock::Claimant claimant;
    std::vector<std::string> uids;
    UImageFilingLock::UidsIn(archive->GetDBFolder(), uids, why);
    for (const std::string& uid : uids)
    {
        // A lock held is a filing under way: not waited for.
        std::unique_ptr<UImageFilingLock> lock;
        if (UImageFilingLock::Take(archive->GetDBFolder(), uid, claimant, false, lock) !=
            UImageFilingLock::Outcome::kTaken)
            continue;
        if (lock->LeftBehind().empty() ||
            (RemoveUnrecorded(lock->LeftBehind(), archive) && lock->ForgetLeftBehind()))
        {
            lock->Settle();
            ++cleared;
        }
    }
    return cleared;
}

int UArchiveToolForDcm::RemoveStagingLeftovers(const std::string& patient_root, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    // Each folder as far as it can be listed; the first listing that failed
    // says why the clean-up is not whole.
    const auto namesOf = [why](int fd, const std::string& path) {
        std::vector<std::string> names;
        UCallFailure failure;
        if (!UFolderNames::Read(fd, names, &failure, path) && why != nullptr && !why->Failed())
            *why = failure;
        return names;
    };
    const FolderHandle root(::open(patient_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd < 0)
    {
        // An archive without its folder yet has nothing staged.
        if (errno != ENOENT && why != nullptr)
            *why = UCallFailure::OfSystem("open", patient_root, errno);
        return 0;
    }
    // A staged file of an image that a filing holds is that filing's: each
    // is removed only under its image's lock, which is not waited for.
    UImageFilingLock::Claimant claimant;
    const auto unlocked = [&](const std::string& uid, std::unique_ptr<UImageFilingLock>& lock) {
        return UImageFilingLock::Take(UPatientArchives::FolderAsUsed(patient_root.c_str()), uid, claimant, false,
                                      lock) == UImageFilingLock::Outcome::kTaken;
    };
    const UPatientArchiveInfo* info = UPatientArchiveInfo::GetInstance();
    const std::set<std::string> sideFiles = {info->GetExamFileNameForThumbnail(),
                                             info->GetExamFileNameForDcmRegionPara(),
                                             info->GetExamFileNameForDcmBasicInfo()};
    // The UID of an image's stored file (its UID with the extension of its
    // kind); "" for any other name.
    const auto uidOfStoredFile = [](const std::string& name) {
        for (const char* extension : {kStoredFileExtension, kStoredReportExtension})
        {
            const std::size_t length = std::strlen(extension);
            if (name.size() > length && name.compare(name.size() - length, length, extension) == 0 &&
                IsUsableAsFileName(name.substr(0, name.size() - length)))
                return name.substr(0, name.size() - length);
        }
        return std::string();
    };
    int removed = 0;
    for (const std::string& patient : namesOf(root.fd, patient_root))
    {
        if (!IsIndexedName(patient, UPatientArchives::s_szPatientFolderPrefix))
            continue;
        const FolderHandle patientFolder(OpenFolderIn(root.fd, patient));
        if (patientFolder.fd < 0)
            continue;
        for (const std::string& exam : namesOf(patientFolder.fd, patient_root + "/" + patient))
        {
            if (!IsIndexedName(exam, UPatientArchives::s_szExamFolderPrefix))
                continue;
            const FolderHandle examFolder(OpenFolderIn(patientFolder.fd, exam));
            if (examFolder.fd < 0)
                continue;
            const std::string examPath = patient_root + "/" + patient + "/" + exam;
            for (const std::string& name : namesOf(examFolder.fd, examPath))
            {
                std::unique_ptr<UImageFilingLock> lock;
                const std::string uid = uidOfStoredFile(UStagedFiles::TargetNameOf(name));
                if (!uid.empty())
                {
                    if (unlocked(uid, lock))
                        removed += RemoveLeftover(examFolder.fd, examPath, name) ? 1 : 0;
                    continue;
                }
                // An image folder, named by its UID.
                if (!IsUsableAsFileName(name))
                    continue;
                const FolderHandle imageFolder(OpenFolderIn(examFolder.fd, name));
                if (imageFolder.fd < 0)
                    continue;
                for (const std::string& side : namesOf(imageFolder.fd, examPath + "/" + name))
                {
                    const std::string target = UStagedFiles::TargetNameOf(side);
                    if (!target.empty() && sideFiles.count(target) != 0 && (lock != nullptr || unlocked(name, lock)))
                        removed += RemoveLeftover(imageFolder.fd, examPath + "/" + name, side) ? 1 : 0;
                }
            }
        }
    }
    return removed;
}

bool UArchiveToolForDcm::CopyReplacing(const char* source, const std::string& target, UCallFailure& why)
{
    why = UCallFailure();
    UFileUtil copier;
    UFileUtilInquire replaceExisting(true, false);
    if (source != nullptr && copier.CopyOneFile(target.c_str(), source, nullptr, &replaceExisting))
        return true;
    // Which of the two refused is not told: both are named.
    why = UCallFailure::OfSystem("copy", std::string(source != nullptr ? source : "") + " to " + target,
                                 source != nullptr ? copier.GetSystemError() : EINVAL);
    if (why.error == 0)
        why.words = "the file layer refused it (code " + std::to_string(copier.GetErrorCode()) + ")";
    return false;
}

URetryClock::TimePoint UArchiveToolForDcm::CopiesDue()
{
    std::lock_guard<std::mutex> lock(g_CopiesLeftLock);
    URetryClock::TimePoint due = URetryClock::TimePoint::max();
    for (const CopyLeft& left : g_CopiesLeft)
        due = std::min(due, left.due);
    return due;
}

bool UArchiveToolForDcm::CopiesLeft()
{
    std::lock_guard<std::mutex> lock(g_CopiesLeftLock);
    return !g_CopiesLeft.empty();
}

bool UArchiveToolForDcm::RemoveCopiesLeft()
{
    std::vector<CopyLeft> left;
    {
        std::lock_guard<std::mutex> lock(g_CopiesLeftLock);
        if (g_CopiesLeft.empty())
            return false;
        left.swap(g_CopiesLeft);
    }
    std::vector<CopyLeft> still;
    for (CopyLeft& one : left)
    {
        // A copy gone meanwhile (its folder with it) is done with.
        struct stat st = {};
        if (::lstat(one.path.c_str(), &st) != 0 && errno == ENOENT)
            continue;
        // Under its name's lock, as a copy is made: a name that another
        // import holds now is that import's copy, and waits for its end.
        const std::filesystem::path copy(one.path);
        UImageFilingLock::Claimant claimant(UImageFilingLock::Claimant::kNeverWaits);
        std::unique_ptr<UImageFilingLock> nameLock;
        UCallFailure why;
        if (UImageFilingLock::Take(copy.parent_path().string(), copy.filename().string(), claimant, false,
                                   nameLock) == UImageFilingLock::Outcome::kTaken &&
            RemoveCopy(one.path, why))
        {
            UArchiveToolLog::TemporaryCopyRemovedAfterAll(one.path.c_str());
            continue;
        }
        still.push_back(std::move(one));
    }
    std::lock_guard<std::mutex> lock(g_CopiesLeftLock);
    for (const CopyLeft& one : still)
        KeepCopyLeft(one.path, one.tries + 1);
    return !g_CopiesLeft.empty();
}

bool UArchiveToolForDcm::IsUsableAsFileName(const std::string& uid, std::size_t longest)
{
    if (uid.empty() || uid.size() > longest || uid == "." || uid == "..")
        return false;
    for (char c : uid)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}
