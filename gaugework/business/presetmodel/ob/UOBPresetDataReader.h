#pragma once

#include "GaugeworkExport.h"
#include "UPresetDataReader.h"

#include <string>

// A reader of the rows of one author: the OB table database service
// answers it with the rows of the prototype's table whose AuthorId is the
// reader's author id.
class GAUGEWORK_EXPORT UOBPresetDataReader : public UPresetDataReader
{
public:
    UOBPresetDataReader(UPersistObject* p_prototype, std::string str_author_id)
        : UPresetDataReader(p_prototype), m_strAuthorId(std::move(str_author_id))
    {
    }
    ~UOBPresetDataReader() override;

    const std::string& GetAuthorId() const { return m_strAuthorId; }

private:
    std::string m_strAuthorId;
};
