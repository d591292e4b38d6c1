/*
 * An edit text for a time of day that leaves building, reading and checking its fields to a
 * UTimeEditTextSever it owns. The server is created with the widget, fills the field list in the
 * constructor and is deleted with it.
 */
#include "UTimeEditText.h"

#include "UTimeEditTextSever.h"

UTimeEditText::UTimeEditText(UObject* parent, int id, short x, short y, short width, short height,
                             ULocale::TIME_FORMAT format)
    : UFormatEditText(parent, id, x, y, width, height), m_pServer(new UTimeEditTextSever(this, format))
{
    m_pServer->BuildFields(format);
}

UTimeEditText::~UTimeEditText()
{
    delete m_pServer;
    m_pServer = nullptr;
}

const char* UTimeEditText::GetPasteImgName()
{
    switch (GetWidgetState())
    {
    case STATE_DISABLE:
        return "Dialog_EditText_Invalid";
    case STATE_FLOAT:
        return "Dialog_EditText_Float";
    case STATE_ACTIVE:
        return "Dialog_EditText_Activated";
    case STATE_FOCUS_SELECTED:
        return "Dialog_EditText_Focus";
    default:
        return "Dialog_EditText_Normal";
    }
}

bool UTimeEditText::IsValid() const
{
    return m_pServer->IsValid();
}

void UTimeEditText::RebuildFields(ULocale::TIME_FORMAT format)
{
    ReleaseFieldList();
    // The server only points at the fields just released, so its pointers are cleared before
    // BuildFields inserts a new set from position 0.
    m_pServer->DropFields();
    m_pServer->BuildFields(format);
    Repaint();
}
