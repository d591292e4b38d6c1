// The voice hooks: words gathered from the widgets of a window, topmost
// first and each once, announced to the scene service; recognised words
// routed to the topmost widget that takes them; the engine held, suspended
// and resumed through its resource manager.

#include "ResUserInfo.h"
#include "TestRootScreen.h"
#include "UException.h"
#include "UInterfaceSpeechProcessor.h"
#include "UInterfaceSpeechProcessorTimerAssist.h"
#include "UMessage.h"
#include "URegion.h"
#include "UResManager.h"
#include "USRDynamicSceneDataPacket.h"
#include "USREngineResApplicant.h"
#include "UString.h"
#include "UStringArray.h"
#include "UWidget.h"
#include "UWidgetSpeechApplicationAssistant.h"
#include "UWidgetSpeechDispatchAssistant.h"
#include "UWidgetSpeechGatherAssistant.h"

#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Assistant = UWidgetSpeechApplicationAssistant;
using Words = std::vector<std::string>;

// Copies the words in their order with repeats kept, so a test can compare whole lists in one
// expectation.
Words ToWords(const UStringArray& array)
{
    Words out;
    for (int i = 0; i < array.size(); ++i)
        out.emplace_back(array[i]);
    return out;
}

// A widget that offers words and notes the ones it was asked to handle.
class VoiceWidget : public UWidget
{
public:
    // Each widget registers Offer as its gatherer at once but no handler. A test adds the handlers
    // it needs, so a word can be offered by a widget that does not handle it.
    VoiceWidget(UObject* parent, short x, short y, short w, short h, Words words)
        : UWidget(parent, -2, x, y, w, h), m_Words(std::move(words))
    {
        m_pAssistant = new Assistant(this);
        // The cast turns a member pointer of this class into the general type the assistant takes.
        // That holds only because the assistant was given this very object to call it on.
        m_pAssistant->AppendCommandWordGather(static_cast<Assistant::WordGatherer>(&VoiceWidget::Offer));
        SetSpeechApplicationAssistant(m_pAssistant);
    }
    // The words are read at each call, so a test may change m_Words and see the change at the next
    // gathering.
    void Offer(UStringArray& words)
    {
        for (const std::string& w : m_Words)
            words.insert(UString(w.c_str()));
    }
    // Refuse and Take both log the word with a prefix and differ only in their answer, so the log
    // shows which handler ran, for which word and in what order.
    bool Refuse(UString& word)
    {
        m_Handled.push_back("refuse:" + std::string(word.CStr()));
        return false;
    }
    bool Take(UString& word)
    {
        m_Handled.push_back("take:" + std::string(word.CStr()));
        return true;
    }

    Words m_Words;
    Words m_Handled;
    Assistant* m_pAssistant;
};

// A screen that frees its windows while it still answers them.
class VoiceScreen : public TestRootScreen
{
public:
    VoiceScreen() : TestRootScreen(nullptr, 0, 800, 600) {}
    ~VoiceScreen() override { ReleaseTree(); }
};

