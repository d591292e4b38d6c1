#pragma once

// Support for the tests and benchmarks of zone binding: the application
// side that the binder and its zones call. A binder factory makes titled
// control descriptions (and a next-page spec for the fixed next-page
// control); a control factory builds real touch-panel buttons page by page
// from a zone's descriptions; a function-description creator names the
// fixed controls of a layout. BinderFactories installs all three and takes
// them out again; a ledger counts what they made.

#include "UAbstractFuncDescCreator.h"
#include "UAbstractTouchPadControlFactory.h"
#include "UAbstractTouchPadControlFactoryCreator.h"
#include "UAbstractTouchPadDataBinderFactory.h"
#include "UAbstractTouchPadDataBinderFactoryCreator.h"
#include "UAppDataFuncDesc.h"
#include "UCmdTouchPadButton.h"
#include "UFuncDesc.h"
#include "UFuncDescCreatorFactory.h"
#include "UNextTouchPadButtonSpec.h"
#include "URect.h"
#include "UTouchPadButtonNextPage.h"
#include "UTouchPadControlFactoryManager.h"
#include "UTouchPadDataBinderFactoryManager.h"
#include "UTouchPadDataInfo.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchPadPresetWidgetInfo.h"
#include "UWidget.h"

#include <map>
#include <string>
#include <vector>

namespace bindertest
{
// The kinds of control the test application knows.
constexpr const char* kCmdType = "CmdButton";
constexpr const char* kNextPageType = "NextPage";
constexpr const char* kBodyMarkType = "BodyMarkItemButton";
constexpr const char* kCommentType = "CommentItemButton";
// A kind the binder factory makes nothing of.
constexpr const char* kUnknownType = "NoSuchKind";

// What the factories made and freed.
struct BinderLedger
{
    int binderFactoriesMade = 0;
    int binderFactoriesFreed = 0;
    int controlFactoriesMade = 0;
    int controlFactoriesFreed = 0;
    int pagesBuilt = 0;
    int buttonsBuilt = 0;
};

// A control description that keeps the kind and the title it was made
// with (the binder replaces its parameters, so they cannot carry them).
class TitledButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    TitledButtonInfo(std::string kind, std::string title, int funcId, const URect& r)
        : UTouchPadPresetWidgetInfo(funcId, TouchCmdButton, nullptr, -1, -1, r.Left(), r.Top(), r.Right() - r.Left(),
                                    r.Bottom() - r.Top(), -1, -1),
          m_Kind(std::move(kind)), m_Title(std::move(title))
    {
    }
    UWidgetInfo* Clone() const override { return new TitledButtonInfo(*this); }
    std::string GetText() const override { return m_Title; }

    const std::string& Kind() const { return m_Kind; }
    const std::string& Title() const { return m_Title; }

private:
    std::string m_Kind;
    std::string m_Title;
};

class ButtonBinderFactory : public UAbstractTouchPadDataBinderFactory
{
public:
    explicit ButtonBinderFactory(BinderLedger* ledger) : m_pLedger(ledger) { ++m_pLedger->binderFactoriesMade; }
    ~ButtonBinderFactory() override { ++m_pLedger->binderFactoriesFreed; }

    UTouchPadCtrlAbstractSpec* CreateCtrlSpec(std::string widgetType, UFuncDesc* desc, const URect& r,
                                              std::string) override
    {
        if (widgetType != kNextPageType || desc == nullptr)
            return nullptr;
        return new UNextTouchPadButtonSpec(desc->m_nId, r.Left(), r.Top(), r.Right() - r.Left(),
                                           r.Bottom() - r.Top());
    }
    UTouchPadPresetWidgetInfo* CreateButtonInfo(std::string widgetType, UFuncDesc* desc, const URect& r,
                                                std::string title) override
    {
        if (widgetType == kUnknownType || desc == nullptr)
            return nullptr;
        return new TitledButtonInfo(widgetType, title, desc->m_nId, r);
    }

private:
    BinderLedger* m_pLedger;
};

class ButtonBinderFactoryCreator : public UAbstractTouchPadDataBinderFactoryCreator
{
public:
    explicit ButtonBinderFactoryCreator(BinderLedger* ledger) : m_pLedger(ledger) {}
    UAbstractTouchPadDataBinderFactory* CreateFactory() override { return new ButtonBinderFactory(m_pLedger); }

private:
    BinderLedger* m_pLedger;
};

// Builds the descriptions of the selected page (and the fixed controls,
// which have no page and stand on every page) as buttons on a page widget
// of the parent's size: next-page buttons for the next-page kind, command
// buttons for every other, captioned with the title and editable. The
// zone's own description is the page description.
class ButtonControlFactory : public UAbstractTouchPadControlFactory
{
public:
    ButtonControlFactory(UTouchPadPresetGroupInfo* zone, BinderLedger* ledger) : m_pZone(zone), m_pLedger(ledger)
    {
        ++m_pLedger->controlFactoriesMade;
    }
    ~ButtonControlFactory() override { ++m_pLedger->controlFactoriesFreed; }

