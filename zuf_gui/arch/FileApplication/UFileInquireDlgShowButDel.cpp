#include "UFileInquireDlgShowButDel.h"

#include "UFileInquireDlgShow.h"

UFileInquireDlgShowButDel::UFileInquireDlgShowButDel() = default;

UFileInquireDlgShowButDel::~UFileInquireDlgShowButDel() = default;

UFileUtilInquire::Result UFileInquireDlgShowButDel::ReplaceExistFile(const char*)
{
    return UFileInquireDlgShow::Ask("File existed,replace it or not?");
}

UFileUtilInquire::Result UFileInquireDlgShowButDel::DelReadOnlyFile(const char*)
{
    return RESULT_YES;
}
