/*
 * Keeps one parser behind an instance made on first use; Create has to come before Get, and Delete
 * before the instance is destroyed.
 */
#include "USinglePdfParserManager.h"

#include "UException.h"
#include "USinglePdfParser.h"

USinglePdfParserManager* USinglePdfParserManager::s_pInstance = nullptr;

USinglePdfParserManager* USinglePdfParserManager::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new USinglePdfParserManager();
    return s_pInstance;
}

void USinglePdfParserManager::Create()
{
    ZUF_ASSERT(m_pManager==NULL);
    delete m_pManager;
    m_pManager = new USinglePdfParser();
}

USinglePdfParser* USinglePdfParserManager::Get()
{
    ZUF_ASSERT(m_pManager);
    return m_pManager;
}

void USinglePdfParserManager::Delete()
{
    // The parser's destructor waits for the rendering thread, which may still call Get, so the
    // pointer is cleared only afterwards.
    delete m_pManager;
    m_pManager = nullptr;
}

USinglePdfParserManager::~USinglePdfParserManager()
{
    ZUF_ASSERT(m_pManager == NULL);
}

void USinglePdfParserManager::ResetForTesting()
{
    if (s_pInstance == nullptr)
        return;
    // The instance's destructor asserts that no parser is left.
    s_pInstance->Delete();
    delete s_pInstance;
    s_pInstance = nullptr;
}
