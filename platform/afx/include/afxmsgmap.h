// Message maps: the tables that bind window messages, commands and notifications to
// member functions. Included by afxwin.h; do not include it alone.
//
// Every entry carries a small "thunk" (a captureless lambda made by the ON_* macro) that
// unpacks the message parameters and calls the handler with its own signature, so a
// handler of the wrong shape is a compile error instead of a crash.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXMSGMAP_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXMSGMAP_H

#include <type_traits>
#include <utility>

// Builds, at compile time, tables that connect messages to member functions. DECLARE_MESSAGE_MAP
// goes into the class; BEGIN_MESSAGE_MAP, the ON_* entries and END_MESSAGE_MAP, in that order,
// define its table and link it to the table of the base class. An entry holds what it matches plus
// a thunk, which casts the target to the map's class, unpacks the AFX_MSGCALL and calls the
// handler. The answer travels back in lResult, or through the pointer in AFX_NOTIFY for
// notifications, and the thunk's BOOL says whether the message was handled.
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
// The numbers run without a gap from 0x0361 to 0x037C. These four names occupy 0x036F to 0x0372,
// so a new message needs a number outside the whole run.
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
// Each flag is a bit of its own, so they can be combined: FS_SHOW | FS_ACTIVATE is 0x05.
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
// As a UINT this is 0xFFFFFFFF. Control notification codes are cut to 16 bits by AFX_CMD_ENTRY, so
// none of them can equal this or the codes below.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Everything one message brings to a handler, and what it answers.
struct AFX_MSGCALL
{
    // The number as dispatched, including WM_REFLECT_BASE for a reflected message. The colour
    // entries compute the control type from it, so it must be filled in even though most thunks
    // ignore it.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Thunks of void handlers mostly leave this alone, so the value it had before the call remains
    // the answer.
    LRESULT lResult;
    // The range and _EX entries pass this on, which is how one handler tells several ids apart.
    UINT nID;      // command or control id (commands and notifications)
    UINT nCode;    // notification code (commands and notifications)
    // The thunks cast this without a check, so what it points to must fit the kind of the entry
    // that was found.
    void* pExtra;  // CCmdUI* for updates, AFX_NOTIFY* for WM_NOTIFY
};

// Returns TRUE when the message is handled (the _EX handlers may say FALSE).
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// Kinds of entries (nSig). For registered messages nSig holds the address of the
// variable with the message number instead.
enum AfxSig : UINT_PTR
{
    // The kinds are the small numbers 0 to 6. An entry whose nMessage is 0xC000 carries an address
    // in the same field, so nMessage has to be looked at before nSig is read as a kind.
    AfxSig_end = 0,
    AfxSig_msg,       // window message
    AfxSig_cmd,       // command or control notification
    AfxSig_cmdUI,     // command user-interface update
    AfxSig_notify,    // WM_NOTIFY
    AfxSig_reflect,   // reflected message
    AfxSig_thread,    // thread message (CWinThread)
};

// One row of a table. Rows are searched from the top and the first match counts, so of two rows
// for the same message, code and id the lower one is not reached by that search.
struct AFX_MSGMAP_ENTRY
{
    // 0xC000 is only a marker here: the real number of a registered message is known at run time
    // and is read through nSig.
    UINT nMessage;   // message, WM_COMMAND, WM_NOTIFY, or 0xC000 for a registered message
    UINT nCode;      // control code or WM_NOTIFY code
    // Lower end of an inclusive range. An entry for a single id stores that id here and in
    // nLastID.
    UINT nID;        // control id (or 0 for window messages)
    UINT nLastID;    // last id of a range
    // As wide as a pointer, because it may have to hold the address of a variable.
    UINT_PTR nSig;   // AfxSig kind, or address of a registered message number
    // A captureless lambda converts to this plain function pointer, so a row needs no storage
    // beyond the table.
    AFX_PMSG pfn;    // NULL ends the table
};

