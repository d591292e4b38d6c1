/*
 * Copies frame records by sharing their controller pointers, with the owner flag deciding who
 * deletes them.
 */
#include "UFrmMeasData.h"

#include "UFrmControllerData.h"

UFrmMeasData::UFrmMeasData() = default;

UFrmMeasData::UFrmMeasData(const UFrmMeasData& other)
    : m_nVersion(other.m_nVersion),
      m_nReserved(other.m_nReserved),
      m_vecController(other.m_vecController),
      m_bOwner(false)
{
}

UFrmMeasData& UFrmMeasData::operator=(const UFrmMeasData& other)
{
    if (this == &other)
        return *this;
    // Must run before the fields change, because it reads this record's own flag and list to
    // decide what to delete.
    FreeControllers();
    m_nVersion = other.m_nVersion;
    m_nReserved = other.m_nReserved;
    m_vecController = other.m_vecController;
    m_bOwner = false;
    return *this;
}

UFrmMeasData::~UFrmMeasData() { FreeControllers(); }

void UFrmMeasData::FreeControllers()
{
    if (m_bOwner)
    {
        for (UFrmControllerData* p_controller : m_vecController)
            delete p_controller;
    }
    m_vecController.clear();
}
