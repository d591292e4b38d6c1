#pragma once

// The constant record of one ruler type: its caption (a translation key),
// the views it may be drawn on, whether it is an abstract family, and the
// ordered outputs it reports (value meaning, label, unit).

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <vector>

struct URulerOutput
{
    int32_t eMeaning;
    // For people reading the table; calculators never read it.
    const char* pszLabel;
    UnitType eUnit;
};

class GAUGEWORK_EXPORT URulerProperty
{
public:
    enum PROPERTY_FLAG : uint32_t
    {
        // Results of the ruler may be merged into one group.
        PROPERTY_SUPPORT_MERGE = 0x1,
        PROPERTY_ABSTRACT = 0x2,
        PROPERTY_PW_AUTO_TRACE = 0x4
    };

    URulerProperty(RULER_TYPE type, const char* caption, uint32_t flags, uint32_t viewMask,
                   std::vector<URulerOutput> outputs)
        : m_eRulerType(type), m_pszCaption(caption), m_nFlags(flags), m_nViewMask(viewMask),
          m_vOutputs(std::move(outputs))
    {
    }

    RULER_TYPE GetRulerType() const { return m_eRulerType; }
    const char* GetCaption() const { return m_pszCaption; }
    uint32_t GetFlags() const { return m_nFlags; }
    // Bit v set: the ruler may run on a view of MEAS_VIEW_TYPE v.
    uint32_t GetViewMask() const { return m_nViewMask; }
    const std::vector<URulerOutput>& GetOutputs() const { return m_vOutputs; }

    // Whether the view mask has the view's bit; a view type outside
    // MEAS_VIEW_B .. UNDEF_MEAS_VIEW - 1 is reported and answers false.
    bool IsMatchWith(int e_meas_view_type) const;
    bool IsPwAutoTraceRuler() const { return (m_nFlags & PROPERTY_PW_AUTO_TRACE) != 0; }
    bool IsAbstract() const { return (m_nFlags & PROPERTY_ABSTRACT) != 0; }

private:
    friend class URulerLib;

    RULER_TYPE m_eRulerType;
    const char* m_pszCaption;
    uint32_t m_nFlags;
    uint32_t m_nViewMask;
    std::vector<URulerOutput> m_vOutputs;
};
