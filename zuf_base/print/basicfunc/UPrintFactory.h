#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

class PrintDCCreator;
class UPrintContext;
class UPrintDC;

// The process-wide maker of print devices and contexts: one registered
// creator per printer type, used through the current type. Creators are not
// owned; their libraries register them once at start-up.
class ZUF_BASE_EXPORT PrintFactory
{
public:
    static PrintFactory* instance();

    // Any value is kept; creating through a type outside 0..3 is refused.
    void ConfigPrintType(PrnDC_Type type);
    PrnDC_Type GetPrintType() const { return m_prn_type; }
    // Replaces any earlier creator of the type; a type outside 0..3 is
    // refused (reported).
    void RegistPrnDC(PrnDC_Type type, PrintDCCreator* creator);

    // Through the current type's creator; null, after a report, when the
    // type is outside 0..3 or has no creator. The caller owns the result and destroys the context first.
    UPrintDC* CreatePrintDC(const char* printerName, _DC_Params* params);
    UPrintContext* CreatePrintContext(UPrintDC* device);

    // For test programs: no creators, type 0.
    static void ResetForTesting();

    PrintFactory(const PrintFactory&) = delete;
    PrintFactory& operator=(const PrintFactory&) = delete;

private:
    PrintFactory() = default;
    void UnregistPrnDC(PrnDC_Type type);
    // The current type's creator; null when there is none.
    PrintDCCreator* Current() const;

    PrintDCCreator* m_creator[PRN_DC_TYPE_COUNT] = {};
    PrnDC_Type m_prn_type = PRN_DC_LOCAL;
};
