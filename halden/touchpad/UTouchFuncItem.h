#pragma once

#include "ETouchType.h"
#include "HaldenExport.h"
#include "UTouchPresetInfo.h"

#include <cstdint>

class UParamToStr;

// The size of a function's control: 1 for the double-width kind.
enum ETouch_Size : int32_t
{
    TouchSize_Normal = 0,
    TouchSize_Double = 1,
};

// How a function's control works its value.
enum ETouchFuncType : int32_t
{
    TouchFunc_Param = 0,
    TouchFunc_Bool = 1,
    TouchFunc_Other = 2,
};

// How a function's value is parsed; parse type 2 is never offered.
enum EParse_type : int32_t
{
    Parse_Normal = 0,
    Parse_Type1 = 1,
    Parse_Hidden = 2,
};

// One function of a touch function library: its id, its kind of control and
// on which probes and in which states it is offered. The item size and the
// function type follow from the touch type.
class HALDEN_EXPORT UTouchFuncItem
{
public:
    // An item with this id is never listed.
    static constexpr int kUnlistedId = -10;

    UTouchFuncItem(int funcId, ETouchType touchType, UParamToStr* formatter, int subscribee, int statusAttr,
                   int probeAttr, bool figure, EParse_type parseType);
    virtual ~UTouchFuncItem();
    UTouchFuncItem(const UTouchFuncItem&) = delete;
    UTouchFuncItem& operator=(const UTouchFuncItem&) = delete;

    ETouchType GetItemType() const { return m_eItemType; }
    ETouch_Size GetItemSize() const { return m_eItemSize; }
    ETouchFuncType GetFuncType() const { return m_eFuncType; }
    EParse_type GetParseType() const { return m_eParseType; }
    int GetFuncId() const { return m_nFuncId; }
    UParamToStr* GetParamDesc() const { return m_pParamDesc; }
    bool IsFigure() const { return m_bFigure; }
    int GetSubscribee() const { return m_nSubscribee; }
    int GetProbeAttr() const { return m_nProbeAttr; }
    int GetStatusAttr() const { return m_nStatusAttr; }

    UTouchPresetInfo GetPresetInfo() const;

private:
    ETouchType m_eItemType;
    ETouch_Size m_eItemSize;
    ETouchFuncType m_eFuncType;
    EParse_type m_eParseType;
    int m_nFuncId;
    UParamToStr* m_pParamDesc; // not owned
    bool m_bFigure;
    int m_nSubscribee;
    int m_nProbeAttr;
    int m_nStatusAttr;
};
