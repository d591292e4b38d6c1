#pragma once

#include "GaugeworkExport.h"

class UMeasQualifier;

// Decides whether a calculation that depends on another item runs for a
// given qualifier, and builds the qualifier of its result. One per process.
class GAUGEWORK_EXPORT UMeasQualifierMng
{
public:
    static UMeasQualifierMng* GetInstance();

    // True, with the result qualifier built, when the item must be computed
    // for the source qualifier; false leaves the result qualifier alone.
    bool PrepareRelativeCalcQualifier(int n_source_id, const UMeasQualifier& source, int n_item_id,
                                      UMeasQualifier& result);

    UMeasQualifierMng(const UMeasQualifierMng&) = delete;
    UMeasQualifierMng& operator=(const UMeasQualifierMng&) = delete;

private:
    UMeasQualifierMng() = default;
    ~UMeasQualifierMng() = default;

    bool NeedCalcForQualifier(int n_source_id, const UMeasQualifier& source, int n_item_id);
    void NewQualifierForResultId(int n_item_id, const UMeasQualifier& source, UMeasQualifier& result);
};
