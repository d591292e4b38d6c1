#include "MultiButtonTestSupport.h"

#include "UCmdMultiButtonSpec.h"
#include "UExpandParamMultiButton.h"
#include "UExpandParamMultiButtonSpec.h"
#include "UMultiButtonCtrlInterface.h"
#include "UMultiButtonMng.h"
#include "UMultiButtonNullSpec.h"
#include "UMultiButtonPackageSpec.h"
#include "UMultiButtonResApplicant.h"
#include "UMultiButtonResUserInfo.h"
#include "UMultiButtonSpecWithIndex.h"
#include "UMultiEncStepOnDispatchStrategy.h"
#include "UParamMultiButton.h"
#include "UParamMultiButtonSpec.h"
#include "UParamMultiExpandButtonSpec.h"
#include "UResManager.h"
#include "USwitchIndicatorTouchPadGroupInfoButtonSpec.h"
#include "USwitchParamMultiButtonSpec.h"
#include "UWidgetInfo.h"

#include <functional>
#include <string>

namespace
{
// A widget description that counts the live copies.
class MbsInfo : public UWidgetInfo
{
public:
    explicit MbsInfo(int value) : m_Value(value) { ++Live(); }
    MbsInfo(const MbsInfo& other) : UWidgetInfo(other), m_Value(other.m_Value) { ++Live(); }
    ~MbsInfo() override { --Live(); }
    UWidgetInfo* Clone() const override { return new MbsInfo(*this); }
    // The specs only copy descriptions; nothing here is built or placed.
    UWidget* Create(UGraphObject*) override { return nullptr; }
    std::string GetId() const override { return std::to_string(m_Value); }
    int GetX() const override { return 0; }
    int GetY() const override { return 0; }
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
    int m_Value;
};

// A spec that counts the live copies and names itself by its function id.
class MbsCounted : public UMultiButtonSpec
{
public:
    explicit MbsCounted(int32_t id) : UMultiButtonSpec(id) { ++Live(); }
    MbsCounted(const MbsCounted& other) : UMultiButtonSpec(other) { ++Live(); }
    ~MbsCounted() override { --Live(); }
    MbsCounted* Clone() const override { return new MbsCounted(*this); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
};

std::vector<int> MbsIds(const UMultiButtonPackageSpec& package)
{
    std::vector<int> ids;
    for (int i = 0; i < package.GetChildCount(); ++i)
        ids.push_back(package.GetChild(i)->GetFuncId());
    return ids;
}

std::vector<UParamMultiButtonInfo> MbsRecords()
{
    return {{710, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, true, false},
            {711, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false},
            {712, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false}};
}

std::vector<UParamMultiButtonInfo*> MbsPointers(std::vector<UParamMultiButtonInfo>& records)
{
    std::vector<UParamMultiButtonInfo*> out;
    for (UParamMultiButtonInfo& r : records)
        out.push_back(&r);
    return out;
}

// A host of buttons that notes what the manager hands it.
class MbsHost : public UMultiButtonCtrlInterface
{
public:
    MbsHost(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
    MbsHost(const MbsHost& other) = default;
    void AddButton(UMultiButtonSpec* spec, int index) override
    {
        m_Log.push_back(m_Name + " add " + std::to_string(spec->GetFuncId()) + "@" + std::to_string(index));
        if (m_OnAdd)
            m_OnAdd();
    }
    void ClearButtons() override { m_Log.push_back(m_Name + " clear"); }

    std::vector<std::string>& m_Log;
    std::string m_Name;
    std::function<void()> m_OnAdd;
};

// The "MultiButtonPanel" manager: a plain arbitration that keeps the
// requests it was given.
class MbsPanelManager : public UResManager
{
public:
    MbsPanelManager() : UResManager(nullptr, UMultiButtonElem::ID_MULTIBUTTON_RES_MANAGER) {}
    const UMultiButtonResUserInfo* User() const
    {
        return HasUser() ? dynamic_cast<const UMultiButtonResUserInfo*>(*m_pCurUser) : nullptr;
    }
    void OnChangeResource(ResUserInfo* info) override
    {
        changes.emplace_back(*dynamic_cast<UMultiButtonResUserInfo*>(info));
        UResManager::OnChangeResource(info);
    }
    std::vector<UMultiButtonResUserInfo> changes;
};

std::vector<int> MbsNavigation(const UMultiButtonResUserInfo& info)
{
    return std::vector<int>(std::begin(info.mNavigationIds), std::end(info.mNavigationIds));
}
} // namespace

// What each spec builds: the class of the button, or nothing.
TEST_F(MultiButtonTest, EachSpecCreatesItsButton)
{
    std::vector<UParamMultiButtonInfo> records = MbsRecords();
    const auto param = [](int id) {
        return new UParamMultiButtonSpec(id, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, true, false);
    };
    const auto substitute = [](UParamMultiButtonSpec* spec) {
        spec->SetIsSubstitute(true);
        return spec;
    };
    const auto pop = [](int id) {
        return new UParamMultiExpandButtonSpec(id, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, true,
                                               false);
    };
    const auto switcher = [](int id) {
        return new USwitchParamMultiButtonSpec(id, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, true);
    };
    struct Case
    {
        const char* name;
        std::function<UMultiButtonSpec*()> make;
        const char* button;
        bool displayType;
    };
    const Case cases[] = {
        {"plain", [] { return new UMultiButtonSpec(kCmd); }, "UMultiButtonElem", true},
        {"null", [] { return new UMultiButtonNullSpec(); }, "UMultiButtonElem", true},
        {"command", [] { return new UCmdMultiButtonSpec(kCmd); }, "UCmdMultiButton", true},
        {"parameter", [&] { return param(kParam); }, "UParamMultiButton", true},
        {"parameter substitute", [&] { return substitute(param(kParam)); }, nullptr, false},
        {"parameter undefined", [&] { return param(-10); }, nullptr, false},
        {"switch", [&] { return switcher(kParam); }, "USwitchParamMultiButton", true},
        {"switch substitute", [&] { return substitute(switcher(kParam)); }, "USwitchParamMultiButton", true},
        {"switch undefined", [&] { return switcher(-10); }, "USwitchParamMultiButton", true},
        {"pop", [&] { return pop(kParam); }, "UPopParamMultiButton", false},
        {"pop substitute", [&] { return substitute(pop(kParam)); }, nullptr, false},
        {"pop undefined", [&] { return pop(-10); }, nullptr, false},
        {"expand", [&] { return new UExpandParamMultiButtonSpec(MbsPointers(records), 1); }, "UExpandParamMultiButton",
         true},
        {"expand outside", [&] { return new UExpandParamMultiButtonSpec(MbsPointers(records), 3); }, nullptr, false},
        {"group", [&] { return new USwitchIndicatorTouchPadGroupInfoButtonSpec(MbsPointers(records), 2); },
         "UExpandParamMultiButton", true},
        {"empty group", [] { return new USwitchIndicatorTouchPadGroupInfoButtonSpec({}, 0); }, nullptr, false},
        {"package", [] { return new UMultiButtonPackageSpec(); }, nullptr, false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<UMultiButtonSpec> spec(c.make());
        spec->SetMultiButtonDisplayType(UMultiButtonDisplayType(5));
        std::unique_ptr<UMultiButtonElem> button(spec->CreateMultiButtonItem());
        if (c.button == nullptr)
        {
            EXPECT_EQ(nullptr, button) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, button) << c.name;
        EXPECT_STREQ(c.button, button->GetClassName()) << c.name;
        EXPECT_EQ(spec->GetFuncId(), button->GetFuncId()) << c.name;
        EXPECT_EQ(c.displayType ? 5 : 0, button->GetMultiButtonDisplayType()) << c.name;
    }
    EXPECT_EQ(kGroupB, UExpandParamMultiButtonSpec(MbsPointers(records), 1).GetFuncId());
    const USwitchIndicatorTouchPadGroupInfoButtonSpec group(MbsPointers(records), 2);
    EXPECT_EQ(0, group.GetCurIndex()) << "the group starts at its first member";
    EXPECT_EQ(kGroupA, group.GetFuncId());
}

TEST_F(MultiButtonTest, ParameterSpecsHandTheirDisplayFlagsToTheButton)
{
    UParamMultiButtonSpec spec(kParam, nullptr, UCurProgressParam::PROGRESS_ASKED, kCmd, nullptr, true, false);
    spec.SetHideProgress(false);
    std::unique_ptr<UMultiButtonElem> made(spec.CreateMultiButtonItem());
    auto* button = dynamic_cast<UParamMultiButton*>(made.get());
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->GetCurProgressParam()->GetContentState());
    EXPECT_TRUE(button->IsShowParam()) << "the button shows its parameter whatever the spec says";
    EXPECT_TRUE(button->IsShowCaption());
    EXPECT_EQ(kCmd, button->GetClickFuncId());
    EXPECT_TRUE(button->IsRotate());

    UParamMultiExpandButtonSpec popSpec(kParam, nullptr, UCurProgressParam::PROGRESS_ASKED, -10, nullptr, true, false);
    popSpec.SetHideProgress(false);
    std::unique_ptr<UMultiButtonElem> popMade(popSpec.CreateMultiButtonItem());
    auto* pop = dynamic_cast<UParamMultiButton*>(popMade.get());
    ASSERT_NE(nullptr, pop);
    EXPECT_TRUE(pop->GetCurProgressParam()->GetContentState()) << "the pop-up button keeps its defaults";
    EXPECT_FALSE(pop->IsShowParam());
}

// Clones and copies are deep: they stay whole after their source is freed
// (ASan checks the reads).
TEST_F(MultiButtonTest, ClonesOutliveTheirSource)
{
    std::vector<UParamMultiButtonInfo> records = MbsRecords();
    MbsInfo info(7);
    std::vector<std::unique_ptr<UMultiButtonSpec>> sources;
    auto* nullSpec = new UMultiButtonNullSpec();
    nullSpec->SetInfo(&info);
    sources.emplace_back(nullSpec);
    auto* cmd = new UCmdMultiButtonSpec(kCmd);
    cmd->SetInfo(&info);
    sources.emplace_back(cmd);
    auto* param = new UParamMultiButtonSpec(kParam, nullptr, UCurProgressParam::PROGRESS_ASKED, -10, nullptr, true, true);
    param->SetInfo(&info);
    sources.emplace_back(param);
    auto* expand = new UExpandParamMultiButtonSpec(MbsPointers(records), 2);
    expand->SetInfo(&info);
    sources.emplace_back(expand);
    auto* group = new USwitchIndicatorTouchPadGroupInfoButtonSpec(MbsPointers(records), 0);
    group->SetInfo(&info);
    sources.emplace_back(group);
    records.clear();

    std::vector<std::unique_ptr<UMultiButtonSpec>> clones;
    for (const auto& source : sources)
        clones.emplace_back(source->Clone());
    ASSERT_EQ(1 + 2 * 5, MbsInfo::Live());
    sources.clear();
    EXPECT_EQ(1 + 5, MbsInfo::Live());
    for (const auto& clone : clones)
    {
        auto* copy = dynamic_cast<MbsInfo*>(clone->GetInfo());
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(&info, copy);
        EXPECT_EQ(7, copy->m_Value);
        std::unique_ptr<UMultiButtonElem> button(clone->CreateMultiButtonItem());
        ASSERT_NE(nullptr, button);
    }
    auto* expandClone = dynamic_cast<UExpandParamMultiButtonSpec*>(clones[3].get());
    ASSERT_NE(nullptr, expandClone);
    EXPECT_EQ(3u, expandClone->GetParamInfos().size());
    EXPECT_EQ(kGroupC, expandClone->GetFuncId());

    // Setting the description already held keeps it.
    auto* held = dynamic_cast<UMultiButtonNullSpec*>(clones[0].get());
    held->SetInfo(held->GetInfo());
    EXPECT_EQ(7, dynamic_cast<MbsInfo*>(held->GetInfo())->m_Value);
    clones.clear();
    EXPECT_EQ(1, MbsInfo::Live());
}

TEST_F(MultiButtonTest, APopSpecClonesAsAPlainParameterSpec)
{
    UParamMultiExpandButtonSpec pop(kParam, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, true, true);
    std::unique_ptr<UParamMultiButtonSpec> clone(pop.Clone());
    EXPECT_EQ(nullptr, dynamic_cast<UParamMultiExpandButtonSpec*>(clone.get()));
    std::unique_ptr<UMultiButtonElem> button(clone->CreateMultiButtonItem());
    ASSERT_NE(nullptr, button);
    EXPECT_STREQ("UParamMultiButton", button->GetClassName());
}

TEST_F(MultiButtonTest, PackagesOwnTheirChildrenAndCopyThemDeeply)
{
    {
        UMultiButtonPackageSpec package;
        package.SetFuncId(3);
        package.SetMultiButtonDisplayType(UMultiButtonDisplayType(4));
        for (int id = 0; id < 4; ++id)
            package.Append(new MbsCounted(id));
        package.Append(nullptr);
        EXPECT_EQ(4, MbsCounted::Live());
        UMultiButtonPackageSpec copy(package);
        EXPECT_EQ(8, MbsCounted::Live());
        EXPECT_EQ(3, copy.GetFuncId());
        EXPECT_EQ(0, copy.GetMultiButtonDisplayType());
        EXPECT_NE(package.GetChild(0), copy.GetChild(0));

        package.Remove(1, 2);
        EXPECT_EQ((std::vector<int>{0, 3}), MbsIds(package));
        EXPECT_EQ(6, MbsCounted::Live());
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), MbsIds(copy));
        copy = package;
        EXPECT_EQ((std::vector<int>{0, 3}), MbsIds(copy));
        EXPECT_EQ(4, MbsCounted::Live());
        std::unique_ptr<UMultiButtonPackageSpec> clone(package.Clone());
        EXPECT_EQ((std::vector<int>{0, 3}), MbsIds(*clone));
    }
    EXPECT_EQ(0, MbsCounted::Live());
}

