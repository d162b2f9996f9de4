// The station's main window: a full-screen dialog with the row of command buttons, the
// six channel windows and the status strip. It owns the links that are not per channel
// (display screens, gauge control, analog output card), sends the deviation of
// channels 0 and 1 to the card every 300 ms and takes target frames from the gauge
// control.
#ifndef VORNA_STATION_UI_APP_VORNADLG_H
#define VORNA_STATION_UI_APP_VORNADLG_H

#include "app/AgcFrames.h"
#include "app/AnalogOutput.h"

#include "devices/AgcControler.h"
#include "widgets/SButton.h"

#include "QVTPDialog.h"

#include <memory>

class SChannel;
class CDispControler;

class CVORNADlg : public CQVTPDialog, public CAgcObserver
{
public:
    static const UINT IDT_DEVIATION_OUTPUT = 1001;
    static const UINT kDeviationPeriodMs = 300;
    // Where the log lines of the main window go.
    static const wchar_t kLogFile[];

    explicit CVORNADlg(CWnd* pParent = nullptr);
    ~CVORNADlg() override;

    // Gauge-control receive thread: gathers the chunk and applies every complete frame.
    void OnAgcData(const char* data, int length) override;
    // Gauge-control receive thread, the line quiet: an unfinished frame goes.
    void OnAgcIdle() override;

    // Places the buttons and the shown channels in the client area.
    void Layout();

    HICON m_hIcon;
    SButton m_btnTask;
    SButton m_btnDevice;
    SButton m_btnUser;
    SButton m_btnCalib;
    SButton m_btnChannel;
    SButton m_btnSystem;
    SButton m_btnExit;
    CBitmap m_bmpBackground;
    SChannel* m_pChannels;
    ADBoard* m_pBoard;
    CAGCControler* m_pAgc;
    CDispControler* m_pDisp;
    int m_nButtonBarHeight;
    int m_nStatusBarHeight;
    CAgcFrameParser* m_pAgcBuffer;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The steps of OnInitDialog, in their order.
    void FillWorkArea();
    void AddAboutMenu();
    void SetUpButtons();
    void OpenDisplay();
    void CreateChannels();
    void OpenAgc();
    void OpenCard();

    // One tick of the deviation output: channels 0 and 1 to the card.
    void OutputDeviation();
    // A target from the gauge control: shown on the channel and written to its task row.
    void ApplyAgcTarget(int channel, double mm);

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnBtnExit();
    afx_msg void OnBtnCalib();
    afx_msg void OnBtnSystem();
    afx_msg void OnBtnUser();
    afx_msg void OnBtnTask();
    afx_msg void OnBtnDevice();
    afx_msg void OnBtnChannel();
    DECLARE_MESSAGE_MAP()

private:
    void PaintStatusStrip(CDC& dc, const CRect& client);

    std::unique_ptr<CCardLibrary> m_pCardLibrary;
};

#endif  // VORNA_STATION_UI_APP_VORNADLG_H