// The scene service outside the system: notes every packet and removal and
// answers with a new scene id, or with none when told to.
class SceneService : public UObject
{
public:
    // The object is known to the messaging by its id alone; no test hands the processor a pointer
    // to it.
    SceneService() : UObject(nullptr, UInterfaceSpeechProcessor::ID_SCENE_SERVICE) {}
    struct Packet
    {
        std::string nameOrId;
        std::string templet;
        Words words;
        // Holds the flag of the packet: true for the first announcement of a scene and false for
        // an update.
        bool generate;
    };
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UInterfaceSpeechProcessor::MSG_SCENE_DATA)
        {
            auto* p = reinterpret_cast<USRDynamicSceneDataPacket*>(static_cast<intptr_t>(msg->LParam));
            // The packet is copied field by field, since tests examine it long after the call that
            // delivered it has returned.
            m_Packets.push_back({p->mSceneName.CStr(), p->mTemplateSceneName.CStr(), ToWords(p->mCommandWords),
                                 p->mFlag});
            if (!m_bAnswer)
            {
                // A zero result stands for no scene id.
                msg->Result = 0;
                return;
            }
            // The id is numbered by the packets noted so far, this one included, so the first
            // answer is scene-1 and the second scene-2.
            m_Ids.push_back(std::make_unique<UString>(("scene-" + std::to_string(m_Packets.size())).c_str()));
            msg->Result = reinterpret_cast<long long>(m_Ids.back().get());
        }
        else if (msg->Message == UInterfaceSpeechProcessor::MSG_SCENE_REMOVE)
        {
            m_Removed.emplace_back(reinterpret_cast<UString*>(static_cast<intptr_t>(msg->LParam))->CStr());
        }
    }
    std::vector<Packet> m_Packets;
    Words m_Removed;
    bool m_bAnswer = true;

private:
    // The answers are handed out as raw pointers. Holding each string separately keeps its address
    // fixed when the vector grows.
    std::vector<std::unique_ptr<UString>> m_Ids;
};

// The engine's listener for scene changes.
class SceneListener : public UObject
{
public:
    SceneListener() : UObject(nullptr, UInterfaceSpeechProcessor::ID_ENGINE_LISTENER) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UInterfaceSpeechProcessor::MSG_SCENE_CHANGED)
            ++m_nChanged;
    }
    int m_nChanged = 0;
};

// Notes the conditions and the comments of the checks reported meanwhile.
class CommentRecorder
{
public:
    // The list is shared and outlives the recorder, so it is emptied on both ends; otherwise notes
    // of one test would show up in the next.
    CommentRecorder()
    {
        Noted().clear();
        UException().SetAssertHook(&Hook);
    }
    ~CommentRecorder()
    {
        UException().SetAssertHook(nullptr);
        Noted().clear();
    }
    // A copy would remove the hook in its destructor while the first recorder was still in use.
    CommentRecorder(const CommentRecorder&) = delete;
    CommentRecorder& operator=(const CommentRecorder&) = delete;
    // The hook is a static function and has no recorder object to write to, so the list lives here
    // and is reached from both sides.
    static std::vector<std::pair<std::string, std::string>>& Noted()
    {
        static std::vector<std::pair<std::string, std::string>> noted;
        return noted;
    }

private:
    static bool Hook(const char* condition, const char* comment, const char*, int)
    {
        // A null condition or comment is noted as an empty string, because building a std::string
        // from null is not allowed.
        Noted().emplace_back(condition != nullptr ? condition : "", comment != nullptr ? comment : "");
        return false;
    }
};

std::vector<std::string> Conditions()
{
    std::vector<std::string> out;
    for (const auto& n : CommentRecorder::Noted())
        out.push_back(n.first);
    return out;
}

// Reaches whoever is subscribed to the id. The sender lives only for this call and tests check the
// effects right after it, so delivery has to be complete on return.
void Publish(int id, long long lParam)
{
    UObject publisher(nullptr, 0);
    publisher.PublishMessage(id, 0, lParam);
}

// Calls the handler of the object directly, so the message arrives whether or not the object is
// subscribed.
void Send(UObject& to, int id, long long lParam)
{
    UMessage msg{};
    msg.Message = id;
    msg.LParam = lParam;
    to.HandleSyncMessage(&msg);
}

// Passes the address, not the text, so the word must stay alive until the message has been
// handled.
long long WordParam(UString& word)
{
    return reinterpret_cast<long long>(&word);
}
} // namespace

