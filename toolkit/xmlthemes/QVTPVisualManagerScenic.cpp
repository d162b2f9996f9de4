// The Scenic look's run-time class.
#include "QVTPVisualManagerScenic.h"

IMPLEMENT_DYNCREATE(CQVTPVisualManagerScenic, CQVTPWinXPVisualManager)
