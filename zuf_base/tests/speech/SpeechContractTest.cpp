/*
 * The voice assistant interfaces are checked twice: at compile time for being abstract and safely
 * deletable through a base pointer, and at run time through one widget that implements all three.
 * The widget writes what it handles, and its own end, to a log owned by the test, so the tests can
 * tell which calls took effect. The last test covers the scene data packet, whose copies must
 * share nothing with their source.
 */
#include "SpeechTestSupport.h"
#include "UAbstractSpeechApplicationAssistant.h"
#include "UAbstractSpeechDispatchAssistant.h"
#include "UAbstractSpeechGatherAssistant.h"
#include "USRDynamicSceneDataPacket.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

static_assert(std::is_abstract_v<UAbstractSpeechApplicationAssistant>);
static_assert(std::is_abstract_v<UAbstractSpeechDispatchAssistant>);
static_assert(std::is_abstract_v<UAbstractSpeechGatherAssistant>);
// Without virtual destructors, deleting a widget through one of its interfaces, as a test below
// does, would be undefined behaviour.
static_assert(std::has_virtual_destructor_v<UAbstractSpeechApplicationAssistant>);
static_assert(std::has_virtual_destructor_v<UAbstractSpeechDispatchAssistant>);
static_assert(std::has_virtual_destructor_v<UAbstractSpeechGatherAssistant>);
static_assert(std::has_virtual_destructor_v<USRDynamicSceneDataPacket>);

namespace
{
// A widget that offers, accepts and dispatches its own command words, the
// way the voice layer of the GUI toolkit implements all three assistants.
class VoiceWidget : public UAbstractSpeechApplicationAssistant,
                    public UAbstractSpeechDispatchAssistant,
                    public UAbstractSpeechGatherAssistant
{
public:
    // The words are taken by value and moved in, but the log is only borrowed. It must outlive the
    // widget and its copies, since the destructor still writes to it.
    VoiceWidget(std::vector<std::string> words, std::vector<std::string>* log) : m_Words(std::move(words)), m_pLog(log)
    {
    }
    // A copy gets its own words but shares the log pointer, so original and copies report to the
    // same log.
    VoiceWidget(const VoiceWidget&) = default;
    VoiceWidget& operator=(const VoiceWidget&) = default;
    ~VoiceWidget() override { m_pLog->push_back("gone"); }

    // This one override answers for both the application and the gather interface. It appends and
    // never clears, so words already in the list stay in front.
    void GatherCommandWordList(UStringArray& words) override
    {
        for (const std::string& w : m_Words)
            words.insert(UString(w.c_str()));
    }
    bool InquiryCanHandleCommandWord(UString& word) override
    {
        for (const std::string& w : m_Words)
            if (word == w.c_str())
                return true;
        return false;
    }
    bool HandleCommandWord(UString& word) override
    {
        // Asking first means a refused word returns false and leaves no log entry.
        if (!InquiryCanHandleCommandWord(word))
            return false;
        m_pLog->push_back(std::string("handled ") + word.CStr());
        return true;
    }
    // Forwards to the same handler, so a dispatched word and a directly handled one leave
    // identical log entries.
    bool DispatchComandWord(UString& word) override { return HandleCommandWord(word); }

private:
    std::vector<std::string> m_Words;
    std::vector<std::string>* m_pLog;
};
} // namespace