// One link of the chain from a class to its bases: its own rows, and the way to the next map.
struct AFX_MSGMAP
{
    // A function and not the address of a map, because each map is a static local of its
    // GetThisMessageMap() and can only be reached by calling it.
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY details passed to OnCmdMsg as pExtra.
struct AFX_NOTIFY
{
    // The notification thunks do not write call.lResult; the handler stores its answer through
    // this pointer, which therefore has to be valid whenever such an entry is called.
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

// Handlers are taken as member pointers of the exact type the entry calls: a handler
// with other parameter or return types (int for UINT_PTR, LONG for LPARAM, an HWND for
// an LRESULT) does not convert, where a plain call would have converted silently.
template <class T>
struct AfxExactType
{
    // Naming the type through this struct keeps the compiler from deducing it from the argument,
    // so AfxExactFn must be told the wanted signature explicitly.
    typedef T type;
};
// Returns its argument, which first has to convert to Fn. A member pointer of a base class
// converts to one of the derived class, and an overloaded handler resolves to the matching
// overload, but another signature does not compile. In a 64-bit build OnTimer(UINT) is refused
// where OnTimer(UINT_PTR) is expected.
template <class Fn>
constexpr Fn AfxExactFn(typename AfxExactType<Fn>::type pfn) noexcept
{
    return pfn;
}
// pThis's member `fn` as `ret fn args`; it may be declared in a base class.
#define AFX_FN(ret, fn, args) (pThis->*AfxExactFn<ret(ThisClass::*) args>(&ThisClass::fn))
// A member pointer given to the entry (`&CMyWnd::OnMyMessage`) as `ret fn args`.
#define AFX_MEMFN(ret, memberFxn, args) (pThis->*AfxExactFn<ret(ThisClass::*) args>(memberFxn))

// AfxMapBase() is declared before AfxMapOwner(), so its type names the owner seen in the
// bases (GCC looks members up at the point of use while the class is being defined):
// the nearest base class with a map of its own. BEGIN_MESSAGE_MAP checks the base it is
// given against it, as a map chained past a base would skip that base's entries. Both
// are only used in unevaluated operands; CCmdTarget declares the first AfxMapOwner().
#define DECLARE_MESSAGE_MAP()                                          \
public:                                                                \
    auto AfxMapBase() -> decltype(this->AfxMapOwner());                \
    auto AfxMapOwner() -> decltype(this);                              \
                                                                       \
protected:                                                             \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();               \
    virtual const AFX_MSGMAP* GetMessageMap() const;                   \
                                                                       \
private:

// True when TheBase is a base of TheClass and no class between them has a map of its own. Take C
// derived from B derived from A, all with maps: for C the nearest owner is B, so naming A compares
// B* with A* and fails. If an intermediate class has no map, either that class or the owner above
// it may be named, as both lead to the same owner.
template <class TheClass, class TheBase>
constexpr bool AfxIsMapBase() noexcept
{
    return std::is_base_of<TheBase, TheClass>::value &&
           std::is_same<decltype(std::declval<TheClass&>().AfxMapBase()),
                        decltype(std::declval<TheBase&>().AfxMapOwner())>::value;
}
// Uses the names ThisClass and TheBaseClass, so it has to stand after the two typedefs of the
// BEGIN macro.
#define AFX_CHECK_MAP_BASE()                                                                  \
    static_assert(AfxIsMapBase<ThisClass, TheBaseClass>(),                                    \
                  "BEGIN_MESSAGE_MAP must name the class's base; no class with a message map " \
                  "may lie between them")

// Leaves a function body and an array initialiser open, so only ON_* entries may follow until
// END_MESSAGE_MAP closes them. The virtual GetMessageMap() finds the map of the object's actual
// class; the static GetThisMessageMap() names the map of one fixed class, which the link to the
// base requires.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                         \
    {                                                                              \
        typedef theClass ThisClass;                                                \
        typedef baseClass TheBaseClass;                                            \
        AFX_CHECK_MAP_BASE();                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The same for a class template with one type parameter. Every instantiation gets its own table,
// and the base may be written in terms of type_name. END_MESSAGE_MAP closes this form too.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                    \
    template <typename type_name>                                                     \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name>                                                     \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap()                 \
    {                                                                                 \
        typedef theClass<type_name> ThisClass;                                        \
        typedef baseClass TheBaseClass;                                               \
        AFX_CHECK_MAP_BASE();                                                         \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Each entry macro ends with its own comma, so the closing row follows directly. A map without
// entries is valid: it holds just this row, and the search can go on in the base class.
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

// Window messages have code 0 and id 0. The last argument becomes the body of the thunk and may be
// several statements: ON_WM_SIZING calls its handler and then sets the result.
#define AFX_MSG_ENTRY(msg, ...) {(UINT)(msg), 0, 0, 0, AfxSig_msg, AFX_THUNK(__VA_ARGS__)},
// Moves the message into the reflected range, so a control can tell its own WM_DRAWITEM, stored as
// 0xBC2B, from one sent by a child of its own (0x002B).
#define AFX_REFLECT_ENTRY(msg, ...) \
    {(UINT)(WM_REFLECT_BASE + (msg)), 0, 0, 0, AfxSig_reflect, AFX_THUNK(__VA_ARGS__)},

// These shorthands refer to the thunk's parameter `call` and work only inside a thunk.
#define AFX_WP (call.wParam)
#define AFX_LP (call.lParam)
// The coordinates are taken as signed words: 0xFFF6 in the low word gives x = -10.
#define AFX_PT_LP CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
// A prefix ending in a cast, to be followed directly by the handler call. The C-style cast accepts
// numbers and handles such as HFONT or HBRUSH alike, and keeps the sign: -1 from OnCreate arrives
// as an LRESULT of -1, which makes the window creation fail.
#define AFX_RESULT call.lResult = (LRESULT)

// ---- General messages ---------------------------------------------------------------
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, call.lResult = AFX_MEMFN(LRESULT, memberFxn, (WPARAM, LPARAM))(AFX_WP, AFX_LP))
// void fn()
#define ON_MESSAGE_VOID(message, memberFxn) AFX_MSG_ENTRY(message, AFX_MEMFN(void, memberFxn, ())())
// LRESULT fn(WPARAM, LPARAM); nMessageVariable is a UINT holding a registered number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&(nMessageVariable)),                              \
     AFX_THUNK(call.lResult = AFX_MEMFN(LRESULT, memberFxn, (WPARAM, LPARAM))(AFX_WP, AFX_LP))},
// void fn(WPARAM, LPARAM), for CWinThread maps.
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_thread, AFX_THUNK(AFX_MEMFN(void, memberFxn, (WPARAM, LPARAM))(AFX_WP, AFX_LP))},
// As ON_REGISTERED_MESSAGE, but for a void handler. The address of the variable is stored, not its
// value, so the number may be registered after the table is built; the variable must be a UINT
// that lives as long as the map.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)          \
    {0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&(nMessageVariable)),               \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (WPARAM, LPARAM))(AFX_WP, AFX_LP))},

