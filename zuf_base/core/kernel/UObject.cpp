#include "UObject.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UException.h"
#include "UID.h"
#include "UIDToUObjectPtrMap.h"
#include "UObjectVisitor.h"
#include "UPerThread.h"
#include "UPublishManager.h"
#include "UQueue.h"
#include "USafeLinkList.h"

#include <algorithm>
#include <vector>

namespace
{
// The id registry sits below the object tree; it reads an object's id
// through this reader, installed when the library loads.
[[maybe_unused]] const bool g_IdReader =
    (UID::SetObjectIdReader([](const UObject* obj) { return obj->GetId(); }), true);

// The posted announcement of queued child mail.
constexpr int MSG_CHILD_MAIL = 0x100101A;

int g_ObjectCount = 0;

UIDToUObjectPtrMap& IdMap()
{
    // Never destroyed: objects deleted late in the process's exit (statics
    // of other libraries) still find it.
    static auto* const map = new UIDToUObjectPtrMap;
    return *map;
}

// Reports a call from another thread than the main task; the caller goes on.
bool CheckMainTask()
{
    // Asked on every message and at every step of a request up the tree:
    // the thread's id is read from the system once per thread (in the
    // thread's static block: UPerThread.h).
    ZUF_STATIC_TLS static thread_local uint32_t t_ThreadId = 0;
    if (t_ThreadId == 0)
        t_ThreadId = OS_Current_Task_Id();
    if (RudevUrudev::MainTaskThreadID == t_ThreadId)
        return true;
    ZUF_ASSERT(RudevUrudev::MainTaskThreadID == OS_Current_Task_Id());
    return false;
}

// Everything linked into the tree of framework objects is a framework
// object; a bare tree node is passed over.
UObject* AsObject(UObjectData* node)
{
    return node != nullptr && node->IsFrameworkNode() ? static_cast<UObject*>(node) : nullptr;
}

UChildMessage MakeChildMessage(int childId, int message, short wParam, long long lParam)
{
    UChildMessage m{};
    m.ChildId = childId;
    m.Message = message;
    m.WParam = wParam;
    m.LParam = lParam;
    m.Result = 0;
    return m;
}
} // namespace

class UObjectPrivate
{
public:
    explicit UObjectPrivate(UObject* owner) : mOwner(owner), mDefaultHandler(owner) {}
    virtual ~UObjectPrivate()
    {
        delete mSubscribedIds;
        delete mChildMailQueue;
    }

    UObjectPrivate(const UObjectPrivate&) = delete;
    UObjectPrivate& operator=(const UObjectPrivate&) = delete;

    UObject* mOwner;
    int mId = -1;
    USafeLinkList<int>* mSubscribedIds = nullptr;
    UQueue<UChildMessage>* mChildMailQueue = nullptr;
    std::vector<UChildMsgMapEntry> mChildMsgMapList;
    std::vector<UChildMsgMapEntry> mChildReqMapList;
    UObject* mDefaultHandler;
    UDeleteLaterObjectList* mQueuedIn = nullptr;
};

// --- identity and lifetime ---------------------------------------------------

UObject::UObject(UObject* parent, int id) : UObjectData(parent), m_pPrivate(new UObjectPrivate(this))
{
    SetNodeKind(kFrameworkKind, true);
    m_pPrivate->mId = id;
    CheckMainTask();
    IdMap().Insert(id, this);
    m_pPrivate->mChildMsgMapList.clear();
    m_pPrivate->mChildReqMapList.clear();
    ++g_ObjectCount;
}

UObject::~UObject()
{
    CheckMainTask();

    const int id = m_pPrivate->mId;
    IdMap().Erase(id, this);
    UID::GetInstance()->ReleaseID(id, this);
    UnSubscribeAll();
    delete m_pPrivate->mSubscribedIds;
    m_pPrivate->mSubscribedIds = nullptr;

    // The subtree dies before its root leaves its parent.
    UObject::FreeChildren();

    if (m_pPrivate->mQueuedIn)
        m_pPrivate->mQueuedIn->Forget(this);

    delete m_pPrivate;
    m_pPrivate = nullptr;
    --g_ObjectCount;
    // From here on a bare tree node, as a cast would see it.
    SetNodeKind(kFrameworkKind, false);
}

int UObject::GetId() const
{
    return m_pPrivate->mId;
}

void UObject::ResetId(int id)
{
    const int old = m_pPrivate->mId;
    IdMap().Erase(old, this);
    UID::GetInstance()->ReleaseID(old, this);
    m_pPrivate->mId = id;
    IdMap().Insert(id, this);
}

