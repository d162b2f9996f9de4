// Run-time classes of the status bar and the rebar, whose classes are declared for the
// frames, themes and the settings store.
#include "QVTPControlBar.h"
#include "QVTPReBar.h"
#include "QVTPStatusBar.h"

IMPLEMENT_DYNAMIC(CQVTPStatusBar, CQVTPControlBar)
IMPLEMENT_DYNAMIC(CQVTPReBar, CQVTPControlBar)
