#pragma once

#include "UMessage.h"
#include "UQueue.h"
#include "ZufBaseExport.h"

// Root of every framework object: posting into the process-wide mailbox.
//
// The mailbox has no lock. Only the main task posts into it and reads it;
// other threads reach the main task through the pipe into it.
class ZUF_BASE_EXPORT UMail
{
public:
    static constexpr int MailBoxSlots = 512;

    // 512 slots, 511 messages; made during static initialisation.
    static UQueue<UMessage> TheMailBox;

    UMail() = default;
    virtual ~UMail();

    // Appends {this, receiver, message, wParam, lParam, Count 0, result 0}.
    // A full mailbox drops the message without a report. A negative receiver
    // other than the subscriber and whole-tree ids that the id registry does
    // not know is reported, and posted all the same.
    void PostMessage(int receiver, int message, short wParam, long long lParam);
    // wParam = wHigh * 256 + wLow; lParam = the 32-bit value lHigh * 65536 +
    // (lLow as unsigned 16-bit), upper half zero.
    void PostMessage(int receiver, int message, unsigned char wHigh, unsigned char wLow, short lHigh, short lLow);
    void PostMessageL(int receiver, int message, short wParam, short lHigh, short lLow);
    void PostMessageW(int receiver, int message, unsigned char wHigh, unsigned char wLow, long long lParam);

    static void MessageBeHandled(UMessage* msg);
    static bool MessageBeenProcessed(const UMessage* msg);

    // The packings shared by every posting, publishing and sending overload.
    static short PackWParam(unsigned char wHigh, unsigned char wLow)
    {
        return static_cast<short>(static_cast<unsigned short>(wHigh * 256 + wLow));
    }
    static long long PackLParam(short lHigh, short lLow)
    {
        return static_cast<long long>(static_cast<unsigned int>(static_cast<unsigned short>(lHigh)) << 16 |
                                      static_cast<unsigned short>(lLow));
    }
};
