#include "UEFWGPFormulaInfo.h"

#include "NLSTranslate.h"

namespace
{
struct GPFormula
{
    const char* szId;
    const char* szName;
};

constexpr GPFormula kFormulas[] = {
    {"OB.EFW.GP_Hadlock", "Hadlock"},
    {"OB.EFW.GP_Brenner", "Brenner"},
    {"OB.EFW.GP_William", "William"},
};

const char* TranslatedNone()
{
    // The translation never writes through the key; it only needs the
    // old-style signature.
    return NLSTranslate(const_cast<char*>("None"));
}
} // namespace

const char* UEFWGPFormulaInfo::GetFormulaID(UEFWGPFormulaType e_type)
{
    if (e_type >= EFW_GP_HADLOCK && e_type < EFW_GP_NONE)
        return kFormulas[e_type].szId;
    return e_type == EFW_GP_NONE ? TranslatedNone() : "";
}

const char* UEFWGPFormulaInfo::GetFormulaName(UEFWGPFormulaType e_type)
{
    if (e_type >= EFW_GP_HADLOCK && e_type < EFW_GP_NONE)
        return kFormulas[e_type].szName;
    return e_type == EFW_GP_NONE ? TranslatedNone() : "";
}
