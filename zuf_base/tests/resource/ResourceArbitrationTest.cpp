/*
 * Replays tables of capture, release, abdicate, regain, status and change requests against a
 * resource manager and checks after each request the answer, the exact list of notices and the
 * number of publications heard. Each sequence runs on a newly built set of applicants, while the
 * steps inside it share state, so a step's expectation depends on the ones before it. The
 * applicants and the manager write into one common log, which is what makes the order between
 * suspends, resumes and publications testable.
 */
#include "CaptureLogOutput.h"
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
enum class Op
{
    // Answers 1 when the applicant leads among its rivals, 0 when it has to wait. Leading is not
    // yet using: in the last sequence A gets 1 below the waiting S, and its status is then 3.
    Capture,
    Release,
    Abdicate,
    // A 1 does not prove that the front was reached. With the flag set, A at priority 2 gets 1
    // although B, also at 2, keeps status 2; without a registered request the answer is 0.
    Regain,
    // The table expects 0 without a request, 1 while waiting, 2 while using the resource, and 3
    // for a junior that leads while its senior waits.
    Status,
    // A leading junior's change reaches the manager under its senior's name: B going to 4 is noted
    // as "mgr change S 4". A waiting junior's change causes no notice.
    Change,
};

// Stands for the result of operations that return nothing. The test then skips the comparison of
// the result, but still compares the notices.
constexpr long long kUnchecked = -1;

// One request of a sequence: who asks what, the answer and the notices it
// causes, in order.
struct Step
{
    std::string who;
    Op op;
    // Release, Abdicate and Status ignore it; the table writes 0 there.
    int arg; // the priority, or the regain flag
    long long result;
    // Compared as a whole, so an empty list demands that the step causes no notice at all.
    Names events;
};

struct Sequence
{
    const char* name;
    // Juniors of S, registered in this order; empty for top-level
    // applicants only.
    std::string juniors;
    std::vector<Step> steps;
};

// A manager, the applicants S, A, B, C and X with their contexts, and a
// listener of the publications.
class Arbitration
{
public:
    explicit Arbitration(const std::string& juniors) : manager(kManagerId, &log)
    {
        for (const char* name : {"S", "A", "B", "C", "X"})
        {
            // 'S' becomes 's'. The case tells the two kinds of object apart in the log: "A suspend
            // B 0" names an applicant, "A captured-by b" a context.
            std::string lower(1, static_cast<char>(name[0] - 'A' + 'a'));
            contexts[name] = std::make_unique<Context>(nullptr, 0, lower);
            applicants[name] = std::make_unique<TestApplicant>(contexts[name].get(), name, &log);
        }
        // With "AB", A and then B get S as their senior; an empty string leaves all five
        // applicants at the top level.
        for (char j : juniors)
            applicants[std::string(1, j)]->ResetSuperApplicant(applicants["S"].get());
    }
    ~Arbitration()
    {
        // What the applicants do while they are destroyed is not part of
        // the sequences.
        manager.Mute();
        // All are muted before the first one goes, because destroying one may still notify the
        // others.
        for (auto& entry : applicants)
            entry.second->Mute();
        // Juniors go before their senior S, and all of them while the contexts and the manager
        // still exist.
        for (const char* name : {"A", "B", "C", "S", "X"})
            applicants[name].reset();
    }

    long long Run(const Step& step)
    {
        // at() throws for a mistyped name, where operator[] would insert a null applicant.
        TestApplicant* a = applicants.at(step.who).get();
        switch (step.op)
        {
        case Op::Capture:
            return a->Capture(step.arg);
        case Op::Release:
            a->ReleaseRes();
            return kUnchecked;
        case Op::Abdicate:
            return a->AbdicateRes() ? 1 : 0;
        case Op::Regain:
            return a->RegainRes(step.arg != 0) ? 1 : 0;
        case Op::Status:
            return a->CapturingResStatus();
        case Op::Change:
            a->Change(step.arg);
            return kUnchecked;
        }
        return kUnchecked;
    }