UObject* UObject::GetDestObj(int dest_id)
{
    // Negative ids are generated ones; an unknown one is reported.
    ZUF_ASSERT(0<=dest_id ||ISEXISTEDID(dest_id));
    if (UObject* obj = IdMap().Find(dest_id))
        return obj;
    return UID::GetInstance()->FromID(dest_id);
}

bool UObject::IsObjectExistent(int id)
{
    return IdMap().Find(id) != nullptr;
}

int UObject::QueryUObjectCount()
{
    return g_ObjectCount;
}

UObject* UObject::ChildWithId(int id)
{
    if (!HasChildren())
        return nullptr;
    // From the first child backwards; Next wraps from the last to the first.
    UObjectData* first = FirstChild();
    UObjectData* child = first;
    do
    {
        UObject* obj = AsObject(child);
        if (obj && obj->GetId() == id)
            return obj;
        child = child->Next();
    } while (child != first);
    return nullptr;
}

void UObject::FreeChildren()
{
    ForEach([](UObjectData* child, void*) { delete child; }, nullptr);
}

void UObject::DeleteLater()
{
    const uint32_t thread = OS_Current_Task_Id();
    RemoveFromParent();
    UDeleteLaterObjectList* list = UDeleteLaterObjectListManager::Instance()->GetObjectList(thread);
    // Only one list may own the object.
    if (m_pPrivate->mQueuedIn && m_pPrivate->mQueuedIn != list)
        m_pPrivate->mQueuedIn->Forget(this);
    list->Append(this);
}

void UObject::SetQueuedIn(UDeleteLaterObjectList* list)
{
    m_pPrivate->mQueuedIn = list;
}

// --- default entry points -----------------------------------------------------

bool UObject::IsGraphObject() const
{
    return false;
}

void UObject::HandleSyncMessage(UMessage*)
{
}

UObject* UObject::GetLogicalparent()
{
    return nullptr;
}

void UObject::HandleSubscribedMessage(UMessage* msg)
{
    HandleSyncMessage(msg);
}

MOUSE_DEAL_RESULT UObject::DispatchMouseMsg(UMessage* msg)
{
    return ProcessMouseMsg(msg, true);
}

MOUSE_DEAL_RESULT UObject::ProcessMouseMsg(UMessage*, bool)
{
    return MOUSE_NOT_TAKEN;
}

void UObject::Accept(UObjectVisitor& visitor)
{
    visitor.VisitUObject(this);
}

void UObject::OnResCapturedBy(UObject*, const UString&)
{
}

void UObject::OnResReleasedBy(UObject*, const UString&)
{
}

GESTURE_DEAL_RESULT UObject::ProcessGestureMsg(UMessage*)
{
    return GESTURE_NOT_TAKEN;
}

GESTURE_DEAL_RESULT UObject::DispatchGestureMsg(UMessage* msg)
{
    return ProcessGestureMsg(msg);
}

void UObject::HandleMessage(UMessage* msg)
{
    ForEach(
        [](UObjectData* child, void* data) {
            if (UObject* obj = AsObject(child))
                obj->HandleMessage(static_cast<UMessage*>(data));
        },
        msg);

    // Own child mail last: mail that a child handed up during this pass is
    // already queued here. The queue may grow (be replaced) meanwhile.
    UChildMessage mail;
    while (m_pPrivate->mChildMailQueue && m_pPrivate->mChildMailQueue->Get(mail))
        HandleChildMessage(&mail);
}

// --- synchronous messages -------------------------------------------------------

long long UObject::SendSyncMessage(int dest, int message, short wParam, long long lParam)
{
    CheckMainTask();
    UObject* obj = GetDestObj(dest);
    if (obj == nullptr)
        return 0;
    UMessage msg = MakeMessage(this, 0, message, wParam, lParam);
    msg.SetReceiverObject(obj);
    obj->HandleSyncMessage(&msg);
    return msg.Result;
}

namespace
{
long long PackUnsignedLParam(unsigned short lHigh, unsigned short lLow)
{
    return static_cast<long long>(static_cast<unsigned int>(lHigh) << 16 | lLow);
}
} // namespace

long long UObject::SendSyncMessage(int dest, int message, unsigned char wHigh, unsigned char wLow,
                                   unsigned short lHigh, unsigned short lLow)
{
    return SendSyncMessage(dest, message, PackWParam(wHigh, wLow), PackUnsignedLParam(lHigh, lLow));
}

