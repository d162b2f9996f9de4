// The ready-made backstage page: recent documents on the left, their folders on the right.
#ifndef VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEPAGERECENT_H
#define VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEPAGERECENT_H

#include "QVTPDialog.h"
#include "QVTPRecentFilesListBox.h"

class CQVTPRibbonBackstagePageRecent : public CQVTPDialog
{
    DECLARE_DYNCREATE(CQVTPRibbonBackstagePageRecent)
public:
    // Bit 0 shows the folders half, bit 1 the pins of both lists.
    enum { ShowFolders = 0x1, ShowPins = 0x2 };
    enum { IDD = 17230 };

    explicit CQVTPRibbonBackstagePageRecent(CWnd* pParent = NULL);

    // Before the page is created. Inline: the backstage item form hands the flags over
    // without linking the themed controls.
    void SetOptionFlags(UINT nFlags) { m_nFlags = nFlags; }
    UINT GetOptionFlags() const { return m_nFlags; }

    CQVTPRecentFilesListBox m_wndRecentDocs;
    CQVTPRecentFilesListBox m_wndRecentFolders;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void DrawCaptions(CDC* pDC);
    // A control's rectangle in the page (empty without the control).
    CRect ChildRect(UINT nID) const;

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

    UINT m_nFlags;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONBACKSTAGEPAGERECENT_H
