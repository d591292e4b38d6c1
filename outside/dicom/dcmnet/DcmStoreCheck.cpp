#include "DcmStoreCheck.h"

#include "DataElement.h"
#include "Dataset.h"
#include "DcmJpegLsDecoder.h"
#include "DcmTransferSyntax.h"
#include "DcmtkFileParse.h"
#include "PixelDataElement.h"
#include "UDescriptorFaults.h"

#include <cstdio>

namespace
{
constexpr uint32_t kTagTransferSyntaxUID = 0x00020010;
constexpr uint32_t kTagSOPClassUID = 0x00080016;
constexpr uint32_t kTagSOPInstanceUID = 0x00080018;
constexpr uint32_t kTagModality = 0x00080060;
constexpr uint32_t kTagPatientID = 0x00100020;
constexpr uint32_t kTagStudyInstanceUID = 0x0020000D;
constexpr uint32_t kTagSeriesInstanceUID = 0x0020000E;
constexpr uint32_t kTagSamplesPerPixel = 0x00280002;
constexpr uint32_t kTagBitsAllocated = 0x00280100;
constexpr uint32_t kTagPixelData = 0x7FE00010;

constexpr size_t kMaxUIDLength = 64;

std::string Text(DcmFrmDataStruct::Dataset& dataset, uint32_t tag)
{
    std::string value;
    DcmFrmDataStruct::DataElement* element = dataset.FindElement(tag);
    if (element == nullptr || !element->GetStringValue(0, value))
        return std::string();
    return value;
}

uint16_t UShort(DcmFrmDataStruct::Dataset& dataset, uint32_t tag)
{
    uint16_t value = 0;
    DcmFrmDataStruct::DataElement* element = dataset.FindElement(tag);
    return element != nullptr && element->GetUInt16(0, value) ? value : 0;
}

// A comment longer than an error comment holds ends in "..." where it is
// cut.
DcmStoreCheck::Verdict Refuse(uint16_t status, std::string comment)
{
    if (comment.size() > DcmStoreCheck::kMaxCommentLength)
    {
        comment.resize(DcmStoreCheck::kMaxCommentLength - 3);
        comment += "...";
    }
    return DcmStoreCheck::Verdict{status, comment};
}
} // namespace

std::vector<const char*> DcmStoreCheck::AcceptedUIDs(std::string* withheld)
{
    const std::string missing = DcmJpegLsDecoder::ProgramMissing();
    if (withheld != nullptr)
        *withheld = missing.empty() ? std::string() : "JPEG-LS, as " + missing;
    std::vector<const char*> accepted;
    for (const char* uid : DcmTransferSyntax::DecodableUIDs())
        if (missing.empty() || !DcmTransferSyntax::IsJpegLs(uid))
            accepted.push_back(uid);
    return accepted;
}

bool DcmStoreCheck::IsValidUID(const std::string& uid)
{
    if (uid.empty() || uid.size() > kMaxUIDLength)
        return false;
    size_t start = 0;
    while (start <= uid.size())
    {
        size_t end = uid.find('.', start);
        if (end == std::string::npos)
            end = uid.size();
        const size_t length = end - start;
        if (length == 0 || (length > 1 && uid[start] == '0'))
            return false;
        for (size_t i = start; i < end; ++i)
            if (uid[i] < '0' || uid[i] > '9')
                return false;
        start = end + 1;
    }
    return true;
}

