#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>
#include <vector>

struct UTableDef;

// The stored records beside the definition graph. Each is a row of its
// table; members hold the defaults the readers rely on.
class GAUGEWORK_EXPORT UMeasRecords
{
public:
    static std::vector<const UTableDef*> TableDefs();
};

#define MEAS_RECORD_COMMON(Class)                                              \
public:                                                                        \
    Class();                                                                   \
    Class(const Class& other);                                                 \
    Class& operator=(const Class& other);                                      \
    UPersistObject* Clone() const override { return new Class(*this); }       \
    static const UTableDef* TableDef();

// DAGNodeType: the type and GUID text of one stored node.
class GAUGEWORK_EXPORT UMeasDAGNodeType : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasDAGNodeType)
    struct Data
    {
        int32_t nId = -1;
        int32_t nType = -1;
        std::string strGuid;
    } m_Data;
};

// Pack2Exam: a package assigned to an exam mode.
class GAUGEWORK_EXPORT UMeasPack2ExamData : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasPack2ExamData)
    struct Data
    {
        int32_t nPackId = -1;
        bool bIsDefault = false;
        int32_t nType = 0;
        UGUID guidExamMode{0};
    } m_Data;
};

// IMTAngle: one IMT angle of a pseudo operation, per side.
class GAUGEWORK_EXPORT UIMTIdToAngle : public UPersistObject
{
    MEAS_RECORD_COMMON(UIMTIdToAngle)
    struct Data
    {
        int32_t nIMTId = -1;
        int32_t nAngle = -1;
        bool bIsLeft = false;
    } m_Data;
};

// CustomMeasInfo: a custom value of an item.
class GAUGEWORK_EXPORT UCustomMeasInfo : public UPersistObject
{
    MEAS_RECORD_COMMON(UCustomMeasInfo)
    struct Data
    {
        int32_t nMeasId = -1;
        int32_t nType = -1;
        int32_t nValue = -1;
    } m_Data;
};

// MeasItemMethod: the method and user unit chosen for an item.
class GAUGEWORK_EXPORT UMeasItemMethod : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasItemMethod)
    struct Data
    {
        int32_t nMeasId = -1;
        int32_t nMethod = -1;
        int32_t nUnitType = -1;
    } m_Data;
};

// MeasExtraAppRegion: a further application region of an item.
class GAUGEWORK_EXPORT UMeasExtraAppRegion : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasExtraAppRegion)
    struct Data
    {
        int32_t nId = -1;
        int32_t nAppRegion = -1;
    } m_Data;
};

// MeasFindGroupDef: a group of findings.
class GAUGEWORK_EXPORT UMeasFindGroupDef : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasFindGroupDef)
    const char* GetCaption() const { return m_Data.strCaption.c_str(); }
    struct Data
    {
        UGUID guidId{0};
        int32_t nRegion = -1;
        std::string strCaption;
    } m_Data;
};

// MeasFindItemDef: one finding; Value holds its values joined by "\n".
class GAUGEWORK_EXPORT UMeasFindItemDef : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasFindItemDef)
    const char* GetCaption() const { return m_Data.strCaption.c_str(); }
    struct Data
    {
        UGUID guidId{0};
        int32_t nRegion = -1;
        std::string strCaption;
        bool bHasLeftRight = false;
        std::string strValue;
        UGUID guidStdId{0};
        bool bHasMultiFetus = false;
        bool bCanEdit = false;
    } m_Data;
};

// FindGroup2Item: a finding in a group.
class GAUGEWORK_EXPORT UMeasFindGroup2Item : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasFindGroup2Item)
    struct Data
    {
        UGUID guidGroupId{0};
        UGUID guidItemId{0};
    } m_Data;
};

// Report2FindItem: a finding used by a report.
class GAUGEWORK_EXPORT UMeasReport2FindItem : public UPersistObject
{
    MEAS_RECORD_COMMON(UMeasReport2FindItem)
    struct Data
    {
        std::string strRptId;
        UGUID guidFindId{0};
    } m_Data;
};

#undef MEAS_RECORD_COMMON
