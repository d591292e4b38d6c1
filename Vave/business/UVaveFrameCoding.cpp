/*
 * Sorts a DICOM file's coding into no loss, bounded loss or unbounded loss, and turns that into
 * how far apart a grey pixel's channels may come back. OfFile decides from the transfer syntax and
 * the file's lossy flag, and asks the JPEG-LS scans for their bound. GreySpread and Describe then
 * work only from the kind and the bound kept in the object.
 */
#include "UVaveFrameCoding.h"

#include "DcmTransferSyntax.h"
#include "UDicomFile.h"

namespace
{
constexpr const char* kJpegLsLossless = "1.2.840.10008.1.2.4.80";
constexpr const char* kJpegLsNearLossless = "1.2.840.10008.1.2.4.81";
// The JPEG processes that always lose (baseline and extended).
constexpr const char* kJpegBaseline = "1.2.840.10008.1.2.4.50";
constexpr const char* kJpegExtended = "1.2.840.10008.1.2.4.51";
} // namespace

UVaveFrameCoding UVaveFrameCoding::NearLossless(int32_t nearLossless)
{
    // A bound of 0 or less becomes Lossless, so a kNearLossless coding carries a NEAR of at least
    // 1 and NEAR 0 compares equal to lossless.
    return nearLossless <= 0 ? Lossless() : UVaveFrameCoding(kNearLossless, nearLossless);
}

UVaveFrameCoding UVaveFrameCoding::OfFile(UDicomFile& file)
{
    const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
    const DcmTransferSyntax& syntax = info.m_TransferSyntax;
    const bool saysLossy = info.m_strLossyCompression == "01";
    const bool saysLossless = info.m_strLossyCompression == "00";
    const std::string& uid = syntax.GetUID();
    if (uid == kJpegLsLossless || uid == kJpegLsNearLossless)
    {
        // The coder marks its own near-lossless coding lossy ("01"): the
        // scans' NEAR is the bound.
        int nearLossless = 0;
        // Without a readable NEAR the UID decides: the lossless one holds unless the file says
        // "01", the near-lossless one gives lossy.
        if (!file.GetNearLossless(0, nearLossless))
            return uid == kJpegLsLossless && !saysLossy ? Lossless() : Lossy();
        return NearLossless(nearLossless);
    }
    if (uid == kJpegBaseline || uid == kJpegExtended)
        return Lossy();
    switch (syntax.GetCompressionKind())
    {
    case DcmTransferSyntax::kUncompressed:
    case DcmTransferSyntax::kRle:
    case DcmTransferSyntax::kJpegLossless:
    case DcmTransferSyntax::kJpeg2000Lossless:
        // An absent flag counts as no loss here, but as loss in the default branch.
        return saysLossy ? Lossy() : Lossless();
    default:
        // JPEG 2000 codes either way, and so may a syntax not named here.
        return saysLossless ? Lossless() : Lossy();
    }
}

int32_t UVaveFrameCoding::GreySpread() const
{
    switch (m_eKind)
    {
    case kLossless:
        return 0;
    case kNearLossless:
        // With NEAR 3 a grey 100 may come back as 97 in one channel and 103 in another, 6 apart.
        return 2 * m_nNear;
    case kLossy:
        break;
    }
    return kTransformGreySpread;
}

std::string UVaveFrameCoding::Describe() const
{
    switch (m_eKind)
    {
    case kLossless:
        return "without loss";
    case kNearLossless:
        return "JPEG-LS NEAR " + std::to_string(m_nNear);
    case kLossy:
        break;
    }
    return "lossy";
}
