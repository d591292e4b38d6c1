#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

// Stands in edit mode for a control given by a widget description (the
// widget's substitute description): it shows the control's function title
// as its caption, answers property queries from the description and saves
// the description as it is.
class ZUF_GUI_EXPORT UTouchpadEditWidgetInfoSubstitute : public UTouchPadButton
{
public:
    static constexpr int kType = 129;
    static constexpr const char* kTitleKey = "func_serialize_title";

    UTouchpadEditWidgetInfoSubstitute(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditWidgetInfoSubstitute() override;
    UTouchpadEditWidgetInfoSubstitute(const UTouchpadEditWidgetInfoSubstitute&) = delete;
    UTouchpadEditWidgetInfoSubstitute& operator=(const UTouchpadEditWidgetInfoSubstitute&) = delete;

    int GetType() const override;
    UString GetWidgetType() override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    void SetWidgetProperty(const UString& name, const UString& value) override;
    void ShowIco() override;

    // The first value of the name among the description's own properties;
    // empty when there is none.
    UString GetPropertyValue(const UString& name) override;
};
