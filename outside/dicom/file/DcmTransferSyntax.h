#pragma once

#include "DicomExport.h"

#include <string>
#include <vector>

// What the library derives from a Transfer Syntax UID: the identifier the
// pixel data is bound with, the kind of compression and, for lossy JPEG, the
// sample precision.
class DICOM_EXPORT DcmTransferSyntax
{
public:
    enum CompressionKind : int
    {
        // A compression this library does not name (JPEG-LS, MPEG, video...).
        kCompressionOther = -1,
        kUncompressed = 0,
        // JPEG baseline (process 1) or extended (processes 2 and 4).
        kJpegLossy = 1,
        // JPEG lossless (processes 14, first-order prediction and any).
        kJpegLossless = 2,
        kRle = 3,
        kJpeg2000Lossless = 4,
        kJpeg2000 = 5,
    };

    // Built from no UID: uncompressed, the empty identifier.
    DcmTransferSyntax() = default;
    // Trailing blanks and zero padding of the UID are ignored. An unknown UID
    // keeps its text and has kind kCompressionOther.
    explicit DcmTransferSyntax(const char* uid);
    DcmTransferSyntax(const DcmTransferSyntax&) = default;
    DcmTransferSyntax& operator=(const DcmTransferSyntax&) = default;

    // The identifier the pixel data is bound with: the UID (empty when built
    // from none).
    const std::string& GetUID() const { return m_strUID; }
    // One of CompressionKind.
    int GetCompressionKind() const { return m_nKind; }
    // Bits per sample of lossy JPEG: 8 for baseline, 12 for extended; 0 for
    // every other kind.
    int GetPrecision() const { return m_nPrecision; }

    // JPEG-LS, lossless or near-lossless: its frames are decoded by the
    // library's JPEG-LS decoder program (DcmJpegLsDecoder).
    bool IsJpegLs() const { return IsJpegLs(m_strUID.c_str()); }
    static bool IsJpegLs(const char* uid);

    // The transfer syntaxes whose frames this library's pixel data decodes
    // (native, deflated, RLE, JPEG baseline, extended and lossless, JPEG-LS
    // lossless and near-lossless), native little endian first: what a
    // receiver accepts and a provider checks before it answers. JPEG 2000
    // and the video syntaxes are not among them.
    static const std::vector<const char*>& DecodableUIDs();
    // `uid` (trailing blanks and zero padding ignored) is one of
    // DecodableUIDs.
    static bool IsDecodable(const char* uid);

private:
    std::string m_strUID;
    int m_nKind = kUncompressed;
    int m_nPrecision = 0;
};
