#include "UMail.h"

#include "UException.h"
#include "UID.h"

UQueue<UMessage> UMail::TheMailBox(UMail::MailBoxSlots);

UMail::~UMail() = default;

void UMail::PostMessage(int receiver, int message, short wParam, long long lParam)
{
    if (!(0 <= receiver || ID_MSG_SUBSCRIBER == receiver || ID_ALL_OBJ == receiver ||
          UID::GetInstance()->Exist(receiver)))
        UException::Assert("0<=receiver_id || ID_MSG_SUBSCRIBER == receiver_id || ID_ALL_OBJ == receiver_id || "
                           "ISEXISTEDID(receiver_id)",
                           "", __FILE__, __LINE__);
    TheMailBox.Put(MakeMessage(this, receiver, message, wParam, lParam));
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
