#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// Offers report printing by area-tree pages as a synchronous framework
// message: kPrintFileMessage, whose long parameter points to a
// UPrintFilePara (the report file, the template folder, the printer
// settings); the message's result is 1 when the report was printed, else 0.
class ZUF_GUI_EXPORT UPrintFileParseManager : public UObject
{
public:
    UPrintFileParseManager(UObject* parent, int id);

    void HandleSyncMessage(UMessage* msg) override;

    static constexpr int kPrintFileMessage = 16781710;
};
