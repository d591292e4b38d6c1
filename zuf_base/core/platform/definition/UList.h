#pragma once

// A node of the framework's linked lists: the next node, the previous node
// and the payload. The list that holds a node owns it and its payload.
template <class T>
struct UListNode
{
    explicit UListNode(T* data = nullptr) : pNext(nullptr), pPrev(nullptr), pData(data) {}

    UListNode* pNext;
    UListNode* pPrev;
    T* pData;
};

// The interface of the framework's linked lists. Callbacks receive the node
// and the caller's user value; a find callback answers whether the node is
// the one wanted.
template <class T>
class UList
{
public:
    using Node = UListNode<T>;
    using ForEachFunc = void (*)(Node* node, void* user);
    using FindFunc = bool (*)(Node* node, void* user);

    virtual ~UList() = default;

    virtual void AddHead(Node* node) = 0;
    virtual void AddTail(Node* node) = 0;
    virtual void RemoveHead() = 0;
    virtual void RemoveTail() = 0;
    virtual void ForEach(ForEachFunc func, void* user) = 0;
    virtual Node* FindForward(FindFunc func, void* user) = 0;
    virtual Node* FindBackward(FindFunc func, void* user) = 0;
};
