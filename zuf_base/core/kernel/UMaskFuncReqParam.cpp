#include "UMaskFuncReqParam.h"

#include <algorithm>

namespace
{
int* CopyIds(const int* ids, int count)
{
    if (ids == nullptr || count < 1)
        return nullptr;
    int* copy = new int[static_cast<size_t>(count)];
    std::copy(ids, ids + count, copy);
    return copy;
}
} // namespace

UMaskFuncReqParam::UMaskFuncReqParam() : m_pRequester(nullptr), m_pFuncs(nullptr), m_nCount(0), m_bEnable(false)
{
}

UMaskFuncReqParam::UMaskFuncReqParam(UObject* requester, const int* ids, int count, bool enable)
    : m_pRequester(requester), m_pFuncs(CopyIds(ids, count)), m_nCount(count), m_bEnable(enable)
{
}

UMaskFuncReqParam::UMaskFuncReqParam(const UMaskFuncReqParam& other)
    : m_pRequester(other.m_pRequester), m_pFuncs(CopyIds(other.m_pFuncs, other.m_nCount)), m_nCount(other.m_nCount),
      m_bEnable(other.m_bEnable)
{
}

UMaskFuncReqParam& UMaskFuncReqParam::operator=(const UMaskFuncReqParam& other)
{
    if (this == &other)
        return *this;
    int* ids = CopyIds(other.m_pFuncs, other.m_nCount);
    delete[] m_pFuncs;
    m_pFuncs = ids;
    m_pRequester = other.m_pRequester;
    m_nCount = other.m_nCount;
    m_bEnable = other.m_bEnable;
    return *this;
}

UMaskFuncReqParam::~UMaskFuncReqParam()
{
    delete[] m_pFuncs;
}

UMaskFuncReqParam* UMaskFuncReqParam::Clone() const
{
    return new UMaskFuncReqParam(*this);
}

int UMaskFuncReqParam::GetFunc(int index) const
{
    if (m_pFuncs == nullptr || index < 0 || index >= m_nCount)
        return -1;
    return m_pFuncs[index];
}

void UMaskFuncReqParam::InitFuncs(const int* ids)
{
    int* copy = CopyIds(ids, m_nCount);
    delete[] m_pFuncs;
    m_pFuncs = copy;
}
