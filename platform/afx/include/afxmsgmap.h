// Message maps: the tables that bind window messages, commands and notifications to
// member functions. Included by afxwin.h; do not include it alone.
//
// Every entry carries a small "thunk" (a captureless lambda made by the ON_* macro) that
// unpacks the message parameters and calls the handler with its own signature, so a
// handler of the wrong shape is a compile error instead of a crash.
#pragma once

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CFont;
class CScrollBar;
class CListBox;

// Message numbers private to the class library.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_RESERVED_036F 0x036F
#define WM_RESERVED_0370 0x0370
#define WM_RESERVED_0371 0x0371
#define WM_RESERVED_0372 0x0372
#define WM_SOCKET_NOTIFY 0x0373
#define WM_SOCKET_DEAD 0x0374
#define WM_POPMESSAGESTRING 0x0375
#define WM_HELPPROMPTADDR 0x0376
#define WM_OCC_LOADFROMSTREAM 0x0377
#define WM_OCC_LOADFROMSTORAGE 0x0378
#define WM_OCC_INITNEW 0x0379
#define WM_QUEUE_SENTINEL 0x037A
#define WM_OCC_LOADFROMSTREAM_EX 0x037B
#define WM_OCC_LOADFROMSTORAGE_EX 0x037C

// WM_FLOATSTATUS flags (wParam).
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// Notifications a parent reflects back to the child control get this added.
#define WM_REFLECT_BASE 0xBC00

// Codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Everything one message brings to a handler, and what it answers.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult;
    UINT nID;      // command or control id (commands and notifications)
    UINT nCode;    // notification code (commands and notifications)
    void* pExtra;  // CCmdUI* for updates, AFX_NOTIFY* for WM_NOTIFY
};

// Returns TRUE when the message is handled (the _EX handlers may say FALSE).
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// Kinds of entries (nSig). For registered messages nSig holds the address of the
// variable with the message number instead.
enum AfxSig : UINT_PTR
{
    AfxSig_end = 0,
    AfxSig_msg,       // window message
    AfxSig_cmd,       // command or control notification
    AfxSig_cmdUI,     // command user-interface update
    AfxSig_notify,    // WM_NOTIFY
    AfxSig_reflect,   // reflected message
    AfxSig_thread,    // thread message (CWinThread)
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // message, WM_COMMAND, WM_NOTIFY, or 0xC000 for a registered message
    UINT nCode;      // control code or WM_NOTIFY code
    UINT nID;        // control id (or 0 for window messages)
    UINT nLastID;    // last id of a range
    UINT_PTR nSig;   // AfxSig kind, or address of a registered message number
    AFX_PMSG pfn;    // NULL ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY details passed to OnCmdMsg as pExtra.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// Finds the first entry of one table for (message, code, id); NULL when none. An entry
// for the ids 0 to 0xFFFF takes any id (notifications may carry larger ones).
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry,
                                                   UINT nMsg, UINT nCode, UINT nID);

#define afx_msg

#define DECLARE_MESSAGE_MAP()                             \
protected:                                                \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();  \
    virtual const AFX_MSGMAP* GetMessageMap() const;      \
                                                          \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                         \
    {                                                                              \
        typedef theClass ThisClass;                                                \
        typedef baseClass TheBaseClass;                                            \
        static_assert(sizeof(ThisClass*) != 0, "");                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                    \
    template <typename type_name>                                                     \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name>                                                     \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap()                 \
    {                                                                                 \
        typedef theClass<type_name> ThisClass;                                        \
        typedef baseClass TheBaseClass;                                               \
        static_assert(sizeof(ThisClass*) != 0, "");                                  \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                       \
        {0, 0, 0, 0, AfxSig_end, nullptr}};                                     \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]};             \
        return &messageMap;                                                     \
    }

