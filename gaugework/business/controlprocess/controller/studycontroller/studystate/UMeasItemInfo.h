#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <vector>

class UItemRouter;

// One entry of a study's menu: what the menu shows and what the study needs
// to start the entry (ruler, angle and position), with the sub entries of
// an extended study.
class GAUGEWORK_EXPORT UMeasItemInfo
{
public:
    UMeasItemInfo() = default;
    UMeasItemInfo(const UMeasItemInfo& other);
    UMeasItemInfo& operator=(const UMeasItemInfo& other);
    ~UMeasItemInfo();

    void SetCaption(const char* sz_caption);
    const char* GetCaption() const { return m_pCaption; }
    // Id, angles, flags and kind back to their defaults; caption, ruler,
    // position and sub entries stay.
    void Clear();
    // Bit 1 disabled, bit 2 measured (all done).
    int32_t GetState() const;
    int32_t GetAllDoneState() const;
    UMeasItemInfo* GetSubItemById(int32_t n_id);

    // Walk the router down from this entry and change the entry at its end.
    bool ModifyRuler(UItemRouter& router, RULER_TYPE e_ruler);
    bool ModifyAngle(UItemRouter& router, int32_t n_angle);

    // Take over a change the user made on an op.
    void ChangeRuler(int32_t n_op_id, RULER_TYPE e_ruler);
    void ChangePosition(int32_t n_op_id, QUAL_POSITION_PROPERTY_ENUM e_position);
    void ChangeAngle(int32_t n_op_id, int32_t n_angle);

    int32_t m_eItemKind = 0;
    char* m_pCaption = nullptr;
    int32_t m_nItemId = -1;
    bool m_bExtended = false;
    bool m_bEnabled = false;
    bool m_bMeasured = false;
    bool m_bSkip = false;
    uint8_t m_bAllDone = 0;
    RULER_TYPE m_eRulerType = static_cast<RULER_TYPE>(255);
    int32_t m_nLeftAngle = -1;
    int32_t m_nRightAngle = -1;
    QUAL_POSITION_PROPERTY_ENUM m_ePosition = static_cast<QUAL_POSITION_PROPERTY_ENUM>(-1);
    std::vector<UMeasItemInfo> m_vecSubItems;

};
