#include "UDicomFileVistor_SRCInfo.h"

#include "BinaryElement.h"
#include "Dataset.h"
#include "DcmValueType.h"
#include "UAtomicFileReplace.h"
#include "UDataTree.h"
#include "UOwnerOnlyFiles.h"
#include "UPathTool.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
constexpr const char* kLogger = "Finegrain.cinebuffer";

struct ElementFile {
    std::uint32_t tag;
    const char* name;
};
constexpr ElementFile kElementFiles[] = {
    {0x8FF16201u, "FinegrainVelmoraBE.txt"},
    {0x8FF16202u, "FinegrainVelmoraBE.bin"},
    {0x8FF16203u, "FinegrainVelmoraVM.txt"},
    {0x8FF16204u, "FinegrainVelmoraVM.bin"},
};

// The two ".txt" files are data trees. A DICOM value has an even length, so
// a tree of odd length is stored with one NUL byte after it. A tree may end
// in a NUL byte of its own (a zero value), but it delimits itself: the last
// byte is the pad exactly when the bytes before it are a whole tree. A
// tree larger than this is copied as stored, pad and all.
constexpr std::uint32_t kMaxTreeBytes = 64u * 1048576u;

bool IsTreeElement(std::uint32_t tag)
{
    return tag == 0x8FF16201u || tag == 0x8FF16203u;
}

// The length of the file an element holds: the element's own, less the pad
// of an odd-length tree. A binary file's true length is recorded nowhere in
// the data set: it keeps its pad, which its readers (offsets and sizes named
// by its tree) never reach.
std::uint32_t FileLength(DcmFrmDataStruct::BinaryElement* binary, std::uint32_t tag)
{
    const std::uint32_t length = binary->GetLength();
    if (!IsTreeElement(tag) || length == 0 || length % 2 != 0 || length > kMaxTreeBytes)
        return length;
    unsigned char last = 1;
    std::uint32_t count = 0;
    if (!binary->ReadChunk(&last, 1, count, length - 1) || count != 1 || last != 0)
        return length;
    std::vector<unsigned char> bytes(length);
    for (std::uint32_t offset = 0; offset < length;) {
        if (!binary->ReadChunk(bytes.data() + offset, length - offset, count, offset) || count == 0 ||
            count > length - offset)
            return length;
        offset += count;
    }
    return UDataTree::LoadFromBytes(bytes.data(), length - 1) != nullptr ? length - 1 : length;
}
bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

UDicomFileVistor_SRCInfo::UDicomFileVistor_SRCInfo(std::string folder) : m_strFolder(std::move(folder)) {}

UDicomFileVistor_SRCInfo::~UDicomFileVistor_SRCInfo() = default;

void UDicomFileVistor_SRCInfo::NoteRefusal(const std::string& what, int error)
{
    if (!m_strRefusal.empty() || error == 0)
        return;
    const std::string words = what + ": " + std::strerror(error);
    m_strRefusal = error == ENOSPC || error == EDQUOT ? "the disk of " + m_strFolder + " is full (" + words + ")" : words;
}

bool UDicomFileVistor_SRCInfo::VisitDcmFile(UDicomFile*, DcmFrmDataStruct::Dataset* dataset)
{
    m_strRefusal.clear();
    // The scanner's files are patient data: the folder is the owner's alone,
    // also one an older run left open to others.
    errno = 0;
    if (UOwnerOnlyFiles::MakeFolders(m_strFolder))
        ::chmod(m_strFolder.c_str(), UOwnerOnlyFiles::s_nFolderMode);
    else
        NoteRefusal("making " + m_strFolder, errno);
    bool ok = true;
    for (const ElementFile& element : kElementFiles) {
        char path[256] = {};
        UPathTool::CompsiteFullPathName(m_strFolder.c_str(), element.name, path, sizeof(path));
        ok &= path[0] != '\0' && WriteElement(dataset, element.tag, path);
    }
    return ok;
}

bool UDicomFileVistor_SRCInfo::WriteElement(DcmFrmDataStruct::Dataset* dataset, std::uint32_t tag,
                                            const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // Unpacked before, perhaps open to others then.
        UOwnerOnlyFiles::RestrictFile(path);
        return true;
    }
    if (dataset == nullptr)
        return false;
    DcmFrmDataStruct::DataElement* element = dataset->FindElement(tag);
    // The scanner writes these as OB; an implicit-VR file gives them as UN.
    // Both are binary data to this reader.
    if (element == nullptr || element->GetValueType() != DcmFrmDataStruct::kValueBinary)
        return true;
    DcmFrmDataStruct::BinaryElement* binary = element->ToBinary();
    if (binary == nullptr)
        return true;
    UAtomicFileReplace replace;
    errno = 0;
    if (!replace.Prepare(path.c_str(), UAtomicFileReplace::kOwnerOnly)) {
        NoteRefusal("making a file beside " + path, errno);
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDicomFileVistor_SRCInfo, cannot create beside %s", path.c_str()));
        return false;
    }
    const int fd = ::open(replace.TempPath(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        NoteRefusal(std::string("opening ") + replace.TempPath(), errno);
        return false;
    }
    const std::uint32_t stored = binary->GetLength();
    const std::uint32_t length = FileLength(binary, tag);
    std::vector<unsigned char> chunk(kChunkBytes);
    bool ok = true;
    for (std::uint32_t offset = 0; ok && offset < length;) {
        std::uint32_t count = 0;
        ok = binary->ReadChunk(chunk.data(), kChunkBytes, count, offset) && count > 0 && count <= stored - offset;
        // The pad, when dropped, is the last byte of the last chunk.
        const std::uint32_t kept = ok ? std::min(count, length - offset) : 0;
        if (ok && !WriteAll(fd, chunk.data(), kept)) {
            NoteRefusal(std::string("writing ") + replace.TempPath(), errno);
            ok = false;
        }
        offset += count;
    }
    if (ok && ::fsync(fd) != 0) {
        NoteRefusal(std::string("syncing ") + replace.TempPath(), errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        NoteRefusal(std::string("closing ") + replace.TempPath(), errno);
        ok = false;
    }
    if (!ok) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDicomFileVistor_SRCInfo, copy of %08X into %s failed",
                                                        static_cast<unsigned>(tag), path.c_str()));
        return false; // the temporary file goes with `replace`
    }
    errno = 0;
    if (!replace.Commit()) {
        NoteRefusal("putting " + path + " in place", errno);
        return false;
    }
    return true;
}