long long UObject::SendSyncMessageL(int dest, int message, short wParam, unsigned short lHigh, unsigned short lLow)
{
    return SendSyncMessage(dest, message, wParam, PackUnsignedLParam(lHigh, lLow));
}

long long UObject::SendSyncMessageW(int dest, int message, unsigned char wHigh, unsigned char wLow, long long lParam)
{
    return SendSyncMessage(dest, message, PackWParam(wHigh, wLow), lParam);
}

// --- child mail -----------------------------------------------------------------

void UObject::CreateChildMailQueue(int capacity)
{
    delete m_pPrivate->mChildMailQueue;
    m_pPrivate->mChildMailQueue = nullptr;
    if (capacity > 0)
        m_pPrivate->mChildMailQueue = new UQueue<UChildMessage>(capacity);
}

void UObject::FlushChildMailQueue()
{
    if (m_pPrivate->mChildMailQueue)
        m_pPrivate->mChildMailQueue->Clear();
}

void UObject::MailToParent(int message, short wParam, long long lParam)
{
    UObject* parent = AsObject(Parent());
    if (parent == nullptr)
        return;
    UChildMessage mail = MakeChildMessage(GetId(), message, wParam, lParam);
    parent->ReceiveChildMail(&mail);
}

void UObject::MailToParent(int message, long long lParam)
{
    MailToParent(message, 0, lParam);
}

void UObject::MailToLogicalPrent(int message, long long lParam, short wParam)
{
    UObject* target = GetLogicalparent();
    if (target == nullptr)
        return;
    UChildMessage mail = MakeChildMessage(GetId(), message, wParam, lParam);
    target->ReceiveChildMail(&mail);
}

void UObject::ReceiveChildMail(UChildMessage* mail)
{
    UObject* owner = this;
    while (owner && owner->m_pPrivate->mChildMailQueue == nullptr)
        owner = AsObject(owner->Parent());
    if (owner == nullptr)
        return;

    UQueue<UChildMessage>*& queue = owner->m_pPrivate->mChildMailQueue;
    if (queue->IsFull())
    {
        // Double the element count, and make room for at least the new mail
        // on top of the old ones: a ring of n slots holds n - 1.
        const int n = queue->Count();
        auto* grown = new UQueue<UChildMessage>(std::max(2 * n, n + 2));
        UChildMessage old;
        while (queue->Get(old))
            grown->Put(old);
        delete queue;
        queue = grown;
    }
    if (!queue->Put(*mail))
        return;

    TheMailBox.Put(MakeMessage(owner, ID_ALL_OBJ, MSG_CHILD_MAIL, 0, 0));
}

void UObject::HandleChildMessage(UChildMessage* mail)
{
    CheckMainTask();
    if (UObject* parent = AsObject(Parent()))
        parent->ReceiveChildMail(mail);
}

// --- child requests ---------------------------------------------------------------

long long UObject::RequestToParent(int message, short wParam, long long lParam)
{
    UObject* parent = AsObject(Parent());
    if (parent == nullptr)
        return 0;
    UChildMessage request = MakeChildMessage(GetId(), message, wParam, lParam);
    parent->HandleChildRequest(&request);
    return request.Result;
}

long long UObject::RequestToParent(int message, long long lParam)
{
    return RequestToParent(message, 0, lParam);
}

void UObject::RequestToLogicalPrent(int message, long long lParam, short wParam)
{
    UObject* target = GetLogicalparent();
    if (target == nullptr)
        return;
    UChildMessage request = MakeChildMessage(GetId(), message, wParam, lParam);
    target->HandleChildRequest(&request);
}

void UObject::ReceiveChildRequest(UChildMessage* request)
{
    HandleChildRequest(request);
}

void UObject::HandleChildRequest(UChildMessage* request)
{
    CheckMainTask();
    if (UObject* parent = AsObject(Parent()))
        parent->HandleChildRequest(request);
}

// --- handler tables -----------------------------------------------------------------

