// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgDevice : public CQVTPDialog
{
public:
    explicit CDlgDevice(CWnd* pParent = nullptr) : CQVTPDialog(158, pParent) { EnableThemePainting(TRUE, FALSE); }
};
