#pragma once

#include "UCoder.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// DICOM RLE frames: a 64-byte header of segment offsets, then one
// PackBits-coded segment per byte plane (most significant byte of a sample
// first, colour planes in R, G, B or Y, Cb, Cr order).
class ZUF_BASE_EXPORT UDcmRLECoder : public UCoder
{
public:
    UDcmRLECoder();
    ~UDcmRLECoder() override;

    int32_t Encode() override;
    int32_t Decode() override;

private:
    // Run building: add one byte, end the runs, emit count bytes of the run
    // buffer into the segment being built.
    bool add(unsigned char x);
    bool flush();
    bool move(uint32_t count);
    bool emitLiteral();
    bool emitReplicate();
    // Splits a literal buffer that holds more than 127 bytes.
    bool splitLiteral();
    bool EncodePlane(const unsigned char* plane, int32_t len);
    bool DecodeSegment(const unsigned char* in, const unsigned char* end, unsigned char* out, size_t planeLen) const;

    unsigned char* m_pRunBuf; // 132 bytes; position 0 holds a literal run's control byte
    int32_t m_nPrevByte;      // byte of the pending repeat, -1 when none
    int32_t m_nRepeat;
    uint32_t m_nLitEnd;       // next free position in m_pRunBuf; 1 when empty
    uint32_t* m_pHeader;      // sixteen 32-bit values

    std::vector<unsigned char> m_vecSegment; // segment being built
    std::vector<unsigned char> m_vecPlanes;  // decoded planes
    std::vector<unsigned char> m_vecPixels;  // decoded, interleaved
};
