#include "DcmTransferSyntax.h"

namespace
{
struct KnownSyntax
{
    const char* uid;
    int kind;
    int precision;
};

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
} // namespace

DcmTransferSyntax::DcmTransferSyntax(const char* uid)
{
    if (uid != nullptr)
        m_strUID = uid;
    while (!m_strUID.empty() && (m_strUID.back() == ' ' || m_strUID.back() == '\0'))
        m_strUID.pop_back();
    if (m_strUID.empty())
        return;
    m_nKind = kCompressionOther;
    for (const KnownSyntax& known : kKnown)
        if (m_strUID == known.uid)
        {
            m_nKind = known.kind;
            m_nPrecision = known.precision;
            break;
        }
}