TEST_F(MultiButtonTest, PackageRangesOutsideTheChildrenAreReported)
{
    UMultiButtonPackageSpec package;
    for (int id = 0; id < 4; ++id)
        package.Append(new MbsCounted(id));
    struct Remove
    {
        int index;
        int count;
        bool valid;
    };
    const Remove removes[] = {{-1, 1, false}, {4, 1, false}, {3, 2, false}, {0, 0, false}, {1, -1, false},
                              {0, 5, false},  {3, 1, true}};
    for (const Remove& r : removes)
    {
        m_Asserts.Clear();
        const int before = package.GetChildCount();
        package.Remove(r.index, r.count);
        EXPECT_EQ(r.valid ? before - r.count : before, package.GetChildCount()) << r.index << "," << r.count;
        EXPECT_EQ(r.valid ? 0u : 1u, Checks().size()) << r.index << "," << r.count;
    }
    m_Asserts.Clear();
    package.InsertElem(0, new MbsCounted(10));
    package.InsertElem(4, new MbsCounted(11));
    package.InsertElem(2, new MbsCounted(12));
    EXPECT_EQ((std::vector<int>{10, 0, 12, 1, 2, 11}), MbsIds(package));
    EXPECT_TRUE(Checks().empty());
    package.InsertElem(7, new MbsCounted(13));
    package.InsertElem(-1, new MbsCounted(14));
    EXPECT_EQ((std::vector<std::string>{"index>=0 && index <= mMultiButtonItems.size()",
                                        "index>=0 && index <= mMultiButtonItems.size()"}),
              Checks());
    EXPECT_EQ(6, MbsCounted::Live()) << "a spec that could not be placed is freed";
    m_Asserts.Clear();
    EXPECT_EQ(nullptr, package.GetChild(6));
    EXPECT_EQ(nullptr, package.GetChild(-1));
    EXPECT_EQ((std::vector<std::string>{"index < mMultiButtonItems.size()", "index < mMultiButtonItems.size()"}),
              Checks());
}

