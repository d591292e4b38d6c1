#pragma once

#include "DicomExport.h"

#include <string>

namespace DcmFrmDataStruct
{
class DataElement;
}

// The texts of a file in the character set its Specific Character Set
// (0008,0005) names, to and from UTF-8.
//
// A set without code extensions (one value: "ISO_IR 100", "ISO_IR 192",
// "GB18030", ...) is one encoding for the whole text. With code extensions
// (several values, or terms "ISO 2022 ..."), escape sequences designate the
// character sets of the G0 (bytes below 0x80) and G1 (bytes from 0x80)
// elements, and the sets of the first value are designated again after every
// control character and, by the kind of text, after the value separator "\"
// and the name delimiters "^" and "=": the rules of code extensions of the
// DICOM standard. Sets: ASCII, JIS X 0201 (romaji, read as ASCII, and
// katakana), the ISO 8859 parts, TIS 620, JIS X 0208, JIS X 0212, KS X 1001
// and GB 2312.
class DICOM_EXPORT UDcmTextCodec
{
public:
    enum class Kind
    {
        // Texts of several values (LO, SH, CS ...): "\" separates values.
        kValues,
        // Person names (PN): "\" between values, "=" between component
        // groups, "^" between components.
        kPersonName,
        // LT, ST, UT: one value; "\" is a character.
        kText,
    };

    // `specificCharacterSet`: the attribute's whole text (values separated
    // by "\"); null or empty for a file without it.
    explicit UDcmTextCodec(const char* specificCharacterSet);

    // True when the set uses code extensions: texts are read through escape
    // sequences, not as one encoding.
    bool UsesCodeExtensions() const { return m_bExtensions; }

    // The whole text of an element as UTF-8. False, with `utf8` unchanged,
    // when a byte does not belong to the set in force or a conversion fails.
    bool ToUTF8(const std::string& text, Kind kind, std::string& utf8) const;

    // Value 0 of a text element as UTF-8, its padding removed (leading and
    // trailing blanks; of names and texts only trailing ones). Without code
    // extensions the value is cut from the stored bytes and converted; with
    // them the whole text is read first, as a byte "\" may be half a
    // character. False, with `utf8` unchanged, when the element holds no
    // text or it does not convert.
    bool FirstValueToUTF8(const DcmFrmDataStruct::DataElement& element, Kind kind, std::string& utf8) const;

    // A UTF-8 text in the file's character set, written so that ToUTF8 gives
    // it back. False, with `bytes` unchanged, when the text does not fit the
    // set: with code extensions, and in the default repertoire (no or an
    // unknown Specific Character Set), only ASCII texts are written.
    bool FromUTF8(const std::string& utf8, std::string& bytes) const;

private:
    bool m_bExtensions = false;
    // Without code extensions: the encoding of the whole text.
    std::string m_strEncoding;
    bool m_bAsciiOnly = false;
    // With code extensions: what the first value designates.
    int m_nInitialG0 = 0;
    int m_nInitialG1 = 0;
};