DcmStoreCheck::Verdict DcmStoreCheck::Check(const std::string& path, const std::string& sopClass,
                                            const std::string& sopInstance)
{
    const UDescriptorFaults::Window shortage(kOpenPlace);
    DcmtkFileParse parse(path.c_str());
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!parse.ReadDataset(&dataset, 0) || dataset == nullptr)
    {
        // An open, a read or memory the machine refused says nothing of the
        // object: the peer may send it again.
        if (!parse.SystemFailure().empty())
            return Refuse(kStatusOutOfResources, "Out of resources: " + parse.SystemFailure());
        return Refuse(kStatusCannotUnderstand, "Data set cannot be read to its end");
    }

    const std::string syntax = Text(*dataset, kTagTransferSyntaxUID);
    if (!DcmTransferSyntax::IsDecodable(syntax.c_str()))
        return Refuse(kStatusCannotUnderstand, "Transfer syntax not decodable: " + syntax);
    // The program may have gone since the association was negotiated (an
    // update replacing it, say): this machine's want, not the object's. The
    // peer hears that this side is out of resources, and may send it again;
    // the negotiation's log line names the program's path.
    if (DcmTransferSyntax::IsJpegLs(syntax.c_str()) && !DcmJpegLsDecoder::ProgramMissing().empty())
        return Refuse(kStatusOutOfResources, "Out of resources: the JPEG-LS decoder program is missing");

    const std::string instance = Text(*dataset, kTagSOPInstanceUID);
    if (!IsValidUID(instance))
        return Refuse(kStatusDoesNotMatch, "SOP Instance UID is not a valid UID");
    if (instance != sopInstance)
        return Refuse(kStatusDoesNotMatch, "SOP Instance UID differs from the request's");
    if (Text(*dataset, kTagSOPClassUID) != sopClass)
        return Refuse(kStatusDoesNotMatch, "SOP Class UID differs from the request's");
    if (Text(*dataset, kTagPatientID).empty())
        return Refuse(kStatusDoesNotMatch, "Patient ID missing");
    if (Text(*dataset, kTagStudyInstanceUID).empty())
        return Refuse(kStatusDoesNotMatch, "Study Instance UID missing");
    if (Text(*dataset, kTagSeriesInstanceUID).empty())
        return Refuse(kStatusDoesNotMatch, "Series Instance UID missing");

    DcmFrmDataStruct::DataElement* element = dataset->FindElement(kTagPixelData);
    if (element == nullptr)
    {
        if (Text(*dataset, kTagModality) == "SR")
            return Verdict{};
        return Refuse(kStatusCannotUnderstand, "Neither an image nor a structured report");
    }
    // The archive shows one grey sample or three colour samples of 8 or 16
    // bits: another image would be kept without the thumbnail it is filed
    // with, and set aside after its answer. Said before the pixel data is
    // held against the attributes, whose binding takes only those sizes: a
    // segmentation of 1-bit samples fits its pixel data, and is refused for
    // what it is.
    const uint16_t samples = UShort(*dataset, kTagSamplesPerPixel);
    const uint16_t bits = UShort(*dataset, kTagBitsAllocated);
    if ((samples != 1 && samples != 3) || (bits != 8 && bits != 16))
    {
        char comment[kMaxCommentLength + 1];
        std::snprintf(comment, sizeof comment, "Images of %u x %u-bit samples are not filed", unsigned{samples},
                      unsigned{bits});
        return Refuse(kStatusCannotUnderstand, comment);
    }
    DcmFrmDataStruct::PixelDataElement* pixels = element->ToPixelData();
    if (pixels == nullptr || !pixels->Bind(dataset, syntax.c_str()))
        return Refuse(kStatusDoesNotMatch, "Pixel data does not fit the image attributes");
    const int claimed = pixels->GetFrameCount();
    const int stored = pixels->GetStoredFrameCount();
    if (stored < claimed)
    {
        char comment[kMaxCommentLength + 1];
        std::snprintf(comment, sizeof comment, "Pixel data holds %d of %d frames", stored, claimed);
        return Refuse(kStatusDoesNotMatch, comment);
    }
    // The thumbnail is made from the first frame: one the reader refuses
    // before decoding (its refusal is logged) would be set aside after the
    // answer. One it could not look at for want of memory may be sent again.
    if (claimed > 0 && !pixels->CheckFrame(0))
    {
        const std::string why = pixels->FrameRefusal();
        if (pixels->FrameShortOfResources())
            return Refuse(kStatusOutOfResources, "Out of resources: " + why);
        return Refuse(kStatusCannotUnderstand, "First frame: " + (why.empty() ? std::string("refused") : why));
    }
    return Verdict{};
}
