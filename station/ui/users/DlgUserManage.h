// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgUserManage : public CQVTPDialog
{
public:
    explicit CDlgUserManage(CWnd* pParent = nullptr) : CQVTPDialog(0u, pParent) {}
};
