/*
 * Translates colour models between DCMTK's interpretations and the adapters' constants, and
 * silences the dcmjpeg logger.
 */
#include "DcmtkJpegSupport.h"

#include <mutex>

#include "dcmtk/oflog/oflog.h"

namespace zuf_jpeg
{

void SilenceDcmtkJpegLog()
{
    static std::once_flag once;
    // Threads arriving during the first call wait here until the level is set.
    std::call_once(once, [] { OFLog::getLogger("dcmtk.dcmjpeg").setLogLevel(OFLogger::OFF_LOG_LEVEL); });
}

int32_t ColorModelFromInterpretation(EP_Interpretation interpretation)
{
    switch (interpretation) {
    case EPI_Monochrome1:
    case EPI_Monochrome2:
        return UJpegDecoder::COLOR_MODEL_GRAY;
    case EPI_RGB:
        return UJpegDecoder::COLOR_MODEL_RGB;
    case EPI_YBR_Full:
    case EPI_YBR_Full_422:
    case EPI_YBR_Partial_422:
        return UJpegDecoder::COLOR_MODEL_YCBCR;
    case EPI_CMYK:
        return UJpegDecoder::COLOR_MODEL_CMYK;
    default:
        // DecodeWithDcmtk takes this as "not named" and settles the model from the component count
        // and the requested model.
        return UJpegDecoder::COLOR_MODEL_NONE;
    }
}

EP_Interpretation InterpretationFromColorSpace(int32_t colorSpace)
{
    switch (colorSpace) {
    case UJpegEncoder::COLOR_SPACE_GRAY:
        // Not a full inverse: EPI_Monochrome1 also maps to grey but comes back as EPI_Monochrome2.
        return EPI_Monochrome2;
    case UJpegEncoder::COLOR_SPACE_RGB:
        return EPI_RGB;
    case UJpegEncoder::COLOR_SPACE_YCBCR:
        return EPI_YBR_Full;
    default:
        return EPI_Unknown;
    }
}

}  // namespace zuf_jpeg
