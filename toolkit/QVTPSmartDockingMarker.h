// Smart docking guides: the four frame-edge markers, the diamond-shaped central group of five
// markers over the pane under the cursor, and the process-wide marker parameters. The smart
// docking manager creates, places, shows and hit-tests them while a pane is dragged.
#ifndef VORNA_TOOLKIT_QVTPSMARTDOCKINGMARKER_H
#define VORNA_TOOLKIT_QVTPSMARTDOCKINGMARKER_H

#include <afxwin.h>

class CQVTPSDCentralGroup;

class CQVTPSmartDockingParams : public CObject
{
public:
    CQVTPSmartDockingParams();
    int m_nCentralGroupWidth;
    int m_nCentralGroupHeight;
    int m_nCentralMargin;
    COLORREF m_clrTransparent;
    COLORREF m_clrToneSrc;
    COLORREF m_clrToneDest;
    UINT m_uiMarkerBmpResID[5];
    UINT m_uiMarkerLightBmpResID[5];
    UINT m_uiBaseBmpResID;
    COLORREF m_clrBaseBackground;
    COLORREF m_clrBaseBorder;
    BOOL m_bUseCaptionColor;
    BOOL m_bIsAlphaMarkers;
};

// The one process-wide instance.
CQVTPSmartDockingParams& QVTPGetSmartDockingParams();
// 0 with custom images, else the theme set with the docking mode, else the theme's own.
int QVTPGetSmartDockingTheme();

// The window of an edge marker.
class CQVTPMarkerBmpWnd : public CWnd
{
public:
    CQVTPMarkerBmpWnd();
    BOOL Create(const CRect& rect, HBITMAP hbmp, CRgn* pRgn, CWnd* pOwner, BOOL bBuiltIn, BOOL bVertical);
    void Highlight(BOOL bOn);
    HBITMAP m_hbmpFace;
    BOOL m_bOutline;
    BOOL m_bHighlighted;
    COLORREF m_clrFrame;
    BOOL m_bVertical;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CQVTPSmartDockingMarker : public CObject
{
    DECLARE_DYNCREATE(CQVTPSmartDockingMarker)
public:
    CQVTPSmartDockingMarker();
    ~CQVTPSmartDockingMarker() override;

    virtual void Create(int nId, CWnd* pFrame);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    virtual void AdjustPos(int left, int top, int right, int bottom);
    virtual void Highlight(BOOL bOn);
    virtual BOOL IsPtIn(CPoint pt) const;
    virtual void LoadImages(const CQVTPSmartDockingParams& params);

    int GetId() const { return m_nId; }
    CSize GetSize() const { return CSize(m_cx, m_cy); }
    // 0 for ids 0 and 4, 1 for 1 and 5, 2 for 2 and 6, 3 for 3 and 7, 4 for 8.
    static int ImageSlot(int nId) { return nId == 8 ? 4 : nId % 4; }
    // The built-in image id of a slot in a theme (0 for none).
    static UINT BuiltInImage(int nTheme, int nSlot, BOOL bHighlighted);
    // A 32-bit top-down picture of the bitmap: transparent pixels get alpha 0, the others
    // the constant alpha (premultiplied). The caller deletes it.
    static HBITMAP CreateAlphaPicture(HBITMAP hbmp, COLORREF clrTransparent, BYTE alpha, int inset = 0);
    // The region of the pixels that are not of the transparent colour.
    static BOOL CreateRegion(HBITMAP hbmp, COLORREF clrTransparent, CRgn& rgn);

    CQVTPMarkerBmpWnd m_wndBmp;
    HBITMAP m_hbmpNormal;
    HBITMAP m_hbmpHighlighted;
    CRgn m_rgn;
    int m_cx, m_cy;
    int m_nId;
    BOOL m_bHighlighted;
    BOOL m_bLayered;
    int m_nImageInset;
    BOOL m_bBuiltIn;
    int m_nTheme;

protected:
    void PushAlpha();
    void FreeImages();
};

class CQVTPSDCentralGroupMarker : public CQVTPSmartDockingMarker
{
public:
    CQVTPSDCentralGroupMarker();
    void Create(int, CWnd*) override {}
    void Destroy() override {}
    void Show(BOOL) override {}
    void AdjustPos(int, int, int, int) override {}
    void Highlight(BOOL bOn) override;
    BOOL IsPtIn(CPoint pt) const override;
    virtual void Create(int nId, CQVTPSDCentralGroup* pGroup);
    virtual void DestroyRegion();
    virtual void Draw(CDC& dc, BOOL bAlpha);

    CQVTPSDCentralGroup* m_pGroup;
    CPoint m_ptOffset;
    BOOL m_bVisible;
};

class CQVTPCentralGroupWnd : public CWnd
{
public:
    CQVTPSDCentralGroup* m_pGroup = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CQVTPSDCentralGroup : public CObject
{
    DECLARE_DYNCREATE(CQVTPSDCentralGroup)
public:
    CQVTPSDCentralGroup();
    ~CQVTPSDCentralGroup() override;

    virtual BOOL Create(CWnd* pFrame);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Centre mode 0 hides the centre marker, 1 shows it, others keep it. TRUE when it moved.
    virtual BOOL AdjustPos(int left, int top, int right, int bottom, int nCentreMode = -1);
    virtual CQVTPSDCentralGroupMarker* GetMarker(int nId);
    void ShowMarker(int nId, BOOL bVisible, BOOL bRedraw = TRUE);
    void GetWindowRect(CRect& rect) const;
    void Redraw();
    // Draws the group (background or diamond, then the visible markers).
    void DrawGroup(CDC& dc, BOOL bAlpha);

    CQVTPCentralGroupWnd m_wnd;
    CQVTPSDCentralGroupMarker m_markers[5];
    HBITMAP m_hbmpBackground;
    CRgn m_rgnDiamond;
    CRgn m_rgnUnion;
    CPoint m_ptDiamond[4];
    BOOL m_bCreated;
    BOOL m_bCentreShown;
    BOOL m_bLayered;
    BOOL m_bAlpha;
    COLORREF m_clrBase;
    COLORREF m_clrShadow;
};

// The translucent place marker that shades where the dragged pane would land.
class CQVTPSDPlaceMarkerWnd : public CWnd
{
public:
    CQVTPSDPlaceMarkerWnd();
    BOOL Create(CWnd* pFrame);
    void ShowAt(const CRect& rect);
    void ShowTabShape(const CRect& rectBody, const CRect& rectTab);
    void Hide();
    BOOL IsShown() const { return m_bShown; }
    const CRect& GetShownRect() const { return m_rectLast; }
    // Counts hides and shows (a repeated ShowAt of the same place must not flicker).
    int m_nShowHideCalls;
    // Docking-pane tabs at the top (else the tab rectangle is taken as given).
    static BOOL TabsOnTop;

    CWnd* m_pOwnerFrame;
    CRect m_rectLast;
    CRect m_rectTab;
    BOOL m_bShown;
    BOOL m_bTabShape;
    BOOL m_bUseCaptionColor;
    BOOL m_bLayered;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

#endif  // VORNA_TOOLKIT_QVTPSMARTDOCKINGMARKER_H
