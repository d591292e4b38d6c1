// The control tree's node: forwarding along the active children, child
// lookup, and the two walks.

#include "KernelTestSupport.h"
#include "UMeasControlBaseElement.h"
#include "UMessage.h"
#include "UTravelFunctor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A node that notes the lifecycle calls reaching it; its resume answer is
// set by the test (none: it asks its active child like the base).
class LoggingNode : public UMeasControlBaseElement
{
public:
    LoggingNode(UObject* p_parent, int32_t n_id, std::vector<std::string>* p_log)
        : UMeasControlBaseElement(p_parent, n_id), m_pLog(p_log)
    {
    }

    // Each override notes the call before handing it to the base, which passes it on to the active
    // child. Noting first makes the log read from parent to child.
    void OnMessage(UMessage* p_msg) override
    {
        Note("msg" + std::to_string(p_msg->Message));
        UMeasControlBaseElement::OnMessage(p_msg);
    }
    void PrepareMeas() override
    {
        Note("prepare");
        UMeasControlBaseElement::PrepareMeas();
    }
    void ExitMeas() override
    {
        Note("exit");
        UMeasControlBaseElement::ExitMeas();
    }
    void Stop() override
    {
        Note("stop");
        UMeasControlBaseElement::Stop();
    }

    int nResumeAnswer = -1; // -1: the base's answer
    // CanResumeMeas is protected in this class, so the tests ask through this public call.
    bool AskResume() { return CanResumeMeas(); }
    void WalkAll(UTravelFunctor& functor) { Travel(this, functor); }
    void WalkCurrent(UTravelFunctor& functor) { TravelCurrentChild(this, functor); }

protected:
    // A negative setting defers to the base, which asks the active child; 0 is a no and any other
    // value a yes.
    bool CanResumeMeas() override
    {
        return nResumeAnswer < 0 ? UMeasControlBaseElement::CanResumeMeas() : nResumeAnswer != 0;
    }

private:
    // Entries read as id and call, such as "1:exit", with the id taken at the time of the call. A
    // node made with a null log notes nothing.
    void Note(const std::string& str_what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(std::to_string(GetMeasId()) + ":" + str_what);
    }
    std::vector<std::string>* m_pLog;
};

// Notes the measurement id of every visited node (-1 for a node that is no
// control element).
class IdCollector : public UTravelFunctor
{
public:
    void Visit(UObjectData* p_node) override
    {
        // The walk hands over the general node type, so the cast is checked at run time. A plain
        // UObject gives null and is noted as -1, which keeps its place in the visiting order
        // visible.
        auto* p_element = dynamic_cast<UMeasControlBaseElement*>(p_node);
        vecIds.push_back(p_element != nullptr ? p_element->GetMeasId() : -1);
    }
    std::vector<int32_t> vecIds;
};

class ControlElementTest : public MainTaskTest
{
protected:
    // root(0) -> A(1)(B(2), C(3)), D(4), children made in that order.
    void BuildTree()
    {
        // Passing the parent to the constructor puts the node among that parent's children, so the
        // order of these lines is the child order the tests expect. No child is made active here.
        m_pA = new LoggingNode(&m_root, 1, &m_log);
        m_pB = new LoggingNode(m_pA, 2, &m_log);
        m_pC = new LoggingNode(m_pA, 3, &m_log);
        m_pD = new LoggingNode(&m_root, 4, &m_log);
    }

    std::vector<std::string> m_log;
    // Declared after m_log: members are destroyed in reverse order, so the root goes before the
    // log it points to.
    LoggingNode m_root{nullptr, 0, &m_log};
    LoggingNode* m_pA = nullptr;
    LoggingNode* m_pB = nullptr;
    LoggingNode* m_pC = nullptr;
    LoggingNode* m_pD = nullptr;
};
} // namespace

TEST_F(ControlElementTest, NewNodeKeepsItsIdAndHasNoActiveChild)
{
    LoggingNode node(&m_root, 42, nullptr);
    EXPECT_EQ(node.GetMeasId(), 42);
    EXPECT_EQ(node.GetCurrrentChild(), nullptr);
    EXPECT_EQ(node.Parent(), &m_root);
    // The object id and the measurement id are separate: this node has 42 as the one and -1 as the
    // other.
    EXPECT_EQ(node.GetId(), -1);
    node.SetMeasId(7);
    EXPECT_EQ(node.GetMeasId(), 7);
    // The node lives on the stack while m_root outlives this function, so it is unlinked before
    // its scope ends.
    node.RemoveFromParent();
}

TEST_F(ControlElementTest, FindChildSearchesDirectChildrenInChildOrder)
{
    EXPECT_EQ(m_root.FindChild(1), nullptr) << "no children";
    BuildTree();
    auto* p_twin = new LoggingNode(&m_root, 1, nullptr);
    EXPECT_EQ(m_root.FindChild(1), m_pA) << "the earlier of two children with the id";
    EXPECT_EQ(m_root.FindChild(4), m_pD);
    EXPECT_EQ(m_root.FindChild(2), nullptr) << "a grandchild is not found";
    EXPECT_EQ(m_pA->FindChild(3), m_pC);
    new UObject(&m_root, 0); // a child that is no control element is passed over
    // No child has 99, so the search has to run through all of them, the plain object included.
    EXPECT_EQ(m_root.FindChild(99), nullptr);
    EXPECT_NE(p_twin, nullptr);
}

