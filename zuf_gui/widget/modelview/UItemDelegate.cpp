#include "UItemDelegate.h"

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UEditCtrlVerifier.h"
#include "UEditText.h"
#include "URect.h"

#include <new>

UItemDelegate::UItemDelegate(const UItemDelegate& other)
    : UAbstractDelegate(other), m_pVerifier(other.m_pVerifier != nullptr ? other.m_pVerifier->Clone() : nullptr),
      m_nByteLimited(other.m_nByteLimited)
{
}

UItemDelegate::~UItemDelegate()
{
    delete m_pVerifier;
}

void UItemDelegate::SetEditorVerifier(UEditCtrlVerifier* verifier)
{
    // Deleting the one held first would leave it dangling here.
    if (verifier == m_pVerifier)
        return;
    delete m_pVerifier;
    m_pVerifier = verifier;
}

UWidget* UItemDelegate::OpenEditor(UObject* parent, int id, const URect& rect, const UModelIndex&)
{
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (factory == nullptr)
        return nullptr;
    UEditText* editor = factory->CreateEditText(parent, id, static_cast<short>(rect.Left()),
                                                static_cast<short>(rect.Top()), static_cast<short>(rect.Width()),
                                                static_cast<short>(rect.Height()));
    if (editor == nullptr)
        return nullptr;
    if (m_pVerifier != nullptr)
        editor->SetVerifier(m_pVerifier->Clone());
    editor->SetCornerEnable(MaxCornerDirectionNum, false);
    editor->LimitBytes(static_cast<short>(m_nByteLimited));
    return editor;
}

UAbstractDelegate* UItemDelegate::Clone()
{
    return new (std::nothrow) UItemDelegate(*this);
}
