#pragma once

// The byte form of a measured value in measurement frame files. The kind
// travels beside the bytes, so the form has no header. Numbers are 32-bit
// little-endian fields:
//   0 float, 1 int, 5 date (day number), 13 checklist mask, 14 unsigned:
//     one field;
//   6 point: x and y, 16 bits each;
//   7 heart rate: the rate, then the cycle count in 16 bits;
//   3 float array, 4 int array: the elements, nothing else;
//   2 text, 15 multi-text: the text (multi-texts joined by line feeds) and
//     its terminating zero;
//   8 obstetric: the inner kind (-1 without inner value), the inner length,
//     the inner bytes, then GA days and state, EDD day number and absent
//     flag, SD value, type and state, EFW SD value, type and state,
//     percentile value, type, flag and extra.

#include "GaugeworkExport.h"

class UMeasValue;

class GAUGEWORK_EXPORT UMeasValueConvert
{
public:
    // Encodes value into buffer, which holds size bytes, and sets length to
    // the bytes written. Nothing is ever written past size: an encoding
    // that does not fit is reported ("n_data_len <= n_buf_len") and the
    // answer is false; a text is then cut (and still terminated), any other
    // kind writes nothing. An empty array fits a buffer of no bytes (which
    // may be null). A null value, or a null buffer of some size, writes
    // nothing.
    static bool ToString(const UMeasValue* value, char* buffer, int size, int& length);
    // The size of the encoding of value; 0 for null.
    static int GetEncodedLength(const UMeasValue* value);
    // A new value of the kind from length bytes, owned by the caller; null
    // (and false) when the length does not suit the kind or the kind is
    // unknown.
    static bool ToValue(UMeasValue*& value, const char* bytes, int length, int kind);
};
