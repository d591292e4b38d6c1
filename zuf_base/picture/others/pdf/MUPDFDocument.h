#pragma once

#include "ZufBaseExport.h"

#include <atomic>

struct mupdfoutimg;
struct mupdfouttitle;

// The PDF viewer library, loaded at run time and reached through its nine
// entry points. Every call into it runs under one process-wide recursive
// lock, because the library has a single current document and no lock of its
// own.
//
// The library's file is the location "PdfViewLibrary" of the base library's
// environment configuration, by default libzuf_pdfview.so in the folder of
// this library. It is loaded on first use; when it or one of its entry
// points is missing, every operation is without effect from then on (the
// getters report it and give 0).
class ZUF_BASE_EXPORT MUPDFDocument
{
public:
    static bool Pdf_LoadMupdfLib();

    static void Pdf_Init(int a, int b);
    static bool Pdf_Open(const char* path, int mode);
    // Waits while a parser renders the open document (LockFile), then closes it.
    static void Pdf_Close();
    static void Pdf_GoToPage(int page);
    static void Pdf_Zoom(int dpi);
    static void Pdf_ShowPage(int a, int b);
    static void Pdf_ShowPageWithoutImage(int a, int b);
    // The library's records, valid until its next call; null when it is not bound.
    static mupdfoutimg* Pdf_GetImgInfo();
    static mupdfouttitle* Pdf_GetTitleInfo();

    static int GetImgWidth();
    static int GetImgHeight();
    static int GetImgBits();
    static unsigned char* GetImgData();
    static int GetNumPages();
    static int GetResolution();

    static void LockFile();
    static void UnLockFile();

    // Holds the library's lock for a sequence of calls that must see one
    // state of the document: a page chosen, rendered, measured and copied
    // before another thread renders again (each rendering frees the image
    // the previous one handed out). Recursive. Never hold it while calling
    // Pdf_Close, which waits for the page parser, nor while taking the
    // parser's own lock (the parser takes that one first).
    class ZUF_BASE_EXPORT Guard
    {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    // For tests: closes the document and unloads the library, so that the
    // next use reads the location again and loads it anew.
    static void ReleaseForTesting();

    MUPDFDocument() = delete;

private:
    static std::atomic<bool> mIsUsing;
};
