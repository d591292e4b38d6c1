#include "UCustomAutoDefineDataSet.h"

UCustomAutoDefineDataSet::UCustomAutoDefineDataSet(bool flag) : m_bFlag(flag) {}

UCustomAutoDefineDataSet::UCustomAutoDefineDataSet(const UCustomAutoDefineDataSet& other, bool flag)
    : m_Items(other.m_Items), m_bFlag(flag)
{
    m_bFlag = other.m_bFlag;
}

UCustomAutoDefineDataSet::~UCustomAutoDefineDataSet()
{
    ClearItem();
}
