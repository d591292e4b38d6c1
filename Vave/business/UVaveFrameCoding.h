#pragma once

#include <cstdint>
#include <string>

class UDicomFile;

// How a loop's frames were coded, as far as it tells what the coding can do
// to a grey pixel: a coding without loss gives it back grey, JPEG-LS
// near-lossless keeps each channel within NEAR of the original (so the
// three may come back up to 2 NEAR apart, in runs of one colour where the
// coder's run mode flattened an area), and the transform coders (JPEG,
// JPEG 2000) give no bound.
class UVaveFrameCoding
{
public:
    enum Kind : int32_t
    {
        kLossless = 0,
        kNearLossless = 1,
        kLossy = 2,
    };

    // Without loss, as a frame never coded.
    UVaveFrameCoding() = default;
    static UVaveFrameCoding Lossless() { return UVaveFrameCoding(); }
    // JPEG-LS with NEAR `nearLossless` (0 is without loss).
    static UVaveFrameCoding NearLossless(int32_t nearLossless);
    static UVaveFrameCoding Lossy() { return UVaveFrameCoding(kLossy, 0); }

    // The coding of a loaded file's first frame: its transfer syntax, its
    // Lossy Image Compression and, for JPEG-LS, the NEAR of that frame's
    // scans. A file that has been through a lossy compression ("01") is
    // lossy whatever it is coded in now, but for JPEG-LS, whose coder marks
    // its own near-lossless coding so and whose scans tell their NEAR;
    // JPEG 2000 and the syntaxes this program does not name are lossy
    // unless the file says "00". A JPEG-LS near-lossless frame whose scans
    // cannot be read is lossy.
    static UVaveFrameCoding OfFile(UDicomFile& file);

    Kind GetKind() const { return m_eKind; }
    int32_t GetNear() const { return m_nNear; }
    // The furthest apart the channels of a grey pixel can come back: 0
    // without loss, 2 NEAR for JPEG-LS, and for the transform coders the
    // margin measured on their frames (they give a grey frame back grey, a
    // colour one within a few levels of its colour).
    int32_t GreySpread() const;
    // For log lines: "without loss", "JPEG-LS NEAR 10", "lossy".
    std::string Describe() const;

    // The margin of GreySpread for the transform coders.
    static constexpr int32_t kTransformGreySpread = 24;

    bool operator==(const UVaveFrameCoding& other) const = default;

private:
    UVaveFrameCoding(Kind kind, int32_t nearLossless) : m_eKind(kind), m_nNear(nearLossless) {}

    Kind m_eKind = kLossless;
    int32_t m_nNear = 0;
};
