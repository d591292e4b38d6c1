#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// Objects that the registry points to. They are built by the layers that own
// them (message manager, GUI toolkit, application platform); the registry only
// keeps their addresses.
class UMsgManager;
class UAbstractScreen;
class URect;
class UAppLayer;
class USysLayer;
class UTopmostLayer;
class UResourceApplicant;
class UFontDescriptor;
class UFontManager;
class ULocalSupportedFontManager;
class UColorGroup;
class UCtrlAbstractFactory;
class CWinApp; // the host application object
class UMainWindow;
class UTouchpadSaveSpecManager;
class UTouchpadEditCmdFactory;
class UMainApp;
class UZuvavirOutputNotifyBase;

// Enumerations owned by the display and image layers; their values are
// 32-bit and the registry only stores them.
enum UScreenType : std::int32_t;
enum JPG_COMPRESS_RATIO : std::int32_t;

// The kinds of control factory kept by the registry.
enum UCtrlFactoryType : std::int32_t
{
    CtrlFactory_Dialog = 0,
    CtrlFactory_Image = 1,
    CtrlFactory_Touchpad = 2,
};

// The registry of process-wide objects and values: filled during start-up on
// the main task thread, read from any thread afterwards. It owns nothing it
// points to and takes no lock. Pipes and window handles are opaque handles.
class ZUF_BASE_EXPORT RudevUrudev
{
public:
    RudevUrudev() = delete;

    static int GetLocalLanguage() { return s_LocalLanguage; }
    static void SetLocalLanguage(int language) { s_LocalLanguage = language; }

    static int GetDisplayHorizontalDPI() { return s_DisplayHorizontalDPI; }
    static void SetDisplayHorizontalDPI(int dpi) { s_DisplayHorizontalDPI = dpi; }
    static int GetDisplayVerticalDPI() { return s_DisplayVerticalDPI; }
    static void SetDisplayVerticalDPI(int dpi) { s_DisplayVerticalDPI = dpi; }

    static int GetCommonDlgCreaterId() { return s_CommonDlgCreaterId; }
    static void SetCommonDlgCreaterId(int id) { s_CommonDlgCreaterId = id; }

    static int GetDefaultSendFps() { return s_DefaultSendFps; }
    static void SetDefaultSendFps(int fps) { s_DefaultSendFps = fps; }

    static bool IsCanbeEditable() { return b_CanbeSupportEdit; }

    static int GetLocalScreenSize() { return s_LocalScreenSize; }
    static void SetLocalScreenSize(int size) { s_LocalScreenSize = size; }

    static JPG_COMPRESS_RATIO GetDefaultJPGQualityRatio() { return s_nJPGRatio; }

    static UMsgManager* GetMsgManager() { return d_msgManager; }

    static UAbstractScreen* GetScreen() { return s_pScreen; }
    static UAbstractScreen* GetSecondScreen() { return s_pSecondScreen; }
    static void SetSecondScreen(UAbstractScreen* screen) { s_pSecondScreen = screen; }
    static UAbstractScreen* GetTestScreen() { return s_pTestScreen; }
    static void SetTestScreen(UAbstractScreen* screen) { s_pTestScreen = screen; }

    static UAppLayer* GetAppLayer() { return s_AppLayer; }
    static USysLayer* GetSysLayer() { return d_sysLayer; }
    static UTopmostLayer* GetTopmostLayer() { return s_pTopmostLayer; }

    static int GetImageExpandLayoutType() { return s_pImageExpandLayoutType; }
    static void SetMainScreenLayoutInfo(int layoutType) { s_pImageExpandLayoutType = layoutType; }

    static int GetOpenedDialogNumber() { return s_nOpenedDialogNumber; }
    static void SetOpenedDialogNumber(int number) { s_nOpenedDialogNumber = number; }

    static UResourceApplicant* GetSysSuperMenuResApp() { return s_SysSuperMenuResApp; }
    static void SetSysSuperMenuResApp(UResourceApplicant* applicant) { s_SysSuperMenuResApp = applicant; }