// The screen holds m_pBehind, which fills it, and above that m_pOwner with two widgets side by
// side. m_pLower covers (110, 110) to (210, 160) on the screen and m_pUpper starts at x = 250, so
// neither hides the other. m_pUpper is created last and is therefore the topmost.
class SpeechProcessorTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<VoiceScreen>();
        m_pBehind = new VoiceWidget(m_pScreen.get(), 0, 0, 800, 600, {"Behind"});
        m_pOwner = new UWidget(m_pScreen.get(), 0x2C01, 100, 100, 400, 300);
        // The words overlap on purpose: both widgets offer Save, one repeats it and the other has
        // an empty word. Walking from the top gives Save and Print from m_pUpper, then only Freeze
        // is new from m_pLower.
        m_pLower = new VoiceWidget(m_pOwner, 10, 10, 100, 50, {"Freeze", "Save", ""});
        m_pUpper = new VoiceWidget(m_pOwner, 150, 10, 100, 50, {"Save", "Print", "Save"});
        m_pScreen->Show();
        for (UWidget* w : {static_cast<UWidget*>(m_pBehind), m_pOwner, static_cast<UWidget*>(m_pLower),
                           static_cast<UWidget*>(m_pUpper)})
            w->Show();
    }
    void TearDown() override
    {
        // The screen goes first, while the manager and the service still exist: a processor freed
        // with its window still sends a message to remove its scene.
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    ScopedClipRectPool m_Pool{8192};
    UResManager m_Manager{nullptr, ID_SRENGINE_RES_MANAGER};
    SceneService m_Service;
    SceneListener m_Listener;
    std::unique_ptr<VoiceScreen> m_pScreen;
    // These four belong to the widget tree and are freed with the screen, so no test deletes them.
    VoiceWidget* m_pBehind = nullptr;
    UWidget* m_pOwner = nullptr;
    VoiceWidget* m_pLower = nullptr;
    VoiceWidget* m_pUpper = nullptr;
};

// Follows one full run: start gathers, announces and takes the engine, words are routed, stop
// undoes it, and the destructor removes the scene once more.
TEST_F(SpeechProcessorTest, StartingAnnouncesEachWordOnceAndHoldsTheEngine)
{
    auto* processor = new UInterfaceSpeechProcessor(m_pOwner);
    // The name has to be set before the start, since the first packet carries it.
    processor->SetSceneName(UString("Exam"));
    processor->StartRun();

    ASSERT_EQ(m_Service.m_Packets.size(), 1u);
    const SceneService::Packet& p = m_Service.m_Packets[0];
    EXPECT_EQ(p.nameOrId, "Exam");
    EXPECT_EQ(p.templet, "Interface");
    // Topmost first, each word once, no empty word; the window behind the
    // owner is not walked.
    EXPECT_EQ(p.words, (Words{"Save", "Print", "Freeze"}));
    EXPECT_TRUE(p.generate);
    EXPECT_EQ(processor->GetSceneId(), UString("scene-1"));
    EXPECT_EQ(processor->GetSREngineApp()->CapturingResStatus(), RES_USING);
    EXPECT_TRUE(processor->IsSubscribed());
    // The widget keeps what its gatherers gave, repeats included.
    EXPECT_EQ(ToWords(m_pUpper->m_pAssistant->GetGatheredWords()), (Words{"Save", "Print", "Save"}));

    // The recognised word goes to the topmost widget offering it.
    m_pUpper->m_pAssistant->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    // Both widgets would take any word, so the choice rests on what each has offered: Save is
    // offered by both and goes to the upper one, Freeze only by the lower.
    m_pLower->m_pAssistant->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    UString save("Save");
    Publish(UInterfaceSpeechProcessor::PUB_COMMAND_WORD, WordParam(save));
    UString freeze("Freeze");
    Publish(UInterfaceSpeechProcessor::PUB_COMMAND_WORD, WordParam(freeze));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Save"});
    EXPECT_EQ(m_pLower->m_Handled, Words{"take:Freeze"});

    processor->StopRun();
    EXPECT_EQ(m_Service.m_Removed, Words{"scene-1"});
    EXPECT_EQ(processor->GetSREngineApp()->CapturingResStatus(), RES_NOT_CANDIDATE);
    EXPECT_FALSE(processor->IsSubscribed());
    // After the stop the processor is no longer subscribed, so this word reaches no widget and the
    // log stays as it was.
    Publish(UInterfaceSpeechProcessor::PUB_COMMAND_WORD, WordParam(save));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Save"});

    // Its window frees it; it removes its scene on the way.
    delete processor;
    // The scene id survives StopRun, so the destructor sends the same removal a second time.
    EXPECT_EQ(m_Service.m_Removed, (Words{"scene-1", "scene-1"}));
}

