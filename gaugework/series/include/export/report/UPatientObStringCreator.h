#pragma once

#include "GaugeworkExport.h"
#include "UOBCalculator.h"

#include <string>

class UDate;

// The obstetric dates of UPatientObCalculator as display texts, written
// into a caller's buffer: the GA as weeks and days ("40w0d"), dates with a
// four-digit year in the system's date order with "/". p_length holds the
// buffer's capacity in bytes, terminator included. Without a result the
// length becomes -1 and the buffer is untouched; a text that does not fit
// leaves the buffer untouched and the length set to the text's length, so
// a caller may ask once with a small buffer to learn the size. A null
// buffer or length is reported and changes nothing.
class GAUGEWORK_EXPORT UPatientObStringCreator
{
public:
    UPatientObStringCreator() = delete;

    static bool CreateGaString(char* p_buffer, int* p_length, int n_ref, OBEDDTYPE e_type, int n_exam,
                               int n_prev_ga);
    static bool CreateGaString(char* p_buffer, int* p_length, const UDate& ref, OBEDDTYPE e_type, const UDate& exam,
                               int n_prev_ga);
    // Calculates nothing: empties the text and answers false.
    static bool CreateGaString(OBEDDTYPE e_type, int n_first, int n_second, const UDate& date, std::string& str_out);
    static bool CreateGaStringFromEdd(char* p_buffer, int* p_length, int n_edd, int n_exam);
    static bool CreateGaStringFromEdd(char* p_buffer, int* p_length, const UDate& edd, const UDate& exam);
    static bool CreateEddString(char* p_buffer, int* p_length, int n_ref, OBEDDTYPE e_type, int n_exam,
                                int n_prev_ga);
    static bool CreateEddString(char* p_buffer, int* p_length, const UDate& ref, OBEDDTYPE e_type,
                                const UDate& exam, int n_prev_ga);
    static bool CreateLmpStringFromEdd(char* p_buffer, int* p_length, int n_edd, int n_exam);
    static bool CreateLmpStringFromEdd(char* p_buffer, int* p_length, const UDate& edd, const UDate& exam);

    // The translated caption of a reference kind ("LMP#", "IVF", "PRV",
    // "BBT", "EDD#", "DOC"); "UNDEFINED TYPE" for any other kind. The text
    // is not the caller's.
    static const char* CreateClinicParamString(OBEDDTYPE e_type);
};
