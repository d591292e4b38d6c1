#include "AnimationTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAnimationLifeCycleManager.h"
#include "UAnimationTimer.h"
#include "UParalleAnimationGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A member that notes its times under its name into a shared log, and
// tells when it is deleted.
class MemberAnimation : public UAbstractAnimation
{
public:
    MemberAnimation(std::string name, std::vector<std::string>* log, void* object = nullptr)
        : m_Name(std::move(name)), m_pLog(log), m_pObject(object)
    {
    }
    ~MemberAnimation() override
    {
        if (m_pLog != nullptr)
            m_pLog->push_back("~" + m_Name);
    }
    void UpdateCurrentTime(int t) override
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_Name + " " + std::to_string(t));
    }
    bool CheckAnimationObject(void* object) override { return object == m_pObject; }

private:
    std::string m_Name;
    std::vector<std::string>* m_pLog;
    void* m_pObject;
};

std::vector<std::string> Order(const UAnimationGroup& group, const std::vector<UAbstractAnimation*>& known,
                               const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < group.AnimationCount(); ++i)
        for (size_t k = 0; k < known.size(); ++k)
            if (group.AnimationAt(i) == known[k])
                out.push_back(names[k]);
    return out;
}

class AnimationGroupTest : public animtest::AnimationClockTest
{
protected:
    void TearDown() override
    {
        UAnimationLifeCycleManager::ResetForTesting();
        AnimationClockTest::TearDown();
    }
};
} // namespace

// Insertion counts positions from 1: before the member at index - 1; an
// index outside 1 .. the others' count changes nothing, a member included.
TEST_F(AnimationGroupTest, InsertionIndexes)
{
    struct Case
    {
        int index;
        bool xIsMember;
        std::vector<std::string> order;
    } cases[] = {
        {1, false, {"X", "A", "B", "C"}}, {3, false, {"A", "B", "X", "C"}}, {4, false, {"A", "B", "C"}},
        {0, false, {"A", "B", "C"}},      {-1, false, {"A", "B", "C"}},     {1, true, {"X", "A", "B", "C"}},
        {3, true, {"A", "B", "X", "C"}},  {4, true, {"A", "B", "C", "X"}},  {5, true, {"A", "B", "C", "X"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.index) + (c.xIsMember ? " member" : ""));
        std::vector<std::string> log;
        auto* group = new UParalleAnimationGroup;
        auto* a = new MemberAnimation("A", &log);
        auto* b = new MemberAnimation("B", &log);
        auto* cc = new MemberAnimation("C", &log);
        auto* x = new MemberAnimation("X", &log);
        for (UAbstractAnimation* m : {a, b, cc})
            group->AddAnimation(m);
        if (c.xIsMember)
            group->AddAnimation(x);
        group->InsertAnimation(c.index, x);
        EXPECT_EQ(Order(*group, {a, b, cc, x}, {"A", "B", "C", "X"}), c.order);
        const bool inGroup = group->IndexOfAnimation(x) >= 0;
        // A refused newcomer keeps its own timer and stays the caller's.
        EXPECT_EQ(x->IsTimerExternal(), inGroup);
        delete group;
        if (!inGroup)
            delete x;
    }
}

// Adding a member twice leaves one entry at the end; look-ups outside the
// members give null or -1.
TEST_F(AnimationGroupTest, MembersAndLookUps)
{
    UParalleAnimationGroup group;
    auto* a = new MemberAnimation("A", nullptr);
    auto* b = new MemberAnimation("B", nullptr);
    group.AddAnimation(a);
    group.AddAnimation(b);
    group.AddAnimation(a);
    EXPECT_EQ(group.AnimationCount(), 2);
    EXPECT_EQ(group.AnimationAt(0), b);
    EXPECT_EQ(group.AnimationAt(1), a);
    EXPECT_EQ(group.AnimationAt(2), nullptr);
    EXPECT_EQ(group.AnimationAt(-1), nullptr);
    EXPECT_EQ(group.TakeAnimation(2), nullptr);
    MemberAnimation stranger("S", nullptr);
    EXPECT_EQ(group.IndexOfAnimation(&stranger), -1);
    group.RemoveAnimation(&stranger);
    EXPECT_EQ(group.AnimationCount(), 2);
    EXPECT_EQ(a->GetAnimationTimer(), group.GetAnimationTimer());
}

