#include "UDBCompatCode.h"

#include "UTableDef.h"

UDBCompatCode::~UDBCompatCode() = default;

void UDBCompatCode::ReleaseTableField(UTableFieldDef* p_fields, std::int32_t n_num)
{
    if (p_fields == nullptr)
        return;
    for (std::int32_t n_index = 0; n_index < n_num; ++n_index)
    {
        delete[] p_fields[n_index].m_FieldName;
        delete[] p_fields[n_index].m_szDefault;
    }
    delete[] p_fields;
}
