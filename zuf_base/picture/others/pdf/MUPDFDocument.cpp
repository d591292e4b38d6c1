/*
 * Forwards PDF operations to a viewer library found and bound at run time. Each Pdf_ operation
 * takes the document lock, and all but the loader itself get the library through BoundLibrary,
 * which loads it on first need and yields null if that failed. The image and title getters read
 * single fields from the records the library returns. Apart from the lock, the mIsUsing flag makes
 * Pdf_Close wait until a parser has finished.
 */
#include "MUPDFDocument.h"

#include "MupdfRecords.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "ULock.h"
#include "UThread.h"
#include "UZufBaseConfigManager.h"

#include <dlfcn.h>
#include <string>

// A flag and not a counter: one UnLockFile clears it however many LockFile calls came before.
std::atomic<bool> MUPDFDocument::mIsUsing{false};

namespace
{
const char kLibraryLocation[] = "PdfViewLibrary";
const char kDefaultLibraryName[] = "libzuf_pdfview.so";
// How often a close looks again whether the parser has let the document go.
const unsigned kCloseWaitStepMs = 50;

// The loaded library and its entry points. A failed load is remembered, so
// a missing library is looked for once and not on every call.
struct LibraryHolder
{
    void* module = nullptr;
    bool tried = false;
    bool bound = false;
    Pdfapp_init_t init = nullptr;
    Pdfapp_open_t open = nullptr;
    Pdfapp_close_t close = nullptr;
    Pdfapp_GoToPage_t goToPage = nullptr;
    Pdfapp_Zoom_t zoom = nullptr;
    Pdfapp_showpage_t showPage = nullptr;
    Pdfapp_showpage_without_image_t showPageWithoutImage = nullptr;
    Pdfapp_GetImgInfo_t getImgInfo = nullptr;
    Pdfapp_GetTitleInfo_t getTitleInfo = nullptr;

    // At exit the library may have torn its own state down already: it is
    // only unloaded, and its document goes with it.
    ~LibraryHolder() { Unload(false); }

    // The entry pointers keep their old addresses afterwards, so bound must be checked before any
    // of them is called. Clearing tried lets the next use load again.
    void Unload(bool closeDocument)
    {
        if (bound && closeDocument)
            close();
        if (module != nullptr)
            dlclose(module);
        module = nullptr;
        tried = false;
        bound = false;
    }

    LibraryHolder() = default;
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;
};

// The lock must be recursive: GetImgWidth holds it while calling Pdf_GetImgInfo, which takes it
// again, as does the loader beneath.
ULock& DocumentLock()
{
    static ULock lock;
    return lock;
}

LibraryHolder& Holder()
{
    static LibraryHolder holder;
    return holder;
}

using DocumentLocker = MUPDFDocument::Guard;

std::string LibraryPath()
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    const char* configured = config ? config->GetLocation(kLibraryLocation, false) : nullptr;
    if (configured != nullptr && configured[0] != '\0')
        return configured;
    // dladdr names the file that contains this very function. From "/opt/app/libbase.so" the part
    // up to the last slash is kept, giving "/opt/app/libzuf_pdfview.so". Without a slash the bare
    // name is left to dlopen's own search.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&MUPDFDocument::Pdf_LoadMupdfLib), &info) == 0 || info.dli_fname == nullptr)
        return kDefaultLibraryName;
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kDefaultLibraryName;
}

// The function type comes from the variable passed in. dlsym knows only names, so the declared
// type must match the library's function exactly.
template <typename Func>
bool Bind(void* module, const char* name, Func& entry)
{
    entry = reinterpret_cast<Func>(dlsym(module, name));
    return entry != nullptr;
}

// The bound library, or null; the caller holds the document lock.
LibraryHolder* BoundLibrary()
{
    return MUPDFDocument::Pdf_LoadMupdfLib() ? &Holder() : nullptr;
}
} // namespace

bool MUPDFDocument::Pdf_LoadMupdfLib()
{
    DocumentLocker locker;
    LibraryHolder& h = Holder();
    if (h.bound || h.tried)
        return h.bound;
    // Set before loading, so that every way of failing below counts as the one attempt.
    h.tried = true;
    const std::string path = LibraryPath();
    // RTLD_NOW makes unresolved functions fail the load here and not in a later call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded afterwards.
    h.module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ZUF_ASSERT_MSG(h.module != nullptr, path.c_str());
    if (h.module == nullptr)
        return false;
    // The &= does not short-circuit, so every entry is looked up even after one is missing. The
    // module then stays loaded but unbound until Unload.
    bool all = true;
    all &= Bind(h.module, "Pdfapp_init", h.init);
    all &= Bind(h.module, "Pdfapp_open", h.open);
    all &= Bind(h.module, "Pdfapp_close", h.close);
    all &= Bind(h.module, "Pdfapp_GoToPage", h.goToPage);
    all &= Bind(h.module, "Pdfapp_Zoom", h.zoom);
    all &= Bind(h.module, "Pdfapp_showpage", h.showPage);
    all &= Bind(h.module, "Pdfapp_showpage_without_image", h.showPageWithoutImage);
    all &= Bind(h.module, "Pdfapp_GetImgInfo", h.getImgInfo);
    all &= Bind(h.module, "Pdfapp_GetTitleInfo", h.getTitleInfo);
    ZUF_ASSERT_MSG(all, path.c_str());
    h.bound = all;
    return all;
}

