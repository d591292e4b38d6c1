#pragma once

// The form of the elastography result filter dialog: the row boxes Mean,
// Max, Min, SD and the column boxes A, A', Shell, Shell/A in two group
// boxes, with OK and Cancel. The creator makes the builder, which builds
// the form into the dialog and is owned by it.

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UElasResultFilterDlg;
class UGraphObject;

class GAUGEWORK_EXPORT UElasResultFilterDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 721;
    static constexpr short s_nHeight = 354;

    explicit UElasResultFilterDlg_UIBuilder(UElasResultFilterDlg* p_dialog);

    bool DispatchByName(const char* /*name*/) override { return false; }
    void BindBuddy(UGraphObject* /*buddy*/) override {}

    // The view creator the dialog runs: builds the form of a filter dialog;
    // other objects are left alone.
    static void Create(UGraphObject* p_object);

private:
    void Build();

    UElasResultFilterDlg* m_pDialog;
};
