// Placeholder until the dialog lands.
#pragma once

#include "QVTPDialog.h"

class CDlgCalib : public CQVTPDialog
{
public:
    explicit CDlgCalib(CWnd* pParent = nullptr) : CQVTPDialog(0u, pParent) {}

    int m_nChannel = 0;
    int m_nMaterialId = -1;
};