TEST_F(ControlElementTest, TravelVisitsEveryNodeDepthFirstInChildOrder)
{
    IdCollector on_leaf;
    m_root.WalkAll(on_leaf);
    EXPECT_TRUE(on_leaf.vecIds.empty()) << "a leaf visits nothing, not even itself";

    BuildTree();
    // A plain object below D, the last child, so it ends the expected list as -1.
    new UObject(m_pD, 0);
    IdCollector all;
    m_root.WalkAll(all);
    EXPECT_EQ(all.vecIds, (std::vector<int32_t>{1, 2, 3, 4, -1}));

    // The start node is left out here too: from A the list is 2, 3 without 1.
    IdCollector below_a;
    m_pA->WalkAll(below_a);
    EXPECT_EQ(below_a.vecIds, (std::vector<int32_t>{2, 3}));
}

TEST_F(ControlElementTest, TravelCurrentChildFollowsTheActivePathOnly)
{
    BuildTree();
    IdCollector none;
    m_root.WalkCurrent(none);
    EXPECT_TRUE(none.vecIds.empty()) << "no active child";

    m_root.SetCurrentChild(m_pA);
    // A has no active child yet, so the walk ends after one step.
    IdCollector one_level;
    m_root.WalkCurrent(one_level);
    EXPECT_EQ(one_level.vecIds, (std::vector<int32_t>{1}));

    m_pA->SetCurrentChild(m_pC);
    IdCollector path;
    m_root.WalkCurrent(path);
    EXPECT_EQ(path.vecIds, (std::vector<int32_t>{1, 3})) << "down through each level's active child";

    // B is a child of A, not of the root. Had the root kept A as its active child, the walk would
    // give 1, 3 again, so the empty list shows both that the setting changed and that the walk
    // stopped at it.
    m_root.SetCurrentChild(m_pB);
    IdCollector stray;
    m_root.WalkCurrent(stray);
    EXPECT_TRUE(stray.vecIds.empty()) << "a link to a node that is not a child is not followed";
}

TEST_F(ControlElementTest, LifecycleCallsGoDownTheActiveChain)
{
    BuildTree();
    m_root.PrepareMeas();
    EXPECT_EQ(m_log, (std::vector<std::string>{"0:prepare"})) << "no active child: the call stops";

    m_root.SetCurrentChild(m_pA);
    m_pA->SetCurrentChild(m_pC);
    // Drops the entry of the first call, so that the expected list starts with the full chain.
    m_log.clear();
    m_root.PrepareMeas();
    m_root.ExitMeas();
    m_root.Stop();
    // The number matters only in that it must reappear in the log text of every node on the path.
    UMessage msg = MakeMessage(nullptr, 0, 26113, 0, 0);
    m_root.OnMessage(&msg);
    EXPECT_EQ(m_log, (std::vector<std::string>{"0:prepare", "1:prepare", "3:prepare", "0:exit", "1:exit", "3:exit",
                                               "0:stop", "1:stop", "3:stop", "0:msg26113", "1:msg26113",
                                               "3:msg26113"}));
}

TEST_F(ControlElementTest, CanResumeMeasAsksTheFirstNodeDownThePathThatAnswers)
{
    BuildTree();
    EXPECT_FALSE(m_root.AskResume()) << "no active child";
    m_root.SetCurrentChild(m_pA);
    // The root and A both defer to the base, and A has no active child to ask.
    EXPECT_FALSE(m_root.AskResume()) << "the path ends before a node answers";
    m_pA->SetCurrentChild(m_pB);
    m_pB->nResumeAnswer = 1;
    EXPECT_TRUE(m_root.AskResume());
    // B still says yes, but the question reaches A first and goes no further, so the answer turns
    // to no.
    m_pA->nResumeAnswer = 0;
    EXPECT_FALSE(m_root.AskResume()) << "the nearer node's answer wins";
}

TEST_F(ControlElementTest, SwitchMeasExitsAndPreparesWithoutTouchingTheActiveChild)
{
    BuildTree();
    // D stays active through all the cases, even where A is left or D is entered. SwitchMeas calls
    // the two nodes it is given, and changing the active child is a separate step for its caller.
    m_root.SetCurrentChild(m_pD);
    struct Case
    {
        LoggingNode* p_left;
        LoggingNode* p_entered;
        std::vector<std::string> vecExpected;
    };
    // A null on either side skips that half of the switch, and two nulls do nothing. With both
    // nodes given, the exit must come before the prepare.
    const Case a_cases[] = {
        {m_pA, m_pD, {"1:exit", "4:prepare"}},
        {nullptr, m_pD, {"4:prepare"}},
        {m_pA, nullptr, {"1:exit"}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : a_cases)
    {
        m_log.clear();
        m_root.SwitchMeas(c.p_left, c.p_entered);
        EXPECT_EQ(m_log, c.vecExpected);
        EXPECT_EQ(m_root.GetCurrrentChild(), m_pD);
    }
}
