#pragma once

#include "UAbstractSpeechApplicationAssistant.h"
#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <map>
#include <vector>

class UGraphObject;

// A widget's part in voice control: member functions of the widget gather
// the command words it offers and handle the words recognised, either one
// word each (special handlers) or any word, in order (general handlers).
class ZUF_GUI_EXPORT UWidgetSpeechApplicationAssistant : public UAbstractSpeechApplicationAssistant
{
public:
    // Appends the widget's words.
    using WordGatherer = void (UGraphObject::*)(UStringArray&);
    // True when the word was handled.
    using WordHandler = bool (UGraphObject::*)(UString&);

    explicit UWidgetSpeechApplicationAssistant(UGraphObject* widget);
    UWidgetSpeechApplicationAssistant(const UWidgetSpeechApplicationAssistant& other);
    UWidgetSpeechApplicationAssistant& operator=(const UWidgetSpeechApplicationAssistant& other);
    ~UWidgetSpeechApplicationAssistant() override;

    // Calls every gatherer, then appends each new non-empty word once.
    void GatherCommandWordList(UStringArray& words) override;
    // True when the last gather produced the word.
    bool InquiryCanHandleCommandWord(UString& word) override;
    // The word's special handler, else the general handlers in order.
    bool HandleCommandWord(UString& word) override;

    // A word already registered is reported and keeps its handler.
    virtual void AppendSpecialCommandWordHandler(const UString& word, WordHandler handler);
    // Removes the first general handler equal to handler.
    virtual void RemoveSpecialCommandWordHandler(WordHandler handler);
    virtual void RemoveSpecialCommandWordHandler(const UString& word);
    // A repeated handler or gatherer is reported and appended all the same.
    virtual void AppendGeneralCommandWordHandler(WordHandler handler);
    virtual void AppendCommandWordGather(WordGatherer gatherer);
    virtual void RemoveCommandWordGather(WordGatherer gatherer);

    const UStringArray& GetGatheredWords() const { return m_GatheredWords; }

private:
    // A call through a null widget or member would crash: it is reported
    // and not made.
    bool CanCall(bool haveMember) const;

    std::map<UString, WordHandler> m_SpecialHandlers;
    std::vector<WordHandler> m_GeneralHandlers;
    std::vector<WordGatherer> m_Gatherers;
    UStringArray m_GatheredWords;
    UGraphObject* m_pGraphObject;
};