TEST_F(MultiButtonTest, ASpecWithIndexKeepsItsOwnClone)
{
    auto* spec = new UCmdMultiButtonSpec(kCmd);
    UMultiButtonSpecWithIndex withIndex(spec, 3);
    delete spec;
    UMultiButtonSpecWithIndex copy(withIndex);
    UMultiButtonSpecWithIndex assigned(nullptr, 0);
    EXPECT_EQ(nullptr, assigned.GetSpec());
    assigned = copy;
    EXPECT_NE(copy.GetSpec(), assigned.GetSpec());
    EXPECT_EQ(kCmd, assigned.GetSpec()->GetFuncId());
    EXPECT_EQ(3, assigned.GetIndex());
    EXPECT_NE(nullptr, dynamic_cast<UCmdMultiButtonSpec*>(withIndex.GetSpec()));
}

TEST_F(MultiButtonTest, UserInfoDefaultsAndCopies)
{
    UMultiButtonResUserInfo info;
    EXPECT_EQ(1, info.mNavigationNum);
    EXPECT_EQ(-10, info.mCurNavigationId);
    EXPECT_EQ(std::vector<int>(15, -10), MbsNavigation(info));
    EXPECT_EQ(nullptr, info.m_pSpec);
    EXPECT_EQ(nullptr, info.m_pText);
    EXPECT_TRUE(info.mCompatible);
    EXPECT_EQ(PRIORITY_NORMAL, info.m_nPriority);
    EXPECT_FALSE(info.m_bRefuse);

    UMultiButtonPackageSpec package;
    package.Append(new UCmdMultiButtonSpec(kCmd));
    info.SetSpec(&package);
    info.SetText("help");
    const int32_t ids[] = {5, 6};
    info.SetNavigation(ids, 2, 1);
    std::unique_ptr<ResUserInfo> clone(info.Clone());
    info.SetText(nullptr);
    info.FreeRes();
    auto* copy = dynamic_cast<UMultiButtonResUserInfo*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("help", copy->m_pText);
    ASSERT_NE(nullptr, copy->m_pSpec);
    EXPECT_EQ(1, dynamic_cast<UMultiButtonPackageSpec*>(copy->m_pSpec)->GetChildCount());
    EXPECT_EQ(6, copy->mCurNavigationId);
    EXPECT_EQ(2, copy->mNavigationNum);
    EXPECT_EQ(nullptr, info.m_pSpec);
}

