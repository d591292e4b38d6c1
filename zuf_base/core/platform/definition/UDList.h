#pragma once

#include "UList.h"

// The framework's doubly linked list. It owns its nodes and their payloads:
// removing a node deletes the payload (through its virtual destructor when it
// has one) and the node. When T is a pointer type the list deletes only the
// box holding the pointer, never what it points to.
//
// Besides head and tail the list keeps a cursor node with its position (the
// cursor index, -1 when there is no cursor). The find operations move the
// cursor; callers walk the list by moving it themselves with SetCurrent,
// following the next links from the head and keeping the index in step.
template <class T>
class UDList : public UList<T>
{
public:
    using Node = typename UList<T>::Node;
    using ForEachFunc = typename UList<T>::ForEachFunc;
    using FindFunc = typename UList<T>::FindFunc;

    UDList() = default;
    UDList(const UDList&) = delete;
    UDList& operator=(const UDList&) = delete;

    ~UDList() override
    {
        while (m_pTail != nullptr)
            RemoveTail();
        m_pHead = m_pTail = m_pCurrent = nullptr;
        m_nCount = 0;
        m_nCurrentIndex = -1;
    }

    // Links the node in front of the head. The cursor stays on its node, which
    // is now one position further back.
    void AddHead(Node* node) override
    {
        node->pPrev = nullptr;
        node->pNext = m_pHead;
        if (m_pHead != nullptr)
            m_pHead->pPrev = node;
        m_pHead = node;
        if (m_pTail == nullptr)
        {
            m_pTail = node;
            m_pCurrent = node;
            m_nCurrentIndex = 0;
        }
        else if (m_pCurrent != nullptr)
        {
            ++m_nCurrentIndex;
        }
        ++m_nCount;
    }

    void AddTail(Node* node) override
    {
        node->pNext = nullptr;
        node->pPrev = m_pTail;
        if (m_pTail != nullptr)
            m_pTail->pNext = node;
        m_pTail = node;
        if (m_pHead == nullptr)
        {
            m_pHead = node;
            m_pCurrent = node;
            m_nCurrentIndex = 0;
        }
        ++m_nCount;
    }

    void RemoveHead() override
    {
        Node* node = m_pHead;
        if (node == nullptr)
            return;
        m_pHead = node->pNext;
        if (m_pHead != nullptr)
            m_pHead->pPrev = nullptr;
        --m_nCount;
        if (m_pCurrent == node)
        {
            // The next node takes the head's place, so the index stays.
            m_pCurrent = m_pHead;
        }
        else if (m_pCurrent != nullptr)
        {
            --m_nCurrentIndex;
        }
        if (m_pHead == nullptr)
        {
            m_pTail = nullptr;
            m_pCurrent = nullptr;
            m_nCurrentIndex = -1;
        }
        Free(node);
    }

    void RemoveTail() override
    {
        Node* node = m_pTail;
        if (node == nullptr)
            return;
        m_pTail = node->pPrev;
        if (m_pTail != nullptr)
            m_pTail->pNext = nullptr;
        --m_nCount;
        if (m_pCurrent == node)
        {
            m_pCurrent = m_pTail;
            --m_nCurrentIndex;
        }
        if (m_pTail == nullptr)
        {
            m_pHead = nullptr;
            m_pCurrent = nullptr;
            m_nCurrentIndex = -1;
        }
        Free(node);
    }

    void ForEach(ForEachFunc func, void* user) override
    {
        for (Node* node = m_pHead; node != nullptr;)
        {
            Node* next = node->pNext;
            func(node, user);
            node = next;
        }
    }

    Node* FindForward(FindFunc func, void* user) override
    {
        int index = 0;
        for (Node* node = m_pHead; node != nullptr; node = node->pNext, ++index)
        {
            if (func(node, user))
            {
                m_pCurrent = node;
                m_nCurrentIndex = index;
                return node;
            }
        }
        return nullptr;
    }

    Node* FindBackward(FindFunc func, void* user) override
    {
        int index = m_nCount - 1;
        for (Node* node = m_pTail; node != nullptr; node = node->pPrev, --index)
        {
            if (func(node, user))
            {
                m_pCurrent = node;
                m_nCurrentIndex = index;
                return node;
            }
        }
        return nullptr;
    }

    // Removes the cursor node; the cursor moves to the next node.
    void RemoveCurrent()
    {
        Node* node = m_pCurrent;
        if (node == nullptr)
            return;
        if (node == m_pHead)
        {
            RemoveHead();
            return;
        }
        if (node == m_pTail)
        {
            RemoveTail();
            return;
        }
        node->pPrev->pNext = node->pNext;
        node->pNext->pPrev = node->pPrev;
        m_pCurrent = node->pNext;
        --m_nCount;
        Free(node);
    }

    Node* GetHead() const { return m_pHead; }
    Node* GetTail() const { return m_pTail; }
    Node* GetCurrent() const { return m_pCurrent; }
    int GetCount() const { return m_nCount; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }

    // Places the cursor; the caller keeps the index in step with the node.
    void SetCurrent(Node* node, int index)
    {
        m_pCurrent = node;
        m_nCurrentIndex = node != nullptr ? index : -1;
    }

private:
    static void Free(Node* node)
    {
        delete node->pData;
        delete node;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    Node* m_pCurrent = nullptr;
    int m_nCount = 0;
    int m_nCurrentIndex = -1;
};
