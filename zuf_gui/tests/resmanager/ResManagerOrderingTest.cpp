// The order in which every input resource manager hands its resource over,
// checked against a model of the rule written from the protocol alone:
// priority first, the most recent of equal priority first, abdicated
// candidates passed over, and the notices of losing and regaining the
// resource.

#include "ResManagerTestSupport.h"

#include "UKeyResApplicant.h"
#include "UKeyResManager.h"
#include "UModeResApplicant.h"
#include "UModeResManager.h"
#include "UMultiEncResManager.h"
#include "UTrackBallFuncKeyResApp.h"
#include "UTrackBallFuncKeyResMng.h"
#include "UTrackBallFuncKeyUserInfo.h"
#include "UUiQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The requests a step can make. Regain and RegainStrict differ only when the regaining applicant
// and the holder have equal priority.
enum class Op
{
    Capture,
    Release,
    Abdicate,
    Regain,
    RegainStrict,
};

// One request by one applicant. The priority is read for Capture alone, so the other requests
// leave it at 0.
struct Step
{
    char who; // 'a', 'b' or 'c'
    Op op;
    int priority = 0; // for Capture
};

// The candidates of one manager as the protocol describes them.
class OrderingModel
{
public:
    // Applies one request; notices go to the log as the contexts write them.
    void Apply(const Step& s, std::vector<std::string>* log)
    {
        switch (s.op)
        {
        case Op::Capture:
            Capture(s.who, s.priority, log);
            break;
        case Op::Release:
            Release(s.who, log);
            break;
        case Op::Abdicate:
            Abdicate(s.who, log);
            break;
        case Op::Regain:
        case Op::RegainStrict:
            Regain(s.who, s.op == Op::RegainStrict, log);
            break;
        }
    }

    char Current() const { return m_Current; }

    // An applicant that has abdicated still counts as a candidate: its entry stays in the list, so
    // it answers RES_WAITING. RES_NOT_CANDIDATE is left for one that never applied or has
    // released.
    int Status(char who) const
    {
        if (Find(who) == m_List.end())
            return RES_NOT_CANDIDATE;
        return who == m_Current ? RES_USING : RES_WAITING;
    }

private:
    // A candidate's place in the list. Abdicating sets refused and leaves the entry in place, so a
    // later regain still knows its priority.
    struct Entry
    {
        char who;
        int priority;
        bool refused;
    };

    std::vector<Entry>::const_iterator Find(char who) const
    {
        return std::find_if(m_List.begin(), m_List.end(), [who](const Entry& e) { return e.who == who; });
    }
    std::vector<Entry>::iterator Find(char who)
    {
        return std::find_if(m_List.begin(), m_List.end(), [who](const Entry& e) { return e.who == who; });
    }
    // The holder is the first entry that has not abdicated. An empty list and a list of abdicated
    // entries both give kNone.
    char FirstActive() const
    {
        for (const Entry& e : m_List)
            if (!e.refused)
                return e.who;
        return kNone;
    }
    void Remove(char who)
    {
        if (auto it = Find(who); it != m_List.end())
            m_List.erase(it);
    }
    // Before the first entry that is not stronger.
    void Insert(char who, int priority)
    {
        // Dropping the old entry first keeps one entry per applicant. Applying again therefore
        // takes a fresh place and also clears an earlier abdication.
        Remove(who);
        // Comparing with <= puts the new entry ahead of its equals, which makes the newest of them
        // first. With a at 2 already listed, b at 2 goes before a, while b at 1 goes behind it.
        auto at = std::find_if(m_List.begin(), m_List.end(), [priority](const Entry& e) { return e.priority <= priority; });
        m_List.insert(at, Entry{who, priority, false});
    }
    static void Note(std::vector<std::string>* log, char who, const char* what)
    {
        log->push_back(std::string(1, who) + what);
    }

