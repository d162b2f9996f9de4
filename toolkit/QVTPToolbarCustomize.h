// The toolbar customization sheet. Declared with what the application object's customize
// command uses; the customization component completes it (pages, showing).
#pragma once

#include <afxframe.h>

class CQVTPToolbarCustomize : public CObject
{
public:
    CQVTPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = NULL);
    ~CQVTPToolbarCustomize() override;

    void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserToolbars = bEnable; }
    // Creates the sheet's window without a modal loop; FALSE when it cannot be shown.
    virtual BOOL ShowModeless();

    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSetFromMenus;
    UINT m_uiFlags;
    BOOL m_bUserToolbars;
};
