// The JPEG-LS frames of a pixel data element: CharLS decodes each from the
// stream JpegLsFrameFits read the headers of, as stored.

#include "DcmtkPixelDataElement.h"

bool DcmtkPixelDataElement::DecodeJpegLsFrame(int index, unsigned char* out, size_t size, std::string& colourModel)
{
    // The samples come out as the image's photometric interpretation names
    // them: CharLS undoes only the colour transform of the stream itself.
    if (!m_JpegLs.Decode(out, size))
    {
        m_bShortOfResources = m_JpegLs.ShortOfResources();
        Refuse(RefusedFrameName("JPEG-LS", index), m_JpegLs.Error());
        return false;
    }
    colourModel = m_strPhotometric;
    return true;
}
