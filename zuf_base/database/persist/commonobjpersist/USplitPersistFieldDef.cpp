#include "USplitPersistFieldDef.h"

USplitPersistFieldDef::USplitPersistFieldDef() : UPersistFieldDef(), m_nSplitTag(0)
{
}

USplitPersistFieldDef::USplitPersistFieldDef(std::int64_t n_address, DB_DATA_TYPE t_type, std::int32_t n_split_tag,
                                             std::int32_t n_char_capacity)
    : UPersistFieldDef(nullptr, nullptr, n_address, t_type, true, true, -1, false, nullptr, n_char_capacity),
      m_nSplitTag(n_split_tag)
{
}
