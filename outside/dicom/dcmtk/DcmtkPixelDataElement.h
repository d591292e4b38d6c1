#pragma once

#include "DcmtkElementCore.h"
#include "PixelDataElement.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class DcmPixelData;
class DcmPixelItem;

// The pixel data of a dataset: frames decoded one at a time through DCMTK's
// decoders, or copied as stored.
class DcmtkPixelDataElement : public DcmtkElementCore<DcmFrmDataStruct::PixelDataElement>
{
public:
    DcmtkPixelDataElement(DcmtkArena& arena, DcmPixelData* pixelData);

    uint32_t GetLength() const override;
    bool ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset) override;

    bool Bind(DcmFrmDataStruct::Dataset* dataset, const char* transferSyntaxUID) override;
    bool GetFrame24(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetFrame8(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetStoredFrame(int index, unsigned char* buffer, int capacity, int& length, IDcmFile* file,
                        DcmFileHandle handle, std::vector<unsigned char>& scratch) override;
    int GetFrameCount() const override;
    int GetStoredFrameCount() override;

private:
    // The fragments of a frame of encapsulated pixel data: first and count.
    using FragmentRange = std::pair<size_t, size_t>;

    bool ReadImageDescription();
    void ListFragments();
    // The fragments of each frame, worked out once (as independent readers
    // do: offset table, one per frame, all for one frame, or split at the
    // JPEG end-of-image markers).
    const std::vector<FragmentRange>& FrameFragments();
    bool FragmentEndsImage(size_t fragment);

    // Decodes frame `index` (8 bits a sample) into `out` of `size` bytes
    // (the frame's decoded size, rounded up to even).
    bool DecodeFrame(int index, unsigned char* out, size_t size);
    // The decoded samples of a colour frame lie plane after plane.
    bool DecodedByPlane() const;

    DcmPixelData* m_pPixelData;
    bool m_bBound = false;
    bool m_bEncapsulated = false;
    uint64_t m_nRows = 0;
    uint64_t m_nColumns = 0;
    uint64_t m_nSamples = 0;
    uint64_t m_nBitsAllocated = 0;
    uint64_t m_nPlanar = 0;
    int m_nFrames = 0;
    bool m_bRle = false;
    std::vector<DcmPixelItem*> m_Fragments;
    std::vector<uint32_t> m_OffsetTable;
    bool m_bFramesMapped = false;
    std::vector<FragmentRange> m_FrameFragments;
    std::vector<unsigned char> m_Scratch;
};
