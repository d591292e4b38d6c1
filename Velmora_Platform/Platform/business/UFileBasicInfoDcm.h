#pragma once

#include "DcmTransferSyntax.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <string>

// What a DICOM file says about its image: size, depth, frames, rate and
// encoding. The launcher, the storage service and the analysis programs read
// it directly.
class VELMORA_PLATFORM_EXPORT UFileBasicInfoDcm
{
public:
    // Columns and Rows, in pixels.
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nBitsAllocated = 0;
    // Bits Stored: the significant bits of each sample, 1 to Bits
    // Allocated.
    std::int32_t m_nBitsStored = 0;
    // Samples per Pixel times Bits Allocated.
    std::int32_t m_nBitCount = 0;
    // Frames per second.
    std::int32_t m_nFrameRate = 0;
    // Number of Frames; 1 for a file without it.
    std::int32_t m_nFrameNum = 0;
    // Bytes of one decoded frame.
    std::int32_t m_nFrameSize = 0;
    bool m_bMultiFrame = false;
    DcmTransferSyntax m_TransferSyntax;
    // Lossy Image Compression (0028,2110): "01" when the image has been
    // through a lossy compression, "00" when not, empty when the file does
    // not say.
    std::string m_strLossyCompression;
    // Processing Function; the exam folder files call it the exam mode.
    std::string m_strProcessingFunction;
    // The code-page name of the file's Specific Character Set.
    std::string m_strCharset = "UTF-8";
    std::string m_strPhotometric;
    std::uint32_t m_nPlanarConfig = 0;
};