TEST(SpeechAssistantTest, AWidgetServesEveryAssistantThroughItsInterface)
{
    std::vector<std::string> log;
    VoiceWidget widget({"Open", "Close"}, &log);
    UAbstractSpeechApplicationAssistant& application = widget;
    UAbstractSpeechDispatchAssistant& dispatcher = widget;
    UAbstractSpeechGatherAssistant& gatherer = widget;

    UStringArray words = ToArray({"Back"});
    gatherer.GatherCommandWordList(words);
    application.GatherCommandWordList(words);
    // "Back" was there beforehand, and each of the two calls appended both words. Duplicates are
    // kept, giving 1 + 2 + 2 = 5 names.
    EXPECT_EQ(ToNames(words), (std::vector<std::string>{"Back", "Open", "Close", "Open", "Close"}));

    UString open("Open"), back("Back");
    EXPECT_TRUE(application.InquiryCanHandleCommandWord(open));
    EXPECT_FALSE(application.InquiryCanHandleCommandWord(back));
    EXPECT_TRUE(dispatcher.DispatchComandWord(open));
    EXPECT_FALSE(dispatcher.DispatchComandWord(back));
    EXPECT_TRUE(application.HandleCommandWord(open));
    // Six calls leave two entries: the inquiries log nothing, and neither does the refused
    // dispatch of "Back".
    EXPECT_EQ(log, (std::vector<std::string>{"handled Open", "handled Open"}));

    // Copies work through the assistants' own copy operations.
    VoiceWidget copy(widget);
    // Starts without words, so the two names found after the assignment can only have come from
    // widget.
    VoiceWidget other({}, &log);
    other = widget;
    for (VoiceWidget* w : {&copy, &other})
    {
        UStringArray copied;
        static_cast<UAbstractSpeechGatherAssistant&>(*w).GatherCommandWordList(copied);
        EXPECT_EQ(ToNames(copied), (std::vector<std::string>{"Open", "Close"}));
    }
}

TEST(SpeechAssistantTest, DeletingThroughAnyAssistantDestroysTheWholeWidget)
{
    using Deleter = std::function<void(VoiceWidget*)>;
    // Each case converts the pointer to a different base before deleting, and that base may lie at
    // a different address within the widget.
    const struct
    {
        const char* through;
        Deleter remove;
    } cases[] = {
        {"application", [](VoiceWidget* w) { delete static_cast<UAbstractSpeechApplicationAssistant*>(w); }},
        {"dispatch", [](VoiceWidget* w) { delete static_cast<UAbstractSpeechDispatchAssistant*>(w); }},
        {"gather", [](VoiceWidget* w) { delete static_cast<UAbstractSpeechGatherAssistant*>(w); }},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.through);
        std::vector<std::string> log;
        k.remove(new VoiceWidget({"Open"}, &log));
        // Exactly one entry shows that the widget's own destructor ran, and ran once.
        EXPECT_EQ(log, (std::vector<std::string>{"gone"}));
    }
}

TEST(SRDynamicSceneDataPacketTest, CopiesAreIndependentOfTheirSource)
{
    USRDynamicSceneDataPacket packet(UString("Study"), UString("List"), ToArray({"Next", "Previous"}), true);
    EXPECT_EQ(packet.mSceneName, UString("Study"));
    EXPECT_EQ(packet.mTemplateSceneName, UString("List"));
    EXPECT_EQ(ToNames(packet.mCommandWords), (std::vector<std::string>{"Next", "Previous"}));
    EXPECT_TRUE(packet.mFlag);

    USRDynamicSceneDataPacket copy(packet);
    // Differs from packet in all four fields, so a field that the assignment skipped would show up
    // below.
    USRDynamicSceneDataPacket assigned(UString("Other"), UString(), UStringArray(), false);
    assigned = packet;
    packet.mSceneName = UString("Changed");
    packet.mTemplateSceneName = UString();
    // This is the check on the word list: if a copy shared its storage with packet, "Last" would
    // appear there too.
    packet.mCommandWords.insert(UString("Last"));
    packet.mFlag = false;

    for (const USRDynamicSceneDataPacket* p : {&copy, &assigned})
    {
        EXPECT_EQ(p->mSceneName, UString("Study"));
        EXPECT_EQ(p->mTemplateSceneName, UString("List"));
        EXPECT_EQ(ToNames(p->mCommandWords), (std::vector<std::string>{"Next", "Previous"}));
        EXPECT_TRUE(p->mFlag);
    }

    auto& self = assigned;
    // Self-assignment through a reference. An operator that emptied its own list before copying
    // from the source would lose the words here.
    assigned = self;
    EXPECT_EQ(assigned.mSceneName, UString("Study"));
    EXPECT_EQ(ToNames(assigned.mCommandWords), (std::vector<std::string>{"Next", "Previous"}));
}
