/*
 * Keeps the one strategy that answers prompts and routes the Zuf...Box functions to it. The
 * manager owns the strategy from installation until it is replaced or the manager is destroyed.
 * The pointer is atomic, so prompting threads read either the old or the new one, but this does
 * not keep the old object alive for a prompt still running in it.
 */
#include "USelectionPromptManager.h"

#include "UDefaultSelectionPromptStrategy.h"

USelectionPromptManager* USelectionPromptManager::mInstance = nullptr;

USelectionPromptManager* USelectionPromptManager::Instance()
{
    // Prompts come from any thread; the first of them makes the manager.
    static USelectionPromptManager manager;
    return &manager;
}

USelectionPromptManager::USelectionPromptManager() : m_pStrategy(new UDefaultSelectionPromptStrategy)
{
    mInstance = this;
}

USelectionPromptManager::~USelectionPromptManager()
{
    delete m_pStrategy.exchange(nullptr);
    if (mInstance == this)
        mInstance = nullptr;
}

void USelectionPromptManager::SetSelectionPromptStrategy(UAbstractSelectionPromptStrategy* strategy)
{
    if (strategy == nullptr)
        strategy = new UDefaultSelectionPromptStrategy;
    // The exchange hands each replaced pointer to exactly one caller, so two installations at once
    // do not both delete the same old strategy.
    UAbstractSelectionPromptStrategy* old = m_pStrategy.exchange(strategy);
    // Deleting the strategy being installed would leave the manager with a
    // dangling one.
    if (old != strategy)
        delete old;
}

UAbstractSelectionPromptStrategy* USelectionPromptManager::GetSelectionPromptStrategy() const
{
    // The caller only borrows the object: a later installation deletes it, so the pointer should
    // not be kept.
    return m_pStrategy.load();
}

void ZufMessageBox(const char* text, const char* caption)
{
    // The strategy is looked up anew for each prompt, so a replacement takes effect from the next
    // call.
    USelectionPromptManager::Instance()->GetSelectionPromptStrategy()->RunMessagePrompt(text, caption);
}

bool ZufConfirmBox(const char* text, const char* caption, const char* firstButton, const char* secondButton)
{
    return USelectionPromptManager::Instance()->GetSelectionPromptStrategy()->RunConfirm(text, caption, firstButton,
                                                                                        secondButton);
}

int ZufConfirmExBox(const char* text, const char* caption, const char* firstButton, const char* secondButton,
                    const char* thirdButton)
{
    // The number comes straight from the strategy, which decides what each value means.
    return USelectionPromptManager::Instance()->GetSelectionPromptStrategy()->RunConfirmEx(
        text, caption, firstButton, secondButton, thirdButton);
}

void ZufWarningBox(const char* text)
{
    USelectionPromptManager::Instance()->GetSelectionPromptStrategy()->RunWarningPrompt(text);
}

void ZufErrorBox(const char* text)
{
    USelectionPromptManager::Instance()->GetSelectionPromptStrategy()->RunErrorPrompt(text);
}
