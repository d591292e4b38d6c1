/*
 * Keeps function records in a heap vector that each list owns alone: both constructors make one
 * and the destructor deletes it, so the pointer is never null and the methods use it unchecked.
 * Records go in and come out as copies, so changing a returned record leaves the list as it was.
 */
#include "UFuncItemVec.h"

#include "UException.h"

#include <stdexcept>

UFuncItemVec::UFuncItemVec() : m_pItems(new std::vector<UFuncItem>)
{
}

UFuncItemVec::UFuncItemVec(const UFuncItemVec& other) : m_pItems(new std::vector<UFuncItem>(*other.m_pItems))
{
}

UFuncItemVec& UFuncItemVec::operator=(const UFuncItemVec& other)
{
    // Copies into the vector already owned, so the pointer stays the same for the list's whole
    // life.
    if (this != &other)
        *m_pItems = *other.m_pItems;
    return *this;
}

UFuncItemVec::~UFuncItemVec()
{
    delete m_pItems;
}

int UFuncItemVec::Size() const
{
    return static_cast<int>(m_pItems->size());
}

bool UFuncItemVec::IsValidIndex(int index) const
{
    return index >= 0 && index < Size();
}

UFuncItem UFuncItemVec::At(int index) const
{
    if (!IsValidIndex(index))
        throw std::out_of_range("UFuncItemVec::At: index out of range");
    return (*m_pItems)[static_cast<size_t>(index)];
}

UFuncItem UFuncItemVec::operator[](int index) const
{
    if (!IsValidIndex(index))
    {
        ZUF_ASSERT_MSG(index>=0 && index<Size(), "UFuncItemVec::operator[]");
        return UFuncItem();
    }
    return (*m_pItems)[static_cast<size_t>(index)];
}

void UFuncItemVec::PushBack(const UFuncItem& item)
{
    m_pItems->push_back(item);
}

void UFuncItemVec::Erase(int index)
{
    if (!IsValidIndex(index))
    {
        ZUF_ASSERT_MSG(index>=0 && index<Size(), "UFuncItemVec::Erase");
        return;
    }
    m_pItems->erase(m_pItems->begin() + index);
}

void UFuncItemVec::Clear()
{
    m_pItems->clear();
}