void MUPDFDocument::Pdf_Init(int a, int b)
{
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->init(a, b);
}

bool MUPDFDocument::Pdf_Open(const char* path, int mode)
{
    DocumentLocker locker;
    LibraryHolder* lib = BoundLibrary();
    return lib != nullptr && lib->open(path, mode) != 0;
}

void MUPDFDocument::Pdf_Close()
{
    // The wait comes before taking the lock, because a parser needs that lock for its own calls
    // and could not finish otherwise. A thread that called LockFile must call UnLockFile before
    // closing, or it waits for itself forever.
    while (mIsUsing.load())
        UThread::Sleep(kCloseWaitStepMs);
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->close();
}

void MUPDFDocument::Pdf_GoToPage(int page)
{
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->goToPage(page);
}

void MUPDFDocument::Pdf_Zoom(int dpi)
{
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->zoom(dpi);
}

void MUPDFDocument::Pdf_ShowPage(int a, int b)
{
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->showPage(a, b);
}

void MUPDFDocument::Pdf_ShowPageWithoutImage(int a, int b)
{
    DocumentLocker locker;
    if (LibraryHolder* lib = BoundLibrary())
        lib->showPageWithoutImage(a, b);
}

mupdfoutimg* MUPDFDocument::Pdf_GetImgInfo()
{
    DocumentLocker locker;
    LibraryHolder* lib = BoundLibrary();
    return lib ? lib->getImgInfo() : nullptr;
}

mupdfouttitle* MUPDFDocument::Pdf_GetTitleInfo()
{
    DocumentLocker locker;
    LibraryHolder* lib = BoundLibrary();
    return lib ? lib->getTitleInfo() : nullptr;
}

int MUPDFDocument::GetImgWidth()
{
    // The lock spans both the call and the field read, so no other thread's call can change the
    // record in between. The other getters do the same.
    DocumentLocker locker;
    const mupdfoutimg* img_info = Pdf_GetImgInfo();
    ZUF_ASSERT(NULL != img_info);
    return img_info ? img_info->width : 0;
}

int MUPDFDocument::GetImgHeight()
{
    DocumentLocker locker;
    const mupdfoutimg* img_info = Pdf_GetImgInfo();
    ZUF_ASSERT(NULL != img_info);
    return img_info ? img_info->height : 0;
}

int MUPDFDocument::GetImgBits()
{
    DocumentLocker locker;
    const mupdfoutimg* img_info = Pdf_GetImgInfo();
    ZUF_ASSERT(NULL != img_info);
    return img_info ? img_info->bitsPerPixel : 0;
}

// The lock is released on return, so a caller that reads the pixels needs its own Guard around
// this call and the copying.
unsigned char* MUPDFDocument::GetImgData()
{
    DocumentLocker locker;
    const mupdfoutimg* img_info = Pdf_GetImgInfo();
    ZUF_ASSERT(NULL != img_info);
    return img_info ? reinterpret_cast<unsigned char*>(img_info->data) : nullptr;
}

int MUPDFDocument::GetNumPages()
{
    DocumentLocker locker;
    const mupdfouttitle* title_info = Pdf_GetTitleInfo();
    ZUF_ASSERT(NULL != title_info);
    // A missing record gives 0 pages, the same result as when the library is not bound.
    return title_info ? title_info->pageCount : 0;
}

int MUPDFDocument::GetResolution()
{
    DocumentLocker locker;
    const mupdfouttitle* title_info = Pdf_GetTitleInfo();
    ZUF_ASSERT(NULL != title_info);
    return title_info ? title_info->resolution : 0;
}

// Sets the flag without taking the document lock, so it holds back Pdf_Close but no other
// operation.
void MUPDFDocument::LockFile()
{
    mIsUsing = true;
}

void MUPDFDocument::UnLockFile()
{
    mIsUsing = false;
}

MUPDFDocument::Guard::Guard()
{
    DocumentLock().Lock();
}

MUPDFDocument::Guard::~Guard()
{
    DocumentLock().Unlock();
}

// Closes through Unload and not Pdf_Close, so it does not wait for a parser. Clearing the flag
// keeps a later Pdf_Close from waiting on a stale one.
void MUPDFDocument::ReleaseForTesting()
{
    DocumentLocker locker;
    mIsUsing = false;
    Holder().Unload(true);
}
