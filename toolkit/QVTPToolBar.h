// The toolkit's toolbar. Declared with the process-wide state that dialogs read (the
// customisation mode, the command usage counts); the toolbars component completes it.
#pragma once

#include <afxwin.h>

class CQVTPToolBar : public CWnd
{
    DECLARE_DYNAMIC(CQVTPToolBar)
public:
    CQVTPToolBar() {}

    static BOOL IsCustomizeMode() { return s_bCustomizeMode; }
    // Counts one use of the command; GetCommandUsage answers the count so far.
    static void AddCommandUsage(UINT nCommand);
    static UINT GetCommandUsage(UINT nCommand);

    static BOOL s_bCustomizeMode;
};
