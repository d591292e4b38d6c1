/*
 * Manages the memory of a stored shape's four parallel point arrays. Copying duplicates each
 * array, so two records never share one, and freeing resets the pointers and the count together.
 * Every path relies on m_nPointNum matching the allocated lengths, with two doubles per point in
 * the B coordinates.
 */
#include "UShapePersistObject.h"

#include <algorithm>

namespace
{
// Gives null for a missing source or a count of 0 or less, so an empty record copies to an empty
// record.
template <typename T>
T* CopyArray(const T* from, int count)
{
    if (from == nullptr || count <= 0)
        return nullptr;
    T* to = new T[size_t(count)];
    std::copy(from, from + count, to);
    return to;
}
} // namespace

UShapePersistObject::UShapePersistObject(const UShapePersistObject& other)
    : m_nPointNum(other.m_nPointNum), m_pScreenPoints(CopyArray(other.m_pScreenPoints, other.m_nPointNum)),
      m_pVelTimePoints(CopyArray(other.m_pVelTimePoints, other.m_nPointNum)),
      m_pImagePoints(CopyArray(other.m_pImagePoints, other.m_nPointNum)),
      m_pBCoords(CopyArray(other.m_pBCoords, other.m_nPointNum * 2)), m_nFrmNo(other.m_nFrmNo),
      m_nFrmNo2(other.m_nFrmNo2), m_nFrmVersion(other.m_nFrmVersion)
{
}

UShapePersistObject& UShapePersistObject::operator=(const UShapePersistObject& other)
{
    if (this != &other)
    {
        // The copy is made before anything is freed, so a failed allocation leaves this object
        // unchanged. After the swaps the temporary holds the nulls left by FreePoints, and its
        // destructor has nothing to free.
        UShapePersistObject copy(other);
        FreePoints();
        m_nPointNum = copy.m_nPointNum;
        std::swap(m_pScreenPoints, copy.m_pScreenPoints);
        std::swap(m_pVelTimePoints, copy.m_pVelTimePoints);
        std::swap(m_pImagePoints, copy.m_pImagePoints);
        std::swap(m_pBCoords, copy.m_pBCoords);
        m_nFrmNo = copy.m_nFrmNo;
        m_nFrmNo2 = copy.m_nFrmNo2;
        m_nFrmVersion = copy.m_nFrmVersion;
    }
    return *this;
}

UShapePersistObject::~UShapePersistObject()
{
    FreePoints();
}

bool UShapePersistObject::Save(UGroupParaNode*, int)
{
    return false;
}

bool UShapePersistObject::Load(UGroupParaNode*, int)
{
    return false;
}

// A derived class has to override this, or its clone holds only the base part.
UShapePersistObject* UShapePersistObject::Clone() const
{
    return new UShapePersistObject(*this);
}

void UShapePersistObject::AllocPoints(int count)
{
    FreePoints();
    if (count <= 0)
        return;
    m_pScreenPoints = new UPersistScreenPoint[size_t(count)]();
    m_pVelTimePoints = new Vect2d[size_t(count)]();
    m_pImagePoints = new Vect2d[size_t(count)]();
    m_pBCoords = new double[size_t(count) * 2]();
    // Set last: if an allocation above throws, the count is still 0 and the arrays already made
    // are freed by the destructor.
    m_nPointNum = count;
}

void UShapePersistObject::FreePoints()
{
    delete[] m_pScreenPoints;
    delete[] m_pVelTimePoints;
    delete[] m_pImagePoints;
    delete[] m_pBCoords;
    m_pScreenPoints = nullptr;
    m_pVelTimePoints = nullptr;
    m_pImagePoints = nullptr;
    m_pBCoords = nullptr;
    m_nPointNum = 0;
}
