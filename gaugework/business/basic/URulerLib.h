#pragma once

// The static ruler-type table: one URulerProperty per RULER_TYPE, the
// abstract ruler families with their concrete members, the types that may
// not be merged and the automatic rulers' standard counterparts.

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "URulerProperty.h"

#include <set>
#include <vector>

class GAUGEWORK_EXPORT URulerLib
{
public:
    static constexpr int m_nAutoRulerNum = 9;
    // (automatic ruler type, standard ruler type).
    static const int m_sAutoRuler2StdRuler[m_nAutoRulerNum][2];
    static const std::set<int> m_sNotSupportMerge;

    // The record of the type; null after the report "false" when the table
    // has none.
    static const URulerProperty* GetRulerProperty(int type);
    // Every record, in table order.
    static const std::vector<URulerProperty>& GetAllRulerProperties();

    static bool IsAbstractRulerType(int type);
    // The concrete members of an abstract family, in their fixed order;
    // empty for any other type. The list is emptied first.
    static void GetConerectListOfAbstract(int type, std::vector<RULER_TYPE>& concrete);
    static std::vector<RULER_TYPE> GetConerectListOfAbstract(int type);
    static bool IsSubRulerOfAbstractRuler(int concrete, int abstract);

    // True when the type has no record or its record allows B views, and
    // the type is not in m_sNotSupportMerge.
    static bool IsSupportMerge(int type);
    // The view mask allows the colour view and none of the B, M, D, wide
    // and volume views.
    static bool IsDependedOnCImageView(int type);
    // The unit of the type's first output of the meaning; 0 when the type
    // has no record (not reported) or no such output.
    static UnitType GetUnitTypeOfRulerOutput(int type, int meaning);
};
