#pragma once

#include "ZufBaseExport.h"

class UObject;

// A mask over the function library laid by one requester (a dialog, a mode,
// a page). Without the enable flag it disables the functions it lists; with
// the enable flag it disables every function it does not list. The
// requester is an identity only and is never dereferenced.
class ZUF_BASE_EXPORT UMaskFuncReqParam
{
public:
    UMaskFuncReqParam();
    // Copies count ids when ids is not null and count is positive; the count
    // is kept as given either way.
    UMaskFuncReqParam(UObject* requester, const int* ids, int count, bool enable);
    UMaskFuncReqParam(const UMaskFuncReqParam& other);
    UMaskFuncReqParam& operator=(const UMaskFuncReqParam& other);
    virtual ~UMaskFuncReqParam();

    // A heap copy; the caller owns it.
    UMaskFuncReqParam* Clone() const;

    // The id at index, or -1 without ids or for an index outside 0..count-1.
    int GetFunc(int index) const;
    const int* GetFuncs() const { return m_pFuncs; }
    int FuncNum() const { return m_nCount; }
    bool BEnable() const { return m_bEnable; }
    UObject* Requester() const { return m_pRequester; }

    // Replaces the ids by FuncNum() ids copied from ids; with a null array or
    // a count below 1 the request is left without ids.
    void InitFuncs(const int* ids);

    // Two requests are the same mask when they come from the same requester.
    bool operator==(const UMaskFuncReqParam& other) const { return m_pRequester == other.m_pRequester; }

private:
    UObject* m_pRequester;
    int* m_pFuncs;
    int m_nCount;
    bool m_bEnable;
};
