/*
 * Keeps a table with one creator slot per printer type and forwards device and context creation to
 * the creator in the current type's slot. Registration has to fill that slot before a create call
 * can succeed. A create call then goes through Current, which checks the type before it indexes
 * the table.
 */
#include "UPrintFactory.h"

#include "PrintDCCreator.h"
#include "UException.h"

namespace
{
bool ValidType(PrnDC_Type type)
{
    return type >= 0 && type < PRN_DC_TYPE_COUNT;
}
} // namespace

PrintFactory* PrintFactory::instance()
{
    static PrintFactory factory;
    return &factory;
}

void PrintFactory::ConfigPrintType(PrnDC_Type type)
{
    m_prn_type = type;
}

void PrintFactory::RegistPrnDC(PrnDC_Type type, PrintDCCreator* creator)
{
    ZUF_ASSERT(ValidType(type));
    // This test, not the assertion above it, keeps a bad index out of the table.
    if (ValidType(type))
        m_creator[type] = creator;
}

void PrintFactory::UnregistPrnDC(PrnDC_Type type)
{
    if (ValidType(type))
        m_creator[type] = nullptr;
}

PrintDCCreator* PrintFactory::Current() const
{
    // The table has four slots: a type outside them is refused, never used
    // as an index.
    ZUF_ASSERT_MSG(ValidType(m_prn_type), "printer type outside 0..3");
    if (!ValidType(m_prn_type))
        return nullptr;
    PrintDCCreator* creator = m_creator[m_prn_type];
    ZUF_ASSERT_MSG(creator != nullptr, "no creator registered for the printer type");
    return creator;
}

UPrintDC* PrintFactory::CreatePrintDC(const char* printerName, _DC_Params* params)
{
    PrintDCCreator* creator = Current();
    return creator != nullptr ? creator->CreatePrintDC(printerName, params) : nullptr;
}

UPrintContext* PrintFactory::CreatePrintContext(UPrintDC* device)
{
    // The type is looked up afresh, so a type changed since CreatePrintDC hands the device to
    // another type's creator.
    PrintDCCreator* creator = Current();
    return creator != nullptr ? creator->CreatePrintContext(device) : nullptr;
}

void PrintFactory::ResetForTesting()
{
    PrintFactory* factory = instance();
    for (int type = 0; type < PRN_DC_TYPE_COUNT; ++type)
        factory->UnregistPrnDC(static_cast<PrnDC_Type>(type));
    factory->m_prn_type = PRN_DC_LOCAL;
}
