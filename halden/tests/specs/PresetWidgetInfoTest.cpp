// The touch-panel control descriptions' root: defaults, identities, copies,
// comparisons and making the control through the application's factory.

#include "UAbstractTouchPadPresetWidgetFactory.h"
#include "UAbstractTouchPadPresetWidgetFactoryCreator.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UString.h"
#include "UTouchPadPresetWidgetFactoryManager.h"
#include "UTouchPadPresetWidgetInfo.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace
{
// The abstract root with nothing of its own, to see the base forms.
class PlainSpec : public UTouchpadAbsSpec
{
public:
    UWidgetInfo* Clone() const override { return new PlainSpec(*this); }
    UWidget* Create(UGraphObject*) override { return nullptr; }
};

bool IsGuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !(std::isdigit((unsigned char)text[i]) || (text[i] >= 'A' && text[i] <= 'F')))
            return false;
    }
    return true;
}

// What the factory was asked for; it makes a plain widget when told to.
struct FactoryLog
{
    int calls = 0;
    UGraphObject* parent = nullptr;
    UTouchPadPresetWidgetInfo* info = nullptr;
    int type = -1;
    bool makeWidget = false;
    bool creatorDestroyed = false;
};

class RecordingFactory : public UAbstractTouchPadPresetWidgetFactory
{
public:
    explicit RecordingFactory(FactoryLog* log) : m_pLog(log) {}
    UWidget* CreateWidget(UGraphObject* parent, UTouchPadPresetWidgetInfo* info, ETouchType type) override
    {
        ++m_pLog->calls;
        m_pLog->parent = parent;
        m_pLog->info = info;
        m_pLog->type = type;
        if (!m_pLog->makeWidget)
            return nullptr;
        return new UWidget(nullptr, 0, (short)info->GetX(), (short)info->GetY(), (short)info->GetWidth(),
                           (short)info->GetHeight());
    }

private:
    FactoryLog* m_pLog;
};

class RecordingCreator : public UAbstractTouchPadPresetWidgetFactoryCreator
{
public:
    RecordingCreator(FactoryLog* log, bool withFactory) : m_Factory(log), m_pLog(log), m_bWithFactory(withFactory) {}
    ~RecordingCreator() override { m_pLog->creatorDestroyed = true; }
    UAbstractTouchPadPresetWidgetFactory* GetFactory() override { return m_bWithFactory ? &m_Factory : nullptr; }

private:
    RecordingFactory m_Factory;
    FactoryLog* m_pLog;
    bool m_bWithFactory;
};

// Every test leaves the process-wide manager with no creator, as it found it.
class PresetWidgetInfoTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        UTouchPadPresetWidgetFactoryManager::Instance()->SetFactoryCreator(nullptr);
        UFuncLibrary::GetInstance()->ResetForTesting();
        MainTaskTest::TearDown();
    }
};
} // namespace

TEST_F(PresetWidgetInfoTest, DefaultsOfAPresetInfo)
{
    UTouchPadPresetWidgetInfo info;
    EXPECT_EQ(info.GetETouchType(), 11);
    EXPECT_EQ(info.GetFuncid(), -10);
    EXPECT_EQ(info.GetSubFuncId(), -10);
    EXPECT_EQ(info.GetPageIndex(), -1);
    EXPECT_EQ(info.GetPositionNumber(), -1);
    EXPECT_EQ(info.GetFirstExtra(), -1);
    EXPECT_EQ(info.GetSecondExtra(), -1);
    EXPECT_EQ(info.GetParamToStr(), nullptr);
    EXPECT_EQ(info.GetId(), "No-Id");
    EXPECT_TRUE(info.GetNeedChangeZOrder());
    EXPECT_FALSE(info.HasDeleted());
    EXPECT_FALSE(info.IsPackage());
    EXPECT_FALSE(info.IsRoot());
    EXPECT_FALSE(info.CanBeDeform());
    EXPECT_EQ(info.GetCaption(), nullptr);
    EXPECT_EQ(info.GetX() + info.GetY() + info.GetWidth() + info.GetHeight(), 0);

    PlainSpec plain;
    EXPECT_EQ(plain.GetETouchType(), 11);
    plain.SetETouchType(TouchCmdButton);
    EXPECT_EQ(plain.GetETouchType(), 11) << "the root keeps no touch type";
    info.SetETouchType(TouchCycleLightingButton);
    EXPECT_EQ(info.GetETouchType(), 26);
}

