#pragma once

#include "UFileUtilInquire.h"
#include "ZufGuiExport.h"

// Asks the user, in confirmation boxes, before the file utility replaces an
// existing entry or deletes a read-only, hidden or system one: yes or no.
class ZUF_GUI_EXPORT UFileInquireDlgShow : public UFileUtilInquire
{
public:
    UFileInquireDlgShow();
    ~UFileInquireDlgShow() override;

    using UFileUtilInquire::DelReadOnlyFile;
    using UFileUtilInquire::ReplaceExistFile;
    Result ReplaceExistFile(const char* path) override;
    Result DelReadOnlyFile(const char* path) override;

    // Yes or no to the text, in the file dialogs' confirmation box.
    static Result Ask(const char* text);
};