// A capture copies at most 15 navigation ids; an index among the copied
// ones names the current id, any other names none.
TEST_F(MultiButtonTest, CapturesCopyTheNavigationIdsTheyMayHold)
{
    MbsPanelManager manager;
    UObject context;
    UMultiButtonResApplicant applicant(&context, UMultiButtonElem::ID_MULTIBUTTON_RES_MANAGER);
    EXPECT_EQ("MultiButtonPanel", std::string(applicant.GetResType().CStr()));
    UMultiButtonPackageSpec package;
    package.Append(new UCmdMultiButtonSpec(kCmd));
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back(100 + i);

    struct Case
    {
        int count;
        int index;
        int copied;
        int current;
        size_t reported;
    };
    const Case cases[] = {{3, 1, 3, 101, 0}, {3, 3, 3, -10, 0}, {3, -1, 3, -10, 0},
                          {20, 14, 15, 114, 1}, {20, 17, 15, -10, 1}};
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        EXPECT_EQ(SHORTLY, applicant.CaptureMultiButtonRes(&package, c.count, ids.data(), c.index, PRIORITY_HIGH));
        EXPECT_EQ(c.reported, Checks().size()) << c.count << "@" << c.index;
        const UMultiButtonResUserInfo* user = manager.User();
        ASSERT_NE(nullptr, user);
        EXPECT_EQ(c.copied, user->mNavigationNum);
        EXPECT_EQ(c.current, user->mCurNavigationId) << c.count << "@" << c.index;
        std::vector<int> expected(15, -10);
        for (int i = 0; i < c.copied; ++i)
            expected[static_cast<size_t>(i)] = 100 + i;
        EXPECT_EQ(expected, MbsNavigation(*user));
        EXPECT_EQ(PRIORITY_HIGH, user->m_nPriority);
        EXPECT_FALSE(user->mCompatible);
        ASSERT_NE(nullptr, user->m_pSpec);
        EXPECT_NE(static_cast<UAbstractMultiButtonSpec*>(&package), user->m_pSpec);
        applicant.ReleaseRes();
    }
}

