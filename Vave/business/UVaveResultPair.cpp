/*
 * Saves and opens a tree file and a raw-data file that are matched by a random identity stored in
 * both. A save runs from BeginSave, through writes to the raw file, to CommitSave or AbandonSave;
 * Open instead looks for the raw file whose header matches the tree. Both directions share the one
 * m_Raw handle, so it is closed before another file is opened. m_bSaving marks that the \".new\"
 * file belongs to an unfinished save and may be deleted.
 */
#include "UVaveResultPair.h"

#include "UAtomicFileReplace.h"
#include "UDataTree.h"
#include "UOwnerOnlyFiles.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/random.h>
#include <unistd.h>

namespace
{
constexpr unsigned short kRawCreate = 0x302;
constexpr unsigned short kRawRead = 0;
// The raw-data file opens with these bytes and the identity's hex digits.
constexpr char kRawMagic[8] = {'V', 'A', 'V', 'E', 'R', 'A', 'W', '\n'};
constexpr size_t kIdentityBytes = 16;
constexpr size_t kIdentityDigits = 2 * kIdentityBytes;
// 8 magic bytes and 32 hex digits, 40 in all; BeginSave writes and OpenRaw reads exactly this
// much.
constexpr size_t kHeaderSize = sizeof(kRawMagic) + kIdentityDigits;
// Larger tree files are not read (the large arrays are in the raw data).
constexpr std::streamoff kMaxTreeBytes = std::streamoff(256) << 20;

bool NewIdentity(std::string& identity)
{
    unsigned char bytes[kIdentityBytes];
    size_t got = 0;
    while (got < sizeof(bytes))
    {
        // getrandom may return fewer bytes than asked for, so the loop continues after those
        // already filled.
        const ssize_t n = ::getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    static const char kHex[] = "0123456789abcdef";
    identity.clear();
    for (unsigned char b : bytes)
    {
        // High half first: byte 0x3F gives \"3f\". The result has exactly kIdentityDigits
        // characters, which BeginSave's memcpy relies on.
        identity.push_back(kHex[b >> 4]);
        identity.push_back(kHex[b & 0xF]);
    }
    return true;
}

std::unique_ptr<UDataTree> LoadTree(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Also catches a failed tellg, which returns -1. A file of exactly 256 MiB is still read.
    if (size <= 0 || size > kMaxTreeBytes)
        return nullptr;
    in.seekg(0, std::ios::beg);
    std::string bytes(size_t(size), '\0');
    if (!in.read(bytes.data(), size))
        return nullptr;
    return UDataTree::LoadFromBytes(bytes.data(), bytes.size());
}

// Gives an empty string for a null tree, a missing element or a wrong length. Callers must test
// for empty before comparing, since a raw file without a header also yields an empty identity and
// the two would look equal.
std::string TreeIdentity(const UDataTree* tree)
{
    std::string identity;
    if (tree == nullptr || !tree->GetElement(UVaveResultPair::kIdentityKey, identity) ||
        identity.size() != kIdentityDigits)
        return {};
    return identity;
}

// Makes a rename in the folder of `path` durable.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // \"a/b\" gives \"a\", \"/b\" gives \"/\" and a bare \"b\" gives \".\".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

UVaveResultPair::UVaveResultPair(std::string treePath, std::string rawPath)
    : m_strTreePath(std::move(treePath)), m_strRawPath(std::move(rawPath))
{
}

UVaveResultPair::~UVaveResultPair()
{
    // A save not committed by now is dropped, so its partial raw file does not stay behind.
    if (m_bSaving)
        AbandonSave();
    else
        Close();
}

bool UVaveResultPair::OpenRaw(const std::string& path, std::string& identity)
{
    identity.clear();
    if (!m_Raw.Open(path.c_str(), kRawRead))
        return false;
    unsigned char header[kHeaderSize];
    // A short or foreign header still counts as opened, with the identity left empty; Open needs
    // that difference to tell a mismatch from absent raw data.
    if (m_Raw.Read(header, int32_t(kHeaderSize)) == int32_t(kHeaderSize) &&
        std::memcmp(header, kRawMagic, sizeof(kRawMagic)) == 0)
        identity.assign(reinterpret_cast<const char*>(header) + sizeof(kRawMagic), kIdentityDigits);
    m_bRawOpen = true;
    return true;
}

void UVaveResultPair::FinishInterruptedSave()
{
    // The temporary tree lives until the end of this statement, and the identity is returned as a
    // copy.
    const std::string stored = TreeIdentity(LoadTree(m_strTreePath).get());
    if (stored.empty())
        return;
    std::string identity;
    const bool opened = OpenRaw(GetNewRawPath(), identity);
    CloseRaw();
    if (opened && identity == stored && ::rename(GetNewRawPath().c_str(), m_strRawPath.c_str()) == 0)
        SyncFolderOf(m_strRawPath);
}

bool UVaveResultPair::BeginSave()
{
    Close();
    // Must come before the \".new\" file is created: after an interrupted save that file may hold
    // the stored tree's only raw data, and creating a new one there would destroy them.
    FinishInterruptedSave();
    if (!NewIdentity(m_strIdentity))
        return false;
    if (!m_Raw.Open(GetNewRawPath().c_str(), kRawCreate))
        return false;
    m_bRawOpen = true;
    m_bSaving = true;
    // Patient data: the owner's alone, before its first byte.
    if (!UOwnerOnlyFiles::RestrictFile(GetNewRawPath()))
    {
        AbandonSave();
        return false;
    }
    unsigned char header[kHeaderSize];
    std::memcpy(header, kRawMagic, sizeof(kRawMagic));
    std::memcpy(header + sizeof(kRawMagic), m_strIdentity.data(), kIdentityDigits);
    if (m_Raw.Write(header, int32_t(kHeaderSize)) != int32_t(kHeaderSize))
    {
        AbandonSave();
        return false;
    }
    return true;
}

bool UVaveResultPair::CommitSave(UDataTree& tree)
{
    if (!m_bSaving)
        return false;
    // The raw data are flushed before the tree is replaced, so the stored tree does not name data
    // that failed to reach the file.
    const bool written = tree.AddElement(kIdentityKey, m_strIdentity) && m_Raw.Flush();
    CloseRaw();
    if (!written ||
        !UAtomicFileReplace::Replace(m_strTreePath.c_str(), tree.ToBytes(), UAtomicFileReplace::kOwnerOnly))
    {
        AbandonSave();
        return false;
    }
    // Cleared before the rename: if that fails, the destructor or AbandonSave must not delete the
    // \".new\" file, which the replaced tree now depends on.
    m_bSaving = false;
    // The tree now names the new raw data; opening finds them under either
    // name until the rename is done.
    if (::rename(GetNewRawPath().c_str(), m_strRawPath.c_str()) != 0)
        return false;
    SyncFolderOf(m_strRawPath);
    return true;
}

void UVaveResultPair::AbandonSave()
{
    CloseRaw();
    if (m_bSaving)
        std::remove(GetNewRawPath().c_str());
    m_bSaving = false;
}

UVaveResultPair::OpenResult UVaveResultPair::Open()
{
    Close();
    m_pTree = LoadTree(m_strTreePath);
    const std::string stored = TreeIdentity(m_pTree.get());
    std::string identity;
    const bool rawOpened = OpenRaw(m_strRawPath, identity);
    if (rawOpened && !stored.empty() && identity == stored)
        return OpenResult::Opened;
    CloseRaw();
    // A save killed between replacing the tree and renaming its raw data.
    const bool newOpened = OpenRaw(GetNewRawPath(), identity);
    if (newOpened && !stored.empty() && identity == stored)
        return OpenResult::Opened;
    CloseRaw();
    // Noted before the reset, because the result below depends on whether a tree was loaded at
    // all. A tree without an identity counts as a mismatch.
    const bool hasTree = m_pTree != nullptr;
    m_pTree.reset();
    if (!rawOpened && !newOpened)
        return OpenResult::NoRawData;
    return hasTree ? OpenResult::Mismatch : OpenResult::NoTree;
}

void UVaveResultPair::CloseRaw()
{
    if (m_bRawOpen)
        m_Raw.Close();
    m_bRawOpen = false;
}

void UVaveResultPair::Close()
{
    CloseRaw();
    m_pTree.reset();
}
