#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>
#include <vector>

// Removes from every study it visits the controllers of the listed items;
// with the flag only those whose image is active.
class GAUGEWORK_EXPORT UClearMeasControllerById : public UTravelFunctor
{
public:
    UClearMeasControllerById(const std::vector<int32_t>& vec_ids, bool b_relative_img_only);
    UClearMeasControllerById(const UClearMeasControllerById&) = default;
    UClearMeasControllerById(UClearMeasControllerById&&) = default;
    UClearMeasControllerById& operator=(const UClearMeasControllerById&) = default;
    UClearMeasControllerById& operator=(UClearMeasControllerById&&) = default;
    ~UClearMeasControllerById() override;

    void Visit(UObjectData* p_node) override;

    std::vector<int32_t> m_vecIds;
    bool m_bRelativeImgOnly;
};