namespace
{
// Appends a handler entry to a table of child-mail or child-request handlers.
// An equal entry already there is reported; the new one is appended all the
// same (the first one keeps answering).
void AppendEntry(std::vector<UChildMsgMapEntry>& list, const UChildMsgMapEntry& param, const char* table)
{
    ZUF_ASSERT_MSG(list.end() == std::find(list.begin(), list.end(), param), table);
    list.push_back(param);
}

void RemoveEntry(std::vector<UChildMsgMapEntry>& list, int childId, int messageId)
{
    const UChildMsgMapEntry key{childId, messageId, nullptr, nullptr};
    auto iter = std::find(list.begin(), list.end(), key);
    if (iter != list.end())
        list.erase(iter);
}

// A handler for any child wins over one for the given child.
bool CallHandler(const std::vector<UChildMsgMapEntry>& list, UObject* defaultHandler, UChildMessage* mail)
{
    // Most objects have no table: every request up the tree asks each step.
    if (list.empty())
        return false;
    auto iter = std::find(list.begin(), list.end(), UChildMsgMapEntry{ID_ALL_OBJ, mail->Message, nullptr, nullptr});
    if (iter == list.end())
        iter = std::find(list.begin(), list.end(), UChildMsgMapEntry{mail->ChildId, mail->Message, nullptr, nullptr});
    if (iter == list.end())
        return false;

    const UChildMsgMapEntry item = *iter; // the handler may change the list
    UObject* p_handler = item.m_pHandler ? item.m_pHandler : defaultHandler;
    ZUF_ASSERT(p_handler && item.m_pFunc);
    if (!(p_handler && item.m_pFunc))
        return false;
    return (p_handler->*item.m_pFunc)(mail);
}
} // namespace

void UObject::AppendChildMsgHandler(int childId, int messageId, ChildMsgFunc func, UObject* handler)
{
    AppendEntry(m_pPrivate->mChildMsgMapList, {childId, messageId, func, handler}, "child mail handler entered twice");
}

void UObject::AppendChildReqHandler(int childId, int messageId, ChildMsgFunc func, UObject* handler)
{
    AppendEntry(m_pPrivate->mChildReqMapList, {childId, messageId, func, handler},
                "child request handler entered twice");
}

void UObject::RemoveChildMsgHandler(int childId, int messageId)
{
    RemoveEntry(m_pPrivate->mChildMsgMapList, childId, messageId);
}

void UObject::RemoveChildReqHandler(int childId, int messageId)
{
    RemoveEntry(m_pPrivate->mChildReqMapList, childId, messageId);
}

void UObject::SetChildMsgHandler(UObject* handler)
{
    m_pPrivate->mDefaultHandler = handler;
}

bool UObject::OnHandlerChildMsg(UChildMessage* mail)
{
    return CallHandler(m_pPrivate->mChildMsgMapList, m_pPrivate->mDefaultHandler, mail);
}

bool UObject::GetChildReqHandler(UChildMessage* request)
{
    return CallHandler(m_pPrivate->mChildReqMapList, m_pPrivate->mDefaultHandler, request);
}

// --- publish and subscribe ---------------------------------------------------------

void UObject::SubscribeMessage(int msgId)
{
    CheckMainTask();
    if (m_pPrivate->mSubscribedIds == nullptr)
        m_pPrivate->mSubscribedIds = new USafeLinkList<int>;
    m_pPrivate->mSubscribedIds->PushFront(msgId);
    UPublishManager::AddSubscriber(msgId, this);
}

void UObject::UnSubscribeMessage(int msgId)
{
    CheckMainTask();
    if (m_pPrivate->mSubscribedIds == nullptr)
        return;
    UPublishManager::DelSubscriber(msgId, this);
    m_pPrivate->mSubscribedIds->Remove(msgId);
}

void UObject::UnSubscribeAll()
{
    USafeLinkList<int>* ids = m_pPrivate->mSubscribedIds;
    if (ids == nullptr)
        return;
    int msg_id = 0;
    while (ids->Front(msg_id))
    {
        ZUF_ASSERT(msg_id>=0);
        UPublishManager::RemoveSubscriber(msg_id, this);
        ids->PopFront();
    }
}

long long UObject::PublishMessage(int msgId, short wParam, long long lParam)
{
    CheckMainTask();
    return UPublishManager::Broadcast(this, msgId, wParam, lParam);
}

long long UObject::PublishMessage(int msgId, unsigned char wHigh, unsigned char wLow, short lHigh, short lLow)
{
    CheckMainTask();
    return UPublishManager::Broadcast(this, msgId, PackWParam(wHigh, wLow), PackLParam(lHigh, lLow));
}

long long UObject::PublishMessageL(int msgId, short wParam, short lHigh, short lLow)
{
    return UPublishManager::Broadcast(this, msgId, wParam, PackLParam(lHigh, lLow));
}

long long UObject::PublishMessageW(int msgId, unsigned char wHigh, unsigned char wLow, long long lParam)
{
    return UPublishManager::Broadcast(this, msgId, PackWParam(wHigh, wLow), lParam);
}
