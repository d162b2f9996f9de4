// The menu hash: stored button lists per menu handle in temporary files.
#include "QVTPMenuHash.h"
#include "QVTPToolbarMenuButton.h"

#include <afxframe.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// A bar whose archive can be made to fail half-way.
class FailingBar : public CQVTPToolBar
{
public:
    BOOL failStore = FALSE;
    void Serialize(CArchive& ar) override
    {
        // The exception leaves before the base class has stored anything of the bar. Loading is
        // not affected by the flag.
        if (failStore && ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CQVTPToolBar::Serialize(ar);
    }
};

// The tests share the one global qvtpMenuHash, so it is emptied both before and after each of
// them.
class MenuHash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        qvtpMenuHash.CleanUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, _T("Menu hash"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(bar.CreateToolBar(frame, WS_CHILD | CBRS_TOP, 1));
        // The menu stays without items: it serves only as the key, and the stored lists come from
        // the bar.
        hMenu = ::CreatePopupMenu();
    }
    void TearDown() override
    {
        // The entries go before the menu does, because Windows may give the value of a destroyed
        // handle to a new menu, which would then find the old list.
        qvtpMenuHash.CleanUp();
        ::DestroyMenu(hMenu);
        bar.DestroyWindow();
        frame->DestroyWindow();
    }
    void SetIds(std::vector<UINT> ids) { bar.SetButtons(ids.data(), (int)ids.size(), TRUE); }
    // The ids come in bar order, with hidden buttons included and a separator as 0.
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); i++)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }
    CFrameWnd* frame = NULL;
    FailingBar bar;
    HMENU hMenu = NULL;
};
} // namespace

TEST_F(MenuHash, StoresAndRestoresAnyNumberOfTimes)
{
    SetIds({101, 0, 102});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    // A different list is put on the bar before each load, so that a load that did nothing would
    // be noticed. The second load shows that reading does not use up the stored list.
    SetIds({900});
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    EXPECT_EQ((std::vector<UINT>{101, 0, 102}), Ids());
    SetIds({901});
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    EXPECT_EQ((std::vector<UINT>{101, 0, 102}), Ids());
    // The flag is global and changes what buttons write to any archive, so it must be down again
    // after the work.
    EXPECT_FALSE(CQVTPToolbarButton::MenuHashBusy);
}

TEST_F(MenuHash, StoringTwiceReplacesTheList)
{
    SetIds({101});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    SetIds({102, 103});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    // Both stores used the same handle, so there is one entry and not two.
    EXPECT_EQ(1, qvtpMenuHash.GetCount());
    SetIds({900});
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    EXPECT_EQ((std::vector<UINT>{102, 103}), Ids());
}

TEST_F(MenuHash, EmptyBarIsNotStoredAndTheEarlierListStays)
{
    SetIds({101, 102});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    bar.RemoveAllButtons();
    // FALSE here means that nothing was stored; the entry under this handle is not cleared, as the
    // load below shows.
    EXPECT_FALSE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    EXPECT_EQ((std::vector<UINT>{101, 102}), Ids());
}

TEST_F(MenuHash, FailedStoreKeepsTheEarlierList)
{
    SetIds({101, 102});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    SetIds({103});
    bar.failStore = TRUE;
    // The archive exception must end inside SaveMenuBar and come out as FALSE. The old list can
    // survive only if it is given up after the new one has been written completely.
    EXPECT_FALSE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    // The failing path has to lower the flag too.
    EXPECT_FALSE(CQVTPToolbarButton::MenuHashBusy);
    bar.failStore = FALSE;
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    EXPECT_EQ((std::vector<UINT>{101, 102}), Ids());
}

TEST_F(MenuHash, UnknownRemovedAndCleanedUpMenusAnswerFalse)
{
    SetIds({101});
    HMENU hOther = ::CreatePopupMenu();
    EXPECT_FALSE(qvtpMenuHash.LoadMenuBar(hOther, &bar));
    EXPECT_FALSE(qvtpMenuHash.RemoveMenu(hOther));
    // A load that fails leaves the buttons on the bar as they were.
    EXPECT_EQ((std::vector<UINT>{101}), Ids());

    // The count goes from 2 to 1 with RemoveMenu and to 0 with CleanUp.
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hOther, &bar));
    EXPECT_TRUE(qvtpMenuHash.RemoveMenu(hMenu));
    EXPECT_FALSE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    qvtpMenuHash.CleanUp();
    EXPECT_FALSE(qvtpMenuHash.LoadMenuBar(hOther, &bar));
    EXPECT_EQ(0, qvtpMenuHash.GetCount());
    ::DestroyMenu(hOther);
}

TEST_F(MenuHash, HiddenButtonsAndPaletteSettingsSurviveWithoutAWorkspace)
{
    // A plain archive drops the palette fields when there is no workspace; they travel here
    // because the hash raises MenuHashBusy while it works.
    CQVTPToolbarMenuButton palette(200, NULL, -1, _T("Colours"));
    palette.m_bAlwaysShowMenu = TRUE;
    palette.SetMenuPaletteMode(TRUE, 4);
    SetIds({101});
    bar.InsertButtonCopy(palette);
    bar.GetButton(0)->SetVisible(FALSE);
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    SetIds({900});
    ASSERT_TRUE(qvtpMenuHash.LoadMenuBar(hMenu, &bar));
    // A hidden button still counts: 101 and the palette make 2.
    ASSERT_EQ(2, bar.GetCount());
    EXPECT_FALSE(bar.GetButton(0)->IsVisible());
    // The button must come back as its own class; a plain toolbar button would give NULL here.
    CQVTPToolbarMenuButton* pRead = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar.GetButton(1));
    ASSERT_TRUE(pRead != NULL);
    EXPECT_TRUE(pRead->IsMenuPaletteMode());
    EXPECT_EQ(4, pRead->GetPaletteRows());
}

TEST_F(MenuHash, TemporaryFilesAreNamedQVTAndGoWhenClosed)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    // Files of other programs or earlier runs may match as well, so the test compares with the
    // count at its start and not with 0 or 1.
    auto countFiles = [&]() {
        WIN32_FIND_DATAW data;
        int n = 0;
        // The path from GetTempPathW ends in a backslash, so the pattern can follow directly. With
        // no match the handle is invalid and the count stays 0.
        HANDLE hFind = ::FindFirstFileW((CStringW(szTemp) + L"QVT*.tmp").GetString(), &data);
        if (hFind != INVALID_HANDLE_VALUE)
        {
            // FindFirstFileW has already delivered one match, so it is counted before the next is
            // asked for.
            do
                n++;
            while (::FindNextFileW(hFind, &data));
            ::FindClose(hFind);
        }
        return n;
    };
    const int nBefore = countFiles();
    SetIds({101});
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    EXPECT_EQ(nBefore + 1, countFiles());
    ASSERT_TRUE(qvtpMenuHash.SaveMenuBar(hMenu, &bar));
    EXPECT_EQ(nBefore + 1, countFiles()); // the first file went with the replacement
    qvtpMenuHash.RemoveMenu(hMenu);
    EXPECT_EQ(nBefore, countFiles());
}
