/*
 * Keeps one exam's frames in memory and moves them to and from a pair of files: a tree with sizes
 * and settings, and a companion with the raw pixels. Load lets ReadTree fill a staged description,
 * the B frames mapped from the companion where possible and read into pool buffers otherwise, and
 * swaps it in only once sizes and buffers fit. The getters hand out pointers into those buffers,
 * which a later successful swap or the destructor ends. Load and Save read and write the pair
 * under mpLock.
 */
#include "UImgFinegrainVelmoraMem.h"

#include "ILargeBuffer.h"
#include "UAtomicFileReplace.h"
#include "UDataTree.h"
#include "UException.h"
#include "UFile.h"
#include "UFinegrainPath.h"
#include "UMutexLock.h"

#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Both paths are kept to what the scanner's own reader accepted.
constexpr int kMaxPathChars = 253;
constexpr unsigned short kRead = 0;
constexpr unsigned short kReadWrite = 0x0002; // an existing file (the save's temporary one)
constexpr const char* kTagB = "UImgFinegrainVelmoraMem::InitBImgBuffer";
constexpr const char* kTagFinegrain = "UImgFinegrainVelmoraMem::InitFinegrainBuffer";
constexpr const char* kTagReset = "UImgFinegrainVelmoraMem::Reset";

// Holds the lock for one scope, so that each early return in Load and Save unlocks it. Copying is
// off, since a copy's destructor would unlock a second time.
class Locked {
public:
    explicit Locked(UMutexLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~Locked() { m_Lock.Unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    UMutexLock& m_Lock;
};

// Whether the described frames lie inside their buffers and the valid
// rectangle inside a frame (all products in 64 bits).
bool SizesFit(const UFinegrainVMInfo& info)
{
    if (info.nTotalImageFrames == 0 || info.ImageWidth <= 0 || info.ImageHeight <= 0 || info.SRCDSCWidth <= 0 ||
        info.SRCDSCHeight <= 0 || info.ImageBufferSize == 0 || info.SRCDSCResultSize == 0)
        return false;
    const std::uint64_t frames = info.nTotalImageFrames;
    // Four bytes a pixel: 2 frames of 100 by 50 need 40000 bytes. A larger buffer passes; with a
    // smaller one GetBFrame could point past the end.
    if (info.ImageBufferSize < frames * std::uint64_t(info.ImageWidth) * std::uint64_t(info.ImageHeight) * 4u)
        return false;
    if (info.SRCDSCResultSize < frames * std::uint64_t(info.SRCDSCWidth) * std::uint64_t(info.SRCDSCHeight) * 4u)
        return false;
    // A top greater than the bottom means an empty rectangle and passes: the row loop of
    // GetFusedFrame then never runs.
    if (info.ValidTopPos <= info.ValidBottomPos) {
        if (info.ValidTopPos < 0 || info.ValidBottomPos > info.ImageHeight - 1)
            return false;
        // Rows 10 to 59 make 50 and need an SRCDSCHeight of at least 50, because GetFusedFrame
        // takes one super-resolution row for each.
        if (std::int64_t(info.ValidBottomPos) - info.ValidTopPos + 1 > info.SRCDSCHeight)
            return false;
    }
    // The overlay is SRCDSCWidth pixels wide from ValidLeftPos, so ValidRightPos plays no part. In
    // a row of 100, left 20 and 80 columns just fit.
    return info.ValidLeftPos >= 0 && std::int64_t(info.ValidLeftPos) + info.SRCDSCWidth <= info.ImageWidth;
}
} // namespace

UImgFinegrainVelmoraMem::UImgFinegrainVelmoraMem() : mpLock(std::make_unique<UMutexLock>()) {}

// Defined here, where UMutexLock is a complete type: the unique_ptr needs that to delete it.
UImgFinegrainVelmoraMem::~UImgFinegrainVelmoraMem()
{
    Reset();
}

// A non-null base in `mapped` means that pBDisplayData points into the mapping, so it is unmapped
// and must not reach the pool; otherwise the pointer came from the pool and goes back there.
void UImgFinegrainVelmoraMem::FreeBuffers(UFinegrainVMInfo& info, MappedRaw& mapped, const char* tag)
{
    if (mapped.base != nullptr) {
        ::munmap(mapped.base, mapped.length);
        mapped = MappedRaw();
        info.pBDisplayData = nullptr;
    } else {
        ILargeBuffer::FreeToPoolGlobal(&info.pBDisplayData, __FILE__, __LINE__, tag);
    }
    ILargeBuffer::FreeToPoolGlobal(&info.pFusedFrame, __FILE__, __LINE__, tag);
    ILargeBuffer::FreeToPoolGlobal(&info.pSRCDSCResult, __FILE__, __LINE__, tag);
    ILargeBuffer::FreeToPoolGlobal(&info.pSRCDisplayData, __FILE__, __LINE__, tag);
}

// The buffers go before the description is replaced, since its pointers are the only record of
// them.
void UImgFinegrainVelmoraMem::Reset()
{
    FreeBuffers(mFinegrainVMInfo, mMappedB, kTagReset);
    mFinegrainVMInfo = UFinegrainVMInfo();
    mFinegrainVMInfo.Version.clear();
}

// With `withFrames` false, pBDisplayData already points into the mapping and must be neither freed
// nor replaced. The fused buffer holds a single frame, however many the exam has.
void UImgFinegrainVelmoraMem::InitBImgBuffer(UFinegrainVMInfo& info, bool withFrames)
{
    Locked guard(*mpLock);
    ILargeBuffer::FreeToPoolGlobal(&info.pFusedFrame, __FILE__, __LINE__, kTagB);
    if (withFrames) {
        ILargeBuffer::FreeToPoolGlobal(&info.pBDisplayData, __FILE__, __LINE__, kTagB);
        info.pBDisplayData = static_cast<std::uint32_t*>(
            ILargeBuffer::AllocFromPoolGlobal(info.ImageBufferSize, __FILE__, __LINE__, kTagB));
    }
    info.pFusedFrame = static_cast<std::uint32_t*>(ILargeBuffer::AllocFromPoolGlobal(
        std::size_t(info.ImageWidth) * std::size_t(info.ImageHeight) * 4u, __FILE__, __LINE__, kTagB));
}

void UImgFinegrainVelmoraMem::InitFinegrainBuffer(UFinegrainVMInfo& info)
{
    Locked guard(*mpLock);
    ILargeBuffer::FreeToPoolGlobal(&info.pSRCDSCResult, __FILE__, __LINE__, kTagFinegrain);
    ILargeBuffer::FreeToPoolGlobal(&info.pSRCDisplayData, __FILE__, __LINE__, kTagFinegrain);
    info.pSRCDSCResult =
        static_cast<float*>(ILargeBuffer::AllocFromPoolGlobal(info.SRCDSCResultSize, __FILE__, __LINE__, kTagFinegrain));
    info.pSRCDisplayData = static_cast<std::uint32_t*>(
        ILargeBuffer::AllocFromPoolGlobal(info.SRCDSCResultSize, __FILE__, __LINE__, kTagFinegrain));
}

bool UImgFinegrainVelmoraMem::MapBFrames(const UDataTree& tree, const std::string& rawPath,
                                         const UFinegrainVMInfo& info, MappedRaw& mapped)
{
    std::int64_t offset = 0, count = 0;
    // The count must equal the declared size. The bytes are used in place as 32-bit pixels, so the
    // offset must be aligned for them: 64 passes, 66 does not.
    if (!tree.GetLargeRawDataPlace("BDisplayData", offset, count) || count != std::int64_t(info.ImageBufferSize) ||
        offset < 0 || offset % std::int64_t(alignof(std::uint32_t)) != 0)
        return false;
    const int fd = ::open(rawPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    // The mapping starts at byte 0, since mmap takes only page-aligned offsets: offset 64 with
    // 40000 bytes maps 40064.
    const std::uint64_t end = std::uint64_t(offset) + std::uint64_t(count);
    void* base = MAP_FAILED;
    // Only a regular file that holds every byte: a mapping past the end of
    // a file faults when read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
        std::uint64_t(status.st_size) >= end && end > 0 && end <= SIZE_MAX)
        base = ::mmap(nullptr, std::size_t(end), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // The mapping outlives the closed descriptor. PROT_WRITE with MAP_PRIVATE lets callers change
    // pixels through the non-const frame pointers, in a private copy of the page.
    if (base == MAP_FAILED)
        return false;
    mapped.base = base;
    mapped.length = std::size_t(end);
    return true;
}

// The &= does not short-circuit, so a missing element does not stop the reading of the rest. The
// return value tells whether all was found, `fits` whether the contents can be kept; false with
// `fits` true is a partial read that Load still stores.
bool UImgFinegrainVelmoraMem::ReadTree(const UDataTree& tree, UFile& raw, const std::string& rawPath,
                                       UFinegrainVMInfo& info, MappedRaw& mapped, bool& fits)
{
    fits = false;
    bool ok = tree.GetElement("Version", info.Version, 32, "1.0");
    ok &= tree.GetElement("FinegrainBeginFrameNo", info.FinegrainBeginFrameNo);
    ok &= tree.GetElement("FinegrainEndFrameNo", info.FinegrainEndFrameNo);
    ok &= tree.GetElement("Contrast", info.Contrast);
    ok &= tree.GetElement("Opacity", info.Opacity);
    ok &= tree.GetElement("nTotalImageFrames", info.nTotalImageFrames);
    ok &= tree.GetElement("ImageWidth", info.ImageWidth);
    ok &= tree.GetElement("ImageHeight", info.ImageHeight);
    ok &= tree.GetElement("ImageBufferSize", info.ImageBufferSize);
    ok &= tree.GetElement("SRCDSCWidth", info.SRCDSCWidth);
    ok &= tree.GetElement("SRCDSCHeight", info.SRCDSCHeight);
    ok &= tree.GetElement("SRCDSCResultSize", info.SRCDSCResultSize);
    // Read before the raw data so that the rectangle is checked before any
    // buffer is made.
    ok &= tree.GetElement("bIsQA", info.bIsQA);
    ok &= tree.GetElement("SampPointGap", info.SampPointGap);
    ok &= tree.GetElement("ZoomScaleAfterDSC", info.ZoomScaleAfterDSC);
    ok &= tree.GetElement("ValidTopPos", info.ValidTopPos);
    ok &= tree.GetElement("ValidBottomPos", info.ValidBottomPos);
    ok &= tree.GetElement("ValidLeftPos", info.ValidLeftPos);
    ok &= tree.GetElement("ValidRightPos", info.ValidRightPos);
    // A companion too short for the three raw elements can never fill them:
    // refused before gigabytes are asked of the pool on a damaged file's word.
    const std::int64_t rawLength = raw.GetLength();
    // The companion must hold the B frames and both super-resolution blocks: 40000 and twice 10000
    // bytes make 60000. A negative length is refused before the cast to unsigned.
    if (!SizesFit(info) || rawLength < 0 ||
        std::uint64_t(rawLength) < std::uint64_t(info.ImageBufferSize) + 2u * std::uint64_t(info.SRCDSCResultSize))
        return false;
    const bool frameMapped = MapBFrames(tree, rawPath, info, mapped);
    if (frameMapped) {
        std::int64_t offset = 0, count = 0;
        tree.GetLargeRawDataPlace("BDisplayData", offset, count);
        info.pBDisplayData = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(mapped.base) + offset);
    }
    InitBImgBuffer(info, !frameMapped);
    InitFinegrainBuffer(info);
    // Nothing is freed here: `fits` is still false, so Load passes whatever was made, mapping
    // included, to FreeBuffers.
    if (info.pBDisplayData == nullptr || info.pFusedFrame == nullptr || info.pSRCDSCResult == nullptr ||
        info.pSRCDisplayData == nullptr)
        return false;
    fits = true;
    if (!frameMapped)
        ok &= tree.GetLargeRawDataElement("BDisplayData", info.pBDisplayData, info.ImageBufferSize, &raw);
    ok &= tree.GetLargeRawDataElement("SRCDisplayData", info.pSRCDisplayData, info.SRCDSCResultSize, &raw);
    ok &= tree.GetLargeRawDataElement("SRCDSCResult", info.pSRCDSCResult, info.SRCDSCResultSize, &raw);
    return ok;
}

// Works on a staged copy and commits at the end, so a refused file leaves the present frames in
// place. A path that Compose returns empty counts like a missing file.
bool UImgFinegrainVelmoraMem::Load(const std::string& folder)
{
    const std::string treePath = UFinegrainPath::Compose(folder, kTreeFileName, kMaxPathChars);
    const std::string rawPath = UFinegrainPath::Compose(folder, kRawFileName, kMaxPathChars);
    if (treePath.empty() || rawPath.empty())
        return true;
    Locked guard(*mpLock);
    const UDataTree* tree = UDataTree::LoadFromFile(treePath.c_str());
    if (tree == nullptr)
        return true;
    UFile raw;
    if (!raw.Open(rawPath.c_str(), kRead))
        return true;
    const UDataTree* info = tree->GetSubTree("FinegrainVMInfo");
    if (info == nullptr)
        return false;
    // Read beside the members: a memory whose sizes do not fit keeps nothing.
    UFinegrainVMInfo staged = mFinegrainVMInfo;
    // The copy still holds the members' pointers. Without clearing them, a refused file would free
    // buffers that the members go on using.
    staged.pBDisplayData = nullptr;
    staged.pFusedFrame = nullptr;
    staged.pSRCDSCResult = nullptr;
    staged.pSRCDisplayData = nullptr;
    MappedRaw stagedMapping;
    bool fits = false;
    const bool ok = ReadTree(*info, raw, rawPath, staged, stagedMapping, fits);
    if (!fits) {
        FreeBuffers(staged, stagedMapping, kTagReset);
        return false;
    }
    // The old buffers go first, as the assignment overwrites their pointers. Frame pointers handed
    // out earlier are dead from here on.
    FreeBuffers(mFinegrainVMInfo, mMappedB, kTagReset);
    mFinegrainVMInfo = staged;
    mMappedB = stagedMapping;
    return ok;
}

bool UImgFinegrainVelmoraMem::Save(const std::string& folder)
{
    const UFinegrainVMInfo& info = mFinegrainVMInfo;
    if (info.nTotalImageFrames == 0)
        return true;
    const std::string treePath = UFinegrainPath::Compose(folder, kTreeFileName, kMaxPathChars);
    const std::string rawPath = UFinegrainPath::Compose(folder, kRawFileName, kMaxPathChars);
    if (treePath.empty() || rawPath.empty())
        return false;
    std::error_code ec;
    // Only a complete pair stops the save: when one of the two is missing, both are written.
    if (std::filesystem::exists(treePath, ec) && std::filesystem::exists(rawPath, ec))
        return true;
    Locked guard(*mpLock);
    // The companion is written whole beside its place, then the tree: a save
    // that stops early leaves no tree naming missing bytes.
    UAtomicFileReplace replace;
    if (!replace.Prepare(rawPath.c_str(), UAtomicFileReplace::kOwnerOnly))
        return false;
    UFile raw;
    if (!raw.Open(replace.TempPath(), kReadWrite))
        return false;
    UDataTree tree("FinegrainVelmoraVM", folder.c_str());
    UDataTree* sub = tree.AddSubTree("FinegrainVMInfo");
    bool ok = sub != nullptr;
    // The names must match those ReadTree asks for, or the next Load finds the element missing.
    // One false result is enough to prevent the commit below.
    if (ok) {
        ok &= sub->AddElement("Version", info.Version);
        ok &= sub->AddElement("FinegrainBeginFrameNo", info.FinegrainBeginFrameNo);
        ok &= sub->AddElement("FinegrainEndFrameNo", info.FinegrainEndFrameNo);
        ok &= sub->AddElement("Contrast", info.Contrast);
        ok &= sub->AddElement("Opacity", info.Opacity);
        ok &= sub->AddElement("nTotalImageFrames", info.nTotalImageFrames);
        ok &= sub->AddElement("ImageWidth", info.ImageWidth);
        ok &= sub->AddElement("ImageHeight", info.ImageHeight);
        ok &= sub->AddElement("ImageBufferSize", info.ImageBufferSize);
        ok &= sub->AddElement("SRCDSCWidth", info.SRCDSCWidth);
        ok &= sub->AddElement("SRCDSCHeight", info.SRCDSCHeight);
        ok &= sub->AddElement("SRCDSCResultSize", info.SRCDSCResultSize);
        ok &= sub->AddLargeRawDataElement("BDisplayData", info.pBDisplayData, info.ImageBufferSize, &raw);
        ok &= sub->AddLargeRawDataElement("SRCDisplayData", info.pSRCDisplayData, info.SRCDSCResultSize, &raw);
        ok &= sub->AddLargeRawDataElement("SRCDSCResult", info.pSRCDSCResult, info.SRCDSCResultSize, &raw);
        ok &= sub->AddElement("bIsQA", info.bIsQA);
        ok &= sub->AddElement("SampPointGap", info.SampPointGap);
        ok &= sub->AddElement("ZoomScaleAfterDSC", info.ZoomScaleAfterDSC);
        ok &= sub->AddElement("ValidTopPos", info.ValidTopPos);
        ok &= sub->AddElement("ValidBottomPos", info.ValidBottomPos);
        ok &= sub->AddElement("ValidLeftPos", info.ValidLeftPos);
        ok &= sub->AddElement("ValidRightPos", info.ValidRightPos);
    }
    // Flushed and closed before Commit, so that the bytes are in the temporary file when it takes
    // the companion's place. An error in either prevents the commit.
    ok &= raw.Flush();
    ok &= raw.Close();
    if (!ok || !replace.Commit())
        return false;
    if (!tree.SaveToFile(treePath.c_str()))
        return false;
    // Narrows the tree file to its owner, as kOwnerOnly asks for the companion. The outcome in ec
    // does not change the result.
    std::filesystem::permissions(treePath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ec);
    return true;
}

// The cast lets one comparison cover both ends: -1 becomes 4294967295 and fails against any frame
// count. With no frames, every page fails.
bool UImgFinegrainVelmoraMem::PageIsValid(int page_index) const
{
    if (static_cast<unsigned int>(page_index) < mFinegrainVMInfo.nTotalImageFrames)
        return true;
    UException::Assert("(unsigned int)page_index < mFinegrainVMInfo.nTotalImageFrames", "", __FILE__, __LINE__);
    return false;
}

std::uint32_t* UImgFinegrainVelmoraMem::GetBFrame(int page_index, int& width, int& height)
{
    const UFinegrainVMInfo& info = mFinegrainVMInfo;
    width = info.ImageWidth;
    height = info.ImageHeight;
    if (!PageIsValid(page_index) || info.pBDisplayData == nullptr)
        return nullptr;
    // Counted in pixels: page 3 of 100 by 50 frames starts at 15000. The size_t casts keep the
    // product from overflowing int.
    return info.pBDisplayData + std::size_t(page_index) * std::size_t(info.ImageWidth) * std::size_t(info.ImageHeight);
}

std::uint32_t* UImgFinegrainVelmoraMem::GetFinegrainFrame(int page_index, int& width, int& height)
{
    const UFinegrainVMInfo& info = mFinegrainVMInfo;
    width = info.SRCDSCWidth;
    height = info.SRCDSCHeight;
    if (!PageIsValid(page_index) || info.pSRCDisplayData == nullptr)
        return nullptr;
    return info.pSRCDisplayData +
           std::size_t(page_index) * std::size_t(info.SRCDSCWidth) * std::size_t(info.SRCDSCHeight);
}

std::uint32_t* UImgFinegrainVelmoraMem::GetFusedFrame(int page_index, int& width, int& height)
{
    const std::uint32_t* b = GetBFrame(page_index, width, height);
    const UFinegrainVMInfo& info = mFinegrainVMInfo;
    if (b == nullptr || info.pFusedFrame == nullptr || info.pSRCDisplayData == nullptr)
        return nullptr;
    std::uint32_t* fused = info.pFusedFrame;
    std::memcpy(fused, b, std::size_t(info.ImageWidth) * std::size_t(info.ImageHeight) * 4u);
    const std::uint32_t* sr =
        info.pSRCDisplayData + std::size_t(page_index) * std::size_t(info.SRCDSCWidth) * std::size_t(info.SRCDSCHeight);
    // `sr` runs on through the super-resolution frame without a reset, while `out` jumps to the
    // rectangle's left edge in each row: with ImageWidth 100, row 10 and ValidLeftPos 20 it starts
    // at pixel 1020. A zero pixel leaves the B pixel as it is.
    for (int row = info.ValidTopPos; row <= info.ValidBottomPos; ++row) {
        std::uint32_t* out = fused + std::size_t(row) * std::size_t(info.ImageWidth) + std::size_t(info.ValidLeftPos);
        for (int col = 0; col < info.SRCDSCWidth; ++col, ++sr)
            if (*sr != 0)
                out[col] = *sr;
    }
    return fused;
}

void UImgFinegrainVelmoraMem::GetFrameRange(int& begin, int& end) const
{
    begin = mFinegrainVMInfo.FinegrainBeginFrameNo;
    end = mFinegrainVMInfo.FinegrainEndFrameNo;
}