    // The entry goes in first and the holder is worked out afterwards, so a holder that applies
    // again at a lower priority can lose the resource by its own request. With b at 2 waiting and
    // a holding at 3, a new request of a at 0 logs "a suspended" and then "b resumed".
    void Capture(char who, int priority, std::vector<std::string>* log)
    {
        const char old = m_Current;
        Insert(who, priority);
        m_Current = FirstActive();
        // With no holder before the request there is nobody to suspend and nobody who kept the
        // resource, so the log stays as it is.
        if (old == kNone)
            return;
        if (m_Current != old)
            Note(log, old, " suspended");
        // A request that has to wait leaves the user a resume notice.
        if (m_Current != who)
            Note(log, m_Current, " resumed");
    }
    // The one who releases gets no notice; only a new holder is told. If a waiting applicant
    // releases, the holder stays the same and nothing is logged.
    void Release(char who, std::vector<std::string>* log)
    {
        if (Find(who) == m_List.end())
            return;
        const char old = m_Current;
        Remove(who);
        m_Current = old == kNone ? kNone : FirstActive();
        if (m_Current != kNone && m_Current != old)
            Note(log, m_Current, " resumed");
    }
    void Abdicate(char who, std::vector<std::string>* log)
    {
        auto it = Find(who);
        if (m_Current == kNone || it == m_List.end())
            return;
        // A waiting applicant is marked as well, so it is passed over when the holder later
        // leaves.
        it->refused = true;
        if (who != m_Current)
            return;
        // The search runs after the mark is set, otherwise it would find the abdicating holder
        // again. If everyone has abdicated the resource is free and no notice is written.
        m_Current = FirstActive();
        if (m_Current != kNone)
            Note(log, m_Current, " resumed");
    }
    // Clearing the refusal always succeeds for a candidate; taking the resource back depends on
    // the holder's priority. With a and b both at 2 and b abdicated, a holds: a strict regain
    // tests 2 > 2 and b only waits, a plain one tests 2 >= 2 and b takes over, logging "a
    // suspended". The regaining applicant itself gets no notice.
    void Regain(char who, bool strict, std::vector<std::string>* log)
    {
        auto it = Find(who);
        if (it == m_List.end())
            return;
        const char old = m_Current;
        it->refused = false;
        // If nobody holds, the regaining applicant takes the resource whatever its priority is.
        bool takesOver = old == kNone;
        if (!takesOver)
        {
            // The holder is always in the list, so the result of Find can be used without a check.
            const int current = Find(old)->priority;
            takesOver = strict ? it->priority > current : it->priority >= current;
        }
        if (takesOver)
        {
            // The entry is copied before the erase, which invalidates the iterator. It then goes
            // to the very front, ahead of equal entries and of any stronger one that has
            // abdicated, so FirstActive agrees with m_Current.
            const Entry moved = *it;
            m_List.erase(it);
            m_List.insert(m_List.begin(), moved);
            m_Current = who;
        }
        if (old != kNone && m_Current != old)
            Note(log, old, " suspended");
    }

    // The same character stands for nobody in the holders strings of the cases and in the answers
    // of Rig, so all three compare directly.
    static constexpr char kNone = '-';
    std::vector<Entry> m_List;
    char m_Current = kNone;
};

// The parameter of the test: it selects the manager, the applicant type and the way input is sent.
enum class Kind
{
    Mode,
    Key,
    Encoder,
    TrackBall,
};

// The result becomes part of the test's name, where googletest accepts only letters, digits and
// underscores and needs each name to be unique.
const char* NameOf(Kind k)
{
    switch (k)
    {
    case Kind::Mode: return "Mode";
    case Kind::Key: return "Key";
    case Kind::Encoder: return "Encoder";
    case Kind::TrackBall: return "TrackBall";
    }
    return "?";
}

constexpr int kOrderingKeyManagerId = 0x2000B00;
// The contexts get consecutive ids from here on, which lets HolderById turn an id back into a
// letter.
constexpr int kFirstContextId = 0x2000A01;
// Each track-ball applicant captures its own function id counted from here, so a UI event shows
// whose capture produced it.
constexpr int kFirstTrackBallFunc = 0x7A01;
// The position of a name is the index of its context and applicant; Index relies on the letters
// being consecutive.
const char kNames[] = {'a', 'b', 'c'};