TEST_F(MultiButtonTest, TheTextFormIsForApplicantsThatAreNotCompatible)
{
    MbsPanelManager manager;
    UObject context;
    UMultiButtonResApplicant applicant(&context, UMultiButtonElem::ID_MULTIBUTTON_RES_MANAGER);
    UMultiButtonPackageSpec package;
    applicant.SetResCompatible(true);
    EXPECT_EQ(NOT_SHORTLY, applicant.CaptureMultiButtonRes(&package, "text", PRIORITY_NORMAL));
    EXPECT_EQ((std::vector<std::string>{"!m_bCompatible"}), Checks());
    EXPECT_EQ(nullptr, manager.User());

    applicant.SetResCompatible(false);
    EXPECT_EQ(SHORTLY, applicant.CaptureMultiButtonRes(&package, "text", PRIORITY_LOW));
    const UMultiButtonResUserInfo* user = manager.User();
    ASSERT_NE(nullptr, user);
    EXPECT_STREQ("text", user->m_pText);
    EXPECT_EQ(0, user->mNavigationNum);
    EXPECT_FALSE(user->mCompatible);

    applicant.SetResCompatible(true);
    applicant.ChangeMultiButton(&package, "changed");
    const int32_t ids[] = {1, 2, 3};
    applicant.ChangeMultiButton(&package, ids, 3, 2);
    ASSERT_EQ(2u, manager.changes.size());
    EXPECT_STREQ("changed", manager.changes[0].m_pText);
    EXPECT_EQ(1, manager.changes[0].mNavigationNum);
    EXPECT_TRUE(manager.changes[0].mCompatible);
    EXPECT_EQ(nullptr, manager.changes[1].m_pText);
    EXPECT_EQ(3, manager.changes[1].mNavigationNum);
    EXPECT_EQ(3, manager.changes[1].mCurNavigationId);
    applicant.ReleaseRes();
}

