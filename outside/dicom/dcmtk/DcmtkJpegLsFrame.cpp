// The JPEG-LS frames of a pixel data element: each goes to DCMTK's JPEG-LS
// decoder as the stream tidy wrote it (JpegLsFrameFits), never as stored.

#include "DcmtkArena.h"
#include "DcmtkPixelDataElement.h"

#include <dcmtk/dcmdata/dccodec.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcxfer.h>

namespace
{
// The attributes DCMTK's JPEG-LS decoder reads beside the stream.
const DcmTagKey kImageTags[] = {DCM_SamplesPerPixel, DCM_PhotometricInterpretation, DCM_Rows, DCM_Columns,
                                DCM_BitsAllocated,   DCM_BitsStored,                DCM_HighBit,
                                DCM_PixelRepresentation, DCM_PlanarConfiguration};
} // namespace

bool DcmtkPixelDataElement::DecodeJpegLsFrame(unsigned char* out, size_t size, std::string& colourModel)
{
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
