#include "channels/DlgChannel.h"

#include "channels/ChannelDialogsRes.h"
#include "config/Config.h"

#include <cmath>
#include <cstdlib>

// ---- CDlgChannel -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgChannel, CQVTPDialog)

CDlgChannel::CDlgChannel(CWnd* pParent) : CQVTPDialog(IDD_CHANNEL_COUNT, pParent), m_nCount(2)
{
    EnableThemePainting(TRUE, FALSE);
}

void CDlgChannel::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHANNEL_COUNT_COMBO, m_cbCount);
}

BOOL CDlgChannel::OnInitDialog()
{
    CQVTPDialog::OnInitDialog();
    CString count;
    count.Format(L"%d", m_nCount);
    // The search starts after item 0 and wraps round to it.
    const int item = m_cbCount.FindString(0, count);
    if (item != CB_ERR)
        m_cbCount.SetCurSel(item);
    return TRUE;
}

void CDlgChannel::OnOK()
{
    // A count the list does not offer selects nothing: it stays as it was, rather
    // than becoming 0 windows.
    const int item = m_cbCount.GetCurSel();
    if (item != CB_ERR)
    {
        CString text;
        m_cbCount.GetLBText(item, text);
        m_nCount = _wtoi(text);
    }
    CQVTPDialog::OnOK();
}

// ---- CDlgInputReal ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgInputReal, CDialogEx)

CDlgInputReal::CDlgInputReal(CWnd* pParent)
    : CDialogEx(IDD_CHANNEL_INPUT_REAL, pParent), m_dValue(0.0), m_nChannel(0)
{
}

void CDlgInputReal::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHANNEL_INPUT_VALUE, m_dValue);
}

BOOL CDlgInputReal::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // The operator measures the strip against its target: the field starts there.
    if (m_nChannel >= 0 && m_nChannel < kChannelCount)
    {
        m_dValue = CConfig::GetInstance()->m_dTarget[m_nChannel];
        UpdateData(FALSE);
    }
    return TRUE;
}

// ---- CDlgInputSet ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgInputSet, CDialogEx)

CDlgInputSet::CDlgInputSet(CWnd* pParent) : CDialogEx(IDD_CHANNEL_INPUT_SET, pParent), m_dValue(0.0)
{
}

void CDlgInputSet::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHANNEL_INPUT_VALUE, m_dValue);
}

// ---- CDlgSetVoltage --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgSetVoltage, CDialogEx)

CDlgSetVoltage::CDlgSetVoltage(CWnd* pParent) : CDialogEx(IDD_CHANNEL_SET_VOLTAGE, pParent), m_nVoltage(0)
{
}

void CDlgSetVoltage::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHANNEL_TUBE_VALUE, m_nVoltage);
    DDV_MinMaxInt(pDX, m_nVoltage, 60, 80);
}

// ---- CDlgSetDC -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgSetDC, CDialogEx)

CDlgSetDC::CDlgSetDC(CWnd* pParent) : CDialogEx(IDD_CHANNEL_SET_DC, pParent), m_dCurrent(0.0)
{
}

void CDlgSetDC::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CHANNEL_TUBE_VALUE, m_dCurrent);
    // The generator takes whole microamperes: the whole part is what must fit. A
    // value that is no number fails the check too.
    if (pDX->m_bSaveAndValidate)
    {
        const double whole = std::isfinite(m_dCurrent) ? std::trunc(m_dCurrent) : -1.0;
        DDV_MinMaxInt(pDX, whole >= 30.0 && whole <= 100.0 ? static_cast<int>(whole) : 0, 30, 100);
    }
}