TEST_F(PresetWidgetInfoTest, ResetIdTwiceGivesTwoFreshGuids)
{
    UTouchPadPresetWidgetInfo info;
    info.ResetId();
    const std::string first = info.GetId();
    info.ResetId();
    const std::string second = info.GetId();
    EXPECT_TRUE(IsGuidText(first)) << first;
    EXPECT_TRUE(IsGuidText(second)) << second;
    EXPECT_NE(first, second);
}

TEST_F(PresetWidgetInfoTest, DefaultIdsCarryPrefixAndEndInAGuid)
{
    PlainSpec plain;
    plain.SetPosition(10, 20, 5, 5);
    UTouchPadPresetWidgetInfo preset(7, TouchCmdButton, nullptr, -1, -1, 10, 20, 5, 5, -1, -1);
    UTouchPadPresetWidgetInfo negative(-3, TouchCmdButton, nullptr, -1, -1, -4, 0, 5, 5, -1, -1);
    struct Case
    {
        const UTouchpadAbsSpec* spec;
        int index;
        std::string prefix;
    };
    const Case cases[] = {
        {&plain, 3, "Rect-3--1020-"},
        {&preset, 3, "Rect-3--7-10-20-"},
        {&negative, -1, "Rect--1---3--4-0-"},
    };
    for (const Case& c : cases)
    {
        const std::string id = c.spec->CreateDefaultStrId("Rect", c.index);
        ASSERT_EQ(id.size(), c.prefix.size() + 36) << id;
        EXPECT_EQ(id.substr(0, c.prefix.size()), c.prefix);
        EXPECT_TRUE(IsGuidText(id.substr(c.prefix.size()))) << id;
        EXPECT_EQ(c.spec->GetId(), "No-Id") << "a default id is not stored";
    }
}

TEST_F(PresetWidgetInfoTest, SetIdNullIsReportedAndLeavesNoId)
{
    ScopedAssertRecorder asserts;
    UTouchPadPresetWidgetInfo info;
    info.SetId("first");
    EXPECT_EQ(info.GetId(), "first");
    info.SetId(nullptr);
    EXPECT_EQ(info.GetId(), "NoId");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "0");
    info.SetStrId("second");
    EXPECT_EQ(info.GetId(), "second");
}

TEST_F(PresetWidgetInfoTest, CloneCopiesEveryFieldAndStandsAlone)
{
    UTouchPadPresetWidgetInfo source(42, TouchSpreadFolderButton, nullptr, 5, 6, 1, 2, 3, 4, 7, 8);
    source.SetParam("ICOFileName", "a.png");
    source.SetParam("UiStyle", "2");
    source.SetParam("IndicatorStr", "Gain");
    source.SetId("src");
    source.SetRectName("slot-1");
    source.SetIsDeleted(true);
    source.SetNeedChangeZOrder(false);

    std::unique_ptr<UWidgetInfo> cloned(source.Clone());
    auto* copy = dynamic_cast<UTouchPadPresetWidgetInfo*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParamMap(), source.GetParamMap());
    EXPECT_EQ(copy->GetParamMap().size(), 3u);
    EXPECT_EQ(copy->GetFuncid(), 42);
    EXPECT_EQ(copy->GetETouchType(), 66);
    EXPECT_EQ(copy->GetFirstExtra(), 5);
    EXPECT_EQ(copy->GetSecondExtra(), 6);
    EXPECT_EQ(copy->GetX(), 1);
    EXPECT_EQ(copy->GetY(), 2);
    EXPECT_EQ(copy->GetWidth(), 3);
    EXPECT_EQ(copy->GetHeight(), 4);
    EXPECT_EQ(copy->GetPageIndex(), 7);
    EXPECT_EQ(copy->GetPositionNumber(), 8);
    EXPECT_EQ(copy->GetId(), "src");
    EXPECT_EQ(copy->GetRectName(), "slot-1");
    EXPECT_TRUE(copy->HasDeleted());
    EXPECT_FALSE(copy->GetNeedChangeZOrder());

    copy->SetParam("UiStyle", "9");
    copy->GetParamMap().erase("ICOFileName");
    EXPECT_EQ(source.GetParam("UiStyle"), "2");
    EXPECT_EQ(source.GetParam("ICOFileName"), "a.png");
    EXPECT_EQ(source.GetParamMap().size(), 3u);
}

