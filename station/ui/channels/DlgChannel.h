// The channel dialogs: the number of channel windows the main window shows, and the
// four one-value inputs a channel's tiles open. Each caller fills the value member,
// runs the dialog modally and reads the member back after IDOK.
#ifndef VORNA_STATION_UI_CHANNELS_DLGCHANNEL_H
#define VORNA_STATION_UI_CHANNELS_DLGCHANNEL_H

#include <afxdialogex.h>
#include <afxwin.h>

#include "QVTPDialog.h"

// How many channel windows the main window shows (2 to 6).
class CDlgChannel : public CQVTPDialog
{
    DECLARE_DYNAMIC(CDlgChannel)
public:
    explicit CDlgChannel(CWnd* pParent = nullptr);

    int m_nCount;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CComboBox m_cbCount;
};

// The measured actual thickness, mm; opens showing the channel's target thickness.
class CDlgInputReal : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgInputReal)
public:
    explicit CDlgInputReal(CWnd* pParent = nullptr);

    double m_dValue;
    int m_nChannel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The target thickness, mm.
class CDlgInputSet : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgInputSet)
public:
    explicit CDlgInputSet(CWnd* pParent = nullptr);

    double m_dValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The X-ray tube voltage, kV, 60 to 80.
class CDlgSetVoltage : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgSetVoltage)
public:
    explicit CDlgSetVoltage(CWnd* pParent = nullptr);

    int m_nVoltage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The X-ray tube current, µA; its whole part 30 to 100.
class CDlgSetDC : public CDialogEx
{
    DECLARE_DYNAMIC(CDlgSetDC)
public:
    explicit CDlgSetDC(CWnd* pParent = nullptr);

    double m_dCurrent;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif  // VORNA_STATION_UI_CHANNELS_DLGCHANNEL_H
