#include "UPresetAssioTableInstruct.h"

#include <utility>

UPresetAssioTableInstruct::UPresetAssioTableInstruct(std::string str_id_field, const UTableDef* p_assio_table,
                                                     std::string str_assio_id_field, UPresetNewIdCallback p_new_id)
    : m_strIdField(std::move(str_id_field)), m_strAssioIdField(std::move(str_assio_id_field)),
      m_pAssioTable(p_assio_table), m_pNewIdCallback(p_new_id)
{
}
