#pragma once

#include "UChildMsgMapEntry.h"
#include "UObjectData.h"
#include "ZufBaseExport.h"

struct UChildMessage;
class UObjectPrivate;
class UObjectVisitor;
class UDeleteLaterObjectList;
class UString;

// What an object did with a mouse message.
enum MOUSE_DEAL_RESULT : int
{
    MOUSE_NOT_TAKEN = 0,
    MOUSE_TAKEN = 1,
    MOUSE_MOVE_INSIDE = 2,
    MOUSE_ENTERED = 3,
    MOUSE_LEFT = 4,
    MOUSE_DEALT_BY_DISPATCHER = 5,
};

// What an object did with a gesture message.
enum GESTURE_DEAL_RESULT : int
{
    GESTURE_NOT_TAKEN = 0,
    GESTURE_TAKEN = 1,
};

// A framework object: an id, a place in the object tree (it owns its
// children and deletes them with itself), messages and subscriptions.
//
// Framework objects belong to the main task: they are created, linked,
// walked, messaged and destroyed there (constructor, destructor and the
// message entry points report a call from another thread). Other threads
// hand work over through the pipe into the main task.
//
// Ids 1-8192 and from 0x1000000 up (less 0x1004000-0x1004FFF) are entered in
// the process-wide id map; generated ids are found through the id registry.
// A second object with an id in use is reported and not entered: the first
// keeps it.
class ZUF_BASE_EXPORT UObject : public UObjectData
{
public:
    using ChildMsgFunc = UChildMsgMapEntry::Func;

    explicit UObject(UObject* parent = nullptr, int id = 0);
    ~UObject() override;

    // An object owns its private part, its children and its subscriptions;
    // a copy would free them twice.
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // --- identity ----------------------------------------------------------
    int GetId() const;
    void ResetId(int id);

    // The object of an id: the id map's, else the id registry's; null when
    // neither knows it.
    static UObject* GetDestObj(int id);
    static bool IsObjectExistent(int id);
    static int QueryUObjectCount();

    UObject* ChildWithId(int id);

    // --- overridable entry points -------------------------------------------
    virtual bool IsGraphObject() const;
    virtual void HandleChildMessage(UChildMessage* mail);
    virtual void HandleSyncMessage(UMessage* msg);
    // Passes the message to every child (depth first, front to back), then
    // drains this object's child-mail queue into HandleChildMessage.
    virtual void HandleMessage(UMessage* msg);
    virtual UObject* GetLogicalparent();
    virtual void HandleSubscribedMessage(UMessage* msg);
    virtual MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg);
    virtual MOUSE_DEAL_RESULT ProcessMouseMsg(UMessage* msg, bool asOwner);
    virtual void HandleChildRequest(UChildMessage* request);
    virtual void Accept(UObjectVisitor& visitor);
    virtual void OnResCapturedBy(UObject* applicant, const UString& resource);
    virtual void OnResReleasedBy(UObject* applicant, const UString& resource);
    virtual GESTURE_DEAL_RESULT ProcessGestureMsg(UMessage* msg);
    // Leaves the parent now and is deleted later by the deferred-deletion
    // list of the calling thread, once control is back in the message loop
    // it was asked from (a modal loop it runs meanwhile leaves it alone).
    virtual void DeleteLater();
    virtual GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage* msg);

    // --- synchronous messages ------------------------------------------------
    long long SendSyncMessage(int dest, int message, short wParam, long long lParam);
    long long SendSyncMessage(int dest, int message, unsigned char wHigh, unsigned char wLow, unsigned short lHigh,
                              unsigned short lLow);
    long long SendSyncMessageL(int dest, int message, short wParam, unsigned short lHigh, unsigned short lLow);
    long long SendSyncMessageW(int dest, int message, unsigned char wHigh, unsigned char wLow, long long lParam);

    // --- child mail and child requests ----------------------------------------
    void MailToParent(int message, short wParam, long long lParam);
    void MailToParent(int message, long long lParam);
    void MailToLogicalPrent(int message, long long lParam, short wParam = 0);
    // Queues the mail at the nearest object (itself first, then its
    // ancestors) that owns a child-mail queue and announces it in the
    // mailbox. A full queue grows first, so the mail is always taken.
    void ReceiveChildMail(UChildMessage* mail);

    long long RequestToParent(int message, short wParam, long long lParam);
    long long RequestToParent(int message, long long lParam);
    void RequestToLogicalPrent(int message, long long lParam, short wParam = 0);

    void AppendChildMsgHandler(int childId, int messageId, ChildMsgFunc func, UObject* handler = nullptr);
    void AppendChildReqHandler(int childId, int messageId, ChildMsgFunc func, UObject* handler = nullptr);
    // Member functions of a derived class; the handler object must be of
    // that class (the object itself when handler is null and no default
    // handler was set).
    template <class Derived>
    void AppendChildMsgHandler(int childId, int messageId, bool (Derived::*func)(UChildMessage*),
                               UObject* handler = nullptr)
    {
        AppendChildMsgHandler(childId, messageId, static_cast<ChildMsgFunc>(func), handler);
    }
    template <class Derived>
    void AppendChildReqHandler(int childId, int messageId, bool (Derived::*func)(UChildMessage*),
                               UObject* handler = nullptr)
    {
        AppendChildReqHandler(childId, messageId, static_cast<ChildMsgFunc>(func), handler);
    }
    void RemoveChildMsgHandler(int childId, int messageId);
    void RemoveChildReqHandler(int childId, int messageId);
    void SetChildMsgHandler(UObject* handler);

    // --- publish and subscribe -------------------------------------------------
    void SubscribeMessage(int msgId);
    void UnSubscribeMessage(int msgId);
    void UnSubscribeAll();
    long long PublishMessage(int msgId, short wParam, long long lParam);
    long long PublishMessage(int msgId, unsigned char wHigh, unsigned char wLow, short lHigh, short lLow);
    long long PublishMessageL(int msgId, short wParam, short lHigh, short lLow);
    long long PublishMessageW(int msgId, unsigned char wHigh, unsigned char wLow, long long lParam);

protected:
    virtual void FreeChildren();

    void CreateChildMailQueue(int capacity);
    void FlushChildMailQueue();

    // Look up and call the handler of a child mail or request; false when no
    // entry matches. Overrides of HandleChildMessage / HandleChildRequest
    // call these first and stop when they answer true.
    bool OnHandlerChildMsg(UChildMessage* mail);
    bool GetChildReqHandler(UChildMessage* request);

private:
    friend class UObjectPrivate;
    friend class UDeleteLaterObjectList;

    void ReceiveChildRequest(UChildMessage* request);
    // The deferred-deletion list that holds this object, null when none.
    void SetQueuedIn(UDeleteLaterObjectList* list);

    UObjectPrivate* m_pPrivate;
};