// One manager of a kind with three applicants; it tells who the input of
// its kind reaches.
class Rig
{
public:
    // Contexts come first because the applicants are built on them, then the manager, then the
    // applicants. ManagerId may be called here since m_Kind is set before the body runs.
    explicit Rig(Kind kind) : m_Kind(kind)
    {
        for (int i = 0; i < 3; ++i)
            m_Contexts.push_back(
                std::make_unique<InputContext>(kFirstContextId + i, std::string(1, kNames[i]), &log, ManagerId()));
        switch (kind)
        {
        case Kind::Mode:
            m_pManager = std::make_unique<UModeResManager>(nullptr);
            for (auto& c : m_Contexts)
                m_Applicants.push_back(std::make_unique<UModeResApplicant>(c.get()));
            break;
        case Kind::Key:
            m_pManager = std::make_unique<UKeyResManager>(nullptr, kOrderingKeyManagerId, 77);
            for (auto& c : m_Contexts)
                m_Applicants.push_back(std::make_unique<UKeyResApplicant>(c.get(), kOrderingKeyManagerId));
            break;
        case Kind::Encoder:
            m_pManager = std::make_unique<UMultiEncResManager>(nullptr, UMultiEncResManager::Id_MultiEncResManager);
            for (auto& c : m_Contexts)
                m_Applicants.push_back(std::make_unique<EncoderApplicant>(c.get(), ManagerId()));
            break;
        case Kind::TrackBall:
            m_pManager = std::make_unique<UTrackBallFuncKeyResMng>(nullptr);
            for (auto& c : m_Contexts)
                m_Applicants.push_back(std::make_unique<UTrackBallFuncKeyResApp>(c.get()));
            break;
        }
    }
    ~Rig()
    {
        // Applicants release as they go, while manager and contexts live.
        m_Applicants.clear();
        // The manager goes after its applicants and before the contexts, which are destroyed as
        // members once this body ends.
        m_pManager.reset();
    }

    // Contexts, applicants and queries all use this id; a notice that carries another one is
    // logged with a remark and then no longer matches the expected log.
    int ManagerId() const
    {
        switch (m_Kind)
        {
        case Kind::Mode: return ID_MODE_RES_MANAGER;
        case Kind::Key: return kOrderingKeyManagerId;
        case Kind::Encoder: return UMultiEncResManager::Id_MultiEncResManager;
        case Kind::TrackBall: return UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng;
        }
        return 0;
    }

    // Capture hands on the manager's answer, abdicating and regaining give 1 or 0, and a release
    // has no answer and gives -1. The test compares the answer for captures only.
    long long Run(const Step& s)
    {
        const int i = Index(s.who);
        UResourceApplicant* app = m_Applicants[i].get();
        switch (s.op)
        {
        case Op::Capture:
            return Capture(i, s.priority);
        case Op::Release:
            app->ReleaseRes();
            return -1;
        case Op::Abdicate:
            return app->AbdicateRes() ? 1 : 0;
        case Op::Regain:
        case Op::RegainStrict:
            return app->RegainRes(s.op == Op::RegainStrict) ? 1 : 0;
        }
        return -1;
    }

    int Status(char who) { return m_Applicants[Index(who)]->CapturingResStatus(); }

    // The holder as the manager names it: its context's id.
    char HolderById()
    {
        UObject asker(nullptr, 0);
        const long long id = asker.SendSyncMessage(ManagerId(), MSG_RES_USER_CONTEXT_ID, 0, 0);
        // An id of 0 means there is no holder. Otherwise the distance from the first id gives the
        // letter: 0x2000A02 is 1 away and yields 'b'.
        return id == 0 ? '-' : static_cast<char>('a' + (id - kFirstContextId));
    }

