#pragma once

#include "UFileUtilInquire.h"
#include "ZufGuiExport.h"

// As UFileInquireDlgShow for replacing; read-only, hidden and system
// entries are deleted without asking.
class ZUF_GUI_EXPORT UFileInquireDlgShowButDel : public UFileUtilInquire
{
public:
    UFileInquireDlgShowButDel();
    ~UFileInquireDlgShowButDel() override;

    using UFileUtilInquire::DelReadOnlyFile;
    using UFileUtilInquire::ReplaceExistFile;
    Result ReplaceExistFile(const char* path) override;
    Result DelReadOnlyFile(const char* path) override;
};
