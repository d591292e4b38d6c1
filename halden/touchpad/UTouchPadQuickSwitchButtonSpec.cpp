/*
 * Describes a quick-switch button, told apart by its probe id and its ExamModeId parameter, and
 * builds the control for it. Create takes the caption from GetText, which runs the exam mode id
 * through the formatter, and the comparison methods look at the same id. FormateExamModeID derives
 * that id from ExamModeKey, so where only the key is given it has to run before the others.
 */
#include "UTouchPadQuickSwitchButtonSpec.h"

#include "UException.h"
#include "UParamToStr.h"
#include "UQuickSwitchTouchPadButton.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

UTouchPadQuickSwitchButtonSpec::UTouchPadQuickSwitchButtonSpec(int funcId, ETouchType type, UParamToStr* formatter,
                                                               int firstExtra, int secondExtra, int x, int y,
                                                               int width, int height)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, -1, -1)
{
}

UTouchPadQuickSwitchButtonSpec::~UTouchPadQuickSwitchButtonSpec() = default;

UWidgetInfo* UTouchPadQuickSwitchButtonSpec::Clone() const
{
    return new UTouchPadQuickSwitchButtonSpec(*this);
}

std::string UTouchPadQuickSwitchButtonSpec::GetText() const
{
    const std::string examMode = GetParam("ExamModeId");
    if (GetParamToStr() == nullptr)
        return std::string();
    // The formatter's argument is an integer, so the address of the text travels in it and
    // examMode must stay alive until Execute returns. The returned array belongs to this method
    // and is freed by the unique_ptr.
    const std::unique_ptr<char[]> text(
        GetParamToStr()->Execute(static_cast<long long>(reinterpret_cast<std::intptr_t>(examMode.c_str()))));
    std::string result = text != nullptr ? text.get() : "";
    // This marker text is reported but still returned, so it also ends up as the caption.
    if (result == "Invalid-exam-caption-abbr")
    {
        char comment[64];
        // The buffer holds 63 characters and the terminator; a longer exam id is cut off in the
        // report.
        std::snprintf(comment, sizeof(comment), "probe_id=%d, exam=%s", m_nProbeId, examMode.c_str());
        UException::Assert("false", comment, __FILE__, __LINE__);
    }
    return result;
}

UWidget* UTouchPadQuickSwitchButtonSpec::Create(UGraphObject* parent)
{
    // Other touch types go to the application's factory, which may yield null.
    if (GetETouchType() != TouchQuickSwitchButton)
        return UTouchPadPresetWidgetInfo::Create(parent);
    auto* button = new UQuickSwitchTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    button->SetFuncId(GetFuncid());
    button->SetCaption(GetText().c_str());
    if (HasParam("ICOFileName"))
        button->SetIcoFileName(GetParam("ICOFileName"));
    // Only the exact "no" hides the title.
    if (HasParam("TitleVisible") && GetParam("TitleVisible") == "no")
        button->SetTitleVisable(false);
    if (HasParam("ExamModeId"))
        button->SetExamModeId(GetParam("ExamModeId"));
    button->InitParam();
    return button;
}

bool UTouchPadQuickSwitchButtonSpec::CheckWidgetInfo(int probeId) const
{
    return probeId == m_nProbeId;
}

bool UTouchPadQuickSwitchButtonSpec::EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const
{
    // The cast gives null both for a null argument and for another kind of description, so one
    // test covers the two.
    const auto* spec = dynamic_cast<const UTouchPadQuickSwitchButtonSpec*>(other);
    if (spec == nullptr || spec->GetETouchType() != GetETouchType() || spec->m_nProbeId != m_nProbeId)
        return false;
    // GetParam returns an empty text for an absent key, so presence is compared separately to tell
    // a missing exam mode from an empty one.
    if (HasParam("ExamModeId") != spec->HasParam("ExamModeId"))
        return false;
    return GetParam("ExamModeId") == spec->GetParam("ExamModeId");
}

bool UTouchPadQuickSwitchButtonSpec::CheckSameWidget(UTouchPadPresetWidgetInfo* other)
{
    const auto* spec = dynamic_cast<const UTouchPadQuickSwitchButtonSpec*>(other);
    // Stricter than EqualWidgetInfo about the exam mode, which both sides must have, but the touch
    // type is not compared.
    if (spec == nullptr || !HasParam("ExamModeId") || !spec->HasParam("ExamModeId"))
        return false;
    return GetParam("ExamModeId") == spec->GetParam("ExamModeId") && spec->m_nProbeId == m_nProbeId;
}

void UTouchPadQuickSwitchButtonSpec::FormateExamModeID()
{
    // Without a key an existing ExamModeId stays as it is; with one it is overwritten.
    if (!HasParam("ExamModeKey"))
        return;
    const UGUID guid = GenerateStdGUID(GetParam("ExamModeKey").c_str());
    char text[64];
    guid.GetString(text);
    SetParam("ExamModeId", text);
}

UGUID UTouchPadQuickSwitchButtonSpec::GenerateStdGUID(const char* value) const
{
    // The characters are copied as raw bytes, not parsed as GUID text. The array starts zeroed, so
    // "AB" fills two bytes and the rest stay zero, which keeps the result the same for equal keys.
    unsigned char bytes[UGUID::ByteSize()] = {};
    if (value == nullptr)
        return UGUID(bytes);
    size_t length = std::strlen(value);
    if (length > static_cast<size_t>(UGUID::ByteSize()))
    {
        UException::Assert("strlen(sz_value) <= 16", "", __FILE__, __LINE__);
        // Only the leading bytes are kept, so long keys that differ only after them produce the
        // same GUID.
        length = UGUID::ByteSize();
    }
    std::memcpy(bytes, value, length);
    return UGUID(bytes);
}
