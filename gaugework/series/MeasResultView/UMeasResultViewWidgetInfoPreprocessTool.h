#pragma once

// Builds the descriptions of a result page that the plain build cannot: a
// page's root "UWidget" (which places and sizes the page window), the
// picture placeholders and the captions to translate.

#include "GaugeworkExport.h"
#include "UWidgetInfoPreprocessToolBase.h"

class UMeasResultViewUIProxy;
class UString;

class GAUGEWORK_EXPORT UMeasResultViewWidgetInfoPreprocessTool : public UWidgetInfoPreprocessToolBase
{
public:
    // A null owner stands for the default proxy.
    explicit UMeasResultViewWidgetInfoPreprocessTool(UMeasResultViewUIProxy* p_owner);

    bool CanCreatWidget(const UNewWidgetInfo& info, UGraphObject* p_parent) override;
    UGraphObject* CreatSubstituteWidget(const UNewWidgetInfo& info, UGraphObject* p_parent) override;

    // The value of a property among the description's pairs; empty when
    // absent.
    static UString PropertyOf(const UNewWidgetInfo& info, const char* sz_key);

private:
    UMeasResultViewUIProxy* m_pOwner; // not owned
};
