#include "UMail.h"

#include "UException.h"
#include "UID.h"

UQueue<UMessage> UMail::TheMailBox(UMail::MailBoxSlots);

UMail::~UMail() = default;

void UMail::PostMessage(int receiver_id, int message, short wParam, long long lParam)
{
    // A negative receiver must be one of the two group ids or a generated id
    // the registry knows; any other is reported and posted all the same.
    ZUF_ASSERT(0<=receiver_id || ID_MSG_SUBSCRIBER == receiver_id || ID_ALL_OBJ == receiver_id ||
               ISEXISTEDID(receiver_id));
    TheMailBox.Put(MakeMessage(this, receiver_id, message, wParam, lParam));
}

void UMail::PostMessage(int receiver, int message, unsigned char wHigh, unsigned char wLow, short lHigh, short lLow)
{
    PostMessage(receiver, message, PackWParam(wHigh, wLow), PackLParam(lHigh, lLow));
}

void UMail::PostMessageL(int receiver, int message, short wParam, short lHigh, short lLow)
{
    PostMessage(receiver, message, wParam, PackLParam(lHigh, lLow));
}

void UMail::PostMessageW(int receiver, int message, unsigned char wHigh, unsigned char wLow, long long lParam)
{
    PostMessage(receiver, message, PackWParam(wHigh, wLow), lParam);
}

void UMail::MessageBeHandled(UMessage* msg)
{
    ++msg->Count;
}

bool UMail::MessageBeenProcessed(const UMessage* msg)
{
    return msg->Count != 0;
}