    // Declared first, so it outlives the manager and the applicants, which keep pointers to it.
    Names log;
    TestManager manager;
    UserChangedListener listener;
    std::map<std::string, std::unique_ptr<Context>> contexts;
    std::map<std::string, std::unique_ptr<TestApplicant>> applicants;
};

class ResourceArbitrationTest : public MainTaskTest
{
};

// Notices read receiver, event, originator, and for suspend and resume the flag. Example: A
// captures with 2 and leads, giving 1 and "pub"; B captures with 1 and waits, giving 0, "pub" and
// "A resume A 0". Entries such as "mgr 0x10010b8" are message numbers that reached the manager's
// Dispatch.
const Sequence kSequences[] = {
    // --- top-level applicants and the manager ---
    {"first request leads", "", {{"A", Op::Capture, 0, 1, {"pub"}}, {"A", Op::Status, 0, 2, {}}}},
    {"stronger request takes over",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 3, 1, {"A suspend B 0", "pub"}},
      {"A", Op::Status, 0, 1, {}},
      {"B", Op::Status, 0, 2, {}}}},
    {"weaker request waits and the user hears a resume from itself",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}}, {"B", Op::Capture, 1, 0, {"pub", "A resume A 0"}}, {"B", Op::Status, 0, 1, {}}}},
    {"equal priority: the later request takes over",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}}, {"B", Op::Capture, 2, 1, {"A suspend B 0", "pub"}}}},
    {"the user releases: the next one resumes and two publications follow",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 1, 0, {"pub", "A resume A 0"}},
      {"A", Op::Release, 0, kUnchecked, {"B resume A 0", "pub", "pub"}},
      {"A", Op::Status, 0, 0, {}},
      {"B", Op::Status, 0, 2, {}}}},
    {"a waiting candidate releases",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 1, 0, {"pub", "A resume A 0"}},
      {"B", Op::Release, 0, kUnchecked, {"pub"}},
      {"A", Op::Status, 0, 2, {}}}},
    {"releasing without a request changes nothing", "", {{"A", Op::Release, 0, kUnchecked, {}}}},
    {"the only user abdicates and regains the front",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Abdicate, 0, 1, {"pub"}},
      {"A", Op::Status, 0, 1, {}},
      {"A", Op::Regain, 0, 1, {}},
      {"A", Op::Status, 0, 2, {}}}},
    {"the user abdicates to a weaker candidate and regains",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 1, 0, {"pub", "A resume A 0"}},
      {"A", Op::Abdicate, 0, 1, {"B resume A 0", "pub"}},
      {"B", Op::Status, 0, 2, {}},
      {"A", Op::Regain, 0, 1, {"B suspend A 0", "pub"}},
      {"A", Op::Status, 0, 2, {}}}},
    {"regain with the flag passes only a weaker user",
     "",
     {{"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 2, 1, {"A suspend B 0", "pub"}},
      {"A", Op::Abdicate, 0, 1, {}},
      {"A", Op::Regain, 1, 1, {}},
      {"B", Op::Status, 0, 2, {}},
      {"A", Op::Regain, 0, 1, {"B suspend A 0", "pub"}},
      {"A", Op::Status, 0, 2, {}}}},
    {"abdicate and regain need a candidate",
     "",
     {{"A", Op::Abdicate, 0, 0, {}},
      {"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Abdicate, 0, 0, {}},
      {"B", Op::Regain, 0, 0, {}},
      {"B", Op::Status, 0, 0, {}}}},

    // --- a senior S with juniors ---
    {"juniors by priority; the one that loses the lead hears who took it",
     "ABC",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 3, 1, {"pub", "A captured-by b"}},
      {"A", Op::Capture, 2, 0, {}},
      {"A", Op::Status, 0, 1, {}},
      {"B", Op::Status, 0, 2, {}},
      {"S", Op::Status, 0, 2, {}},
      {"A", Op::Change, 1, kUnchecked, {}},
      {"B", Op::Change, 4, kUnchecked, {"mgr change S 4"}}}},
    {"equal-priority juniors: the later one leads",
     "AB",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 2, 1, {"pub", "A captured-by b"}},
      {"A", Op::Status, 0, 1, {}}}},
    {"the leading junior releases; the last release frees the senior's use",
     "AB",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 2, 1, {"pub", "A captured-by b"}},
      {"B", Op::Release, 0, kUnchecked, {"pub", "B captured-by a", "A released-by b", "mgr 0x10010b8"}},
      {"A", Op::Status, 0, 2, {}},
      {"B", Op::Status, 0, 0, {}},
      {"A", Op::Release, 0, kUnchecked, {"pub", "pub", "mgr 0x10010b8"}},
      {"S", Op::Status, 0, 0, {}}}},
    {"the leading junior abdicates to the next; the last one abdicates upward",
     "AB",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Capture, 2, 1, {"pub"}},
      {"B", Op::Capture, 3, 1, {"pub", "A captured-by b"}},
      {"B", Op::Abdicate, 0, 1, {"mgr 0x100101b", "A resume B 0"}},
      {"A", Op::Status, 0, 2, {}},
      {"B", Op::Status, 0, 1, {}},
      {"A", Op::Abdicate, 0, 1, {"pub"}},
      {"S", Op::Status, 0, 1, {}},
      {"B", Op::Regain, 0, 1, {}},
      {"B", Op::Status, 0, 2, {}},
      {"S", Op::Status, 0, 2, {}}}},
    {"a lowest-priority junior regaining with the flag goes behind its equals",
     "ABC",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"A", Op::Capture, 0, 1, {"pub"}},
      {"B", Op::Capture, 0, 1, {"pub", "A captured-by b"}},
      {"C", Op::Capture, 0, 1, {"pub", "B captured-by c"}},
      {"C", Op::Abdicate, 0, 1, {"mgr 0x100101b", "B resume C 0"}},
      {"C", Op::Regain, 1, 1, {}},
      {"C", Op::Status, 0, 1, {}},
      {"B", Op::Status, 0, 2, {}},
      {"C", Op::Abdicate, 0, 1, {}},
      {"C", Op::Regain, 0, 1, {"pub", "B captured-by c"}},
      {"C", Op::Status, 0, 2, {}}}},
    {"a waiting senior: its junior leads without the resource, and a regain climbs",
     "AB",
     {{"S", Op::Capture, 2, 1, {"pub"}},
      {"X", Op::Capture, 2, 1, {"S suspend X 0", "pub"}},
      {"A", Op::Capture, 2, 1, {}},
      {"A", Op::Status, 0, 3, {}},
      {"A", Op::Abdicate, 0, 1, {}},
      {"A", Op::Regain, 0, 1, {"X suspend S 0", "pub"}},
      {"A", Op::Status, 0, 2, {}},
      {"X", Op::Capture, 3, 1, {"S suspend X 0", "A suspend X 1", "pub"}},
      {"A", Op::Status, 0, 3, {}}}},
};
} // namespace

