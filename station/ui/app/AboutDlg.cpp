/*
 * Builds the About dialog from its resource template, adding no behaviour.
 */
#include "app/AboutDlg.h"

#include "app/AppRes.h"

CAboutDlg::CAboutDlg() : CQVTPDialog(IDD_VORNA_ABOUTBOX) {}
