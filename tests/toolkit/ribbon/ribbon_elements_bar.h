// A hidden ribbon bar window that answers the elements of a command id from a plain list, so
// elements that keep their copies in step can be tested without categories.
#ifndef VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_ELEMENTS_BAR_H
#define VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_ELEMENTS_BAR_H

#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

#include <vector>

class ListRibbonBar : public CQVTPRibbonBar
{
public:
    // A popup, or a child of the given window.
    BOOL CreateHidden(CWnd* pParent = NULL)
    {
        const DWORD dwStyle = (pParent != NULL ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN;
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("ribbon"), dwStyle, CRect(0, 0, 400, 120), pParent, 0);
    }
    void GetElementsByID(UINT uiCmdID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements,
                         BOOL /*bIncludeBackstage*/ = FALSE) override
    {
        arElements.RemoveAll();
        for (CQVTPBaseRibbonElement* p : elements)
            if (p->GetID() == uiCmdID)
                arElements.Add(p);
    }
    // Puts the element on this bar and into the list.
    void Add(CQVTPBaseRibbonElement* p)
    {
        p->SetParentRibbonBar(this);
        elements.push_back(p);
    }
    std::vector<CQVTPBaseRibbonElement*> elements;
};

#endif  // VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_ELEMENTS_BAR_H
