#include "UWeekDayEditText.h"

#include "UEditTextField.h"
#include "UIntValidator.h"

#include <cstdlib>

namespace
{
UEditTextField* NumberField(short width, int maximum)
{
    auto* field = new UEditTextField(width, "", false);
    field->SetValidator(new UIntValidator(0, maximum));
    return field;
}

UEditTextField* Separator(const char* letter)
{
    auto* field = new UEditTextField(1, letter, true);
    field->SetSelectable(false);
    return field;
}
} // namespace

UWeekDayEditText::UWeekDayEditText(UObject* parent, int id, short x, short y, short width, short height)
    : UFormatEditText(parent, id, x, y, width, height)
{
    ReleaseFieldList();
    PushEditTextField(NumberField(2, 52));
    PushEditTextField(Separator("w"));
    PushEditTextField(NumberField(1, 6));
    PushEditTextField(Separator("d"));
    InitCaretHabitatFieldIndex();
}

int UWeekDayEditText::FieldNumber(short index) const
{
    const UEditTextField* field = GetField(index);
    if (field == nullptr)
        return -1;
    const std::string text = field->GetVisibleText();
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return -1;
    }
    return std::atoi(text.c_str());
}

int UWeekDayEditText::GetWeek() const
{
    return FieldNumber(0);
}

int UWeekDayEditText::GetDay() const
{
    return FieldNumber(2);
}
