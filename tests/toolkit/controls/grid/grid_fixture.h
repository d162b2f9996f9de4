// A hidden grid window in a hidden popup, with fixed metrics, for the grid tests.
#ifndef VORNA_TESTS_TOOLKIT_CONTROLS_GRID_GRID_FIXTURE_H
#define VORNA_TESTS_TOOLKIT_CONTROLS_GRID_GRID_FIXTURE_H

#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPGridCtrl.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Counts the item changes the grid is told of.
class CCountingGrid : public CQVTPGridCtrl
{
public:
    void OnItemChanged(CQVTPGridItem* pItem, int nRow, int nColumn) override
    {
        m_nChanges++;
        m_pLastChanged = pItem;
        CQVTPGridCtrl::OnItemChanged(pItem, nRow, nColumn);
    }
    int m_nChanges = 0;
    CQVTPGridItem* m_pLastChanged = nullptr;
};

class GridTest : public ::testing::Test
{
protected:
    enum { kRowHeight = 20 };

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 640, 480), NULL, 0));
        ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_parent, 100));
        m_grid.SetRowHeight(kRowHeight);
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Columns of the given widths, named A, B, C...
    void AddColumns(std::initializer_list<int> widths)
    {
        int i = 0;
        for (int w : widths)
        {
            CString name;
            name.Format(_T("%c"), _T('A') + i++);
            m_grid.InsertColumn(-1, name, w);
        }
    }
    // A plain row whose items hold the given values.
    CQVTPGridRow* MakeRow(std::initializer_list<COleVariant> values)
    {
        CQVTPGridRow* pRow = new CQVTPGridRow((int)values.size());
        for (const COleVariant& v : values)
            pRow->AddItem(new CQVTPGridItem(v));
        return pRow;
    }
    CQVTPGridRow* MakeGroup(int nItems)
    {
        CQVTPGridRow* pRow = new CQVTPGridRow(CString(_T("g")));
        for (int i = 0; i < nItems; i++)
            pRow->AddItem(new CQVTPGridItem(COleVariant((long)i)));
        return pRow;
    }
    // Lays the rows out now (the posted layout message is handled too).
    void Layout()
    {
        PumpMessages();
        m_grid.AdjustLayout();
    }
    static void PumpMessages()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    CWnd m_parent;
    CCountingGrid m_grid;
};

#endif  // VORNA_TESTS_TOOLKIT_CONTROLS_GRID_GRID_FIXTURE_H
