#include "URstWndPositionPersist.h"

#include "UPresetRecordFields.h"
#include "UMeasPresetRecords.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("ImageMode", DB_INT),
    PresetColumn("Left", DB_INT),
    PresetColumn("Top", DB_INT),
    PresetColumn("Width", DB_INT),
    PresetColumn("Hight", DB_INT),
};
const UTableDef kTable = PresetTable("RstWndPosition", kCols, 5);
using D = URstWndPositionPersist::Data;
} // namespace

const UPersistFieldDef URstWndPositionPersist::s_RstWndPositionTableFieldDef[5] = {
    PresetField(&kTable, "ImageMode", offsetof(D, nImageMode), DB_INT),
    PresetField(&kTable, "Left", offsetof(D, nLeft), DB_INT),
    PresetField(&kTable, "Top", offsetof(D, nTop), DB_INT),
    PresetField(&kTable, "Width", offsetof(D, nWidth), DB_INT),
    PresetField(&kTable, "Hight", offsetof(D, nHight), DB_INT),
};

const UTableDef* URstWndPositionPersist::TableDef() { return &kTable; }

URstWndPositionPersist::URstWndPositionPersist() : UPersistObject(s_RstWndPositionTableFieldDef, 5, &m_Data) {}

URstWndPositionPersist::URstWndPositionPersist(int32_t n_image_mode, int32_t n_left, int32_t n_top, int32_t n_width, int32_t n_hight) : URstWndPositionPersist()
{
    m_Data.nImageMode = n_image_mode;
    m_Data.nLeft = n_left;
    m_Data.nTop = n_top;
    m_Data.nWidth = n_width;
    m_Data.nHight = n_hight;
}

URstWndPositionPersist::URstWndPositionPersist(const URstWndPositionPersist& other) : URstWndPositionPersist() { *this = other; }

URstWndPositionPersist& URstWndPositionPersist::operator=(const URstWndPositionPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

URstWndPositionPersist::~URstWndPositionPersist() = default;

void URstWndPositionPersist::ExtractRstWndPosition(UResultWindowPos& pos) const
{
    pos.ImageMode = m_Data.nImageMode;
    pos.Left = m_Data.nLeft;
    pos.Top = m_Data.nTop;
    pos.Width = m_Data.nWidth;
    pos.Hight = m_Data.nHight;
}