    static void* GetPipeInfoToMainTask() { return Pipe_InfoToMainTask; }
    static void SetPipeInfoToMainTask(void* pipe) { Pipe_InfoToMainTask = pipe; }
    static void* GetPipeInfoToCursorThread() { return Pipe_InfoToCursorThread; }
    static void SetPipeInfoToCursorThread(void* pipe) { Pipe_InfoToCursorThread = pipe; }

    static void* GetSystemMemory() { return System_Memory; }
    static void SetSystemMemory(void* memory) { System_Memory = memory; }

    static UFontDescriptor* GetSystemFont() { return sSystemFont; }
    static void SetSystemFont(UFontDescriptor* font) { sSystemFont = font; }
    static UFontManager* GetSystemFontMgr() { return sSystemFontMgr; }
    static void SetSystemFontMgr(UFontManager* manager) { sSystemFontMgr = manager; }
    static ULocalSupportedFontManager* GetSystemSupportedFontMgr() { return sSystemSupportedFontMgr; }
    static void SetSystemSupportedFontMgr(ULocalSupportedFontManager* manager) { sSystemSupportedFontMgr = manager; }

    static UColorGroup* GetSysColorGroup() { return s_pSysColorGroup; }
    static void SetSysColorGroup(UColorGroup* group) { s_pSysColorGroup = group; }
    static UColorGroup* GetImgColorGroup() { return s_pImgColorGroup; }
    static void SetImgColorGroup(UColorGroup* group) { s_pImgColorGroup = group; }

    static int GetCurrentAnimationNumber() { return s_nCurrentAnimationNumber; }
    static void SetCurrentAnimationNumber(int number) { s_nCurrentAnimationNumber = number; }
    static bool GetIsAnimating() { return s_bIsAnimating; }
    static void SetIsAnimating(bool animating) { s_bIsAnimating = animating; }

    static bool GetTouchPadOperating() { return s_bTouchPadOperating; }
    static void SetTouchPadOperating(bool operating) { s_bTouchPadOperating = operating; }
    static bool GetCoverState() { return b_CoverState; }
    static void SetCoverState(bool state) { b_CoverState = state; }

    static std::uint32_t GetMainTaskThreadID() { return MainTaskThreadID; }
    static void SetMainTaskThreadID(std::uint32_t id) { MainTaskThreadID = id; }

    // The member's address, so that a caller can follow later changes.
    static int* GetTMDSystemClock() { return &TMD_System_Clock; }
    static void SetTMDSystemClock(int clock) { TMD_System_Clock = clock; }

    static UCtrlAbstractFactory* GetDlgCtrlFactory() { return s_pDlgCtrlFactory; }
    static void SetDlgCtrlFactory(UCtrlAbstractFactory* factory) { s_pDlgCtrlFactory = factory; }
    static UCtrlAbstractFactory* GetImgCtrlFactory() { return s_pImgCtrlFactory; }
    static void SetImgCtrlFactory(UCtrlAbstractFactory* factory) { s_pImgCtrlFactory = factory; }
    static UCtrlAbstractFactory* GetTouchpadCtrlFactory() { return s_pTouchpadCtrlFactory; }
    static void SetTouchpadCtrlFactory(UCtrlAbstractFactory* factory) { s_pTouchpadCtrlFactory = factory; }
    // The factory of a kind. An empty slot is reported (by the slot's name)
    // and gives null; an unknown kind is reported as "false" and gives the
    // image-control factory.
    static UCtrlAbstractFactory* GetCtrlFactory(UCtrlFactoryType type);

    static CWinApp* GetApp() { return s_pApp; }
    static void SetApp(CWinApp* app) { s_pApp = app; }
    static UMainWindow* GetMainWindow() { return s_pMainWindow; }
    static void SetMainWindow(UMainWindow* window) { s_pMainWindow = window; }

    static void* GetMainWindowHWND() { return s_MainWindowHWND; }
    static void SetMainWindowHWND(void* hwnd) { s_MainWindowHWND = hwnd; }
    static void* GetAuxWindowHWND() { return s_AuxWindowHWND; }
    static void SetAuxWindowHWND(void* hwnd) { s_AuxWindowHWND = hwnd; }
    static void* GetTestWindowHWND() { return s_TestWindowHWND; }
    static void SetTestWindowHWND(void* hwnd) { s_TestWindowHWND = hwnd; }
    static void* GetVideoWindowHWND() { return s_VideoWindowHWND; }
    static void SetVideoWindowHWND(void* hwnd) { s_VideoWindowHWND = hwnd; }

