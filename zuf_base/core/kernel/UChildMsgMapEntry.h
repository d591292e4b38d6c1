#pragma once

struct UChildMessage;
class UObject;

// A handler entry for child mail or child requests: (child id, message id)
// and the member function that answers it. ChildId ID_ALL_OBJ stands for any
// child. A null handler object means the owner's default handler object.
struct UChildMsgMapEntry
{
    using Func = bool (UObject::*)(UChildMessage*);

    int ChildId;
    int MessageId;
    Func m_pFunc;
    UObject* m_pHandler;

    // Entries are the same when they answer the same pair.
    bool operator==(const UChildMsgMapEntry& other) const
    {
        return ChildId == other.ChildId && MessageId == other.MessageId;
    }
};
