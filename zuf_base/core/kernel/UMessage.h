#pragma once

#include <cstddef>
#include <cstdint>

class UMail;
class UObject;

// Receiver ids of posted and published messages that name no single object.
constexpr int ID_MSG_SUBSCRIBER = -10; // publish to the subscribers of the message id
constexpr int ID_ALL_OBJ = -20;        // pass through the whole object tree

// The one record of every framework message. Its 48-byte layout is also the
// record format of the pipe into the main task, so the field offsets and the
// padding are fixed (checked below). Padding is kept as named fields so that
// a record built by value carries no stray bytes into a pipe.
struct UMessage
{
    UMail* Sender;       // the posting object; null for messages the manager makes itself
    int64_t Receiver;    // a receiver id in the low half, or the destination's address
    int32_t Message;     // message id
    int16_t WParam;
    uint16_t Reserved0;
    int64_t LParam;
    int16_t Count;       // how often the message was marked handled
    uint16_t Reserved1[3];
    int64_t Result;      // written by synchronous and published handlers

    // A receiver id is kept in the low 32 bits with the upper half zero, so a
    // negative id (-10, -20) reads back as itself and the record compares
    // equal however it was built.
    void SetReceiverId(int id) { Receiver = static_cast<int64_t>(static_cast<uint32_t>(id)); }
    int ReceiverId() const { return static_cast<int32_t>(static_cast<uint32_t>(Receiver)); }

    void SetReceiverObject(UObject* obj) { Receiver = static_cast<int64_t>(reinterpret_cast<intptr_t>(obj)); }
    UObject* ReceiverObject() const { return reinterpret_cast<UObject*>(static_cast<intptr_t>(Receiver)); }
};

static_assert(sizeof(void*) == 8, "the message record assumes 64-bit pointers");
static_assert(sizeof(UMessage) == 48, "UMessage is a 48-byte record");
static_assert(offsetof(UMessage, Sender) == 0);
static_assert(offsetof(UMessage, Receiver) == 8);
static_assert(offsetof(UMessage, Message) == 16);
static_assert(offsetof(UMessage, WParam) == 20);
static_assert(offsetof(UMessage, Reserved0) == 22);
static_assert(offsetof(UMessage, LParam) == 24);
static_assert(offsetof(UMessage, Count) == 32);
static_assert(offsetof(UMessage, Reserved1) == 34);
static_assert(offsetof(UMessage, Result) == 40);

// Builds the zero-padded record {sender, receiver id, message, wParam, lParam,
// Count 0, result 0}.
inline UMessage MakeMessage(UMail* sender, int receiverId, int message, short wParam, long long lParam)
{
    UMessage m{};
    m.Sender = sender;
    m.SetReceiverId(receiverId);
    m.Message = message;
    m.WParam = wParam;
    m.LParam = lParam;
    return m;
}
