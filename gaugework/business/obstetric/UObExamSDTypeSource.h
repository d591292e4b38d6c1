#pragma once

#include "GaugeworkExport.h"
#include "UMeasAccessorHolder.h"

#include <cstdint>

class UDataBase;

// The SD type an exam stored for an item and author (the exam's own choice
// of growth-table spread). The exam's measurement store registers one; until
// then no exam has chosen one.
class GAUGEWORK_EXPORT UObExamSDTypeSource
{
public:
    virtual ~UObExamSDTypeSource();
    // The SD type stored for the author (-1 when the author is absent);
    // false when nothing is stored for the item. A null database means the
    // current exam's store.
    virtual bool GetObTableSDType(UDataBase* p_db, int32_t& n_sd_type, int32_t n_item_id, const char* sz_author_id) = 0;
};

class GAUGEWORK_EXPORT UObExamSDTypeSourceMng : public UMeasAccessorHolder<UObExamSDTypeSource>
{
public:
    static UObExamSDTypeSourceMng* Instance();
};
