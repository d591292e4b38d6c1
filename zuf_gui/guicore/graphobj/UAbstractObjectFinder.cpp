#include "UAbstractObjectFinder.h"

UAbstractObjectFinder::UAbstractObjectFinder() = default;

UAbstractObjectFinder::UAbstractObjectFinder(const UAbstractObjectFinder& other) = default;

UAbstractObjectFinder& UAbstractObjectFinder::operator=(const UAbstractObjectFinder& other) = default;

UAbstractObjectFinder::~UAbstractObjectFinder() = default;

void UAbstractObjectFinder::AddHandleObject(UObject* object)
{
    m_HandleObjects.push_back(object);
}

void UAbstractObjectFinder::AddHandleObject(const std::list<UObject*>& objects)
{
    m_HandleObjects.insert(m_HandleObjects.end(), objects.begin(), objects.end());
}

void UAbstractObjectFinder::ClearAllHandleObject()
{
    m_HandleObjects.clear();
}
