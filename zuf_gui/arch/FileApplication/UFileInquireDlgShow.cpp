#include "UFileInquireDlgShow.h"

#include "UMessageBoxLayout.h"
#include "USelectionPromptManager.h"

UFileInquireDlgShow::UFileInquireDlgShow() = default;

UFileInquireDlgShow::~UFileInquireDlgShow() = default;

UFileUtilInquire::Result UFileInquireDlgShow::Ask(const char* text)
{
    const bool yes = ZufConfirmBox(UMessageBoxLayout::Text(text), UMessageBoxLayout::Text("Confirm"),
                                   UMessageBoxLayout::Text("Yes#01"), UMessageBoxLayout::Text("No#01"));
    return yes ? RESULT_YES : RESULT_NO;
}

UFileUtilInquire::Result UFileInquireDlgShow::ReplaceExistFile(const char*)
{
    return Ask("File existed,replace it or not?");
}

UFileUtilInquire::Result UFileInquireDlgShow::DelReadOnlyFile(const char*)
{
    return Ask("File or directory include read-only, hide or system attribute, Continue?");
}
