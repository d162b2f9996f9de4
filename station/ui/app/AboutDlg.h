// The About box of the main window's system menu.
#pragma once

#include "QVTPDialog.h"

class CAboutDlg : public CQVTPDialog
{
public:
    CAboutDlg();
};
