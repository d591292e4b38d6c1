#pragma once

namespace DcmFrmDataStruct
{
// What kind of value an element holds, as the numbers callers compare with.
// Texts cover every character-string value representation, numbers in text
// form (DS, IS) included; binary data covers OB, OW, OF, OD, OL, OV and UN.
enum DcmValueType : int
{
    kValueText = 0,
    kValueUInt32 = 1,   // UL
    kValueUInt16 = 2,   // US
    kValueFloat64 = 3,  // FD
    kValueInt16 = 4,    // SS
    kValueTag = 5,      // AT, read as one 32-bit tag number
    kValueUInt64 = 6,   // UV
    kValueInt64 = 7,    // SV
    kValueSequence = 8, // SQ
    kValueFloat32 = 9,  // FL
    kValueInt32 = 10,   // SL
    kValueBinary = 12,
};
} // namespace DcmFrmDataStruct