// Uses the two assistants directly, without a processor. A widget that cannot be seen must neither
// offer its words nor receive any, and must return to both lists once it is restored.
TEST_F(SpeechProcessorTest, HiddenTransparentAndCoveredWidgetsTakeNoPart)
{
    UWidgetSpeechGatherAssistant gather(m_pOwner, m_pScreen.get());
    UWidgetSpeechDispatchAssistant dispatch(m_pOwner, m_pScreen.get());
    m_pLower->m_pAssistant->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));

    struct Case
    {
        const char* name;
        void (*change)(VoiceWidget*, UWidget*);
        // For the covered case the visible region is given back in screen coordinates: the owner
        // at 100 plus the widget at 10 gives 110, with a size of 100 by 50.
        void (*restore)(VoiceWidget*, UWidget*);
    } const cases[] = {
        {"hidden", [](VoiceWidget* w, UWidget*) { w->Hide(); }, [](VoiceWidget* w, UWidget*) { w->Show(); }},
        {"transparent", [](VoiceWidget* w, UWidget*) { w->SetTransparent(true); },
         [](VoiceWidget* w, UWidget*) { w->SetTransparent(false); }},
        {"covered", [](VoiceWidget* w, UWidget*) { w->SetExposedRegion(URegion()); },
         [](VoiceWidget* w, UWidget*) { w->SetExposedRegion(URegion(URect(110, 110, 210, 160))); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change(m_pLower, m_pOwner);
        UStringArray words;
        gather.GatherCommandWordList(words);
        // Save stays because the upper widget offers it too; Freeze came only from the widget that
        // dropped out.
        EXPECT_EQ(ToWords(words), (Words{"Save", "Print"}));
        UString freeze("Freeze");
        // The lower widget has a handler that takes everything, so a false answer means it was not
        // asked at all.
        EXPECT_FALSE(dispatch.DispatchComandWord(freeze));
        c.restore(m_pLower, m_pOwner);
        UStringArray again;
        gather.GatherCommandWordList(again);
        EXPECT_EQ(ToWords(again), (Words{"Save", "Print", "Freeze"}));
    }
    EXPECT_TRUE(m_pLower->m_Handled.empty());
}

TEST_F(SpeechProcessorTest, HandlersAnswerInTheirOrder)
{
    UWidgetSpeechGatherAssistant gather(m_pOwner, m_pScreen.get());
    UWidgetSpeechDispatchAssistant dispatch(m_pOwner, m_pScreen.get());
    Assistant* upper = m_pUpper->m_pAssistant;
    // The handler is bound to this one word; Print still has no handler on this widget.
    upper->AppendSpecialCommandWordHandler(UString("Save"), static_cast<Assistant::WordHandler>(&VoiceWidget::Refuse));
    m_pLower->m_pAssistant->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    UStringArray words;
    // Dispatch matches a word against what the widgets last gathered, so a gathering has to come
    // first.
    gather.GatherCommandWordList(words);

    // A special handler that answers false still ends the dispatch.
    UString save("Save");
    // The answer says that a handler was found, not that it agreed. The lower widget offers Save
    // as well and would take it, yet it is not tried.
    EXPECT_TRUE(dispatch.DispatchComandWord(save));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"refuse:Save"});
    EXPECT_TRUE(m_pLower->m_Handled.empty());

    // Without a special handler the general ones answer in order.
    UString print("Print");
    // With only a handler for Save registered, nothing answers Print.
    EXPECT_FALSE(upper->HandleCommandWord(print));
    // General handlers are tried in the order they were added until one answers true: Refuse runs
    // first and says no, then Take ends the search.
    upper->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Refuse));
    upper->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    EXPECT_TRUE(upper->HandleCommandWord(print));
    EXPECT_EQ(m_pUpper->m_Handled, (Words{"refuse:Save", "refuse:Print", "take:Print"}));

    // Removals: the word's handler, then the first general handler.
    upper->RemoveSpecialCommandWordHandler(UString("Save"));
    // This overload takes a handler and works on the general ones. Were Refuse still registered,
    // the log below would begin with refuse:Save.
    upper->RemoveSpecialCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Refuse));
    m_pUpper->m_Handled.clear();
    // With its own handler gone, Save falls through to the general handlers, where only Take is
    // left.
    EXPECT_TRUE(upper->HandleCommandWord(save));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Save"});

    // A word no candidate gathered is nobody's.
    UString unknown("Zoom");
    EXPECT_FALSE(dispatch.DispatchComandWord(unknown));
    upper->RemoveCommandWordGather(static_cast<Assistant::WordGatherer>(&VoiceWidget::Offer));
    UStringArray none;
    upper->GatherCommandWordList(none);
    // The only gatherer was the one registered by the constructor, so nothing remains to offer
    // words.
    EXPECT_EQ(none.size(), 0);
}