// ---- Commands and control notifications -------------------------------------------------
#define AFX_CMD_ENTRY(code, id, lastId, ...) \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(lastId), AfxSig_cmd, __VA_ARGS__},

// void fn()
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(CN_COMMAND, id, id, AFX_THUNK(AFX_MEMFN(void, memberFxn, ())()))
// BOOL fn(UINT id): FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, id, AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, (UINT))(call.nID)))
// void fn(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, idLast, AFX_THUNK(AFX_MEMFN(void, memberFxn, (UINT))(call.nID)))
// Both ends of the range are included. The handler gets the id that was sent, and FALSE passes the
// command on, so one handler can take some ids of the range and decline the rest.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(CN_COMMAND, id, idLast, AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, (UINT))(call.nID)))
// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                  \
    {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_cmdUI, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (CCmdUI*))(static_cast<CCmdUI*>(call.pExtra)))},
// The code is written out in full here: through AFX_CMD_ENTRY it would be cut to 0xFFFF and no
// longer equal CN_UPDATE_COMMAND_UI. The handler is given only the CCmdUI object, not the id as a
// separate argument.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                        \
    {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_cmdUI, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (CCmdUI*))(static_cast<CCmdUI*>(call.pExtra)))},
// void fn()
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(wNotifyCode, id, id, AFX_THUNK(AFX_MEMFN(void, memberFxn, ())()))
// void fn(UINT id)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(wNotifyCode, id, idLast, AFX_THUNK(AFX_MEMFN(void, memberFxn, (UINT))(call.nID)))

// Reflected control notifications, in the control's own map. void fn() / BOOL fn().
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, ())())},
// FALSE lets the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                             \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, ())())},

// ---- WM_NOTIFY ------------------------------------------------------------------------
#define AFX_NOTIFY_ARGS static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call.pExtra)->pResult
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                            \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_notify, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (NMHDR*, LRESULT*))(AFX_NOTIFY_ARGS))},
// void fn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                  \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_notify, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (UINT, NMHDR*, LRESULT*))(call.nID, AFX_NOTIFY_ARGS))},
// BOOL fn(UINT id, NMHDR*, LRESULT*): FALSE lets the notification go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                         \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(id), AfxSig_notify, \
     AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, (UINT, NMHDR*, LRESULT*))(call.nID, AFX_NOTIFY_ARGS))},
// Notification codes are negative numbers held in a UINT, and only the low 16 bits are stored:
// NM_CLICK, which is -2, becomes 0xFFFE. It can thus be matched with the code in an NMHDR only on
// those 16 bits.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                               \
    {WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(WORD)(id), (UINT)(WORD)(idLast), AfxSig_notify, \
     AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, (UINT, NMHDR*, LRESULT*))(call.nID, AFX_NOTIFY_ARGS))},
// In the control's own map: void fn(NMHDR*, LRESULT*) / BOOL fn(NMHDR*, LRESULT*).
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                      \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK(AFX_MEMFN(void, memberFxn, (NMHDR*, LRESULT*))(AFX_NOTIFY_ARGS))},
// The id fields are 0, since the map belongs to the very control that sent the notification. A
// handler returning FALSE leaves it to the parent.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                   \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSig_reflect, \
     AFX_THUNK_EX(AFX_MEMFN(BOOL, memberFxn, (NMHDR*, LRESULT*))(AFX_NOTIFY_ARGS))},