// ---- Building blocks ----------------------------------------------------------------
// The thunk: `pThis` is the object as the map's class, `call` the message.
#define AFX_THUNK(...)                                                         \
    [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {                      \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                  \
        (void)pThis;                                                           \
        (void)call;                                                            \
        __VA_ARGS__;                                                           \
        return TRUE;                                                           \
    }
// A thunk whose handler decides whether the message counts as handled.
#define AFX_THUNK_EX(...)                                                      \
    [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {                      \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                  \
        (void)pThis;                                                           \
        (void)call;                                                            \
        return (__VA_ARGS__) ? TRUE : FALSE;                                   \
    }

#define AFX_MSG_ENTRY(msg, ...) {(UINT)(msg), 0, 0, 0, AfxSig_msg, AFX_THUNK(__VA_ARGS__)},
#define AFX_REFLECT_ENTRY(msg, ...) \
    {(UINT)(WM_REFLECT_BASE + (msg)), 0, 0, 0, AfxSig_reflect, AFX_THUNK(__VA_ARGS__)},

#define AFX_WP (call.wParam)
#define AFX_LP (call.lParam)
#define AFX_PT_LP CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
#define AFX_RESULT call.lResult = (LRESULT)

// ---- General messages ---------------------------------------------------------------
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, AFX_RESULT (pThis->*(memberFxn))(AFX_WP, AFX_LP))
// void fn()
#define ON_MESSAGE_VOID(message, memberFxn) AFX_MSG_ENTRY(message, (pThis->*(memberFxn))())
// LRESULT fn(WPARAM, LPARAM); nMessageVariable is a UINT holding a registered number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&(nMessageVariable)),                              \
     AFX_THUNK(AFX_RESULT (pThis->*(memberFxn))(AFX_WP, AFX_LP))},
// void fn(WPARAM, LPARAM), for CWinThread maps.
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_thread, AFX_THUNK((pThis->*(memberFxn))(AFX_WP, AFX_LP))},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)          \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&(nMessageVariable)),               \
     AFX_THUNK((pThis->*(memberFxn))(AFX_WP, AFX_LP))},

// ---- Commands and control notifications -------------------------------------------------
#define AFX_CMD_ENTRY(code, id, lastId, ...) \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(lastId), AfxSig_cmd, __VA_ARGS__},

// void fn()
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(CN_COMMAND, id, id, AFX_THUNK((pThis->*(memberFxn))()))
// BOOL fn(UINT id): FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, id, AFX_THUNK_EX((pThis->*(memberFxn))(call.nID)))
// void fn(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, idLast, AFX_THUNK((pThis->*(memberFxn))(call.nID)))
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, idLast, AFX_THUNK_EX((pThis->*(memberFxn))(call.nID)))
// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                  \
    {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_cmdUI, \
     AFX_THUNK((pThis->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                        \
    {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_cmdUI, \
     AFX_THUNK((pThis->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)))},
// void fn()
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(wNotifyCode, id, id, AFX_THUNK((pThis->*(memberFxn))()))
// void fn(UINT id)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(wNotifyCode, id, idLast, AFX_THUNK((pThis->*(memberFxn))(call.nID)))

// Reflected control notifications, in the control's own map. void fn() / BOOL fn().
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK((pThis->*(memberFxn))())},
// FALSE lets the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                             \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK_EX((pThis->*(memberFxn))())},

// ---- WM_NOTIFY ------------------------------------------------------------------------
#define AFX_NOTIFY_ARGS static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call.pExtra)->pResult
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                            \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_notify, \
     AFX_THUNK((pThis->*(memberFxn))(AFX_NOTIFY_ARGS))},
// void fn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                  \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_notify, \
     AFX_THUNK((pThis->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS))},
// BOOL fn(UINT id, NMHDR*, LRESULT*): FALSE lets the notification go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                         \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_notify, \
     AFX_THUNK_EX((pThis->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS))},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                               \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_notify, \
     AFX_THUNK_EX((pThis->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS))},