    static UTouchpadSaveSpecManager* GetTouchSaveManager() { return s_pTouchSaveManager; }
    static void SetTouchSaveManager(UTouchpadSaveSpecManager* manager) { s_pTouchSaveManager = manager; }
    static UTouchpadEditCmdFactory* GetTouchpadEditCmdFac() { return s_pTouchpadEditCmdFac; }
    static void SetTouchpadEditCmdFac(UTouchpadEditCmdFactory* factory) { s_pTouchpadEditCmdFac = factory; }
    static UMainApp* GetMainApp() { return s_pMainApp; }
    static void SetMainApp(UMainApp* app) { s_pMainApp = app; }

    static std::uint32_t* GetDisplayBuff() { return s_pDisplayBuff; }
    static void SetDisplayBuff(std::uint32_t* buffer) { s_pDisplayBuff = buffer; }

    static UZuvavirOutputNotifyBase* GetUpdateNotifier() { return s_pUpdateNotifier; }
    static void SetUpdateNotifier(UZuvavirOutputNotifyBase* notifier) { s_pUpdateNotifier = notifier; }

    // The members themselves are exported data; those without a setter are
    // written directly by the code that owns the object.
    static int s_LocalLanguage;
    static UScreenType s_ScreenTypes;
    static int s_DisplayHorizontalDPI;
    static int s_DisplayVerticalDPI;
    static int s_CommonDlgCreaterId;
    static int s_DefaultSendFps;
    static bool b_CanbeSupportEdit;
    static int s_LocalScreenSize;
    static JPG_COMPRESS_RATIO s_nJPGRatio;
    static UMsgManager* d_msgManager;
    static UAbstractScreen* s_pScreen;
    static URect* sScreenRect;
    static UAbstractScreen* s_pSecondScreen;
    static UAbstractScreen* s_pTestScreen;
    static UAppLayer* s_AppLayer;
    static USysLayer* d_sysLayer;
    static UTopmostLayer* s_pTopmostLayer;
    static int s_pImageExpandLayoutType;
    static int s_nOpenedDialogNumber;
    static UResourceApplicant* s_SysSuperMenuResApp;
    static void* Pipe_InfoToMainTask;
    static void* Pipe_InfoToCursorThread;
    static void* System_Memory;
    static UFontDescriptor* sSystemFont;
    static UFontManager* sSystemFontMgr;
    static ULocalSupportedFontManager* sSystemSupportedFontMgr;
    static UColorGroup* s_pSysColorGroup;
    static UColorGroup* s_pImgColorGroup;
    static int s_nCurrentAnimationNumber;
    static bool s_bIsAnimating;
    static bool s_bIsKeyboardSound;
    static bool s_bTouchPadOperating;
    static bool b_CoverState;
    static std::uint32_t MainTaskThreadID;
    static int TMD_System_Clock;
    static UCtrlAbstractFactory* s_pDlgCtrlFactory;
    static UCtrlAbstractFactory* s_pImgCtrlFactory;
    static UCtrlAbstractFactory* s_pTouchpadCtrlFactory;
    static CWinApp* s_pApp;
    static UMainWindow* s_pMainWindow;
    static void* s_MainWindowHWND;
    static void* s_AuxWindowHWND;
    static void* s_TestWindowHWND;
    static void* s_VideoWindowHWND;
    static UTouchpadSaveSpecManager* s_pTouchSaveManager;
    static UTouchpadEditCmdFactory* s_pTouchpadEditCmdFac;
    static UMainApp* s_pMainApp;
    static std::uint32_t* s_pDisplayBuff;
    static UZuvavirOutputNotifyBase* s_pUpdateNotifier;
    static bool b_HaveKeyboard;
    static bool s_IsBackZuvavir;
    static int s_nOpenedScreenDialogNumber;
    static int s_nOpenedSecondScreenDialogNumber;
    static std::vector<int>* m_unmask_funcs_encoder;
};
