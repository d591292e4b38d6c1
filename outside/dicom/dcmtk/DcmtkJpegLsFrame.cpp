// The JPEG-LS frames of a pixel data element: each goes to DCMTK's JPEG-LS
// decoder as the stream tidy writes it, never as stored.

#include "DcmJpegLsStreamTidy.h"
#include "DcmtkArena.h"
#include "DcmtkPixelDataElement.h"

#include <dcmtk/dcmdata/dccodec.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <algorithm>
#include <new>

namespace
{
// No frame's stream is copied when it is longer than this.
constexpr uint64_t kMaxStreamBytes = uint64_t(1) << 31;
// A SOP Instance UID is named in a log line only up to this length.
constexpr size_t kLoggedUidLength = 64;

// The attributes DCMTK's JPEG-LS decoder reads beside the stream.
const DcmTagKey kImageTags[] = {DCM_SamplesPerPixel, DCM_PhotometricInterpretation, DCM_Rows, DCM_Columns,
                                DCM_BitsAllocated,   DCM_BitsStored,                DCM_HighBit,
                                DCM_PixelRepresentation, DCM_PlanarConfiguration};

std::string UidForLog(DcmDataset* dataset)
{
    OFString found;
    if (dataset == nullptr || dataset->findAndGetOFString(DCM_SOPInstanceUID, found).bad())
        return std::string();
    std::string uid = found.c_str();
    while (!uid.empty() && (uid.back() == ' ' || uid.back() == '\0'))
        uid.pop_back();
    // Named only by a UID of digits and dots: the text comes from the file.
    const bool usable = !uid.empty() && uid.size() <= kLoggedUidLength &&
                        std::all_of(uid.begin(), uid.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    return usable ? uid : std::string();
}
} // namespace

bool DcmtkPixelDataElement::DecodeJpegLsFrame(int index, size_t firstFragment, size_t fragmentCount,
                                              unsigned char* out, size_t size, std::string& colourModel)
{
    const uint64_t whole = FragmentsLength(firstFragment, fragmentCount);
    if (whole > kMaxStreamBytes)
        return false;
    try
    {
        m_Stream.resize(static_cast<size_t>(whole));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (!CopyFragments(firstFragment, fragmentCount, m_Stream.data()))
        return false;
    const DcmJpegLsStreamTidy::Result tidy = DcmJpegLsStreamTidy::Tidy(m_Stream.data(), m_Stream.size(), m_Tidied);
    if (!tidy.Sound())
    {
        const std::string uid = UidForLog(m_Arena.GetDcmDataset());
        const std::string frame = "DcmtkPixelDataElement, JPEG-LS frame " + std::to_string(index) + " of " +
                                  (uid.empty() ? std::string("an object without a usable UID") : uid);
        DcmJpegLsStreamTidy::LogRefusal(tidy, frame.c_str());
        return false;
    }

    // The tidied stream is the one fragment of a sequence of its own, after
    // an empty offset table, and the frame the one frame of an image of the
    // object's attributes: the decoder takes all of that sequence for it.
    DcmPixelSequence sequence(DCM_PixelSequenceTag);
    sequence.insert(new DcmPixelItem(DcmTag(DCM_Item, EVR_OB)));
    auto* fragment = new DcmPixelItem(DcmTag(DCM_Item, EVR_OB));
    sequence.insert(fragment);
    if (fragment->putUint8Array(m_Tidied.data(), static_cast<unsigned long>(m_Tidied.size())).bad())
        return false;
    DcmItem image;
    DcmDataset* dataset = m_Arena.GetDcmDataset();
    for (const DcmTagKey& tag : kImageTags)
    {
        DcmElement* element = nullptr;
        if (dataset->findAndGetElement(tag, element).good() && element != nullptr)
            image.insert(OFstatic_cast(DcmElement*, element->clone()), true);
    }
    if (image.putAndInsertString(DCM_NumberOfFrames, "1").bad())
        return false;

    E_TransferSyntax original = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    m_pPixelData->getOriginalRepresentationKey(original, parameter);
    Uint32 startFragment = 1;
    OFString model;
    if (DcmCodecList::decodeFrame(DcmXfer(original), parameter, &sequence, &image, 0, startFragment, out,
                                  static_cast<Uint32>(size), model)
            .bad())
        return false;
    colourModel = model.empty() ? m_strPhotometric : std::string(model.c_str());
    while (!colourModel.empty() && colourModel.back() == ' ')
        colourModel.pop_back();
    return true;
}
