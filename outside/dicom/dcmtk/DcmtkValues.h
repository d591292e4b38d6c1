#pragma once

#include "DcmValueType.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcvr.h>

#include <cstdint>

// How DCMTK's value representations appear through the library.
namespace DcmtkValues
{
// The value type code of a VR; kValueBinary for every byte VR and for VRs
// no standard names.
inline int ValueTypeOf(DcmEVR vr)
{
    using namespace DcmFrmDataStruct;
    switch (vr)
    {
    case EVR_AE: case EVR_AS: case EVR_CS: case EVR_DA: case EVR_DS: case EVR_DT: case EVR_IS: case EVR_LO:
    case EVR_LT: case EVR_PN: case EVR_SH: case EVR_ST: case EVR_TM: case EVR_UC: case EVR_UI: case EVR_UR:
    case EVR_UT:
        return kValueText;
    case EVR_UL: return kValueUInt32;
    case EVR_US: return kValueUInt16;
    case EVR_FD: return kValueFloat64;
    case EVR_SS: return kValueInt16;
    case EVR_AT: return kValueTag;
    case EVR_UV: return kValueUInt64;
    case EVR_SV: return kValueInt64;
    case EVR_SQ: return kValueSequence;
    case EVR_FL: return kValueFloat32;
    case EVR_SL: return kValueInt32;
    default:
        return kValueBinary;
    }
}

// Private texts of the detectors: read as texts even where an implicit-VR
// file leaves the parser only their bytes.
inline bool IsPrivateText(uint32_t tag)
{
    return tag == 0x8FF10060u || tag == 0x8FF16099u || tag == 0x8FF16054u || tag == 0x00631000u;
}

inline uint32_t TagOf(uint16_t group, uint16_t element)
{
    return static_cast<uint32_t>(group) << 16 | element;
}
} // namespace DcmtkValues