    // Who the input of this kind reaches: '-' for nobody, '?' for more
    // than one.
    char InputReaches()
    {
        // Contexts keep every message they are handed, so input from an earlier step would
        // otherwise count as reaching them now.
        for (auto& c : m_Contexts)
            c->inputs.clear();
        UObject device(nullptr, 0);
        std::string reached;
        switch (m_Kind)
        {
        case Kind::Mode:
            // The mode has no input: the manager tells whose mode runs.
            for (int i = 0; i < 3; ++i)
            {
                // Each applicant is asked about in turn, so two positive answers would show up as
                // two letters.
                ResUserInfo request(m_Applicants[i].get());
                if (device.SendSyncMessage(ManagerId(), MSG_RES_RUN_MODE_QUERY, 0, Address(&request)) == 1)
                    reached += kNames[i];
            }
            break;
        case Kind::Key:
        case Kind::Encoder:
            // The key manager is sent the same encoder step as the encoder manager; whichever
            // contexts have stored a message afterwards were reached.
            device.SendSyncMessage(ManagerId(), UMultiEncResManager::MSG_ENCODER_STEP,
                                   UMultiEncResManager::ENCODER_INCREASE, 1);
            for (int i = 0; i < 3; ++i)
                if (!m_Contexts[i]->inputs.empty())
                    reached += kNames[i];
            break;
        case Kind::TrackBall:
        {
            // Events left from an earlier step would be counted as answers to this key.
            UUiQueue::Clear();
            device.SendSyncMessage(ManagerId(), UTrackBallFuncKeyResMng::MSG_LEFT_KEY, 0, 0);
            // The function id gives the index: 0x7A02 is 1 above the first and stands for 'b'.
            for (const UStandardUi& ui : TakeUiEvents())
                reached += kNames[ui.funcId - kFirstTrackBallFunc];
            break;
        }
        }
        if (reached.empty())
            return '-';
        // The model never answers '?', so input that reaches two applicants fails the comparison
        // and is not hidden by the first match.
        return reached.size() == 1 ? reached[0] : '?';
    }

    // The contexts hold a pointer to this log. It is declared before them and so outlives them.
    std::vector<std::string> log;

private:
    static int Index(char who) { return who - 'a'; }
    static long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

    long long Capture(int i, int priority)
    {
        // The casts below hold because the constructor fills m_Applicants with the one type that
        // belongs to m_Kind. A new kind needs a branch in both places.
        const auto pri = static_cast<ResApplicantPRI>(priority);
        switch (m_Kind)
        {
        case Kind::Mode:
            return static_cast<UModeResApplicant*>(m_Applicants[i].get())->CaptureRes(pri);
        case Kind::Key:
            return static_cast<UKeyResApplicant*>(m_Applicants[i].get())->CaptureKeyRes(false, pri, nullptr);
        case Kind::Encoder:
            return static_cast<EncoderApplicant*>(m_Applicants[i].get())->Capture(priority);
        case Kind::TrackBall:
            return static_cast<UTrackBallFuncKeyResApp*>(m_Applicants[i].get())
                ->CaptureRes(kFirstTrackBallFunc + i, UTrackBallFuncKeyUserInfo::FUNCID_NONE, pri);
        }
        return -1;
    }

    Kind m_Kind;
    std::vector<std::unique_ptr<InputContext>> m_Contexts;
    std::unique_ptr<UResManager> m_pManager;
    std::vector<std::unique_ptr<UResourceApplicant>> m_Applicants;
};

// A named list of requests with the outcome expected after each one.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    // The holder after each step, '-' for none: read off the protocol by
    // hand, so the model is checked as well.
    std::string holders;
};

// Short forms that keep a case on one line and readable as a sequence.
Step Cap(char who, int priority) { return {who, Op::Capture, priority}; }
Step Rel(char who) { return {who, Op::Release}; }
Step Abd(char who) { return {who, Op::Abdicate}; }
Step Reg(char who) { return {who, Op::Regain}; }
Step RegStrict(char who) { return {who, Op::RegainStrict}; }