// The manager hands specs to every registered host in registration order,
// and never calls a host that is gone.
TEST_F(MultiButtonTest, TheManagerHandsSpecsToItsLivingHosts)
{
    std::vector<std::string> log;
    auto early = std::make_unique<MbsHost>(log, "early");
    UMultiButtonMng* manager = new UMultiButtonMng();
    EXPECT_EQ(RudevUrudev::GetSysLayer(), static_cast<UObjectData*>(manager->Parent()));
    EXPECT_EQ(manager, UObject::GetDestObj(UMultiButtonMng::ID_MULTIBUTTON_MNG));
    auto first = std::make_unique<MbsHost>(log, "first");
    auto second = std::make_unique<MbsHost>(log, "second");
    MbsHost copy(*second);
    copy.m_Name = "copy";
    EXPECT_EQ(2u, manager->GetInterfaces().size()) << "neither the early host nor a copy registers";

    UObject sender;
    UParamMultiButtonSpec spec(kParam, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, true, true);
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_ADD_BUTTON, 2,
                           reinterpret_cast<intptr_t>(&spec));
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_ADD_BUTTON, 3, 0);
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_CLEAR_BUTTONS, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"first add 700@2", "second add 700@2", "first clear", "second clear"}), log);
    log.clear();

    // A host that goes while another is being called is not called.
    first->m_OnAdd = [&second] { second.reset(); };
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_ADD_BUTTON, 1,
                           reinterpret_cast<intptr_t>(&spec));
    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_CLEAR_BUTTONS_TOO, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"first add 700@1", "first clear"}), log);
    EXPECT_EQ(1u, manager->GetInterfaces().size());

    sender.SendSyncMessage(UMultiButtonMng::ID_MULTIBUTTON_MNG, UMultiButtonMng::MSG_REGIST, 0,
                           reinterpret_cast<intptr_t>(early.get()));
    manager->Regist(early.get());
    manager->Regist(nullptr);
    EXPECT_EQ((std::vector<std::string>{"panel"}), Checks());
    EXPECT_EQ(2u, manager->GetInterfaces().size());
    delete manager;
    first.reset();
    early.reset();
}

// The step-on filter hands a turn of n detents to its receiver n times with
// lParam 1.
TEST_F(MultiButtonTest, StepOnDispatchDeliversOneDetentAtATime)
{
    class MbsReceiver : public UObject
    {
    public:
        explicit MbsReceiver(int id = 0) : UObject(nullptr, id) {}
        void HandleMessage(UMessage* msg) override { lParams.push_back(msg->LParam); }
        void HandleSyncMessage(UMessage* msg) override { syncs.push_back(msg->Message); }
        std::vector<long long> lParams;
        std::vector<int> syncs;
    };
    MbsReceiver receiver;
    MbsReceiver screen(UMultiEncStepOnDispatchStrategy::ID_SCREEN);
    struct Case
    {
        bool repaint;
        bool withReceiver;
        long long steps;
        bool taken;
    };
    const Case cases[] = {{false, true, 3, true}, {true, true, 2, true}, {false, true, -2, false},
                          {false, true, 0, false}, {false, false, 3, false}};
    for (const Case& c : cases)
    {
        receiver.lParams.clear();
        screen.syncs.clear();
        UMultiEncStepOnDispatchStrategy strategy(c.repaint);
        std::unique_ptr<UMultiEncoderDispatchStrategy> clone(strategy.Clone());
        UMessage msg = MakeMessage(nullptr, 0, 0x100100D, 2, c.steps);
        if (c.withReceiver)
            msg.SetReceiverObject(&receiver);
        EXPECT_EQ(c.taken, clone->Dispatch(&msg)) << c.steps;
        const size_t delivered = c.taken ? static_cast<size_t>(c.steps) : 0;
        EXPECT_EQ(std::vector<long long>(delivered, 1), receiver.lParams) << c.steps;
        EXPECT_EQ(std::vector<int>(c.repaint ? delivered : 0, UMultiEncStepOnDispatchStrategy::MSG_REPAINT_NOW),
                  screen.syncs);
        if (!c.taken)
        {
            EXPECT_EQ(c.steps, msg.LParam) << "the message is left to the default delivery";
        }
    }
}
