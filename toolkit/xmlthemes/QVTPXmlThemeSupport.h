// What the themes read from style files share: their colour and image sentinels, the module
// and resource tests of loading, and the small drawing helpers and window tests of painting.
#ifndef VORNA_TOOLKIT_XMLTHEMES_QVTPXMLTHEMESUPPORT_H
#define VORNA_TOOLKIT_XMLTHEMES_QVTPXMLTHEMESUPPORT_H

#include "QVTPControlRenderer.h"
#include "QVTPDialog.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerView.h"
#include "QVTPPropertySheet.h"
#include "QVTPRibbonBar.h"

#include <afxwin.h>

namespace {

const COLORREF kNone = (COLORREF)-1;
const COLORREF kNoColor = 0xFF000000;
// No image of a renderer is drawn.
const int kNoImage = -1;

// Module handles of 32 and below are error codes of the loader, not modules.
inline BOOL IsModule(HINSTANCE h)
{
    return (ULONG_PTR)h > 32;
}

// Selects a resource module for the length of a scope.
class CResourceModuleScope
{
public:
    explicit CResourceModuleScope(HINSTANCE hinst) : m_hOld(NULL), m_bSwitched(FALSE)
    {
        if ((ULONG_PTR)hinst > 32)
        {
            m_hOld = AfxGetResourceHandle();
            AfxSetResourceHandle(hinst);
            m_bSwitched = TRUE;
        }
    }
    ~CResourceModuleScope()
    {
        if (m_bSwitched)
            AfxSetResourceHandle(m_hOld);
    }

private:
    HINSTANCE m_hOld;
    BOOL m_bSwitched;
};

inline bool HasImage(CQVTPControlRenderer& ctrl) { return ctrl.GetImages().GetImageWell() != NULL; }

inline void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

// A one-pixel frame, pixel by pixel while drawing on glass.
inline void FramePixel(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, kNone, clr);
    }
    else
        pDC->Draw3dRect(rect, clr, clr);
}

inline void FillGradient(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd)
{
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clrStart, clrEnd, TRUE);
}

// The context colour of a category (1 to 7), 0 for an ordinary one.
inline int ContextColorOf(const CQVTPRibbonCategory* pCategory)
{
    const int n = pCategory != NULL ? pCategory->GetTabColor() : 0;
    return n >= 1 && n <= 7 ? n : 0;
}

// A day view, the multi-resource view included.
inline BOOL IsDayView(const CQVTPPlannerView* pView)
{
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewDay));
}

inline BOOL IsMonthView(const CQVTPPlannerView* pView)
{
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewMonth));
}

inline BOOL IsDialogWindow(CWnd* pWnd)
{
    return pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet));
}

} // namespace

#endif  // VORNA_TOOLKIT_XMLTHEMES_QVTPXMLTHEMESUPPORT_H
