#include "UPdfParseThread.h"

#include "MUPDFDocument.h"
#include "UException.h"
#include "USinglePdfParser.h"
#include "USinglePdfParserManager.h"

#include <exception>

UPdfParseThread::~UPdfParseThread()
{
    // The body ends by itself once the pending pages are rendered.
    JoinBeforeDestruction();
}

int UPdfParseThread::Run()
{
    USinglePdfParser* parser = USinglePdfParserManager::Instance()->Get();
    if (parser == nullptr)
        return 0;
    parser->m_Lock.Lock();
    try
    {
        while (!parser->m_PendingPages.empty())
        {
            const int page = *parser->m_PendingPages.begin();
            const std::string key = USinglePdfParser::GenQueryKey(parser->m_Path.c_str(), page);
            parser->ParsePerPage(key.c_str(), page);
        }
    }
    catch (const std::exception& e)
    {
        ZUF_ASSERT_MSG(false, e.what());
    }
    {
        // A close waiting for the document to be let go takes the lock
        // only after this close: it cannot open a new document that this
        // thread then closes.
        MUPDFDocument::Guard document;
        MUPDFDocument::UnLockFile();
        MUPDFDocument::Pdf_Close();
    }
    parser->m_Lock.Unlock();
    return 0;
}
