/*
 * Answers one framework message by printing a report within the call and passes other messages,
 * and a null one, on to UObject.
 */
#include "UPrintFileParseManager.h"

#include "UException.h"
#include "UFoReportParse.h"
#include "UMessage.h"
#include "UPrintDefs.h"

UPrintFileParseManager::UPrintFileParseManager(UObject* parent, int id) : UObject(parent, id) {}

void UPrintFileParseManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != kPrintFileMessage)
    {
        UObject::HandleSyncMessage(msg);
        return;
    }
    const auto* para = reinterpret_cast<const UPrintFilePara*>(static_cast<intptr_t>(msg->LParam));
    ZUF_ASSERT(para != nullptr);
    UFoReportParse parse;
    // Null parameters give 0 without starting a print, as the && stops there.
    msg->Result = para != nullptr && parse.PrintByDrawIF(para->first, para->second, para->printer) ? 1 : 0;
}
