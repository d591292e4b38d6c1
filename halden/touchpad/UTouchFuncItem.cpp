#include "UTouchFuncItem.h"

namespace
{
ETouchFuncType FuncTypeOf(int touchType)
{
    switch (touchType)
    {
    case 1:
    case 2:
    case 9:
    case 10:
        return TouchFunc_Param;
    case 3:
        return TouchFunc_Bool;
    default:
        return TouchFunc_Other;
    }
}
} // namespace

UTouchFuncItem::UTouchFuncItem(int funcId, ETouchType touchType, UParamToStr* formatter, int subscribee,
                               int statusAttr, int probeAttr, bool figure, EParse_type parseType)
    : m_eItemType(touchType),
      m_eItemSize(touchType == 2 ? TouchSize_Double : TouchSize_Normal),
      m_eFuncType(FuncTypeOf(touchType)),
      m_eParseType(parseType),
      m_nFuncId(funcId),
      m_pParamDesc(formatter),
      // A bool control never shows a figure.
      m_bFigure(touchType == 3 ? false : figure),
      m_nSubscribee(subscribee),
      m_nProbeAttr(probeAttr),
      m_nStatusAttr(statusAttr)
{
}

UTouchFuncItem::~UTouchFuncItem() = default;

UTouchPresetInfo UTouchFuncItem::GetPresetInfo() const
{
    UTouchPresetInfo info;
    info.FuncId = m_nFuncId;
    info.TouchType = m_eItemType;
    info.ItemSize = m_eItemSize;
    return info;
}