// ---- Control notification shorthands ------------------------------------------------------
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// These shorthands all make ON_CONTROL entries, so the handler takes no arguments and returns
// nothing. BN_CLICKED is 0, the same as CN_COMMAND: ON_BN_CLICKED and ON_COMMAND for one id build
// equal rows, and the one placed first is found. A button reports the focus changes only if it has
// the BS_NOTIFY style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the edit control draws the altered text, whereas EN_CHANGE follows the drawing.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Codes are unique only within one kind of control: CBN_SELCHANGE, LBN_SELCHANGE and STN_DBLCLK
// are all 1. The id alone keeps such entries apart, so ids must not be shared between controls of
// one parent.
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
// The code is -1 and is stored as 0xFFFF after the cut to 16 bits, the form in which WM_COMMAND
// carries it in the high word of wParam. It therefore stays distinct from CN_UPDATE_COMMAND_UI,
// which has all 32 bits set.
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
// STN_CLICKED is 0 as well, so this entry equals an ON_COMMAND entry with the same id. Static
// controls send these codes only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- Window messages with cracked parameters --------------------------------------------
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, AFX_RESULT AFX_FN(int, OnCreate, (LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
// FALSE from the handler ends the creation of the window, so an override has to pass on the result
// of its base class.
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, AFX_RESULT AFX_FN(BOOL, OnNcCreate, (LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, AFX_FN(void, OnDestroy, ())())
// The last message a window normally receives; the handle is no longer usable once it has been
// processed.
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, AFX_FN(void, OnNcDestroy, ())())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, AFX_FN(void, OnClose, ())())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, AFX_FN(void, OnPaint, ())())
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, AFX_FN(void, OnNcPaint, ())())
// The thunk is compiled where the map is written, so CDC, CWnd, CMenu and CFont must be fully
// defined there, although this header only declares them. A nonzero result tells the system that
// the background has been erased.
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, AFX_RESULT AFX_FN(BOOL, OnEraseBkgnd, (CDC*))(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP))))
#define ON_WM_PRINTCLIENT() AFX_MSG_ENTRY(WM_PRINTCLIENT, AFX_FN(void, OnPrintClient, (CDC*, UINT))(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)), (UINT)AFX_LP))
// The client width is in the low word and the height in the high word: lParam 0x01E00280 arrives
// as 640 by 480.
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, AFX_FN(void, OnSize, (UINT, int, int))((UINT)AFX_WP, (short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
// The handler may change the rectangle in place, and the drag continues with the changed one. TRUE
// is set after the call because the handler itself returns nothing.
#define ON_WM_SIZING() AFX_MSG_ENTRY(WM_SIZING, AFX_FN(void, OnSizing, (UINT, LPRECT))((UINT)AFX_WP, reinterpret_cast<LPRECT>(AFX_LP)); call.lResult = TRUE)
// Signed, since a window can lie at negative coordinates: a low word of 0xFFF6 is x = -10.
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, AFX_FN(void, OnMove, (int, int))((short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
#define ON_WM_MOVING() AFX_MSG_ENTRY(WM_MOVING, AFX_FN(void, OnMoving, (UINT, LPRECT))((UINT)AFX_WP, reinterpret_cast<LPRECT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, AFX_FN(void, OnEnterSizeMove, ())())
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, AFX_FN(void, OnExitSizeMove, ())())
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, AFX_FN(void, OnGetMinMaxInfo, (MINMAXINFO*))(reinterpret_cast<MINMAXINFO*>(AFX_LP)))
// The structure belongs to the sender, so changes made by the handler take effect on the move. In
// ON_WM_WINDOWPOSCHANGED the move is already done and the structure only reports it.
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, AFX_FN(void, OnWindowPosChanging, (WINDOWPOS*))(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, AFX_FN(void, OnWindowPosChanged, (WINDOWPOS*))(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
// The second argument is 0 when the message comes from a ShowWindow call, otherwise it gives the
// reason.
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, AFX_FN(void, OnShowWindow, (BOOL, UINT))((BOOL)AFX_WP, (UINT)AFX_LP))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, AFX_FN(void, OnEnable, (BOOL))((BOOL)AFX_WP))
// The id keeps the full width of a pointer, as timer ids may be derived from addresses.
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, AFX_FN(void, OnTimer, (UINT_PTR))((UINT_PTR)AFX_WP))
// Here wParam is the window losing the focus, in ON_WM_KILLFOCUS the one gaining it. Either may be
// 0 when there is no such window.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, AFX_FN(void, OnSetFocus, (CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, AFX_FN(void, OnKillFocus, (CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
// One parameter is split in two: the low word of wParam is the activation state, the high word the
// minimized flag. The flag is just nonzero, not necessarily 1, so it should not be compared with
// TRUE.
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, AFX_FN(void, OnActivate, (UINT, CWnd*, BOOL))(LOWORD(AFX_WP), CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), (BOOL)HIWORD(AFX_WP)))
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, AFX_FN(void, OnActivateApp, (BOOL, DWORD))((BOOL)AFX_WP, (DWORD)AFX_LP))
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, AFX_RESULT AFX_FN(BOOL, OnNcActivate, (BOOL))((BOOL)AFX_WP))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, AFX_RESULT AFX_FN(int, OnMouseActivate, (CWnd*, UINT, UINT))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), LOWORD(AFX_LP), HIWORD(AFX_LP)))
// The point is in screen coordinates, unlike the client coordinates of the ordinary mouse
// messages. The handler returns one of the HT codes.
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, AFX_RESULT AFX_FN(LRESULT, OnNcHitTest, (CPoint))(AFX_PT_LP))
// When the BOOL is FALSE, lParam points to a single RECT. It lies where rgrc[0] would be, so in
// that case the handler may use only that member of the structure.
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY(WM_NCCALCSIZE, AFX_FN(void, OnNcCalcSize, (BOOL, NCCALCSIZE_PARAMS*))((BOOL)AFX_WP, reinterpret_cast<NCCALCSIZE_PARAMS*>(AFX_LP)))
// TRUE ends the processing, so a parent that returns it keeps the child from setting its own
// cursor. The two words are the hit-test code and the mouse message.
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, AFX_RESULT AFX_FN(BOOL, OnSetCursor, (CWnd*, UINT, UINT))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), LOWORD(AFX_LP), HIWORD(AFX_LP)))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, AFX_FN(void, OnCancelMode, ())())
// The window gaining the capture comes in lParam; wParam is not used.
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, AFX_FN(void, OnCaptureChanged, (CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, AFX_RESULT AFX_FN(UINT, OnGetDlgCode, ())())
// The command is passed on unmasked, and the system uses its low four bits itself. A handler must
// apply & 0xFFF0 before comparing: 0xF012 then becomes 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, AFX_FN(void, OnSysCommand, (UINT, LPARAM))((UINT)AFX_WP, AFX_LP))
// The point is in screen coordinates. A menu called up by the keyboard sends lParam -1, which
// unpacks to (-1,-1), so the handler has to choose a position itself.
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, AFX_FN(void, OnContextMenu, (CWnd*, CPoint))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), AFX_PT_LP))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, AFX_FN(void, OnSysColorChange, ())())
// The string may be NULL, so the handler has to check it before reading.
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY(WM_SETTINGCHANGE, AFX_FN(void, OnSettingChange, (UINT, LPCTSTR))((UINT)AFX_WP, reinterpret_cast<LPCTSTR>(AFX_LP)))
#define ON_WM_DISPLAYCHANGE() AFX_MSG_ENTRY(WM_DISPLAYCHANGE, AFX_FN(void, OnDisplayChange, (UINT, int, int))((UINT)AFX_WP, (short)LOWORD(AFX_LP), (short)HIWORD(AFX_LP)))
// The cast to int brings back the negative index: GWL_STYLE is -16, GWL_EXSTYLE -20. The new style
// can still be altered here, but not in ON_WM_STYLECHANGED.
#define ON_WM_STYLECHANGING() AFX_MSG_ENTRY(WM_STYLECHANGING, AFX_FN(void, OnStyleChanging, (int, LPSTYLESTRUCT))((int)AFX_WP, reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
#define ON_WM_STYLECHANGED() AFX_MSG_ENTRY(WM_STYLECHANGED, AFX_FN(void, OnStyleChanged, (int, LPSTYLESTRUCT))((int)AFX_WP, reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
#define ON_WM_SETFONT() AFX_MSG_ENTRY(WM_SETFONT, AFX_FN(void, OnSetFont, (CFont*, BOOL))(CFont::FromHandle(reinterpret_cast<HFONT>(AFX_WP)), (BOOL)AFX_LP))
// The handle itself is the answer, and NULL stands for the system font.
#define ON_WM_GETFONT() AFX_MSG_ENTRY(WM_GETFONT, AFX_RESULT AFX_FN(HFONT, OnGetFont, ())())
#define ON_WM_SETTEXT() AFX_MSG_ENTRY(WM_SETTEXT, AFX_RESULT AFX_FN(int, OnSetText, (LPCTSTR))(reinterpret_cast<LPCTSTR>(AFX_LP)))
// The count given includes the terminating null character; the number returned does not.
#define ON_WM_GETTEXT() AFX_MSG_ENTRY(WM_GETTEXT, AFX_RESULT AFX_FN(int, OnGetText, (int, LPTSTR))((int)AFX_WP, reinterpret_cast<LPTSTR>(AFX_LP)))
#define ON_WM_GETTEXTLENGTH() AFX_MSG_ENTRY(WM_GETTEXTLENGTH, AFX_RESULT AFX_FN(UINT, OnGetTextLength, ())())
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELPINFO, AFX_RESULT AFX_FN(BOOL, OnHelpInfo, (HELPINFO*))(reinterpret_cast<HELPINFO*>(AFX_LP)))
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, AFX_FN(void, OnDropFiles, (HDROP))(reinterpret_cast<HDROP>(AFX_WP)))
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, AFX_RESULT AFX_FN(HCURSOR, OnQueryDragIcon, ())())
// FALSE objects to the end of the session. ON_WM_ENDSESSION then reports through its BOOL whether
// the session really ends.
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, AFX_RESULT AFX_FN(BOOL, OnQueryEndSession, ())())
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, AFX_FN(void, OnEndSession, (BOOL))((BOOL)AFX_WP))
#define ON_WM_POWERBROADCAST() AFX_MSG_ENTRY(WM_POWERBROADCAST, AFX_RESULT AFX_FN(UINT, OnPowerBroadcast, (UINT, LPARAM))((UINT)AFX_WP, AFX_LP))
// The second argument is pointer-wide because for some events it is the address of a structure.
#define ON_WM_DEVICECHANGE() AFX_MSG_ENTRY(WM_DEVICECHANGE, AFX_RESULT AFX_FN(BOOL, OnDeviceChange, (UINT, DWORD_PTR))((UINT)AFX_WP, (DWORD_PTR)AFX_LP))
// The data belongs to the sender and is valid only during the call, so a handler that needs it
// later must copy it.
#define ON_WM_COPYDATA() AFX_MSG_ENTRY(WM_COPYDATA, AFX_RESULT AFX_FN(BOOL, OnCopyData, (CWnd*, COPYDATASTRUCT*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), reinterpret_cast<COPYDATASTRUCT*>(AFX_LP)))
// Low word of wParam: the action; high word: the state flags it applies to.
#define ON_WM_UPDATEUISTATE() AFX_MSG_ENTRY(WM_UPDATEUISTATE, AFX_FN(void, OnUpdateUIState, (UINT, UINT))(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_CHANGEUISTATE() AFX_MSG_ENTRY(WM_CHANGEUISTATE, AFX_FN(void, OnChangeUIState, (UINT, UINT))(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_QUERYUISTATE() AFX_MSG_ENTRY(WM_QUERYUISTATE, AFX_RESULT AFX_FN(UINT, OnQueryUIState, ())())
#define ON_WM_THEMECHANGED() AFX_MSG_ENTRY(WM_THEMECHANGED, AFX_RESULT AFX_FN(LRESULT, OnThemeChanged, ())())
#define ON_WM_DWMCOMPOSITIONCHANGED() AFX_MSG_ENTRY(WM_DWMCOMPOSITIONCHANGED, AFX_FN(void, OnCompositionChanged, ())())
// The GET_ macros take lParam apart: its high word holds both the command and the device bits, its
// low word the key state.
#define ON_WM_APPCOMMAND() AFX_MSG_ENTRY(WM_APPCOMMAND, AFX_FN(void, OnAppCommand, (CWnd*, UINT, UINT, UINT))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP)), GET_APPCOMMAND_LPARAM(AFX_LP), GET_DEVICE_LPARAM(AFX_LP), GET_KEYSTATE_LPARAM(AFX_LP)))
// Only the event in the low word is passed on; the child id that may be in the high word does not
// reach the handler.
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, AFX_FN(void, OnParentNotify, (UINT, LPARAM))((UINT)LOWORD(AFX_WP), AFX_LP))
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, AFX_RESULT AFX_FN(BOOL, OnQueryNewPalette, ())())
// wParam is the window that changed the palette. A handler must compare it with its own window
// before realizing a palette, or it would answer its own change again and again.
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, AFX_FN(void, OnPaletteChanged, (CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_PALETTEISCHANGING() AFX_MSG_ENTRY(WM_PALETTEISCHANGING, AFX_FN(void, OnPaletteIsChanging, (CWnd*))(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, AFX_FN(void, OnTimeChange, ())())
// Seen by an MDI child: lParam is the child being activated, wParam the one deactivated.
#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, AFX_FN(void, OnMDIActivate, (BOOL, CWnd*, CWnd*))(reinterpret_cast<HWND>(AFX_LP) == pThis->m_hWnd, CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), CWnd::FromHandle(reinterpret_cast<HWND>(AFX_WP))))
// wParam tells whether a dialog box or a menu is idle, and lParam is the dialog box or the window
// that owns the menu.
#define ON_WM_ENTERIDLE() AFX_MSG_ENTRY(WM_ENTERIDLE, AFX_FN(void, OnEnterIdle, (UINT, CWnd*))((UINT)AFX_WP, CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))))

// Mouse: void fn(UINT nFlags, CPoint point).
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, AFX_FN(void, OnMouseMove, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, AFX_FN(void, OnLButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, AFX_FN(void, OnLButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
// Sent only to windows whose class has the CS_DBLCLKS style. It replaces the second button-down
// message, so that click does not reach OnLButtonDown.
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, AFX_FN(void, OnLButtonDblClk, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, AFX_FN(void, OnRButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, AFX_FN(void, OnRButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, AFX_FN(void, OnRButtonDblClk, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, AFX_FN(void, OnMButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, AFX_FN(void, OnMButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MBUTTONDBLCLK() AFX_MSG_ENTRY(WM_MBUTTONDBLCLK, AFX_FN(void, OnMButtonDblClk, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
// The distance is signed and counted in units of WHEEL_DELTA (120): wParam 0xFF880008 gives -120
// with MK_CONTROL held. The point is in screen coordinates, unlike that of the other mouse entries
// above.
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, AFX_RESULT AFX_FN(BOOL, OnMouseWheel, (UINT, short, CPoint))(GET_KEYSTATE_WPARAM(AFX_WP), GET_WHEEL_DELTA_WPARAM(AFX_WP), AFX_PT_LP))
#define ON_WM_MOUSEHWHEEL() AFX_MSG_ENTRY(WM_MOUSEHWHEEL, AFX_FN(void, OnMouseHWheel, (UINT, short, CPoint))(GET_KEYSTATE_WPARAM(AFX_WP), GET_WHEEL_DELTA_WPARAM(AFX_WP), AFX_PT_LP))
// Hover and leave messages arrive only after a TrackMouseEvent call, and each request is used up
// by the message it produces, so it must be renewed for the next one.
#define ON_WM_MOUSEHOVER() AFX_MSG_ENTRY(WM_MOUSEHOVER, AFX_FN(void, OnMouseHover, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, AFX_FN(void, OnMouseLeave, ())())
// Non-client mouse: void fn(UINT nHitTest, CPoint point).
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, AFX_FN(void, OnNcMouseMove, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
// The points of the non-client entries are in screen coordinates and must be converted before they
// are compared with client positions.
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY(WM_NCLBUTTONDOWN, AFX_FN(void, OnNcLButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCLBUTTONUP() AFX_MSG_ENTRY(WM_NCLBUTTONUP, AFX_FN(void, OnNcLButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCLBUTTONDBLCLK, AFX_FN(void, OnNcLButtonDblClk, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_ENTRY(WM_NCRBUTTONDOWN, AFX_FN(void, OnNcRButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCRBUTTONUP() AFX_MSG_ENTRY(WM_NCRBUTTONUP, AFX_FN(void, OnNcRButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMBUTTONDOWN() AFX_MSG_ENTRY(WM_NCMBUTTONDOWN, AFX_FN(void, OnNcMButtonDown, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMBUTTONUP() AFX_MSG_ENTRY(WM_NCMBUTTONUP, AFX_FN(void, OnNcMButtonUp, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
// Needs TrackMouseEvent with TME_NONCLIENT in addition to the hover or leave flag.
#define ON_WM_NCMOUSEHOVER() AFX_MSG_ENTRY(WM_NCMOUSEHOVER, AFX_FN(void, OnNcMouseHover, (UINT, CPoint))((UINT)AFX_WP, AFX_PT_LP))
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, AFX_FN(void, OnNcMouseLeave, ())())
// Keyboard: void fn(UINT nChar, UINT nRepCnt, UINT nFlags).
#define AFX_KEY_ARGS (UINT)AFX_WP, (UINT)LOWORD(AFX_LP), (UINT)HIWORD(AFX_LP)
// The high word of lParam keeps its bits in place, moved down by 16: lParam 0x401E0001 gives a
// repeat count of 1 and flags of 0x401E, where 0x4000 means that the key was already down.
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, AFX_FN(void, OnKeyDown, (UINT, UINT, UINT))(AFX_KEY_ARGS))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, AFX_FN(void, OnKeyUp, (UINT, UINT, UINT))(AFX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, AFX_FN(void, OnSysKeyDown, (UINT, UINT, UINT))(AFX_KEY_ARGS))
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, AFX_FN(void, OnSysKeyUp, (UINT, UINT, UINT))(AFX_KEY_ARGS))
// Here the first argument is a character code, while for the key-down and key-up entries it is a
// virtual-key code.
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, AFX_FN(void, OnChar, (UINT, UINT, UINT))(AFX_KEY_ARGS))
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, AFX_FN(void, OnSysChar, (UINT, UINT, UINT))(AFX_KEY_ARGS))
#define ON_WM_DEADCHAR() AFX_MSG_ENTRY(WM_DEADCHAR, AFX_FN(void, OnDeadChar, (UINT, UINT, UINT))(AFX_KEY_ARGS))
// Scrolling: void fn(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar).
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, AFX_FN(void, OnHScroll, (UINT, UINT, CScrollBar*))(LOWORD(AFX_WP), (short)HIWORD(AFX_WP), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)))))
// The position has just 16 bits and is sign-extended, then passed as a UINT: 0xFFFB arrives as
// 0xFFFFFFFB and is -5 again as an int. Larger ranges need the position from GetScrollInfo. lParam
// is 0 for the window's own scroll bar, and the position means something only for the thumb codes.
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, AFX_FN(void, OnVScroll, (UINT, UINT, CScrollBar*))(LOWORD(AFX_WP), (short)HIWORD(AFX_WP), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)))))
// Menus.
#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, AFX_FN(void, OnInitMenu, (CMenu*))(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP))))
// The low word of lParam is the position of the item that opens the popup, the high word is
// nonzero for the window menu.
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, AFX_FN(void, OnInitMenuPopup, (CMenu*, UINT, BOOL))(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)), LOWORD(AFX_LP), (BOOL)HIWORD(AFX_LP)))
#define ON_WM_UNINITMENUPOPUP() AFX_MSG_ENTRY(WM_UNINITMENUPOPUP, AFX_FN(void, OnUnInitMenuPopup, (CMenu*, UINT))(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)), (UINT)HIWORD(AFX_LP)))
// The menu comes as a raw handle and not as a CMenu. Flags of 0xFFFF with a NULL handle mean that
// the menu has been closed.
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, AFX_FN(void, OnMenuSelect, (UINT, UINT, HMENU))(LOWORD(AFX_WP), HIWORD(AFX_WP), reinterpret_cast<HMENU>(AFX_LP)))
// The result packs two values: the action in the high word and the item position in the low word.
#define ON_WM_MENUCHAR() AFX_MSG_ENTRY(WM_MENUCHAR, AFX_RESULT AFX_FN(LRESULT, OnMenuChar, (UINT, UINT, CMenu*))(LOWORD(AFX_WP), HIWORD(AFX_WP), CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_LP))))
#define ON_WM_ENTERMENULOOP() AFX_MSG_ENTRY(WM_ENTERMENULOOP, AFX_FN(void, OnEnterMenuLoop, (BOOL))((BOOL)AFX_WP))
#define ON_WM_EXITMENULOOP() AFX_MSG_ENTRY(WM_EXITMENULOOP, AFX_FN(void, OnExitMenuLoop, (BOOL))((BOOL)AFX_WP))
// Child controls, seen by the parent.
#define ON_WM_CTLCOLOR()                                                                             \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)                        \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)                        \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR)                      \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
// The seven colour messages have consecutive numbers, so the difference to the first one gives the
// control type: 0 for a message box, 1 for an edit control, up to 6 for a static one. All seven
// entries share one OnCtlColor handler, which tells them apart by this number.
#define AFX_CTLCOLOR_ENTRY(msg)                                                                     \
    AFX_MSG_ENTRY(msg, AFX_RESULT AFX_FN(HBRUSH, OnCtlColor, (CDC*, CWnd*, UINT))(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)),   \
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP)), \
                                                    (UINT)(call.message - WM_CTLCOLORMSGBOX)))
// The handler returns nothing, so the thunk reports TRUE after it. The id is 0 when the item
// belongs to a menu.
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, AFX_FN(void, OnDrawItem, (int, LPDRAWITEMSTRUCT))((int)AFX_WP, reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
// The handler answers by writing the size into the structure, so it has to fill that in before it
// returns.
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, AFX_FN(void, OnMeasureItem, (int, LPMEASUREITEMSTRUCT))((int)AFX_WP, reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
// The sign of the result is the sorting order, and it survives the widening to LRESULT.
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, AFX_RESULT AFX_FN(int, OnCompareItem, (int, LPCOMPAREITEMSTRUCT))((int)AFX_WP, reinterpret_cast<LPCOMPAREITEMSTRUCT>(AFX_LP)))
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, AFX_FN(void, OnDeleteItem, (int, LPDELETEITEMSTRUCT))((int)AFX_WP, reinterpret_cast<LPDELETEITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
// The low word of wParam is the character and the high word the caret position. The result is the
// index of an item, -1 for the default action or -2 if nothing more is to be done.
#define ON_WM_CHARTOITEM() AFX_MSG_ENTRY(WM_CHARTOITEM, AFX_RESULT AFX_FN(int, OnCharToItem, (UINT, CListBox*, UINT))(LOWORD(AFX_WP), reinterpret_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))), HIWORD(AFX_WP)))
#define ON_WM_VKEYTOITEM() AFX_MSG_ENTRY(WM_VKEYTOITEM, AFX_RESULT AFX_FN(int, OnVKeyToItem, (UINT, CListBox*, UINT))(LOWORD(AFX_WP), reinterpret_cast<CListBox*>(CWnd::FromHandle(reinterpret_cast<HWND>(AFX_LP))), HIWORD(AFX_WP)))

// ---- Reflected window messages, in the control's own map ------------------------------------
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a NULL brush leaves the parent's handling in force.
#define AFX_CTLCOLOR_REFLECT_ENTRY(msg)                                                         \
    {(UINT)(WM_REFLECT_BASE + (msg)), 0, 0, 0, AfxSig_reflect,                                  \
     [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {                                      \
         ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                                  \
         HBRUSH hbr = AFX_FN(HBRUSH, CtlColor, (CDC*, UINT))(                                   \
             CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                               \
             (UINT)(call.message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX));                       \
         call.lResult = reinterpret_cast<LRESULT>(hbr);                                         \
         return hbr != NULL;                                                                    \
     }},
// One CtlColor handler serves all seven reflected messages. Their thunk subtracts WM_REFLECT_BASE
// as well to find the type: for a static control 0xBD38 - 0xBC00 - 0x0132 is 6.
#define ON_WM_CTLCOLOR_REFLECT()                                                                    \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORMSGBOX) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLOREDIT)        \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORLISTBOX) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORBTN)        \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORDLG) AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSCROLLBAR)      \
    AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSTATIC)
// The control id is dropped, as the control handles its own item. The call goes through a member
// pointer, so if DrawItem is virtual the override of the actual class runs.
#define ON_WM_DRAWITEM_REFLECT() AFX_REFLECT_ENTRY(WM_DRAWITEM, AFX_FN(void, DrawItem, (LPDRAWITEMSTRUCT))(reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_MEASUREITEM_REFLECT() AFX_REFLECT_ENTRY(WM_MEASUREITEM, AFX_FN(void, MeasureItem, (LPMEASUREITEMSTRUCT))(reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
#define ON_WM_COMPAREITEM_REFLECT() AFX_REFLECT_ENTRY(WM_COMPAREITEM, AFX_RESULT AFX_FN(int, CompareItem, (LPCOMPAREITEMSTRUCT))(reinterpret_cast<LPCOMPAREITEMSTRUCT>(AFX_LP)))
#define ON_WM_DELETEITEM_REFLECT() AFX_REFLECT_ENTRY(WM_DELETEITEM, AFX_FN(void, DeleteItem, (LPDELETEITEMSTRUCT))(reinterpret_cast<LPDELETEITEMSTRUCT>(AFX_LP)); call.lResult = TRUE)
// There is no scroll bar argument: the object the handler is called on is the scroll bar itself.
// The position is sign-extended from 16 bits, as in ON_WM_HSCROLL.
#define ON_WM_HSCROLL_REFLECT() AFX_REFLECT_ENTRY(WM_HSCROLL, AFX_FN(void, HScroll, (UINT, UINT))(LOWORD(AFX_WP), (short)HIWORD(AFX_WP)))
#define ON_WM_VSCROLL_REFLECT() AFX_REFLECT_ENTRY(WM_VSCROLL, AFX_FN(void, VScroll, (UINT, UINT))(LOWORD(AFX_WP), (short)HIWORD(AFX_WP)))
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_REFLECT_ENTRY(WM_PARENTNOTIFY, AFX_FN(void, ParentNotify, (UINT, LPARAM))((UINT)LOWORD(AFX_WP), AFX_LP))
// The list box is the object itself, so only the character and the caret position are passed. The
// result has the same meaning as in ON_WM_CHARTOITEM.
#define ON_WM_CHARTOITEM_REFLECT() AFX_REFLECT_ENTRY(WM_CHARTOITEM, AFX_RESULT AFX_FN(int, CharToItem, (UINT, UINT))(LOWORD(AFX_WP), HIWORD(AFX_WP)))
#define ON_WM_VKEYTOITEM_REFLECT() AFX_REFLECT_ENTRY(WM_VKEYTOITEM, AFX_RESULT AFX_FN(int, VKeyToItem, (UINT, UINT))(LOWORD(AFX_WP), HIWORD(AFX_WP)))

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXMSGMAP_H
