#pragma once

#include "GaugeworkExport.h"
#include "UNewTouchpadEditNullButton.h"

// The blank place of a measurement page: hidden, shown only while the user
// edits the page, so that buttons can be dropped there.
class GAUGEWORK_EXPORT UTouchEditNullMeasButton : public UNewTouchpadEditNullButton
{
public:
    UTouchEditNullMeasButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchEditNullMeasButton() override;

    UString GetWidgetType() override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    // Hides the place and reports true.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;
};
