// The class library, window half: command targets and message maps, windows, threads
// and the application, GDI wrappers, menus, dialogs with data exchange and the
// standard controls. Common controls: afxcmn.h; property sheets: afxdlgs.h;
// CDialogEx: afxdialogex.h.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXWIN_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXWIN_H

#include "afx.h"

#include <commctrl.h>
#include <oleacc.h>
#include <richedit.h>
#include <shellapi.h>

// Not from windowsx.h: its message crackers collide with member function names.
#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#endif

// winuser.h's macro of the same name would break the member function.
#ifdef GetNextWindow
#undef GetNextWindow
#endif

#include "afxres.h"
#include "afxmsgmap.h"
#include "afxolemap.h"
#include "afxgdi.h"
#include "afxwnd.h"
#include "afxapp.h"
#include "afxdlg.h"
#include "afxctrls.h"

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXWIN_H
