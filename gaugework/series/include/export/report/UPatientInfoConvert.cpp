/*
 * Looks up the unmarked caption key of a reference kind and translates it; the fallback text stays
 * untranslated.
 */
#include "UPatientInfoConvert.h"

#include "NLSTranslate.h"
#include "UObReferenceKeys.h"

std::string UPatientInfoConvert::GetGAAndEDDItemStringFromType(OBEDDTYPE e_type)
{
    const char* sz_key = ob_reference_keys::KeyOf(e_type, false);
    if (sz_key == nullptr)
        return ob_reference_keys::kUndefinedType;
    return NLSTranslate(const_cast<char*>(sz_key));
}
