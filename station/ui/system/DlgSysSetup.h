// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgSysSetup : public CQVTPDialog
{
public:
    explicit CDlgSysSetup(CWnd* pParent = nullptr) : CQVTPDialog(146, pParent) {}
};
