#pragma once

// Helpers the widget tests share: a delegate with fixed answers, a counter
// of repaints and a parent that answers the requests widgets send up.

#include "UAbstractUIDelegate.h"
#include "UChildMessage.h"
#include "UObject.h"
#include "UPainter.h"
#include "URegion.h"
#include "UWidget.h"

#include <map>
#include <string>

// Answers with fixed values; paints nothing. Owned by the widget it is given
// to (SetUserDefUIDelegate).
class WidgetFixedDelegate : public UAbstractUIDelegate
{
public:
    WidgetFixedDelegate(unsigned background, bool pasteStyle, const char* folderName = "")
        : m_Background(background), m_PasteStyle(pasteStyle), m_FolderName(folderName)
    {
    }
    void Paint(UPainter*, UGraphObject*) override {}
    unsigned GetBkGroundColor(UWidget*) override { return m_Background; }
    bool IsImgPasteUiStyle() override { return m_PasteStyle; }
    const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject*) override
    {
        m_LastType = type;
        m_LastState = state;
        return m_FolderName.c_str();
    }
    bool MouseHabitatCaptionCanBeDisplayComplete(UWidget*) override
    {
        ++m_FitQuestions;
        return m_Fits;
    }

    unsigned m_Background;
    bool m_PasteStyle;
    std::string m_FolderName;
    int m_LastType = -1;
    int m_LastState = -1;
    bool m_Fits = true;
    int m_FitQuestions = 0;
};

// A widget class that counts its repaints.
template <typename Widget>
class WidgetRepaintCounter : public Widget
{
public:
    using Widget::Widget;
    void InvalidateRegion(const URegion* r) override
    {
        ++m_Repaints;
        Widget::InvalidateRegion(r);
    }
    int m_Repaints = 0;
};

// A parent that answers chosen child requests with fixed values.
class WidgetAnsweringParent : public UObject
{
public:
    WidgetAnsweringParent() : UObject(nullptr, 0) {}
    void HandleChildRequest(UChildMessage* request) override
    {
        ++m_Asked[request->Message];
        auto it = m_Answers.find(request->Message);
        if (it != m_Answers.end())
            request->Result = it->second;
        else
            UObject::HandleChildRequest(request);
    }
    std::map<int, long long> m_Answers;
    std::map<int, int> m_Asked;
};

// Sets the painter's run mode for the scope.
class WidgetScopedRunMode
{
public:
    explicit WidgetScopedRunMode(UPainter::UPaintRunMode mode) : m_Saved(UPainter::GetRunMode()) { UPainter::SetRunMode(mode); }
    ~WidgetScopedRunMode() { UPainter::SetRunMode(m_Saved); }
    WidgetScopedRunMode(const WidgetScopedRunMode&) = delete;
    WidgetScopedRunMode& operator=(const WidgetScopedRunMode&) = delete;

private:
    UPainter::UPaintRunMode m_Saved;
};

// Whether two regions cover the same pixels.
inline bool WidgetSameRegion(const URegion& a, const URegion& b)
{
    URegion onlyA(a);
    onlyA -= b;
    URegion onlyB(b);
    onlyB -= a;
    return onlyA.IsEmpty() && onlyB.IsEmpty();
}

// How often a check was reported with exactly this text.
template <typename Recorder>
size_t WidgetReportsOf(const Recorder& recorder, const char* text)
{
    size_t n = 0;
    for (const auto& reported : recorder.Reported())
        n += reported == text ? 1 : 0;
    return n;
}