// A started parallel group steps every member on its shared timer; a
// member deleted meanwhile leaves the timer's list, so later ticks and the
// group's destruction touch only live members.
TEST_F(AnimationGroupTest, ParallelMembersShareTheTimer)
{
    std::vector<std::string> log;
    auto* group = new UParalleAnimationGroup;
    auto* a = new MemberAnimation("A", &log);
    auto* b = new MemberAnimation("B", &log);
    a->SetTotalTime(100000);
    b->SetTotalTime(200000);
    group->AddAnimation(a);
    group->AddAnimation(b);
    group->Start(UAbstractAnimation::KeepWhenStopped);
    EXPECT_EQ(group->GetAnimationTimer()->GetAnimations(), (std::vector<UAbstractAnimation*>{a, b}));
    Ticks(1);
    group->RemoveAnimation(a);
    EXPECT_EQ(group->GetAnimationTimer()->GetAnimations(), (std::vector<UAbstractAnimation*>{b}));
    Ticks(1);
    delete group;
    EXPECT_EQ(log, (std::vector<std::string>{"A 50000", "B 50000", "~A", "B 100000", "B 200000", "~B"}));
}

// A member taken out of a parallel group gets a timer of its own, which
// outlives the group.
TEST_F(AnimationGroupTest, TakenMemberGetsItsOwnTimer)
{
    std::vector<std::string> log;
    auto* group = new UParalleAnimationGroup;
    auto* a = new MemberAnimation("A", &log);
    a->SetTotalTime(100000);
    group->AddAnimation(a);
    group->Start(UAbstractAnimation::KeepWhenStopped);
    UAbstractAnimation* taken = group->TakeAnimation(0);
    ASSERT_EQ(taken, a);
    EXPECT_FALSE(a->IsTimerExternal());
    EXPECT_TRUE(group->GetAnimationTimer()->GetAnimations().empty());
    delete group;
    a->Start(UAbstractAnimation::KeepWhenStopped);
    Ticks(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A 50000", "A 100000"}));
    delete a;
}

// A null member is reported and changes nothing.
TEST_F(AnimationGroupTest, NullMemberIsReported)
{
    ScopedAssertRecorder asserts;
    UParalleAnimationGroup group;
    group.AddAnimation(nullptr);
    EXPECT_EQ(group.AnimationCount(), 0);
    EXPECT_GE(asserts.Count(), 1u);
}

// The manager deletes what has stopped when the next one registers, and an
// explicit unregistration only for the object the animation animates.
TEST_F(AnimationGroupTest, LifeCycleManagerDeletesStoppedAnimations)
{
    std::vector<std::string> log;
    UAnimationLifeCycleManager* manager = UAnimationLifeCycleManager::Instance();
    int widget = 0, other = 0;
    auto* a = new MemberAnimation("A", &log, &widget);
    a->SetTotalTime(50000);
    manager->RegisterAnimation(a);
    a->Start(UAbstractAnimation::KeepWhenStopped);
    Ticks(1);
    EXPECT_EQ(a->GetState(), UAbstractAnimation::Stopped);
    auto* b = new MemberAnimation("B", &log, &widget);
    b->SetTotalTime(500000);
    b->Start(UAbstractAnimation::KeepWhenStopped);
    manager->RegisterAnimation(b);
    EXPECT_EQ(manager->GetAnimations(), std::vector<UAbstractAnimation*>{b});
    EXPECT_EQ(log.back(), "~A");

    ScopedAssertRecorder asserts;
    manager->RegisterAnimation(b);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(manager->GetAnimations().size(), 1u);

    manager->UnRegisterAnimation(b, &other);
    EXPECT_EQ(manager->GetAnimations().size(), 1u);
    manager->UnRegisterAnimation(nullptr, nullptr);
    manager->UnRegisterAnimation(b, &widget);
    EXPECT_TRUE(manager->GetAnimations().empty());
    EXPECT_EQ(log.back(), "~B");
}
