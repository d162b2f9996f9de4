// Links every themed control class into a program, so that the dialog base finds them
// by name when it subclasses a dialog's children.
#include "QVTPButton.h"
#include "QVTPComboBox.h"
#include "QVTPEdit.h"
#include "QVTPScrollBar.h"
#include "QVTPSliderCtrl.h"
#include "QVTPStatic.h"

int QVTPLinkThemedControls()
{
    static const CRuntimeClass* const kClasses[] = {
        RUNTIME_CLASS(CQVTPButton), RUNTIME_CLASS(CQVTPGroup), RUNTIME_CLASS(CQVTPStatic),
        RUNTIME_CLASS(CQVTPEdit),   RUNTIME_CLASS(CQVTPComboBox), RUNTIME_CLASS(CQVTPSliderCtrl),
        RUNTIME_CLASS(CQVTPProgressCtrl), RUNTIME_CLASS(CQVTPSpinButtonCtrl), RUNTIME_CLASS(CQVTPScrollBar),
    };
    for (const CRuntimeClass* pClass : kClasses)
        CRuntimeClass::Register(pClass);
    return (int)(sizeof(kClasses) / sizeof(kClasses[0]));
}
