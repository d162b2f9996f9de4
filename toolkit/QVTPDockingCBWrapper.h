// A docking pane whose only job is to host another window, so that the window can dock,
// float and become a tab like a pane. Bodies in toolkit/bars/QVTPDockingCBWrapper.cpp.
#ifndef VORNA_TOOLKIT_QVTPDOCKINGCBWRAPPER_H
#define VORNA_TOOLKIT_QVTPDOCKINGCBWRAPPER_H

#include "QVTPDockingControlBar.h"

class CQVTPDockingCBWrapper : public CQVTPDockingControlBar
{
    DECLARE_DYNCREATE(CQVTPDockingCBWrapper)
public:
    CQVTPDockingCBWrapper();

    // Re-parents the window into the wrapper, which takes over its docking abilities when it
    // is a bar; answers TRUE.
    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    // "BarName" (the window text) under "<section>QVTPDockingCBWrapper-<id>[<index hex>]",
    // besides the pane's own state.
    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    // The key name of a wrapper's state.
    CString GetStateKey(LPCTSTR lpszSection, int nID, int nIndex) const;

    // The enabled alignment of a wrapper around a window that is no bar.
    DWORD m_dwDefaultAlignment;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CWnd* m_pWnd;
};

#endif  // VORNA_TOOLKIT_QVTPDOCKINGCBWRAPPER_H
