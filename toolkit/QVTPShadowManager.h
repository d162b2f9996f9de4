// A soft drop shadow around a top-level window: four layered popup windows along its
// edges, painted by the theme's shadow renderer. A press on a side resizes the owner.
#ifndef VORNA_TOOLKIT_QVTPSHADOWMANAGER_H
#define VORNA_TOOLKIT_QVTPSHADOWMANAGER_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP
#include <afxwin.h>

#include "QVTPControlRenderer.h"

class CQVTPShadowManager;

class CQVTPShadowSideWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPShadowSideWnd)
public:
    CQVTPShadowSideWnd(CQVTPShadowManager& manager, int nSide);
    ~CQVTPShadowSideWnd() override;

    BOOL Create();
    // The rectangle the side takes beside the owner's window rectangle.
    static CRect SideRect(int nSide, const CRect& rectOwner, CSize sizeShadow);
    // The sizing code of a screen point on the visible side (0 outside).
    UINT HitTest(CPoint ptScreen) const;
    void RebuildBitmap();
    void UpdateLayered();

    int GetSide() const { return m_nSide; }
    HBITMAP GetBitmap() const { return (HBITMAP)m_bmp.GetSafeHandle(); }
    CSize GetSize() const { return m_size; }

protected:
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

protected:
    CQVTPShadowManager& m_Manager;
    int m_nSide;
    CSize m_size;
    CBitmap m_bmp;
    CSize m_sizeBitmap;
};

class CQVTPShadowManager
{
public:
    CQVTPShadowManager(CWnd* pOwner, BOOL bResizable);
    virtual ~CQVTPShadowManager();

    BOOL Create(const CSize& size, int nDepth = -1, UINT nTransparency = (UINT)-1, double dblFactor1 = 0.0,
                double dblFactor2 = 0.0);
    void Reposition();
    void Show(BOOL bShow);
    void UpdateShadows(COLORREF clr = (COLORREF)-1);
    CSize GetShadowSize() const;

    CWnd* GetOwner() const { return m_pOwner; }
    CQVTPShadowSideWnd* GetSide(int nSide) const { return nSide >= 0 && nSide < 4 ? m_pSides[nSide] : NULL; }
    CQVTPShadowRenderer& GetRenderer() { return m_Renderer; }

    CWnd* m_pOwner;
    BYTE m_nAlpha;
    BOOL m_bResizable;
    CQVTPShadowRenderer m_Renderer;
    BOOL m_bShown;
    CSize m_size;
    int m_nDepth;
    int m_nTransparency;
    double m_dblFactor1;
    double m_dblFactor2;
    CQVTPShadowSideWnd* m_pSides[4];

private:
    CQVTPShadowManager(const CQVTPShadowManager&) = delete;
    CQVTPShadowManager& operator=(const CQVTPShadowManager&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPSHADOWMANAGER_H
