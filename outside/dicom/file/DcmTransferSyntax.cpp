/*
 * Classifies a Transfer Syntax UID by exact match, after trimming, against two separate lists. The
 * table gives an object its compression kind and precision, while DecodableUIDs alone decides what
 * IsDecodable accepts. The lists differ on purpose: JPEG 2000 has a kind but is not decodable, and
 * JPEG-LS is decodable but has no kind of its own.
 */
#include "DcmTransferSyntax.h"

namespace
{
struct KnownSyntax
{
    const char* uid;
    int kind;
    int precision;
};

// Precision is nonzero only for the two lossy JPEG rows.
const KnownSyntax kKnown[] = {
    {"1.2.840.10008.1.2", DcmTransferSyntax::kUncompressed, 0},
    {"1.2.840.10008.1.2.1", DcmTransferSyntax::kUncompressed, 0},
    {"1.2.840.10008.1.2.1.99", DcmTransferSyntax::kUncompressed, 0},
    {"1.2.840.10008.1.2.2", DcmTransferSyntax::kUncompressed, 0},
    {"1.2.840.10008.1.2.4.50", DcmTransferSyntax::kJpegLossy, 8},
    {"1.2.840.10008.1.2.4.51", DcmTransferSyntax::kJpegLossy, 12},
    {"1.2.840.10008.1.2.4.57", DcmTransferSyntax::kJpegLossless, 0},
    {"1.2.840.10008.1.2.4.70", DcmTransferSyntax::kJpegLossless, 0},
    {"1.2.840.10008.1.2.5", DcmTransferSyntax::kRle, 0},
    {"1.2.840.10008.1.2.4.90", DcmTransferSyntax::kJpeg2000Lossless, 0},
    {"1.2.840.10008.1.2.4.91", DcmTransferSyntax::kJpeg2000, 0},
};

// Null becomes an empty text. Only the end is trimmed, so a UID with a leading blank matches
// nothing.
std::string TrimmedUID(const char* uid)
{
    std::string text = uid != nullptr ? uid : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}
} // namespace

DcmTransferSyntax::DcmTransferSyntax(const char* uid)
{
    m_strUID = TrimmedUID(uid);
    // With no UID the member defaults stand: kUncompressed and precision 0.
    if (m_strUID.empty())
        return;
    // Stays in force when no row matches: "1.2.840.10008.1.2.4.80" keeps its text, this kind and
    // precision 0.
    m_nKind = kCompressionOther;
    for (const KnownSyntax& known : kKnown)
        if (m_strUID == known.uid)
        {
            m_nKind = known.kind;
            m_nPrecision = known.precision;
            break;
        }
}

const std::vector<const char*>& DcmTransferSyntax::DecodableUIDs()
{
    static const std::vector<const char*> s_uids = {
        "1.2.840.10008.1.2.1",    // explicit VR little endian
        "1.2.840.10008.1.2",      // implicit VR little endian
        "1.2.840.10008.1.2.1.99", // deflated explicit VR little endian
        "1.2.840.10008.1.2.2",    // explicit VR big endian
        "1.2.840.10008.1.2.5",    // RLE lossless
        "1.2.840.10008.1.2.4.50", // JPEG baseline
        "1.2.840.10008.1.2.4.51", // JPEG extended, 12 bits
        "1.2.840.10008.1.2.4.57", // JPEG lossless, any predictor
        "1.2.840.10008.1.2.4.70", // JPEG lossless, first-order prediction
        "1.2.840.10008.1.2.4.80", // JPEG-LS lossless
        "1.2.840.10008.1.2.4.81", // JPEG-LS near-lossless
    };
    return s_uids;
}

bool DcmTransferSyntax::IsDecodable(const char* uid)
{
    // A null or empty UID gives false here, although the constructor treats it as uncompressed.
    const std::string wanted = TrimmedUID(uid);
    for (const char* known : DecodableUIDs())
        if (wanted == known)
            return true;
    return false;
}

bool DcmTransferSyntax::IsJpegLs(const char* uid)
{
    const std::string wanted = TrimmedUID(uid);
    return wanted == "1.2.840.10008.1.2.4.80" || wanted == "1.2.840.10008.1.2.4.81";
}
