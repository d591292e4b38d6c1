/*
 * Connects one widget to voice control through pointers to its member functions: gatherers that
 * supply command words and handlers that act on them. GatherCommandWordList fills m_GatheredWords,
 * and InquiryCanHandleCommandWord answers from that list, so a gathering has to come before an
 * inquiry. HandleCommandWord then looks for a handler bound to that word, and turns to the general
 * handlers if there is none.
 */
#include "UWidgetSpeechApplicationAssistant.h"

#include "UException.h"
#include "UGraphObject.h"

#include <algorithm>

namespace
{
// The developers' notes on repeated registrations, in the process code page
// (GBK), as the log has always shown them.
const char kRepeatedWord[] = "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xB4\xED"
                             "\xCE\xF3\xA3\xAC\xC7\xEB\xCA\xB9\xD3\xC3\xD5\xDF\xD0\xDE\xB8\xC4\xD6\xD8\xB8\xB4\xB5\xC4"
                             "\xC3\xFC\xC1\xEE\xB4\xCA";
const char kRepeatedHandler[] = "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xB4"
                                "\xA6\xC0\xED\xB7\xBD\xCA\xBD\xBC\xD3\xD4\xD8\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xCA\xB9"
                                "\xD3\xC3\xD5\xDF\xD0\xDE\xB8\xC4\xD6\xD8\xB8\xB4\xB5\xC4\xCE\xCA\xCC\xE2";
const char kRepeatedGatherer[] = "\xCD\xAC\xD2\xBB\xBF\xD8\xBC\xFE\xD6\xD8\xB8\xB4\xB5\xC4\xC3\xFC\xC1\xEE\xB4\xCA\xCA"
                                 "\xD5\xBC\xAF\xC6\xF7\xBC\xD3\xD4\xD8\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xCA\xB9\xD3\xC3"
                                 "\xD5\xDF\xD0\xDE\xB8\xC4\xD6\xD8\xB8\xB4\xB5\xC4\xCE\xCA\xCC\xE2";
} // namespace

UWidgetSpeechApplicationAssistant::UWidgetSpeechApplicationAssistant(UGraphObject* widget) : m_pGraphObject(widget) {}

UWidgetSpeechApplicationAssistant::UWidgetSpeechApplicationAssistant(const UWidgetSpeechApplicationAssistant& other) =
    default;

UWidgetSpeechApplicationAssistant& UWidgetSpeechApplicationAssistant::operator=(
    const UWidgetSpeechApplicationAssistant& other) = default;

UWidgetSpeechApplicationAssistant::~UWidgetSpeechApplicationAssistant() = default;

// Calling through a member pointer needs both an object and a non-null function. If either is
// missing, this reports it and answers false, and the callers skip the call.
bool UWidgetSpeechApplicationAssistant::CanCall(bool haveMember) const
{
    if (m_pGraphObject != nullptr && haveMember)
        return true;
    UException::Assert("NULL != m_pGraphObject && NULL != p_item_func", "", __FILE__, __LINE__);
    return false;
}

void UWidgetSpeechApplicationAssistant::GatherCommandWordList(UStringArray& words)
{
    // The list is rebuilt from nothing, so words the widget has stopped offering are no longer
    // accepted after the next gathering.
    m_GatheredWords.clear();
    for (WordGatherer gatherer : m_Gatherers)
    {
        if (CanCall(gatherer != nullptr))
            (m_pGraphObject->*gatherer)(m_GatheredWords);
    }
    for (int i = 0; i < m_GatheredWords.size(); ++i)
    {
        UString word(m_GatheredWords[i]);
        // Only the shared list is kept free of empty and repeated words. If another widget already
        // supplied "open" and this one gathers "open" and "close", just "close" is added, yet this
        // widget still answers yes to both.
        if (!word.IsEmpty() && !words.HasString(word))
            words.insert(word);
    }
}

bool UWidgetSpeechApplicationAssistant::InquiryCanHandleCommandWord(UString& word)
{
    // The handlers are not consulted: registering one for a word does not make the widget claim
    // that word unless a gatherer supplied it.
    return m_GatheredWords.HasString(word);
}

bool UWidgetSpeechApplicationAssistant::HandleCommandWord(UString& word)
{
    auto special = m_SpecialHandlers.find(word);
    if (special != m_SpecialHandlers.end())
        return CanCall(special->second != nullptr) && (m_pGraphObject->*(special->second))(word);
    // General handlers run in the order they were added until one answers true. One that answers
    // false must not have added or removed general handlers, because the loop is still iterating
    // over that vector.
    for (WordHandler handler : m_GeneralHandlers)
    {
        if (CanCall(handler != nullptr) && (m_pGraphObject->*handler)(word))
            return true;
    }
    return false;
}

void UWidgetSpeechApplicationAssistant::AppendSpecialCommandWordHandler(const UString& word, WordHandler handler)
{
    // The first registration wins: a second handler for the same word is reported and dropped, and
    // the existing one stays in place.
    if (m_SpecialHandlers.count(word) != 0)
    {
        UException::Assert("false", kRepeatedWord, __FILE__, __LINE__);
        return;
    }
    m_SpecialHandlers.emplace(word, handler);
}

void UWidgetSpeechApplicationAssistant::RemoveSpecialCommandWordHandler(WordHandler handler)
{
    // This overload searches the general handlers; the entries bound to a word are removed by the
    // overload that takes the word. One match is erased, and an unknown handler changes nothing.
    auto it = std::find(m_GeneralHandlers.begin(), m_GeneralHandlers.end(), handler);
    if (it != m_GeneralHandlers.end())
        m_GeneralHandlers.erase(it);
}

void UWidgetSpeechApplicationAssistant::RemoveSpecialCommandWordHandler(const UString& word)
{
    // Erasing a word that has no handler does nothing. Afterwards the word goes to the general
    // handlers.
    m_SpecialHandlers.erase(word);
}

void UWidgetSpeechApplicationAssistant::AppendGeneralCommandWordHandler(WordHandler handler)
{
    if (std::find(m_GeneralHandlers.begin(), m_GeneralHandlers.end(), handler) != m_GeneralHandlers.end())
        UException::Assert("false", kRepeatedHandler, __FILE__, __LINE__);
    m_GeneralHandlers.push_back(handler);
}

void UWidgetSpeechApplicationAssistant::AppendCommandWordGather(WordGatherer gatherer)
{
    if (std::find(m_Gatherers.begin(), m_Gatherers.end(), gatherer) != m_Gatherers.end())
        UException::Assert("false", kRepeatedGatherer, __FILE__, __LINE__);
    m_Gatherers.push_back(gatherer);
}

void UWidgetSpeechApplicationAssistant::RemoveCommandWordGather(WordGatherer gatherer)
{
    // Words this gatherer already supplied stay in m_GatheredWords, and are still claimed, until
    // the next gathering rebuilds the list.
    auto it = std::find(m_Gatherers.begin(), m_Gatherers.end(), gatherer);
    if (it != m_Gatherers.end())
        m_Gatherers.erase(it);
}