const std::vector<Case>& Cases()
{
    // Built once and shared by all four kinds. In "priority beats order", a at 3 holds, b at 1
    // waits, and c at 3 takes over as the newer equal; the releases of c, a and b then leave a, b
    // and nobody, which gives "aacab-".
    static const std::vector<Case> cases = {
        {"equal priorities: the later one holds, the earlier resumes", {Cap('a', 2), Cap('b', 2), Rel('b'), Rel('a')}, "aba-"},
        {"three equal priorities unwind newest first",
         {Cap('a', 1), Cap('b', 1), Cap('c', 1), Rel('c'), Rel('b')},
         "abcba"},
        {"priority beats order", {Cap('a', 3), Cap('b', 1), Cap('c', 3), Rel('c'), Rel('a'), Rel('b')}, "aacab-"},
        {"a weaker request waits and leaves the holder a resume notice", {Cap('a', 4), Cap('b', 0), Rel('a')}, "aab"},
        {"applying again replaces the earlier request", {Cap('a', 1), Cap('b', 2), Cap('a', 3), Cap('a', 0), Rel('b')}, "ababa"},
        {"releasing a waiting applicant changes no holder", {Cap('a', 2), Cap('b', 1), Rel('b'), Rel('b')}, "aaaa"},
        {"an abdicated holder hands over and regains", {Cap('a', 2), Cap('b', 1), Abd('a'), Reg('a')}, "aaba"},
        {"a strict regain does not pass an equal holder",
         {Cap('a', 2), Cap('b', 2), Abd('b'), RegStrict('b'), Reg('b')},
         "abaab"},
        {"a weaker applicant regains only its place", {Cap('a', 3), Cap('b', 1), Abd('b'), Reg('b'), Rel('a')}, "aaaab"},
        {"the last holder abdicates: nobody holds, regaining takes it back",
         {Cap('a', 2), Abd('a'), Cap('b', 1), Reg('a'), Rel('a')},
         "a-bab"},
        {"abdicating or regaining a non-candidate does nothing", {Abd('a'), Reg('a'), Cap('b', 0), Abd('c'), Reg('c')}, "--bbb"},
    };
    return cases;
}

// Joins the fixture that empties the UI queues around each test with the kind as parameter.
class ResManagerOrderingTest : public InputResourceTest, public ::testing::WithParamInterface<Kind>
{
};
} // namespace

TEST_P(ResManagerOrderingTest, TheHolderAndTheNoticesFollowTheOrderingRule)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        // A holders string of the wrong length would be read past its end below, so the case stops
        // here.
        ASSERT_EQ(c.holders.size(), c.steps.size());
        // Each case gets a new manager and a new model; the rig is destroyed at the end of the
        // pass, before the next one sets up a manager with the same id.
        Rig rig(GetParam());
        OrderingModel model;
        std::vector<std::string> expectedLog;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            const long long answer = rig.Run(step);
            model.Apply(step, &expectedLog);
            // The model is compared with the hand-written holder first and a mismatch ends the
            // test, because checking a manager against a wrong model would prove nothing.
            ASSERT_EQ(model.Current(), c.holders[i]) << "the model";
            if (step.op == Op::Capture)
            {
                // A capture answers SHORTLY exactly when the asker is the holder after it, and
                // NOT_SHORTLY when it has to wait.
                EXPECT_EQ(answer, model.Current() == step.who ? SHORTLY : NOT_SHORTLY);
            }
            // The manager's own word and the route its input takes are checked separately, since
            // one could be right while the other is not.
            EXPECT_EQ(rig.HolderById(), model.Current());
            EXPECT_EQ(rig.InputReaches(), model.Current());
            for (char who : kNames)
                EXPECT_EQ(rig.Status(who), model.Status(who)) << who;
            // Both logs grow over the whole case, so this also catches a notice that is extra,
            // repeated or out of order.
            EXPECT_EQ(rig.log, expectedLog);
        }
    }
}

// Runs the whole table once for each of the four managers.
INSTANTIATE_TEST_SUITE_P(EveryManager, ResManagerOrderingTest,
                         ::testing::Values(Kind::Mode, Kind::Key, Kind::Encoder, Kind::TrackBall),
                         [](const ::testing::TestParamInfo<Kind>& info) { return NameOf(info.param); });
