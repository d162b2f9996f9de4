// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgChannel : public CQVTPDialog
{
public:
    explicit CDlgChannel(CWnd* pParent = nullptr) : CQVTPDialog(159, pParent) {}

    int m_nCount = 2;
};
