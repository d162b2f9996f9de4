// The customization sheet's construction; its pages and window come with the
// customization component, so it cannot be shown yet.
#include "QVTPToolbarCustomize.h"

CQVTPToolbarCustomize::CQVTPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* /*plistCustomPages*/)
    : m_pParentFrame(pWndParentFrame), m_bAutoSetFromMenus(bAutoSetFromMenus), m_uiFlags(uiFlags),
      m_bUserToolbars(FALSE)
{
}

CQVTPToolbarCustomize::~CQVTPToolbarCustomize()
{
}

BOOL CQVTPToolbarCustomize::ShowModeless()
{
    return FALSE;
}
