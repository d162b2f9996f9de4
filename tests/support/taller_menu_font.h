// The system's menu font made taller for the life of a test, so a test can tell the windows
// that the user changed the system's settings (WM_SETTINGCHANGE) and see what follows.
#ifndef VORNA_TESTS_SUPPORT_TALLER_MENU_FONT_H
#define VORNA_TESTS_SUPPORT_TALLER_MENU_FONT_H

#include <afxwin.h>

#include "QVTPGlobalData.h"

namespace qvtp_test
{
// The system's menu font made taller for this session, undone when the test ends.
class TallerMenuFont
{
public:
    explicit TallerMenuFont(int nMore)
    {
        m_saved.cbSize = sizeof(m_saved);
        m_bSet = ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(m_saved), &m_saved, 0);
        NONCLIENTMETRICS ncm = m_saved;
        ncm.lfMenuFont.lfHeight += ncm.lfMenuFont.lfHeight < 0 ? -nMore : nMore;
        m_bSet = m_bSet && ::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    }
    ~TallerMenuFont()
    {
        if (m_bSet)
            ::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(m_saved), &m_saved, 0);
        qvtpGlobalData.RebuildFonts();
    }
    TallerMenuFont(const TallerMenuFont&) = delete;
    TallerMenuFont& operator=(const TallerMenuFont&) = delete;
    BOOL IsSet() const { return m_bSet; }

private:
    NONCLIENTMETRICS m_saved = {};
    BOOL m_bSet = FALSE;
};
} // namespace qvtp_test

#endif