    UGraphObject* CreatePage(UGraphObject* parent) override
    {
        ++m_pLedger->pagesBuilt;
        auto* page = new UWidget(parent, 0, 0, 0, parent->GetWidth(), parent->GetHeight());
        for (UTouchPadPresetWidgetInfo* info : m_pZone->GetWidgetList())
        {
            if (info->GetPageIndex() != m_nPage && info->GetPageIndex() >= 0)
                continue;
            auto* titled = dynamic_cast<TitledButtonInfo*>(info);
            const bool next = titled != nullptr && titled->Kind() == kNextPageType;
            UTouchPadButton* button = nullptr;
            if (next)
            {
                button = new UTouchPadButtonNextPage(page, 0, info->GetX(), info->GetY(), info->GetWidth(),
                                                     info->GetHeight());
            }
            else
            {
                auto* cmd = new UCmdTouchPadButton(page, 0, info->GetX(), info->GetY(), info->GetWidth(),
                                                   info->GetHeight());
                cmd->SetFuncId(info->GetFuncid());
                button = cmd;
            }
            button->SetCaption(info->GetText().c_str());
            button->SetButtonId(info->GetId().c_str());
            button->SetEditable(true);
            ++m_pLedger->buttonsBuilt;
        }
        page->Show();
        return page;
    }
    void Reserved1() override {}
    UTouchPadPresetWidgetInfo* GetCurPageInfo() override { return m_pZone; }
    void SetCurPageIndex(int pageIndex) override { m_nPage = pageIndex; }
    void Reserved2() override {}

private:
    UTouchPadPresetGroupInfo* m_pZone;
    BinderLedger* m_pLedger;
    int m_nPage = 0;
};

class ButtonControlFactoryCreator : public UAbstractTouchPadControlFactoryCreator
{
public:
    explicit ButtonControlFactoryCreator(BinderLedger* ledger) : m_pLedger(ledger) {}
    UAbstractTouchPadControlFactory* CreateFactory(UTouchPadPresetGroupInfo* zone) override
    {
        return zone != nullptr ? new ButtonControlFactory(zone, m_pLedger) : nullptr;
    }

private:
    BinderLedger* m_pLedger;
};

// Names the functions of fixed controls by their titles; others are
// unknown.
class NamedFuncDescCreator : public UAbstractFuncDescCreator
{
public:
    explicit NamedFuncDescCreator(std::map<std::string, int> ids) : m_Ids(std::move(ids)) {}
    UFuncDesc* CreateDesc(const char* name) override
    {
        auto it = m_Ids.find(name != nullptr ? name : "");
        return it != m_Ids.end() ? new UFuncDesc(it->second, it->first, nullptr) : nullptr;
    }

private:
    std::map<std::string, int> m_Ids;
};

// Installs the factories for the lifetime of the object: the function
// names of fixed controls go under the key of applications other than
// the measurement, comment and body-mark ones.
class BinderFactories
{
public:
    explicit BinderFactories(std::map<std::string, int> fixedIds = {{"Next", 900}})
    {
        UTouchPadDataBinderFactoryManager::Instance()->SetFactoryCreator(new ButtonBinderFactoryCreator(&ledger));
        UTouchPadControlFactoryManager::Instance()->SetFactoryCreator(new ButtonControlFactoryCreator(&ledger));
        UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(UFuncDescCreatorFactory::KEY_OTHER,
                                                                     new NamedFuncDescCreator(std::move(fixedIds)));
    }
    ~BinderFactories()
    {
        UTouchPadDataBinderFactoryManager::Instance()->SetFactoryCreator(nullptr);
        UTouchPadControlFactoryManager::Instance()->SetFactoryCreator(nullptr);
        UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(UFuncDescCreatorFactory::KEY_OTHER, nullptr);
    }
    BinderFactories(const BinderFactories&) = delete;
    BinderFactories& operator=(const BinderFactories&) = delete;

    BinderLedger ledger;
};

// Fills info with count descriptions of the kind, function ids firstId,
// firstId + 1, ... captioned "f<id>".
inline void AddDescriptions(UTouchPadDataInfo& info, int count, const char* kind = kCmdType, int firstId = 1)
{
    for (int i = 0; i < count; ++i)
    {
        const int id = firstId + i;
        info.m_vecFuncDesc.push_back(new UAppDataFuncDesc(kind, id, "f" + std::to_string(id), nullptr));
    }
}
} // namespace bindertest
