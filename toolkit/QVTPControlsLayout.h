// Layout of a resizable dialog's controls: each anchored control moves and grows by a
// percentage of the change of its host's size. Hosts are dialogs, property pages and
// sheets, dialog bars.
#ifndef VORNA_TOOLKIT_QVTPCONTROLSLAYOUT_H
#define VORNA_TOOLKIT_QVTPCONTROLSLAYOUT_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP
#include <afxwin.h>
#include <afxcoll.h>

class CQVTPControlsLayout : public CObject
{
    DECLARE_DYNAMIC(CQVTPControlsLayout)
public:
    CQVTPControlsLayout() : m_pHostWnd(NULL), m_sizeMin(0, 0) {}
    virtual ~CQVTPControlsLayout() {}

    virtual BOOL SetHost(CWnd* pHost) = 0;
    // Kept for derived layouts; the dialog never calls it.
    virtual BOOL UpdateItem(HWND hWnd) = 0;
    virtual void ApplyLayout() = 0;
    virtual void HostAreaRect(CRect& rect) const;
    virtual void MinimumHostSize(CSize& size) const { size = m_sizeMin; }
    virtual void SetMinimumHostSize(const CSize& size) { m_sizeMin = size; }

    CWnd* GetHost() const { return m_pHostWnd; }

protected:
    CWnd* m_pHostWnd;
    CSize m_sizeMin;
};

class CQVTPStaticLayout : public CQVTPControlsLayout
{
    DECLARE_DYNCREATE(CQVTPStaticLayout)
public:
    // Move and size types.
    enum { None = 0, Horz = 1, Vert = 2, Both = 3 };

    struct XWndItem
    {
        HWND hWnd = NULL;
        double dblBaseLeft = 0.0, dblBaseTop = 0.0, dblBaseWidth = 0.0, dblBaseHeight = 0.0;
        int nMoveType = 0, nSizeType = 0;
        int nMoveRatioX = 100, nMoveRatioY = 100, nSizeRatioX = 100, nSizeRatioY = 100;
    };

    CQVTPStaticLayout();
    ~CQVTPStaticLayout() override;

    BOOL SetHost(CWnd* pHost) override;
    BOOL UpdateItem(HWND hWnd) override;
    void ApplyLayout() override;

    BOOL AnchorControl(HWND hWnd, int nMoveType, int nSizeType, const POINT& ptMoveRatio = CPoint(100, 100),
                       const POINT& ptSizeRatio = CPoint(100, 100));
    BOOL AnchorControlById(UINT nId, int nMoveType, int nSizeType, const POINT& ptMoveRatio = CPoint(100, 100),
                           const POINT& ptSizeRatio = CPoint(100, 100));

    virtual void FixComboBox(XWndItem& item);
    virtual BOOL StoreItemBase(XWndItem& item);
    virtual void ItemRectInHost(CRect& rect, const XWndItem& item) const;
    // The item's rectangle for the current host area; answers SWP_NOMOVE/SWP_NOSIZE.
    virtual UINT GetItemRect(const XWndItem& item, CRect& rect) const;

    int GetItemCount() const { return (int)m_items.GetCount(); }

protected:
    CList<XWndItem, const XWndItem&> m_items;
};

#endif  // VORNA_TOOLKIT_QVTPCONTROLSLAYOUT_H