// Of the five registrations three are reported: the second handler for the same word, even though
// it is a different function, the second identical general handler, and the gatherer.
TEST_F(SpeechProcessorTest, RepeatedRegistrationsAreReportedWithTheirNotes)
{
    Assistant* a = m_pUpper->m_pAssistant;
    CommentRecorder notes;
    a->AppendSpecialCommandWordHandler(UString("Save"), static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    a->AppendSpecialCommandWordHandler(UString("Save"), static_cast<Assistant::WordHandler>(&VoiceWidget::Refuse));
    a->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    a->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    // This is the first gatherer added by the test but the second on the widget, whose constructor
    // registered the same one.
    a->AppendCommandWordGather(static_cast<Assistant::WordGatherer>(&VoiceWidget::Offer));

    // The notes are GBK text, byte for byte.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"false", "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xB4\xED\xCE\xF3"
                  "\xA3\xAC\xC7\xEB\xCA\xB9\xD3\xC3\xD5\xDF\xD0\xDE\xB8\xC4\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE"
                  "\xB4\xCA"},
        {"false", "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xB4\xA6\xC0\xED"
                  "\xB7\xBD\xCA\xBD\xBC\xD3\xD4\xD8\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xCA\xB9\xD3\xC3\xD5\xDF\xD0\xDE"
                  "\xB8\xC4\xD6\xD8\xB8\xB4\xB5\xC4\xCE\xCA\xCC\xE2"},
        {"false", "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xCA\xD5\xBC\xAF"
                  "\xC6\xF7\xBC\xD3\xD4\xD8\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xCA\xB9\xD3\xC3\xD5\xDF\xD0\xDE\xB8\xC4"
                  "\xD6\xD8\xB8\xB4\xB5\xC4\xCE\xCA\xCC\xE2"},
    };
    // Compares conditions and notes in their order, so a changed byte, an extra report or a
    // missing one fails.
    EXPECT_EQ(CommentRecorder::Noted(), expected);

    // The first special handler stays; the repeated general handler and
    // gatherer are both kept, so the word is gathered twice.
    UString save("Save");
    // Refuse was registered second for Save and is not used: had it replaced Take, the log would
    // read refuse:Save.
    EXPECT_TRUE(a->HandleCommandWord(save));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Save"});
    UStringArray words;
    a->GatherCommandWordList(words);
    // Two passes over three words leave 6 in the list of the widget, while the list handed to the
    // caller takes each word once.
    EXPECT_EQ(a->GetGatheredWords().size(), 6);
    EXPECT_EQ(ToWords(words), (Words{"Save", "Print"}));
}

