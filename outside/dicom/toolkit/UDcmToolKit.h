#pragma once

#include "DicomExport.h"

#include <string>

class UDate;
class UTime;

// Conversions between DICOM value texts and the framework's values, and the
// identifiers the library makes.
class DICOM_EXPORT UDcmToolKit
{
public:
    // Writes a new UID into `buffer` (256 bytes are ample) and answers true:
    // "2.25." followed by a random (version 4) UUID from the kernel's random
    // source read as one decimal number, so no organisation root is needed
    // and no two calls give the same text. `size` gives the buffer's size and
    // receives the size the UID needs, terminating zero included. False, with
    // the buffer untouched, for a null or too small buffer or when the random
    // source fails.
    static bool GenerateGUID(char* buffer, int& size);

    // A person name (PN) as three parts in the name's own order: family name,
    // given name, middle name (prefix and suffix are dropped). Of a name with
    // several representations ("alphabetic=ideographic=phonetic") the first
    // that is not empty is taken; parts are trimmed of blanks. False, with the
    // parts empty, for a null or empty name.
    static bool ConvertDcmNameToName(const char* dcmName, std::string& familyName, std::string& givenName,
                                     std::string& middleName);

    // A date (DA) "YYYYMMDD", or the older "YYYY.MM.DD", blanks around it
    // ignored. False, with `date` unchanged, for any other text or a day the
    // date cannot hold.
    static bool ConvertDcmDateToDate(const char* dcmDate, UDate& date);

    // A time (TM) "HH", "HHMM", "HHMMSS" or "HHMMSS.F" to "HHMMSS.FFFFFF", or
    // the older "HH:MM:SS.FFFFFF" form, blanks around it ignored; the
    // fraction is cut to milliseconds. False, with `time` unchanged, for any
    // other text or a field out of range.
    static bool ConvertDcmTimeToTime(const char* dcmTime, UTime& time);

    // An age string (AS) "nnnD", "nnnW", "nnnM" or "nnnY" to the number and
    // its unit code: 21000 days, 21001 weeks, 21002 months, 21003 years.
    // False, with both unchanged, for any other text.
    static bool ConvertDcmStringToAge(const char* dcmAge, int& age, int& unit);
    static constexpr int kAgeUnitDays = 21000;
    static constexpr int kAgeUnitWeeks = 21001;
    static constexpr int kAgeUnitMonths = 21002;
    static constexpr int kAgeUnitYears = 21003;

    // The encoding name (as the C library's iconv and the framework's codecs
    // know it) of a Specific Character Set (0008,0005) value: "ISO_IR 100"
    // gives "ISO-8859-1", "ISO_IR 192" "UTF-8", "GB18030" "GB18030", "GBK"
    // "GBK". Of several values (code extensions) the first that names more
    // than ASCII decides. An empty text, the default repertoire and terms this
    // library does not know give "UTF-8", the reading every caller uses for a
    // file without the attribute. Texts of a set with code extensions are not
    // in one encoding: they are read through UDcmTextCodec, which acts on
    // their escape sequences.
    static std::string ConvertDcmCharsetToLocalCharsetString(const char* dcmCharset);

    // The Specific Character Set terms in which worklist and query/retrieve
    // answers are given; kept for the process (null keeps nothing: "").
    static void SetWLQueryResultCharaset(const char* charset);
    static void SetQRQueryResultCharaset(const char* charset);
    static std::string GetWLQueryResultCharaset();
    static std::string GetQRQueryResultCharaset();
};
