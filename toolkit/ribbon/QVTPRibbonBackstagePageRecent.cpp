// The backstage recent page.
#include "QVTPRibbonBackstagePageRecent.h"

#include "QVTPControlsLayout.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

// Runs the recent page of the backstage view, with a list of files and, if the flags ask for it, a
// list of folders beside it. OnInitDialog fills the lists and sets how the controls follow a
// change of size; without folders the file list takes the full width. The page draws the captions
// itself in the large font, through the same routine for painting and for printing the client
// area.
IMPLEMENT_DYNCREATE(CQVTPRibbonBackstagePageRecent, CQVTPDialog)

BEGIN_MESSAGE_MAP(CQVTPRibbonBackstagePageRecent, CQVTPDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPRibbonBackstagePageRecent::OnPrintClient)
END_MESSAGE_MAP()

namespace
{
// These must match the control ids in the dialog template, where DDX_Control and GetDlgItem look
// them up.
enum : UINT
{
    IDC_DOCS_CAPTION = 17231,
    IDC_FOLDERS_CAPTION = 17232,
    IDC_DOCS_LINE = 17233,
    IDC_FOLDERS_LINE = 17234,
    IDC_HALVES_LINE = 17235,
    IDC_DOCS_LIST = 17236,
    IDC_FOLDERS_LIST = 17237,
};
}

CQVTPRibbonBackstagePageRecent::CQVTPRibbonBackstagePageRecent(CWnd* pParent)
    : CQVTPDialog(IDD, pParent), m_nFlags(0xFFFF)
{
    // No window exists yet, so this only sets the mode; the list is filled in OnInitDialog.
    m_wndRecentFolders.SetFoldersMode(TRUE);
    UseControlsLayout();
    EnableToolkitResources();
}

void CQVTPRibbonBackstagePageRecent::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOCS_LIST, m_wndRecentDocs);
    DDX_Control(pDX, IDC_FOLDERS_LIST, m_wndRecentFolders);
}

BOOL CQVTPRibbonBackstagePageRecent::OnInitDialog()
{
    // The base class runs the data exchange that attaches both lists to their windows. FillList
    // does nothing without a window, so it has to come later.
    CQVTPDialog::OnInitDialog();
    const BOOL bPins = (m_nFlags & ShowPins) != 0;
    m_wndRecentDocs.EnablePins(bPins);
    m_wndRecentDocs.FillList();

    CQVTPStaticLayout* pLayout = DYNAMIC_DOWNCAST(CQVTPStaticLayout, GetControlsLayout());
    auto anchor = [pLayout](UINT nID, int nMove, int nSize, CPoint ptMove, CPoint ptSize) {
        if (pLayout != NULL)
            pLayout->AnchorControlById(nID, nMove, nSize, ptMove, ptSize);
    };
    const int None = CQVTPStaticLayout::None, Horz = CQVTPStaticLayout::Horz, Vert = CQVTPStaticLayout::Vert,
              Both = CQVTPStaticLayout::Both;
    // The 50s share a change of width between the halves: when the page grows by 200, the left
    // list widens by 100, and the right one moves by 100 and widens by 100.
    if (m_nFlags & ShowFolders)
    {
        anchor(IDC_DOCS_LIST, None, Both, CPoint(100, 100), CPoint(50, 100));
        anchor(IDC_DOCS_LINE, None, Horz, CPoint(100, 100), CPoint(50, 100));
        m_wndRecentFolders.EnablePins(bPins);
        m_wndRecentFolders.FillList();
        anchor(IDC_FOLDERS_CAPTION, Horz, None, CPoint(50, 100), CPoint(100, 100));
        anchor(IDC_FOLDERS_LINE, Horz, Horz, CPoint(50, 100), CPoint(50, 100));
        anchor(IDC_FOLDERS_LIST, Horz, Both, CPoint(50, 100), CPoint(50, 100));
        anchor(IDC_HALVES_LINE, Horz, Vert, CPoint(50, 100), CPoint(100, 100));
        return TRUE;
    }

    // One list over the whole page: the left controls reach the right list's edge.
    const int nRight = ChildRect(IDC_FOLDERS_LIST).right;
    for (UINT nID : {(UINT)IDC_DOCS_LIST, (UINT)IDC_DOCS_LINE})
    {
        CWnd* pWnd = GetDlgItem(nID);
        if (pWnd == NULL)
            continue;
        // SetWindowPos places a child in its parent's client coordinates, which is what ChildRect
        // returns.
        CRect rect = ChildRect(nID);
        rect.right = nRight;
        pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    anchor(IDC_DOCS_LIST, None, Both, CPoint(100, 100), CPoint(100, 100));
    anchor(IDC_DOCS_LINE, None, Horz, CPoint(100, 100), CPoint(100, 100));
    for (UINT nID : {(UINT)IDC_FOLDERS_CAPTION, (UINT)IDC_FOLDERS_LINE, (UINT)IDC_FOLDERS_LIST, (UINT)IDC_HALVES_LINE})
        if (CWnd* pWnd = GetDlgItem(nID))
        {
            // A hidden control can still answer to its mnemonic, so it is disabled too.
            pWnd->EnableWindow(FALSE);
            pWnd->ShowWindow(SW_HIDE);
        }
    return TRUE;
}

// A control that does not exist gives an empty rectangle at the origin.
CRect CQVTPRibbonBackstagePageRecent::ChildRect(UINT nID) const
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* pWnd = GetDlgItem(nID))
    {
        pWnd->GetWindowRect(rect);
        ScreenToClient(rect);
    }
    return rect;
}

void CQVTPRibbonBackstagePageRecent::DrawCaptions(CDC* pDC)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontLarge);
    const COLORREF clrOld = pDC->SetTextColor(CQVTPVisualManager::GetInstance()->GetStaticTextDefaultColor());
    for (UINT nID : {(UINT)IDC_DOCS_CAPTION, (UINT)IDC_FOLDERS_CAPTION})
    {
        // The folders caption must be skipped here as well, since its text is drawn by the page
        // even when the control is hidden.
        if (nID == IDC_FOLDERS_CAPTION && (m_nFlags & ShowFolders) == 0)
            continue;
        CString strText;
        GetDlgItemText(nID, strText);
        CRect rect = ChildRect(nID);
        // DT_NOCLIP lets the large font reach outside a caption control that is lower than the
        // text.
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    }
    // The device context may belong to the caller of WM_PRINTCLIENT, so its colour, font and mode
    // are put back.
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CQVTPRibbonBackstagePageRecent::OnPaint()
{
    // CPaintDC also validates the update region, without which WM_PAINT would keep coming.
    CPaintDC dc(this);
    DrawCaptions(&dc);
}

LRESULT CQVTPRibbonBackstagePageRecent::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // The device context comes in wp and the drawing options in lp. FromHandle gives a temporary
    // object that must not be deleted.
    if (lp & PRF_CLIENT)
        DrawCaptions(CDC::FromHandle((HDC)wp));
    return 0;
}