TEST_F(SpeechProcessorTest, NullWidgetsAndMembersAreReportedAndNotCalled)
{
    CommentRecorder notes;
    // Without a widget there is no object to call the members on, so both the gathering and the
    // handling must come back empty-handed.
    Assistant orphan(nullptr);
    orphan.AppendCommandWordGather(static_cast<Assistant::WordGatherer>(&VoiceWidget::Offer));
    orphan.AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    UStringArray words;
    orphan.GatherCommandWordList(words);
    UString save("Save");
    EXPECT_FALSE(orphan.HandleCommandWord(save));

    Assistant* a = m_pUpper->m_pAssistant;
    a->AppendCommandWordGather(nullptr);
    a->AppendSpecialCommandWordHandler(UString("Save"), nullptr);
    a->AppendGeneralCommandWordHandler(nullptr);
    a->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    a->GatherCommandWordList(words);
    // The null gatherer adds nothing and does not stop the valid one registered before it.
    EXPECT_EQ(ToWords(words), (Words{"Save", "Print"}));
    // A null special handler still claims its word: the general Take is registered and would
    // accept Save, but it is not reached.
    EXPECT_FALSE(a->HandleCommandWord(save));
    UString print("Print");
    // Among the general handlers a null entry is passed over, and the next one gets the word.
    EXPECT_TRUE(a->HandleCommandWord(print));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Print"});

    const std::string check = "NULL != m_pGraphObject && NULL != p_item_func";
    // Five reports: the gatherer and the handler of the orphan, then the null gatherer, the null
    // special handler and the null general handler.
    EXPECT_EQ(Conditions(), (std::vector<std::string>{check, check, check, check, check}));
}

TEST_F(SpeechProcessorTest, TheTimerUpdatesTheSceneAndTellsTheEngineWhileInUse)
{
    UInterfaceSpeechProcessor processor(m_pOwner, m_pScreen.get());
    EXPECT_EQ(processor.GetTimer()->GetName(), "UInterfaceSpeechProcessorTimerAssist");
    processor.StartRun();
    // Changing the words announces nothing by itself; the scene is updated only after the notice
    // below and the timer.
    m_pUpper->m_Words = {"Zoom"};

    // A change in this window gathers again after the delay.
    Publish(UInterfaceSpeechProcessor::PUB_WORDS_CHANGED, reinterpret_cast<long long>(m_pLower));
    EXPECT_TRUE(processor.GetTimer()->BeRegistered());
    // The timer is taken off and its function called by hand, so the test need not wait for the
    // delay. It also lets the later checks tell whether a notice started the timer again.
    processor.GetTimer()->Unregister();
    processor.OnTimer();
    ASSERT_EQ(m_Service.m_Packets.size(), 2u);
    // An update names the scene by the id from the last answer, no longer by its name, and the new
    // answer replaces that id.
    EXPECT_EQ(m_Service.m_Packets[1].nameOrId, "scene-1");
    // The upper widget no longer offers Save, so the word is now first met on the lower one and
    // moves to the end.
    EXPECT_EQ(m_Service.m_Packets[1].words, (Words{"Zoom", "Freeze", "Save"}));
    EXPECT_FALSE(m_Service.m_Packets[1].generate);
    EXPECT_EQ(processor.GetSceneId(), UString("scene-2"));
    // One notice for the start and the update together.
    EXPECT_EQ(m_Listener.m_nChanged, 1);

    // A change below the owner is not this window's.
    Publish(UInterfaceSpeechProcessor::PUB_WORDS_CHANGED, reinterpret_cast<long long>(m_pBehind));
    // m_pBehind is a child of the screen, not of the owner, so its notice is ignored; so is a
    // notice that names no widget.
    EXPECT_FALSE(processor.GetTimer()->BeRegistered());
    Publish(UInterfaceSpeechProcessor::PUB_WORDS_CHANGED, 0);
    EXPECT_FALSE(processor.GetTimer()->BeRegistered());

    // Released, and with no scene id answered: the scene id empties and the
    // engine is not told.
    processor.StopRun();
    // The service still notes the packet but answers zero, which must not leave the old id in
    // place.
    m_Service.m_bAnswer = false;
    processor.OnTimer();
    EXPECT_EQ(processor.GetSceneId(), UString());
    EXPECT_EQ(m_Listener.m_nChanged, 1);
}

