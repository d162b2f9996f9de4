// The tagged-text reader as the style documents use it: an empty colour element is black
// there (the general reader refuses it, which its other users rely on).
#pragma once

#include "QVTPTagManager.h"

class CQVTPStyleReader : public CQVTPTagManager
{
public:
    explicit CQVTPStyleReader(LPCTSTR lpszText = NULL) : CQVTPTagManager(lpszText) {}

    BOOL GetColorElement(LPCTSTR lpszTag, COLORREF& value)
    {
        CString str;
        if (!TakeElement(lpszTag, str))
            return FALSE;
        if (str.IsEmpty())
        {
            value = 0;
            return TRUE;
        }
        return ColorFromText(str, value);
    }
};
