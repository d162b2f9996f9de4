// A theme installed for the length of a test: derive, override what to record, construct
// on the stack; the previous theme comes back with the destructor.
#ifndef VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_THEME_SWAP_H
#define VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_THEME_SWAP_H

#include "QVTPVisualManager.h"

class SwappedTheme : public CQVTPVisualManager
{
public:
    SwappedTheme() : CQVTPVisualManager(TRUE) { m_pOld = Swap(this); }
    ~SwappedTheme() override { Swap(m_pOld); }

private:
    static CQVTPVisualManager* Swap(CQVTPVisualManager* p)
    {
        CQVTPVisualManager* pOld = qvtpVisualManager;
        qvtpVisualManager = p;
        return pOld;
    }
    CQVTPVisualManager* m_pOld;
};

#endif  // VORNA_TESTS_TOOLKIT_RIBBON_RIBBON_THEME_SWAP_H
