#include "ULocalPrnLibInit.h"

#include "ULocalPrintDCCreator.h"
#include "UPrintFactory.h"

ULocale::LANGUAGE ULocalPrnLibInit::s_Language = static_cast<ULocale::LANGUAGE>(1);

void ULocalPrnLibInit::Init(ULocalPrintDCCreator* creator)
{
    static ULocalPrintDCCreator s_creator;
    PrintFactory::instance()->RegistPrnDC(PRN_DC_LOCAL, creator != nullptr ? creator : &s_creator);
}
