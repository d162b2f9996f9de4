// The toolkit's form view (its layout step lives with the control layout).
#include "QVTPFormView.h"

IMPLEMENT_DYNAMIC(CQVTPFormView, CFormView)
