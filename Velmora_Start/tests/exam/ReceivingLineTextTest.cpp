// The receiving line once the launcher took its landing folder and port
// after it had waited for them: it says where images sent meanwhile went
// only where the launcher knows it, by why it had waited.

#include "UReceivingLine.h"
#include "UReceivingState.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Waited
{
    const char* name;
    UReceivingState::State state;
    const char* why;
    // What the line ends with once the launcher receives; empty: it ends
    // with the folder and port being its own.
    const char* where;
};
} // namespace

TEST(ReceivingLineTextTest, WhereImagesWentIsSaidOnlyWhereTheLauncherKnows)
{
    using State = UReceivingState::State;
    const Waited cases[] = {
        {"a holder named", State::kHeldElsewhere, "process 41, StoreSvcHost",
         " Images sent before went to the program that held the folder (process 41, StoreSvcHost); the exam list "
         "shows those it filed into the patient archive."},
        {"a holder the system did not name", State::kHeldElsewhere, "",
         " Images sent before went to the program that held the folder; the exam list shows those it filed into "
         "the patient archive."},
        {"a program on the port", State::kPortHeldElsewhere, "",
         " Images sent before went to the program that listened on port 11112."},
        {"a folder that could not be used", State::kUnusable, "Permission denied", ""},
        {"a port that could not be listened on", State::kPortUnusable, "Permission denied", ""},
    };
    for (const Waited& waited : cases)
    {
        UReceivingState state;
        state.Set(waited.state, "/data/landing", waited.why, 11112);
        state.Set(State::kReceiving, "/data/landing", QString(), 11112);
        const QString text = UReceivingLine::TextFor(state);
        const QString owned = "its landing folder /data/landing and its port 11112 are its own now.";
        EXPECT_TRUE(text.startsWith("This launcher receives images over the network since ")) << waited.name;
        EXPECT_TRUE(text.endsWith(owned + waited.where)) << waited.name << ": " << text.toStdString();
        EXPECT_EQ(text.count("Images sent before"), QString(waited.where).isEmpty() ? 0 : 1) << waited.name;
    }
    // Receiving from its start, nothing is said at all.
    UReceivingState fromStart;
    fromStart.Set(State::kReceiving, "/data/landing", QString(), 11112);
    EXPECT_TRUE(UReceivingLine::TextFor(fromStart).isEmpty());
}
