#pragma once

// The form of the new-item dialog: the name label and field and the OK and
// Cancel buttons on the row below, with the focus order field, OK, Cancel. The creator makes
// the builder, which builds the form into the dialog and is owned by it.

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class U2118CustomNewItemDialog;
class UButton;
class UCtrlAbstractFactory;
class UEditText;
class UGraphObject;
class ULabel;

class GAUGEWORK_EXPORT U2118CustomNewItemDialog_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 469;
    static constexpr short s_nHeight = 198;
    using Layout = void (*)(U2118CustomNewItemDialog_UIBuilder* p_builder);

    U2118CustomNewItemDialog_UIBuilder();

    // The form has no named handlers and binds no buddies.
    bool DispatchByName(const char* /*name*/) override { return false; }
    void BindBuddy(UGraphObject* /*buddy*/) override {}

    // The view creator the dialog runs: builds the form of a new-item
    // dialog and hands the builder to it; other objects are reported and
    // left alone.
    static void Create(UGraphObject* p_object);

    UCtrlAbstractFactory* m_pCtrlFactory;
    U2118CustomNewItemDialog* m_pForm;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    ULabel* m_pNameLabel;
    UEditText* m_pNameEdit;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(U2118CustomNewItemDialog_UIBuilder* p_builder);
    void Wire();
};
