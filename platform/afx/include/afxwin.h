// The class library, window half: command targets and message maps, windows, threads
// and the application, GDI wrappers, menus, dialogs with data exchange and the
// standard controls. Common controls: afxcmn.h; property sheets: afxdlgs.h;
// CDialogEx: afxdialogex.h.
#pragma once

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