TEST_F(PresetWidgetInfoTest, EqualityAtThisLevelIsTheFunctionId)
{
    UTouchPadPresetWidgetInfo cmd(7, TouchCmdButton, nullptr, -1, -1, 0, 0, 10, 10, -1, -1);
    UTouchPadPresetWidgetInfo cycle(7, TouchCycleLightingButton, nullptr, -1, -1, 5, 5, 20, 20, 2, -1);
    UTouchPadPresetWidgetInfo other(8, TouchCmdButton, nullptr, -1, -1, 0, 0, 10, 10, -1, -1);
    EXPECT_TRUE(cmd.EqualWidgetInfo(&cycle));
    EXPECT_TRUE(cycle.EqualWidgetInfo(&cmd));
    EXPECT_FALSE(cmd.EqualWidgetInfo(&other));
    EXPECT_FALSE(cmd.EqualWidgetInfo(nullptr));
    EXPECT_FALSE(cmd.CheckSameWidget(&cycle));
    EXPECT_TRUE(cmd.CheckWidgetInfo(0));
    EXPECT_FALSE(cmd.Deform(&cycle));
    EXPECT_EQ(cmd.GetETouchType(), 0) << "Deform changes nothing";
}

TEST_F(PresetWidgetInfoTest, TextIsTheFunctionItemName)
{
    UFuncItem item;
    item.SetDynFuncItem(4711, 0, 0, 0, 0, 0, 0, 0, UString("Depth"), 0, UString(""), true, UString(""));
    UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    UTouchPadPresetWidgetInfo known(4711, TouchCmdButton, nullptr, -1, -1, 0, 0, 0, 0, -1, -1);
    UTouchPadPresetWidgetInfo unknown(4712, TouchCmdButton, nullptr, -1, -1, 0, 0, 0, 0, -1, -1);
    EXPECT_EQ(known.GetText(), "Depth");
    EXPECT_EQ(unknown.GetText(), "");
}

TEST_F(PresetWidgetInfoTest, CreateWithoutCreatorOrFactoryGivesNothing)
{
    UTouchPadPresetWidgetInfo info(7, TouchCmdButton, nullptr, -1, -1, 0, 0, 10, 10, -1, -1);
    EXPECT_EQ(UTouchPadPresetWidgetFactoryManager::Instance()->GetFactoryCreator(), nullptr);
    EXPECT_EQ(info.Create(nullptr), nullptr);

    FactoryLog log;
    UTouchPadPresetWidgetFactoryManager::Instance()->SetFactoryCreator(new RecordingCreator(&log, false));
    EXPECT_EQ(info.Create(nullptr), nullptr);
    EXPECT_EQ(log.calls, 0);
}

TEST_F(PresetWidgetInfoTest, CreateAsksTheInstalledFactoryWithTheInfosTouchType)
{
    FactoryLog log;
    log.makeWidget = true;
    UTouchPadPresetWidgetFactoryManager::Instance()->SetFactoryCreator(new RecordingCreator(&log, true));
    UTouchPadPresetWidgetInfo info(7, static_cast<ETouchType>(5), nullptr, -1, -1, 3, 4, 30, 40, -1, -1);
    std::unique_ptr<UWidget> widget(info.Create(nullptr));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.info, &info);
    EXPECT_EQ(log.type, 5) << "an unnamed touch type reaches the factory unchanged";
    EXPECT_EQ(widget->GetWidth(), 30);
    EXPECT_EQ(widget->GetHeight(), 40);
}

TEST_F(PresetWidgetInfoTest, ManagerOwnsItsCreator)
{
    UTouchPadPresetWidgetFactoryManager* manager = UTouchPadPresetWidgetFactoryManager::Instance();
    EXPECT_EQ(manager, UTouchPadPresetWidgetFactoryManager::mInstance);
    EXPECT_EQ(manager, UTouchPadPresetWidgetFactoryManager::Instance());
    FactoryLog first;
    FactoryLog second;
    auto* firstCreator = new RecordingCreator(&first, true);
    manager->SetFactoryCreator(firstCreator);
    manager->SetFactoryCreator(firstCreator);
    EXPECT_FALSE(first.creatorDestroyed) << "installing the same creator again keeps it";
    manager->SetFactoryCreator(new RecordingCreator(&second, true));
    EXPECT_TRUE(first.creatorDestroyed);
    EXPECT_FALSE(second.creatorDestroyed);
    manager->SetFactoryCreator(nullptr);
    EXPECT_TRUE(second.creatorDestroyed);
    EXPECT_EQ(manager->GetFactoryCreator(), nullptr);
}
