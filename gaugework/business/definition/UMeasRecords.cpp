/*
 * Binds ten small record classes to their database tables. Each record has a column list, a table
 * definition that points at it, and a function returning field definitions that tie every column
 * name to an offset in the record's Data struct. The constructors pass those definitions, their
 * count and the address of m_Data to UPersistObject, which thus gets at the members without
 * knowing the class. Column list, field definitions, counts and Data must change together, because
 * nothing here checks the literal counts against the arrays. The definitions are shared by all
 * instances; only m_Data belongs to one record.
 */
#include "UMeasRecords.h"

#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <cstddef>

// The records keep their members in a plain data block (the buffer of the
// persist object), so every column is an offset into that block.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace
{
// The column names and DB types are spelled out again in UMeasDAGNodeTypeDefs. No shared constant
// ties the two lists together, so a rename has to be made in both.
const UTableFieldDef kUMeasDAGNodeTypeCols[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Type", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Guid", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
// The 3 is the length of the column array, written by hand. A column added above without raising
// it would lie outside the count.
const UTableDef kUMeasDAGNodeTypeTable = {"DAGNodeType", kUMeasDAGNodeTypeCols, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// Offsets are counted from the start of Data, not of the record object, because the constructors
// hand over &m_Data as the buffer. With 4-byte integers nId is at 0, nType at 4 and strGuid at 8.
const UPersistFieldDef* UMeasDAGNodeTypeDefs()
{
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so records can share the pointer. It also means that a record constructed during static
    // initialisation elsewhere finds the array ready.
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasDAGNodeTypeTable, "Id", offsetof(UMeasDAGNodeType::Data, nId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasDAGNodeTypeTable, "Type", offsetof(UMeasDAGNodeType::Data, nType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasDAGNodeTypeTable, "Guid", offsetof(UMeasDAGNodeType::Data, strGuid), DB_STRING, true, true, -1, false, "main"),
    };
    // Returning the array as a pointer loses its length, which is why the constructors pass the
    // count separately.
    return s_defs;
}

// ExamMode is a real GUID column bound to a UGUID member, unlike the Guid column of DAGNodeType,
// which holds text in a std::string.
const UTableFieldDef kUMeasPack2ExamDataCols[] = {
    {"PackId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"IsDefault", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
    {"Type", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ExamMode", DB_GUID, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasPack2ExamDataTable = {"Pack2Exam", kUMeasPack2ExamDataCols, 4, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// Taking offsets with offsetof lets the compiler account for padding. Here bIsDefault is one byte
// at offset 4, yet nType follows at 8 with the usual 4-byte alignment, so offsets added up by hand
// would be wrong.
const UPersistFieldDef* UMeasPack2ExamDataDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasPack2ExamDataTable, "PackId", offsetof(UMeasPack2ExamData::Data, nPackId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasPack2ExamDataTable, "IsDefault", offsetof(UMeasPack2ExamData::Data, bIsDefault), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasPack2ExamDataTable, "Type", offsetof(UMeasPack2ExamData::Data, nType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasPack2ExamDataTable, "ExamMode", offsetof(UMeasPack2ExamData::Data, guidExamMode), DB_GUID, true, true, -1, false, "main"),
    };
    return s_defs;
}

const UTableFieldDef kUIMTIdToAngleCols[] = {
    {"IMTId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Angle", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"IsLeft", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
};
// The stored table name is this string and differs from the class name. Renaming the class leaves
// the database alone; changing the string points the record at another table.
const UTableDef kUIMTIdToAngleTable = {"IMTAngle", kUIMTIdToAngleCols, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// The DB type of an entry has to fit the C++ member behind its offset: DB_BOOL goes with the
// one-byte bool bIsLeft, DB_INT with the two int32_t members.
const UPersistFieldDef* UIMTIdToAngleDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUIMTIdToAngleTable, "IMTId", offsetof(UIMTIdToAngle::Data, nIMTId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUIMTIdToAngleTable, "Angle", offsetof(UIMTIdToAngle::Data, nAngle), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUIMTIdToAngleTable, "IsLeft", offsetof(UIMTIdToAngle::Data, bIsLeft), DB_BOOL, true, true, -1, false, "main"),
    };
    return s_defs;
}

const UTableFieldDef kUCustomMeasInfoCols[] = {
    {"MeasId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Type", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUCustomMeasInfoTable = {"CustomMeasInfo", kUCustomMeasInfoCols, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// All three members are int32_t, so exchanging two offsets would still compile and would put one
// column's value into another member. Check each name against its member when editing.
const UPersistFieldDef* UCustomMeasInfoDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUCustomMeasInfoTable, "MeasId", offsetof(UCustomMeasInfo::Data, nMeasId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUCustomMeasInfoTable, "Type", offsetof(UCustomMeasInfo::Data, nType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUCustomMeasInfoTable, "Value", offsetof(UCustomMeasInfo::Data, nValue), DB_INT, true, true, -1, false, "main"),
    };
    return s_defs;
}

const UTableFieldDef kUMeasItemMethodCols[] = {
    {"MeasId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Method", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"UnitType", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasItemMethodTable = {"MeasItemMethod", kUMeasItemMethodCols, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// MeasId comes first here as in CustomMeasInfo, but the remaining columns differ, so the two
// definition arrays are not interchangeable although both have three integer entries.
const UPersistFieldDef* UMeasItemMethodDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasItemMethodTable, "MeasId", offsetof(UMeasItemMethod::Data, nMeasId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasItemMethodTable, "Method", offsetof(UMeasItemMethod::Data, nMethod), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasItemMethodTable, "UnitType", offsetof(UMeasItemMethod::Data, nUnitType), DB_INT, true, true, -1, false, "main"),
    };
    return s_defs;
}

const UTableFieldDef kUMeasExtraAppRegionCols[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"AppRegion", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasExtraAppRegionTable = {"MeasExtraAppRegion", kUMeasExtraAppRegionCols, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// A member added to Data is not stored by that alone. It also needs an entry here, a column in the
// array above, and the count 2 raised to 3 in the table definition and in both constructors.
const UPersistFieldDef* UMeasExtraAppRegionDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasExtraAppRegionTable, "Id", offsetof(UMeasExtraAppRegion::Data, nId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasExtraAppRegionTable, "AppRegion", offsetof(UMeasExtraAppRegion::Data, nAppRegion), DB_INT, true, true, -1, false, "main"),
    };
    return s_defs;
}

// The Id of this table is a GUID, whereas DAGNodeType and MeasExtraAppRegion use integer ids.
const UTableFieldDef kUMeasFindGroupDefCols[] = {
    {"Id", DB_GUID, false, 0, nullptr, 0.0f, false, false},
    {"Region", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Caption", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasFindGroupDefTable = {"MeasFindGroupDef", kUMeasFindGroupDefCols, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UPersistFieldDef* UMeasFindGroupDefDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasFindGroupDefTable, "Id", offsetof(UMeasFindGroupDef::Data, guidId), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindGroupDefTable, "Region", offsetof(UMeasFindGroupDef::Data, nRegion), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindGroupDefTable, "Caption", offsetof(UMeasFindGroupDef::Data, strCaption), DB_STRING, true, true, -1, false, "main"),
    };
    return s_defs;
}

// HasLeftRight, HasMultiFetus and CanEdit are separate boolean columns, not bits of one number, so
// a further flag means a further column and a count above 8.
const UTableFieldDef kUMeasFindItemDefCols[] = {
    {"Id", DB_GUID, false, 0, nullptr, 0.0f, false, false},
    {"Region", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Caption", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"HasLeftRight", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"StdId", DB_GUID, false, 0, nullptr, 0.0f, false, false},
    {"HasMultiFetus", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
    {"CanEdit", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasFindItemDefTable = {"MeasFindItemDef", kUMeasFindItemDefCols, 8, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
// Entries, columns and Data members stand in the same order. Since every entry carries its own
// offset, moving a member within Data needs no edit here, but changing its type needs a new DB
// type in both lists.
const UPersistFieldDef* UMeasFindItemDefDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasFindItemDefTable, "Id", offsetof(UMeasFindItemDef::Data, guidId), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "Region", offsetof(UMeasFindItemDef::Data, nRegion), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "Caption", offsetof(UMeasFindItemDef::Data, strCaption), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "HasLeftRight", offsetof(UMeasFindItemDef::Data, bHasLeftRight), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "Value", offsetof(UMeasFindItemDef::Data, strValue), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "StdId", offsetof(UMeasFindItemDef::Data, guidStdId), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "HasMultiFetus", offsetof(UMeasFindItemDef::Data, bHasMultiFetus), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindItemDefTable, "CanEdit", offsetof(UMeasFindItemDef::Data, bCanEdit), DB_BOOL, true, true, -1, false, "main"),
    };
    return s_defs;
}

// A row is just a pair of GUIDs, of the same type as the Id columns of MeasFindGroupDef and
// MeasFindItemDef that it links.
const UTableFieldDef kUMeasFindGroup2ItemCols[] = {
    {"GroupId", DB_GUID, false, 0, nullptr, 0.0f, false, false},
    {"ItemId", DB_GUID, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasFindGroup2ItemTable = {"FindGroup2Item", kUMeasFindGroup2ItemCols, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UPersistFieldDef* UMeasFindGroup2ItemDefs()
{
    // Both entries have the same DB type, so mixing up guidGroupId and guidItemId would reverse
    // the link without a compile error.
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasFindGroup2ItemTable, "GroupId", offsetof(UMeasFindGroup2Item::Data, guidGroupId), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasFindGroup2ItemTable, "ItemId", offsetof(UMeasFindGroup2Item::Data, guidItemId), DB_GUID, true, true, -1, false, "main"),
    };
    return s_defs;
}

// RptId is text while FindId is a GUID: the two sides of this link are keyed by different types,
// and neither member can take the other's value.
const UTableFieldDef kUMeasReport2FindItemCols[] = {
    {"RptId", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"FindId", DB_GUID, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kUMeasReport2FindItemTable = {"Report2FindItem", kUMeasReport2FindItemCols, 2, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UPersistFieldDef* UMeasReport2FindItemDefs()
{
    static const UPersistFieldDef s_defs[] = {
        UPersistFieldDef(&kUMeasReport2FindItemTable, "RptId", offsetof(UMeasReport2FindItem::Data, strRptId), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kUMeasReport2FindItemTable, "FindId", offsetof(UMeasReport2FindItem::Data, guidFindId), DB_GUID, true, true, -1, false, "main"),
    };
    return s_defs;
}

} // namespace
#pragma GCC diagnostic pop

// The base class is constructed before m_Data, so at this point only the address is valid. The
// member defaults (-1, -1 and empty text) are set after the base constructor has returned, and
// would overwrite anything it wrote there.
UMeasDAGNodeType::UMeasDAGNodeType() : UPersistObject(UMeasDAGNodeTypeDefs(), 3, &m_Data) {}
// The base is built from this object's own &m_Data instead of being copied from other, so that the
// new record works on its own block and not on the source's. Clone() depends on this constructor.
UMeasDAGNodeType::UMeasDAGNodeType(const UMeasDAGNodeType& other) : UPersistObject(UMeasDAGNodeTypeDefs(), 3, &m_Data), m_Data(other.m_Data) {}
// Just the data block is assigned. The base part keeps its binding to this object's m_Data, and
// assigning a record to itself merely copies the members onto themselves.
UMeasDAGNodeType& UMeasDAGNodeType::operator=(const UMeasDAGNodeType& other)
{
    m_Data = other.m_Data;
    return *this;
}
// Being static, this gives out the table without a record object. The definition itself is in an
// unnamed namespace and cannot be named from other source files.
const UTableDef* UMeasDAGNodeType::TableDef() { return &kUMeasDAGNodeTypeTable; }

// A fresh row has nPackId -1 but nType 0, so an unset type cannot be told from a stored 0. The
// count 4 must equal the number of entries in UMeasPack2ExamDataDefs().
UMeasPack2ExamData::UMeasPack2ExamData() : UPersistObject(UMeasPack2ExamDataDefs(), 4, &m_Data) {}
UMeasPack2ExamData::UMeasPack2ExamData(const UMeasPack2ExamData& other) : UPersistObject(UMeasPack2ExamDataDefs(), 4, &m_Data), m_Data(other.m_Data) {}
// The UGUID and the bool are copied along with the integers by the assignment of Data, so a member
// added to Data is covered without touching this operator.
UMeasPack2ExamData& UMeasPack2ExamData::operator=(const UMeasPack2ExamData& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasPack2ExamData::TableDef() { return &kUMeasPack2ExamDataTable; }

// A new record has -1 for id and angle and false for bIsLeft; the flag has no separate unset
// state.
UIMTIdToAngle::UIMTIdToAngle() : UPersistObject(UIMTIdToAngleDefs(), 3, &m_Data) {}
UIMTIdToAngle::UIMTIdToAngle(const UIMTIdToAngle& other) : UPersistObject(UIMTIdToAngleDefs(), 3, &m_Data), m_Data(other.m_Data) {}
UIMTIdToAngle& UIMTIdToAngle::operator=(const UIMTIdToAngle& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UIMTIdToAngle::TableDef() { return &kUIMTIdToAngleTable; }

UCustomMeasInfo::UCustomMeasInfo() : UPersistObject(UCustomMeasInfoDefs(), 3, &m_Data) {}
// The count is repeated in the default and the copy constructor. If only one were changed, copies
// would expose a different number of fields than their source.
UCustomMeasInfo::UCustomMeasInfo(const UCustomMeasInfo& other) : UPersistObject(UCustomMeasInfoDefs(), 3, &m_Data), m_Data(other.m_Data) {}
UCustomMeasInfo& UCustomMeasInfo::operator=(const UCustomMeasInfo& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UCustomMeasInfo::TableDef() { return &kUCustomMeasInfoTable; }

// All three members begin at -1, so a record without a chosen method or unit differs from one that
// stores 0.
UMeasItemMethod::UMeasItemMethod() : UPersistObject(UMeasItemMethodDefs(), 3, &m_Data) {}
UMeasItemMethod::UMeasItemMethod(const UMeasItemMethod& other) : UPersistObject(UMeasItemMethodDefs(), 3, &m_Data), m_Data(other.m_Data) {}
UMeasItemMethod& UMeasItemMethod::operator=(const UMeasItemMethod& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasItemMethod::TableDef() { return &kUMeasItemMethodTable; }

UMeasExtraAppRegion::UMeasExtraAppRegion() : UPersistObject(UMeasExtraAppRegionDefs(), 2, &m_Data) {}
// Needed although it looks like a default copy: a compiler-made one would copy the base part too,
// instead of binding it to the new object's block.
UMeasExtraAppRegion::UMeasExtraAppRegion(const UMeasExtraAppRegion& other) : UPersistObject(UMeasExtraAppRegionDefs(), 2, &m_Data), m_Data(other.m_Data) {}
UMeasExtraAppRegion& UMeasExtraAppRegion::operator=(const UMeasExtraAppRegion& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasExtraAppRegion::TableDef() { return &kUMeasExtraAppRegionTable; }

// The id starts as UGUID{0}, the region as -1 and the caption as empty text, which GetCaption()
// then returns as a valid empty string.
UMeasFindGroupDef::UMeasFindGroupDef() : UPersistObject(UMeasFindGroupDefDefs(), 3, &m_Data) {}
UMeasFindGroupDef::UMeasFindGroupDef(const UMeasFindGroupDef& other) : UPersistObject(UMeasFindGroupDefDefs(), 3, &m_Data), m_Data(other.m_Data) {}
UMeasFindGroupDef& UMeasFindGroupDef::operator=(const UMeasFindGroupDef& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasFindGroupDef::TableDef() { return &kUMeasFindGroupDefTable; }

// The count 8 is written here, in the copy constructor and in the table definition, and has to
// match the entries of UMeasFindItemDefDefs().
UMeasFindItemDef::UMeasFindItemDef() : UPersistObject(UMeasFindItemDefDefs(), 8, &m_Data) {}
UMeasFindItemDef::UMeasFindItemDef(const UMeasFindItemDef& other) : UPersistObject(UMeasFindItemDefDefs(), 8, &m_Data), m_Data(other.m_Data) {}
// Assigning replaces strCaption, so a pointer obtained earlier from GetCaption() on this record
// must not be used afterwards.
UMeasFindItemDef& UMeasFindItemDef::operator=(const UMeasFindItemDef& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasFindItemDef::TableDef() { return &kUMeasFindItemDefTable; }

UMeasFindGroup2Item::UMeasFindGroup2Item() : UPersistObject(UMeasFindGroup2ItemDefs(), 2, &m_Data) {}
// Both GUIDs are copied, so the copy denotes the same link as its source; nothing here gives it an
// identity of its own.
UMeasFindGroup2Item::UMeasFindGroup2Item(const UMeasFindGroup2Item& other) : UPersistObject(UMeasFindGroup2ItemDefs(), 2, &m_Data), m_Data(other.m_Data) {}
UMeasFindGroup2Item& UMeasFindGroup2Item::operator=(const UMeasFindGroup2Item& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasFindGroup2Item::TableDef() { return &kUMeasFindGroup2ItemTable; }

// A new link starts with empty report text and UGUID{0}; both members have to be filled in before
// it names a report and a finding.
UMeasReport2FindItem::UMeasReport2FindItem() : UPersistObject(UMeasReport2FindItemDefs(), 2, &m_Data) {}
UMeasReport2FindItem::UMeasReport2FindItem(const UMeasReport2FindItem& other) : UPersistObject(UMeasReport2FindItemDefs(), 2, &m_Data), m_Data(other.m_Data) {}
UMeasReport2FindItem& UMeasReport2FindItem::operator=(const UMeasReport2FindItem& other)
{
    m_Data = other.m_Data;
    return *this;
}
const UTableDef* UMeasReport2FindItem::TableDef() { return &kUMeasReport2FindItemTable; }

// Lists nine of the ten tables of these records. DAGNodeType is not among them and is reached
// through UMeasDAGNodeType::TableDef(). The list is kept by hand, so a new record's table appears
// only once it is added here. The vector is the caller's own, but its pointers refer to constants
// that must not be deleted.
std::vector<const UTableDef*> UMeasRecords::TableDefs()
{
    return {&kUMeasPack2ExamDataTable, &kUIMTIdToAngleTable, &kUCustomMeasInfoTable, &kUMeasItemMethodTable, &kUMeasExtraAppRegionTable, &kUMeasFindGroupDefTable, &kUMeasFindItemDefTable, &kUMeasFindGroup2ItemTable, &kUMeasReport2FindItemTable};
}
