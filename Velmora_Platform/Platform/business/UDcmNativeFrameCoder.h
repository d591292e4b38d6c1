#pragma once

#include "UCoder.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <vector>

// The coder of frames stored without compression: the stored form is the
// samples themselves in the coded colour and planar layout of the option,
// the raw form the samples in its raw colour and layout. Decoding turns a
// frame stored by plane or in YBR_FULL into RGB by pixel (or whatever the
// raw half asks for) with the pixel coders' own colour conversions.
class VELMORA_PLATFORM_EXPORT UDcmNativeFrameCoder : public UCoder
{
public:
    UDcmNativeFrameCoder();
    ~UDcmNativeFrameCoder() override;

    // Need the input to be exactly one frame of the option's size.
    int32_t Encode() override;
    int32_t Decode() override;
    int32_t Write(void* dest, uint32_t capacity) override;

    // Decode straight into dest (capacity bytes), without the coder's own
    // store: 1 on success, 0 when the input is not one frame, dest is too
    // small or the conversion does not apply.
    int32_t DecodeInto(unsigned char* dest, uint32_t capacity);

private:
    // Bytes of one frame per the option; 0 when the option names none.
    uint64_t FrameBytes() const;
    int32_t Samples() const;

    std::vector<unsigned char> m_vecResult;
};
