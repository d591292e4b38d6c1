#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <cstdint>
#include <vector>

// A study of find data at level one, two or three (its item type): its
// group kind (fetus or maternal), its layout and its lower-level studies
// and find items, which it owns and frees with itself.
class GAUGEWORK_EXPORT FindDataStudy : public URptPreviewBase
{
public:
    explicit FindDataStudy(URptPreviewItemType e_type = FIND_STUDY_LEVEL_ONE);
    ~FindDataStudy() override;
    FindDataStudy(const FindDataStudy&) = delete;
    FindDataStudy& operator=(const FindDataStudy&) = delete;

    int32_t m_nGroupKind = FIND_FETUS_GROUP;
    int32_t m_nLayoutMode = 1;
    std::vector<URptPreviewBase*> m_vecChild;
};
