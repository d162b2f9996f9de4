// The MDI client area: its class record, for the tab groups' parent test.
#include "QVTPMainClientAreaWnd.h"

IMPLEMENT_DYNAMIC(CQVTPMainClientAreaWnd, CWnd)