TEST_F(ResourceArbitrationTest, RequestSequences)
{
    for (const Sequence& seq : kSequences)
    {
        SCOPED_TRACE(seq.name);
        // Created before the applicants, so reports made while they are set up count too.
        ScopedCaptureLog reports;
        Arbitration arb(seq.juniors);
        int step = 0;
        for (const Step& s : seq.steps)
        {
            // Leaves only the notices of the coming step to compare. The object itself must stay
            // in place, since the manager and the applicants point to it.
            arb.log.clear();
            // The listener's counter runs on through the sequence, so a step is judged by the
            // difference.
            const int heardBefore = arb.listener.heard;
            const long long result = arb.Run(s);
            const std::string where = "step " + std::to_string(step++) + " (" + s.who + ")";
            if (s.result != kUnchecked)
            {
                EXPECT_EQ(result, s.result) << where;
            }
            EXPECT_EQ(arb.log, s.events) << where;
            // The log notes a publication before the base class sends it; this checks that each
            // one really arrived. Releasing the user with B waiting must raise the counter by 2.
            EXPECT_EQ(arb.listener.heard - heardBefore, std::count(s.events.begin(), s.events.end(), "pub"))
                << where;
        }
        EXPECT_EQ(reports.AssertCount(), 0);
    }
}
