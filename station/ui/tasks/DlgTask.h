// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgTask : public CQVTPDialog
{
public:
    explicit CDlgTask(CWnd* pParent = nullptr) : CQVTPDialog(0u, pParent) {}
};
