#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UFinegrainVMInfo.h"

class UMutexLock;
class UDataTree;
class UFile;

// The scanner's image memory of one super-resolution exam: B display
// frames, super-resolution display frames and the scan-converted analysis
// values, read from (and written to) the pair "FinegrainVelmoraVM.txt" /
// "FinegrainVelmoraVM.bin" in a folder. Frames are handed out in place.
// The B frames, nearly all of the bytes, are mapped from the companion
// rather than read (a private mapping: the file is never written through
// it), so that opening an exam reads only the frames shown; the unpacked
// files are only ever replaced whole, never rewritten in place.
class UImgFinegrainVelmoraMem {
public:
    static constexpr const char* kTreeFileName = "FinegrainVelmoraVM.txt";
    static constexpr const char* kRawFileName = "FinegrainVelmoraVM.bin";

    UImgFinegrainVelmoraMem();
    virtual ~UImgFinegrainVelmoraMem();

    UImgFinegrainVelmoraMem(const UImgFinegrainVelmoraMem&) = delete;
    UImgFinegrainVelmoraMem& operator=(const UImgFinegrainVelmoraMem&) = delete;

    // Writes the pair unless the memory is empty or both files exist (true
    // then, nothing written); false when a file cannot be written.
    virtual bool Save(const std::string& folder);
    // Reads the pair. Missing files: true, nothing read. False for a missing
    // sub-tree or element (what was found is kept) and for sizes that do not
    // fit the frames (nothing is kept).
    virtual bool Load(const std::string& folder);

    // The first pixel of a frame; null (with an assertion) for a page
    // outside 0 .. nTotalImageFrames - 1.
    std::uint32_t* GetBFrame(int page_index, int& width, int& height);
    std::uint32_t* GetFinegrainFrame(int page_index, int& width, int& height);
    // The B frame with the non-zero super-resolution pixels laid over the
    // valid rectangle; overwritten by each call.
    std::uint32_t* GetFusedFrame(int page_index, int& width, int& height);
    void GetFrameRange(int& begin, int& end) const;

    UFinegrainVMInfo* GetVMInfo() { return &mFinegrainVMInfo; }
    const UFinegrainVMInfo& GetInfo() const { return mFinegrainVMInfo; }

private:
    // The companion's bytes mapped up to the end of the B frames.
    struct MappedRaw {
        void* base = nullptr;
        std::size_t length = 0;
    };

    // Reads the elements into `info` and its buffers (the B frames mapped
    // into `mapped` where the companion allows); false as Load says.
    bool ReadTree(const UDataTree& tree, UFile& raw, const std::string& rawPath, UFinegrainVMInfo& info,
                  MappedRaw& mapped, bool& fits);
    // The B frames' bytes of the companion, mapped; false (nothing mapped)
    // when they cannot be, and the caller reads them.
    static bool MapBFrames(const UDataTree& tree, const std::string& rawPath, const UFinegrainVMInfo& info,
                           MappedRaw& mapped);
    // The fused frame, and the B frames unless they are mapped.
    void InitBImgBuffer(UFinegrainVMInfo& info, bool withFrames);
    void InitFinegrainBuffer(UFinegrainVMInfo& info);
    static void FreeBuffers(UFinegrainVMInfo& info, MappedRaw& mapped, const char* tag);
    bool PageIsValid(int page_index) const;
    void Reset();

    UFinegrainVMInfo mFinegrainVMInfo;
    MappedRaw mMappedB;
    std::unique_ptr<UMutexLock> mpLock;
};