// In the control's own map: void fn(NMHDR*, LRESULT*) / BOOL fn(NMHDR*, LRESULT*).
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                      \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK((pThis->*(memberFxn))(AFX_NOTIFY_ARGS))},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                   \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK_EX((pThis->*(memberFxn))(AFX_NOTIFY_ARGS))},

// ---- Control notification shorthands ------------------------------------------------------
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- Window messages with cracked parameters --------------------------------------------
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, AFX_RESULT pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, AFX_RESULT pThis->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, pThis->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, pThis->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, pThis->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, pThis->OnPaint())
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, pThis->OnNcPaint())
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, AFX_RESULT pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP))))
#define ON_WM_PRINTCLIENT() AFX_MSG_ENTRY(WM_PRINTCLIENT, pThis->OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)), (UINT)AFX_LP))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, pThis->OnSize((UINT)AFX_WP, (short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
#define ON_WM_SIZING() AFX_MSG_ENTRY(WM_SIZING, pThis->OnSizing((UINT)AFX_WP, reinterpret_cast<LPRECT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, pThis->OnMove((short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
#define ON_WM_MOVING() AFX_MSG_ENTRY(WM_MOVING, pThis->OnMoving((UINT)AFX_WP, reinterpret_cast<LPRECT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, pThis->OnEnterSizeMove())
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, pThis->OnExitSizeMove())
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(AFX_LP)))
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, pThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, pThis->OnShowWindow((BOOL)AFX_WP, (UINT)AFX_LP))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, pThis->OnEnable((BOOL)AFX_WP))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, pThis->OnTimer((UINT_PTR)AFX_WP))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, pThis->OnActivate(LOWORD(AFX_WP), CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), (BOOL)HIWORD(AFX_WP)))
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, pThis->OnActivateApp((BOOL)AFX_WP, (DWORD)AFX_LP))
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, AFX_RESULT pThis->OnNcActivate((BOOL)AFX_WP))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, AFX_RESULT pThis->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), LOWORD(AFX_LP), HIWORD(AFX_LP)))
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, AFX_RESULT pThis->OnNcHitTest(AFX_PT_LP))
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY(WM_NCCALCSIZE, pThis->OnNcCalcSize((BOOL)AFX_WP, reinterpret_cast<NCCALCSIZE_PARAMS*>(AFX_LP)))
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, AFX_RESULT pThis->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), LOWORD(AFX_LP), HIWORD(AFX_LP)))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, pThis->OnCancelMode())
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, pThis->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, AFX_RESULT pThis->OnGetDlgCode())
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, pThis->OnSysCommand((UINT)AFX_WP, AFX_LP))
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, pThis->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), AFX_PT_LP))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, pThis->OnSysColorChange())
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY(WM_SETTINGCHANGE, pThis->OnSettingChange((UINT)AFX_WP, reinterpret_cast<LPCTSTR>(AFX_LP)))
#define ON_WM_DISPLAYCHANGE() AFX_MSG_ENTRY(WM_DISPLAYCHANGE, pThis->OnDisplayChange((UINT)AFX_WP, (short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
#define ON_WM_STYLECHANGING() AFX_MSG_ENTRY(WM_STYLECHANGING, pThis->OnStyleChanging((int)AFX_WP, reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
#define ON_WM_STYLECHANGED() AFX_MSG_ENTRY(WM_STYLECHANGED, pThis->OnStyleChanged((int)AFX_WP, reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
#define ON_WM_SETFONT() AFX_MSG_ENTRY(WM_SETFONT, pThis->OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(AFX_WP)), (BOOL)AFX_LP))
#define ON_WM_GETFONT() AFX_MSG_ENTRY(WM_GETFONT, AFX_RESULT pThis->OnGetFont())
#define ON_WM_SETTEXT() AFX_MSG_ENTRY(WM_SETTEXT, AFX_RESULT pThis->OnSetText(reinterpret_cast<LPCTSTR>(AFX_LP)))
#define ON_WM_GETTEXT() AFX_MSG_ENTRY(WM_GETTEXT, AFX_RESULT pThis->OnGetText((int)AFX_WP, reinterpret_cast<LPTSTR>(AFX_LP)))
#define ON_WM_GETTEXTLENGTH() AFX_MSG_ENTRY(WM_GETTEXTLENGTH, AFX_RESULT pThis->OnGetTextLength())
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELPINFO, AFX_RESULT pThis->OnHelpInfo(reinterpret_cast<HELPINFO*>(AFX_LP)))
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, pThis->OnDropFiles(reinterpret_cast<HDROP>(AFX_WP)))
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, AFX_RESULT pThis->OnQueryDragIcon())
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, AFX_RESULT pThis->OnQueryEndSession())
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, pThis->OnEndSession((BOOL)AFX_WP))
#define ON_WM_POWERBROADCAST() AFX_MSG_ENTRY(WM_POWERBROADCAST, AFX_RESULT pThis->OnPowerBroadcast((UINT)AFX_WP, AFX_LP))
#define ON_WM_DEVICECHANGE() AFX_MSG_ENTRY(WM_DEVICECHANGE, AFX_RESULT pThis->OnDeviceChange((UINT)AFX_WP, (DWORD_PTR)AFX_LP))
#define ON_WM_COPYDATA() AFX_MSG_ENTRY(WM_COPYDATA, AFX_RESULT pThis->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), reinterpret_cast<COPYDATASTRUCT*>(AFX_LP)))
#define ON_WM_UPDATEUISTATE() AFX_MSG_ENTRY(WM_UPDATEUISTATE, pThis->OnUpdateUIState(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_CHANGEUISTATE() AFX_MSG_ENTRY(WM_CHANGEUISTATE, pThis->OnChangeUIState(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_QUERYUISTATE() AFX_MSG_ENTRY(WM_QUERYUISTATE, AFX_RESULT pThis->OnQueryUIState())
#define ON_WM_THEMECHANGED() AFX_MSG_ENTRY(WM_THEMECHANGED, AFX_RESULT pThis->OnThemeChanged())
#define ON_WM_DWMCOMPOSITIONCHANGED() AFX_MSG_ENTRY(WM_DWMCOMPOSITIONCHANGED, pThis->OnCompositionChanged())
#define ON_WM_APPCOMMAND() AFX_MSG_ENTRY(WM_APPCOMMAND, pThis->OnAppCommand(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), GET_APPCOMMAND_LPARAM(AFX_LP), GET_DEVICE_LPARAM(AFX_LP), GET_KEYSTATE_LPARAM(AFX_LP)))
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, pThis->OnParentNotify((UINT)LOWORD(AFX_WP), AFX_LP))
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, AFX_RESULT pThis->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, pThis->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_PALETTEISCHANGING() AFX_MSG_ENTRY(WM_PALETTEISCHANGING, pThis->OnPaletteIsChanging(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, pThis->OnTimeChange())
// Seen by an MDI child: lParam is the child being activated, wParam the one deactivated.
#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, pThis->OnMDIActivate(reinterpret_cast<HWND>(AFX_LP) == pThis->m_hWnd, CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_ENTERIDLE() AFX_MSG_ENTRY(WM_ENTERIDLE, pThis->OnEnterIdle((UINT)AFX_WP, CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))))

// Mouse: void fn(UINT nFlags, CPoint point).
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, pThis->OnMouseMove((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, pThis->OnLButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, pThis->OnLButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, pThis->OnLButtonDblClk((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, pThis->OnRButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, pThis->OnRButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, pThis->OnRButtonDblClk((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, pThis->OnMButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, pThis->OnMButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONDBLCLK() AFX_MSG_ENTRY(WM_MBUTTONDBLCLK, pThis->OnMButtonDblClk((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, AFX_RESULT pThis->OnMouseWheel(GET_KEYSTATE_WPARAM(AFX_WP), GET_WHEEL_DELTA_WPARAM(AFX_WP), AFX_PT_LP))
#define ON_WM_MOUSEHWHEEL() AFX_MSG_ENTRY(WM_MOUSEHWHEEL, pThis->OnMouseHWheel(GET_KEYSTATE_WPARAM(AFX_WP), GET_WHEEL_DELTA_WPARAM(AFX_WP), AFX_PT_LP))
#define ON_WM_MOUSEHOVER() AFX_MSG_ENTRY(WM_MOUSEHOVER, pThis->OnMouseHover((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, pThis->OnMouseLeave())
// Non-client mouse: void fn(UINT nHitTest, CPoint point).
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, pThis->OnNcMouseMove((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY(WM_NCLBUTTONDOWN, pThis->OnNcLButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCLBUTTONUP() AFX_MSG_ENTRY(WM_NCLBUTTONUP, pThis->OnNcLButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCLBUTTONDBLCLK, pThis->OnNcLButtonDblClk((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_ENTRY(WM_NCRBUTTONDOWN, pThis->OnNcRButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCRBUTTONUP() AFX_MSG_ENTRY(WM_NCRBUTTONUP, pThis->OnNcRButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMBUTTONDOWN() AFX_MSG_ENTRY(WM_NCMBUTTONDOWN, pThis->OnNcMButtonDown((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMBUTTONUP() AFX_MSG_ENTRY(WM_NCMBUTTONUP, pThis->OnNcMButtonUp((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMOUSEHOVER() AFX_MSG_ENTRY(WM_NCMOUSEHOVER, pThis->OnNcMouseHover((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, pThis->OnNcMouseLeave())
// Keyboard: void fn(UINT nChar, UINT nRepCnt, UINT nFlags).
#define AFX_KEY_ARGS (UINT)AFX_WP, (UINT)LOWORD(AFX_LP), (UINT)HIWORD(AFX_LP)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, pThis->OnKeyDown(AFX_KEY_ARGS))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, pThis->OnKeyUp(AFX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, pThis->OnSysKeyDown(AFX_KEY_ARGS))
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, pThis->OnSysKeyUp(AFX_KEY_ARGS))
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, pThis->OnChar(AFX_KEY_ARGS))
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, pThis->OnSysChar(AFX_KEY_ARGS))
#define ON_WM_DEADCHAR() AFX_MSG_ENTRY(WM_DEADCHAR, pThis->OnDeadChar(AFX_KEY_ARGS))
// Scrolling: void fn(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar).
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, pThis->OnHScroll(LOWORD(AFX_WP), (short)HIWORD(AFX_WP), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)))))
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, pThis->OnVScroll(LOWORD(AFX_WP), (short)HIWORD(AFX_WP), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)))))
// Menus.
#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, pThis->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP))))
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)), LOWORD(AFX_LP), (BOOL)HIWORD(AFX_LP)))
#define ON_WM_UNINITMENUPOPUP() AFX_MSG_ENTRY(WM_UNINITMENUPOPUP, pThis->OnUnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)), (UINT)HIWORD(AFX_LP)))
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, pThis->OnMenuSelect(LOWORD(AFX_WP), HIWORD(AFX_WP), reinterpret_cast<HMENU>(AFX_LP)))
#define ON_WM_MENUCHAR() AFX_MSG_ENTRY(WM_MENUCHAR, AFX_RESULT pThis->OnMenuChar(LOWORD(AFX_WP), HIWORD(AFX_WP), CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_LP))))
#define ON_WM_ENTERMENULOOP() AFX_MSG_ENTRY(WM_ENTERMENULOOP, pThis->OnEnterMenuLoop((BOOL)AFX_WP))
#define ON_WM_EXITMENULOOP() AFX_MSG_ENTRY(WM_EXITMENULOOP, pThis->OnExitMenuLoop((BOOL)AFX_WP))
// Child controls, seen by the parent.
#define ON_WM_CTLCOLOR()                                                                             \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)                        \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)                        \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR)                      \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
#define AFX_CTLCOLOR_ENTRY(msg)                                                                     \
    AFX_MSG_ENTRY(msg, AFX_RESULT pThis->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)),   \
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), \
                                                    (UINT)(call.message - WM_CTLCOLORMSGBOX)))
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, pThis->OnDrawItem((int)AFX_WP, reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, pThis->OnMeasureItem((int)AFX_WP, reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, AFX_RESULT pThis->OnCompareItem((int)AFX_WP, reinterpret_cast<LPCOMPAREITEMSTRUCT>(AFX_LP)))
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, pThis->OnDeleteItem((int)AFX_WP, reinterpret_cast<LPDELETEITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_CHARTOITEM() AFX_MSG_ENTRY(WM_CHARTOITEM, AFX_RESULT pThis->OnCharToItem(LOWORD(AFX_WP), reinterpret_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))), HIWORD(AFX_WP)))
#define ON_WM_VKEYTOITEM() AFX_MSG_ENTRY(WM_VKEYTOITEM, AFX_RESULT pThis->OnVKeyToItem(LOWORD(AFX_WP), reinterpret_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))), HIWORD(AFX_WP)))

// ---- Reflected window messages, in the control's own map ------------------------------------
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a NULL brush leaves the parent's handling in force.
#define AFX_CTLCOLOR_REFLECT_ENTRY(msg)                                                         \
    {(UINT)(WM_REFLECT_BASE + (msg)), 0, 0, 0, AfxSig_reflect,                                  \
     [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {                                      \
         HBRUSH hbr = static_cast<ThisClass*>(pTarget_)->CtlColor(                              \
             CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                               \
             (UINT)(call.message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX));                       \
         call.lResult = reinterpret_cast<LRESULT>(hbr);                                         \
         return hbr != NULL;                                                                    \
     }},
#define ON_WM_CTLCOLOR_REFLECT()                                                                    \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORMSGBOX) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLOREDIT)        \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORLISTBOX) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORBTN)        \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORDLG) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSCROLLBAR)      \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSTATIC)
#define ON_WM_DRAWITEM_REFLECT() AFX_REFLECT_ENTRY(WM_DRAWITEM, pThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_MEASUREITEM_REFLECT() AFX_REFLECT_ENTRY(WM_MEASUREITEM, pThis->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_COMPAREITEM_REFLECT() AFX_REFLECT_ENTRY(WM_COMPAREITEM, AFX_RESULT pThis->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(AFX_LP)))
#define ON_WM_DELETEITEM_REFLECT() AFX_REFLECT_ENTRY(WM_DELETEITEM, pThis->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_HSCROLL_REFLECT() AFX_REFLECT_ENTRY(WM_HSCROLL, pThis->HScroll(LOWORD(AFX_WP), (short)HIWORD(AFX_WP)))
#define ON_WM_VSCROLL_REFLECT() AFX_REFLECT_ENTRY(WM_VSCROLL, pThis->VScroll(LOWORD(AFX_WP), (short)HIWORD(AFX_WP)))
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_REFLECT_ENTRY(WM_PARENTNOTIFY, pThis->ParentNotify((UINT)LOWORD(AFX_WP), AFX_LP))
#define ON_WM_CHARTOITEM_REFLECT() AFX_REFLECT_ENTRY(WM_CHARTOITEM, AFX_RESULT pThis->CharToItem(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_VKEYTOITEM_REFLECT() AFX_REFLECT_ENTRY(WM_VKEYTOITEM, AFX_RESULT pThis->VKeyToItem(LOWORD(AFX_WP), HIWORD(AFX_WP)))
