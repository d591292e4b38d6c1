#pragma once

// The GPU encoder's stream writer: every marker segment is written here, only
// the entropy-coded scan comes from the device. Each routine appends at the
// write position and advances it; 16-bit fields are big-endian.

#include "JpegStreamRecords.h"

namespace jpegaccel
{
// SOI to SOS of the encoder's stream.
inline constexpr size_t kEncoderHeaderBytes = 623;
// SOI to SOS, plus EOI.
inline constexpr size_t kEncoderFrameBytes = kEncoderHeaderBytes + 2;
// The smallest size of both the device scan buffer and the host stream.
inline constexpr size_t kEncoderMinBufferBytes = 4194304;

void PutMarker(uint8_t*& pos, uint8_t code);
void PutJfifApp0(uint8_t*& pos);
void PutDqt(uint8_t*& pos, const QuantTableRecord& table);
void PutSof0(uint8_t*& pos, const SofRecord& sof);
void PutDht(uint8_t*& pos, const HuffTableRecord& table);
void PutSos(uint8_t*& pos, const SosRecord& sos);

enum class StandardHuffTable
{
    DcLuminance,
    AcLuminance,
    DcChrominance,
    AcChrominance
};
// The typical tables of the JPEG standard (Annex K).
const HuffTableRecord& GetStandardHuffTable(StandardHuffTable which);
// Every entry 1, 8-bit precision.
QuantTableRecord MakeEncoderQuantTable(uint8_t id);
// Three components 4:2:0; sides kept to their low 16 bits.
SofRecord MakeEncoderSof(int width, int height);
SosRecord MakeEncoderSos();

// Writes SOI to SOS; returns the bytes written (kEncoderHeaderBytes).
size_t WriteEncoderHeader(uint8_t* out, int width, int height);

// Size of the scan buffer and of the stream buffer: the fixed 4 MiB, or more
// when the worst-case scan of the image would not fit.
size_t EncoderBufferBytes(int width, int height);
} // namespace jpegaccel
