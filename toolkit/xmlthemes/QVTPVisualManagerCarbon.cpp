// The Carbon look's run-time class.
#include "QVTPVisualManagerCarbon.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManagerCarbon, CQVTPVisualManager2007)
