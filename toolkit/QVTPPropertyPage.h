// The page of the toolkit's property sheet: a themed dialog that also cooperates with
// its sheet (page header, page layout, dragging the sheet by the page).
#ifndef VORNA_TOOLKIT_QVTPPROPERTYPAGE_H
#define VORNA_TOOLKIT_QVTPPROPERTYPAGE_H

#include "QVTPDlgImpl.h"

#include <afxdlgs.h>

class CQVTPPopupMenu;
class CQVTPPropertySheet;
class CQVTPToolBarImages;

class CQVTPPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTPPropertyPage)
    friend class CQVTPDlgImpl;

public:
    CQVTPPropertyPage();
    explicit CQVTPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CQVTPPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CQVTPPropertyPage() override;

    void EnableThemePainting(BOOL bEnable = TRUE, const CList<UINT, UINT>* pExcludedIds = NULL);
    void SetActivePopupMenu(CQVTPPopupMenu* pMenu);
    CQVTPDlgImpl& GetImpl() { return m_Impl; }
    CRect GetHeaderRect() const { return m_rectHeader; }
    // The backstage background image: a rectangle of the page and the strip whose image 0
    // fills it (the sheet draws it under its list navigator too).
    const CRect& GetBackstageImageRect() const { return m_rectBackstageImage; }
    CQVTPToolBarImages* GetBackstageImages() const { return m_pBackstageImages; }
    BOOL HasHeader() const { return m_bHasHeader; }

    virtual BOOL IsThemePaintingOn() const { return m_Impl.m_bVisualManagerStyle; }
    virtual void OnLayoutChanged();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    // Sheet bookkeeping, read and written by the property sheet.
    void* m_pCategory;
    int m_nImage;
    int m_nSelImage;
    HTREEITEM m_hTreeNode;

protected:
    void CommonConstruct();
    CQVTPPropertySheet* GetToolkitSheet() const;
    CRect ComputeHeaderRect() const;

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnRedrawHeader(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

protected:
    CQVTPDlgImpl m_Impl;
    BOOL m_bHasHeader;
    CRect m_rectHeader;
    CRect m_rectBackstageImage;
    CQVTPToolBarImages* m_pBackstageImages;
};

#endif  // VORNA_TOOLKIT_QVTPPROPERTYPAGE_H