// Two processors compete for one engine through the resource manager. The one that loses it stops
// listening and takes up again by itself when the engine is free.
TEST_F(SpeechProcessorTest, AnotherWindowTakingTheEngineSuspendsListening)
{
    UInterfaceSpeechProcessor processor(m_pOwner, m_pScreen.get());
    processor.StartRun();
    ASSERT_TRUE(processor.IsSubscribed());

    // A window of higher priority takes the engine, then lets it go.
    UInterfaceSpeechProcessor other(m_pUpper, m_pScreen.get());
    // The priority has to be in place before the start, which is when the engine is requested.
    other.SetPriority(PRIORITY_HIGHEST);
    other.StartRun();
    EXPECT_EQ(other.GetSREngineApp()->CapturingResStatus(), RES_USING);
    EXPECT_FALSE(processor.IsSubscribed());
    other.StopRun();
    // The first processor was not started again; the release by the other one is enough to bring
    // its subscription back.
    EXPECT_TRUE(processor.IsSubscribed());

    // Notices of another manager's resources are not the engine's.
    Send(processor, MSG_RES_SUSPENDED, 0x100100A);
    EXPECT_TRUE(processor.IsSubscribed());
    // The parameter names the manager that sent the notice, and only the one of the engine counts.
    // Sending directly matters here, as the processor must still get the resume notice after it
    // has stopped listening.
    Send(processor, MSG_RES_SUSPENDED, ID_SRENGINE_RES_MANAGER);
    EXPECT_FALSE(processor.IsSubscribed());
    Send(processor, MSG_RES_RESUMED, 0x100100A);
    // A resume from the wrong manager must not bring the subscription back.
    EXPECT_FALSE(processor.IsSubscribed());
    Send(processor, MSG_RES_RESUMED, ID_SRENGINE_RES_MANAGER);
    EXPECT_TRUE(processor.IsSubscribed());
}

TEST_F(SpeechProcessorTest, RecognisedWordsWithoutTextOrEngineUse)
{
    UInterfaceSpeechProcessor processor(m_pOwner, m_pScreen.get());
    m_pUpper->m_pAssistant->AppendGeneralCommandWordHandler(static_cast<Assistant::WordHandler>(&VoiceWidget::Take));
    processor.StartRun();
    // Recording begins after the start, so only checks made while handling the words are noted.
    CommentRecorder notes;
    // No text: nothing to dispatch.
    Send(processor, UInterfaceSpeechProcessor::PUB_COMMAND_WORD, 0);
    EXPECT_TRUE(m_pUpper->m_Handled.empty());
    // A missing text is an accepted case: it is dropped without a report.
    EXPECT_TRUE(Conditions().empty());

    // Without the engine the word is reported and still dispatched.
    processor.GetSREngineApp()->ReleaseRes();
    UString print("Print");
    // Sent directly rather than published, so the word arrives whatever the release did to the
    // subscription.
    Send(processor, UInterfaceSpeechProcessor::PUB_COMMAND_WORD, WordParam(print));
    EXPECT_EQ(m_pUpper->m_Handled, Words{"take:Print"});
    // The condition is compared as text, so rewording the check in the processor means changing
    // this line too.
    EXPECT_EQ(Conditions(), std::vector<std::string>{"USING == m_pSREngineApp->CapturingResStatus()"});
}
