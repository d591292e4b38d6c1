#pragma once

#include "UThread.h"
#include "ZufBaseExport.h"

// Renders every pending page of the process's PDF parser
// (USinglePdfParserManager), smallest page first, then closes the document.
class ZUF_BASE_EXPORT UPdfParseThread : public UThread
{
public:
    UPdfParseThread() = default;
    ~UPdfParseThread() override;

protected:
    int Run() override;
};
