// The toolkit's static set-up: registered window messages (every name spelled as other
// processes use it), drag thresholds, locks and class registrations.
#include <gtest/gtest.h>

#include "QVTPRegisteredMessages.h"

#include <afx.h>
#include <afxarch.h>
#include <afxfile.h>
#include <afxmt.h>

#include <set>
#include <string>

// Checks the state that the toolkit's static set-up leaves behind, using no fixture and no set-up
// call of its own. Messages and classes are read through tables that a getter hands out with a
// count, and each entry is compared by position with a list written out here, then looked up again
// through Windows or MFC by its name. Locks are probed from a second thread, since their state
// can't be judged from the thread that holds them. The last test relies on the class registration
// that the one before it verifies: it sends buttons through an archive and expects MFC to rebuild
// each from its stored class name.
TEST(RegisteredMessages, AllNamesSpelledExactlyAndRegistered)
{
    // The order matters as well as the spelling, because entry i here is compared with entry i of
    // the toolkit's table. A message added to, removed from or moved in the table needs the same
    // change at the same place in this list.
    static const wchar_t* const kNames[] = {
        L"QVTM_CHANGEVISUALMANAGER", L"QVTM_ONSETCONTROLAERO", L"QVTM_ONSETCONTROBACKSTAGEMMODE",
        L"QVTM_ONSETCONTROLVMMODE", L"QVTM_ONAFTERUPDATECAPTION", L"QVTM_UPDATETOOLTIPS",
        L"QVTTOOLBAR_CREATE", L"QVTTOOLBAR_CUSTOMIZEHELP", L"QVTTOOLBAR_CUSTOMIZE", L"QVTTOOLBAR_DELETE",
        L"QVTTOOLBAR_RESETCONTEXTMENU", L"QVTTOOLBAR_RESETKEYBAORD", L"QVTTOOLBAR_RESETMENU",
        L"QVTTOOLBAR_RESETRPROMPT", L"QVTTOOLBAR_RESETTOOLBAR", L"QVTTOOLBAR_SHOWREGULARMENU",
        L"QVTTOOLBAR_POPUPMENU", L"QVTTOOLBAR__GETDOCUMENTCOLORS",
        L"QVTM_ONCHANGE_ACTIVE_TAB", L"QVTM_ON_CHANGING_ACTIVE_TAB", L"QVTM_NEW_TAB", L"QVTM_ON_GET_TAB_TOOLTIP",
        L"QVTM_ON_MOVE_TAB", L"QVTM_ON_RENAME_TAB", L"QVTM_GETDRAGBOUNDS", L"QVTM_ON_CANCELTABMOVE",
        L"QVTM_ON_DRAGCOMPLETE", L"QVTM_ON_HSCROLL", L"QVTM_ON_MOVETABCOMPLETE", L"QVTM_ON_TABGROUPMOUSEMOVE",
        L"QVTM_ON_MOVETOTABGROUP",
        L"QVTM_POSTSETPREVIEWFRAME", L"QVTPM_ON_AFTER_SHELL_COMMAND", L"QVTM_ON_CLICK_CAPTIONBAR_HYPERLINK",
        L"QVTM_ON_AFTER_TASKBAR_ACTIVATE", L"QVTM_ON_PREPARE_TASKBAR_PREVIEW", L"QVTPMSG_CHECKEMPTYMINIFRAME",
        L"QVTM_ON_PRESS_CLOSE_BUTTON", L"QVTM_APPBAR_CALLBACK",
        L"QVTM_ON_BEFORE_RIBBON_BACKSTAGE_VIEW", L"QVTM_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU",
        L"QVTM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU", L"QVTM_ON_CHANGE_RIBBON_CATEGORY",
        L"QVTM_ON_HIGHLIGHT_RIBBON_LIST_ITEM", L"QVTM_ON_RIBBON_CUSTOMIZE", L"QVTM_POSTRECALCLAYOUT",
        L"QVTM_CALENDAR_ON_SELCHANGED", L"QVTM_ON_DRAW_SCROLLBAR", L"QVTM_EDIT_ON_FILL_AUTOCOMPLETE_LIST",
        L"QVTM_ON_CLICK_LISTBOX_PIN",
        L"QVTM_GRID_ADJUST_LAYOUT", L"QVTM_GRID_BEGINDRAG", L"QVTM_GRID_COLUMN_BTN_CLICK", L"QVTM_GRID_COLUMN_CLICK",
        L"QVTM_GRID_FIND_RESULT", L"QVTM_GRID_ITEM_BEGININPLACEEDIT", L"QVTM_GRID_ITEM_CHANGED",
        L"QVTM_GRID_ITEM_DBLCLICK", L"QVTM_GRID_ITEM_ENDINPLACEEDIT", L"QVTM_GRID_ON_HIDE_COLUMNCHOOSER",
        L"QVTM_GRID_SEL_CHANGED",
        L"QVTP_PLANNER_ADD_APPOINTMENT", L"QVTP_PLANNER_BEFORE_SELECT_APPOINTMENT",
        L"QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT", L"QVTP_PLANNER_BEGIN_CHANGE_OPERATION",
        L"QVTP_PLANNER_DATE_CHANGED", L"QVTP_PLANNER_DAYCAPTION_CLICK", L"QVTP_PLANNER_DRAG_APPOINTMENTS",
        L"QVTP_PLANNER_DROP_APPOINTMENTS", L"QVTP_PLANNER_END_CHANGE_OPERATION", L"QVTP_PLANNER_ICONUPDOWN_CLICK",
        L"QVTP_PLANNER_KEYDOWN", L"QVTP_PLANNER_LBUTTONDBLCLK", L"QVTP_PLANNER_REMOVE_ALL_APPOINTMENTS",
        L"QVTP_PLANNER_REMOVE_APPOINTMENT", L"QVTP_PLANNER_RESOURCEID_CHANGED", L"QVTP_PLANNER_SELECT_APPOINTMENT",
        L"QVTP_PLANNER_TYPE_CHANGED", L"QVTP_PLANNER_UPDATED_ALL_APPOINTMENTS", L"QVTP_PLANNER_UPDATE_APPOINTMENT",
        L"QVTP_PLANNER_WEEKCAPTION_CLICK",
        L"QVTM_GANTT_CHART_CLICK", L"QVTM_GANTT_HEADER_CLICK", L"QVTM_GANTT_ITEM_CLICK", L"QVTM_GANTT_CHART_DBLCLICK",
        L"QVTM_GANTT_HEADER_DBLCLICK", L"QVTM_GANTT_ITEM_DBLCLICK", L"QVTM_GANTT_ITEM_MOVING",
        L"QVTM_GANTT_SCALE_CHANGED", L"QVTM_GANTT_SCALE_CHANGING", L"QVTM_NM_GANTT_LINKADDED",
        L"QVTM_NM_GANTT_LINKREMOVED", L"QVTM_NM_GANTT_STORAGECHANGED", L"QVTM_GANTT_CONTROL_CREATE_CHART",
        L"QVTM_GANTT_CONTROL_CREATE_GRID", L"QVTM_GANTT_CTRL_READITEMFROMGRID", L"QVTM_GANTT_CTRL_WRITEITEMTOGRID",
        L"QVTM_CONTAINER_SELCHANGED", L"QVTM_POSTREDRAW",
        L"QVTM_ON_CHART_AFTER_BEGIN_3DDRAW", L"QVTM_ON_CHART_AFTER_DRAW", L"QVTM_ON_CHART_AFTER_RECALC_LAYOUT",
        L"QVTM_ON_CHART_AXIS_SCROLLED", L"QVTM_ON_CHART_AXIS_ZOOMED", L"QVTM_ON_CHART_BEFORE_END_3DDRAW",
        L"QVTM_ON_CHART_MOUSE_DOWN", L"QVTM_ON_CHART_MOUSE_TRACK", L"QVTM_ON_CHART_MOUSE_UP",
        L"QVTM_ON_CHART_LEGEND_AFTER_DRAW", L"QVTM_ON_CHART_LEGEND_CONTENT_CREATED",
        L"QVTM_ON_CHART_LEGEND_MOUSE_DOWN", L"QVTM_ON_CHART_LEGEND_MOUSE_UP",
        L"QVTM_ON_GAUGE_CANCEL_TRACK", L"QVTM_ON_GAUGE_FINISH_TRACK", L"QVTM_ON_GAUGE_START_TRACK",
        L"QVTM_ON_GAUGE_TRACK", L"QVTM_ON_GAUGE_CLICK", L"QVTM_ON_CLICK_TAG_CLOUD", L"QVTM_ON_CLICK_TREEMAP_NODE",
        L"QVTM_ON_CLICK_WINUI_CAPTION_BUTTON", L"QVTM_ON_CLICK_WINUI_GROUP_CAPTION",
        L"QVTM_ON_CLICK_WINUI_NAV_BACK_BUTTON", L"QVTM_ON_CLICK_WINUI_UI_TILE", L"QVTM_ON_CLOSE_WINUI_VIEW",
        L"QVTM_ON_CREATE_WINUI_VIEW", L"QVTM_DIAGRAM_BEGININPLACEEDIT", L"QVTM_DIAGRAM_ENDINPLACEEDIT",
        L"QVTM_DIAGRAM_ITEM_CHANGED", L"QVTM_DIAGRAM_POS_SIZE_CHANGED",
        L"WINDOW_HELP", L"commdlg_FindReplace",
    };
    const QVTPRegisteredMessage* table = NULL;
    const int n = QVTPGetRegisteredMessages(&table);
    // This has to stop the test rather than just record a failure: the loop below runs to n and
    // indexes kNames with it, so a longer table would read past the end of the list.
    ASSERT_EQ(n, (int)(sizeof(kNames) / sizeof(kNames[0])));
    std::set<UINT> numbers;
    for (int i = 0; i < n; i++)
    {
        EXPECT_STREQ(table[i].lpszName, kNames[i]);
        // RegisterWindowMessage returns 0 on failure. Without this check, a name that failed to
        // register both in the set-up and on the next line would compare as 0 == 0 and pass.
        EXPECT_NE(*table[i].pnMessage, 0u) << kNames[i];
        // Windows gives the same number each time the same string is registered in a session, so
        // registering the name again reveals the number the set-up must have stored.
        EXPECT_EQ(*table[i].pnMessage, RegisterWindowMessageW(kNames[i])) << kNames[i];
        numbers.insert(*table[i].pnMessage);
    }
    // A set drops repeats, so its size equals n only if the numbers are all different. With three
    // entries numbered 0xC001, 0xC002 and 0xC001 the set would hold two, and two messages could
    // not be told apart by a handler.
    EXPECT_EQ(numbers.size(), (size_t)n);
    EXPECT_EQ(QVTM_CHANGEVISUALMANAGER, RegisterWindowMessageW(L"QVTM_CHANGEVISUALMANAGER"));
    EXPECT_EQ(g_nQVTPAppBarCallbackMessage, QVTM_APPBAR_CALLBACK);
    // FINDMSGSTRINGW is the common dialogs' own string, commdlg_FindReplace, which is also the
    // last name in the list. The number must match the one that the system's Find and Replace
    // dialogs send to their owner.
    EXPECT_EQ(QVTM_FINDREPLACE, RegisterWindowMessageW(FINDMSGSTRINGW));
}

namespace {

// Tries a lock from another thread: TRUE when it could be taken there (and left again).
BOOL TakenElsewhere(CCriticalSection& lock)
{
    // A thread procedure receives a single pointer, so the lock to try and the place for the
    // answer travel together in one struct. A separate thread is needed because a critical section
    // lets its owning thread enter again, so a try from the holder would succeed and prove
    // nothing.
    struct Try
    {
        CCriticalSection* pLock;
        BOOL bTaken;
        static DWORD WINAPI Run(LPVOID p)
        {
            Try* t = (Try*)p;
            t->bTaken = t->pLock->Lock(0);
            // Only the thread that entered a critical section may leave it, so the release happens
            // here and not in the caller.
            if (t->bTaken)
                t->pLock->Unlock();
            return 0;
        }
    } t = {&lock, FALSE};
    HANDLE h = CreateThread(NULL, 0, Try::Run, &t, 0, NULL);
    WaitForSingleObject(h, 5000);
    CloseHandle(h);
    return t.bTaken;
}

} // namespace

TEST(StaticSetUp, DragThresholdsLocksAndClasses)
{
    EXPECT_EQ(qvtpDragThresholds.cx, GetSystemMetrics(SM_CXDRAG));
    EXPECT_EQ(qvtpDragThresholds.cy, GetSystemMetrics(SM_CYDRAG));
    // GetSystemMetrics returns 0 on failure, so the comparison above would also hold if both sides
    // were 0.
    EXPECT_GT(qvtpDragThresholds.cx, 0);

    // Six working locks: held here, another thread cannot take them.
    CCriticalSection* locks[] = {&qvtpImagesDrawLock, &qvtpPanePaintLock, &qvtpPageTransitionTimersLock,
                                 &qvtpAnimationTimersLock, &qvtpClockTimersLock, &qvtpTileFadeTimersLock};
    for (CCriticalSection* pLock : locks)
    {
        // Shows that the lock starts out free. Without this, the FALSE expected below could come
        // from a lock that can never be taken, not from the hold on the next line.
        EXPECT_TRUE(TakenElsewhere(*pLock));
        pLock->Lock();
        EXPECT_FALSE(TakenElsewhere(*pLock));
        pLock->Unlock();
    }
    EXPECT_FALSE(qvtpImagesDrawLockEnabled);

    // The toolkit's classes are found, and created, by name.
    static const char* const kClassNames[] = {
        "CQVTPVisualManager", "CQVTPRegistry", "CQVTPPngImage", "CQVTPFrameWnd", "CQVTPMDIFrameWnd",
        "CQVTPMDIChildWnd", "CQVTPOleIPFrameWnd", "CQVTPOleDocIPFrameWnd", "CQVTPOleCntrFrameWnd",
        "CQVTPMiniFrameWnd", "CQVTPMultiMiniFrameWnd", "CQVTPBaseControlBar", "CQVTPControlBar",
        "CQVTPDockingControlBar", "CQVTPBaseTabbedBar", "CQVTPTabbedControlBar", "CQVTPSlider", "CQVTPReBar",
        "CQVTPCalendar", "CQVTPDialog", "CQVTPPropertyPage", "CQVTPControlsLayout", "CQVTPStaticLayout",
        "CQVTPShadowSideWnd", "CQVTPToolbarButton", "CQVTPUserTool", "CCustomizeButton",
        "CQVTPMouseManager", "CQVTPGraphicsManagerGDI",
        // classes that archives name
        "CCmdUsageCount", "CQVTPToolBar", "CQVTPMenuBar", "CQVTPDropDownToolBar", "CQVTPToolbarMenuButton",
        "CQVTPToolbarSystemMenuButton", "CQVTPToolbarMenuButtonsButton", "CQVTPToolbarEditBoxButton",
        "CQVTPToolbarComboBoxButton", "CQVTPHelpComboBoxButton", "CQVTPToolbarFontCombo", "CQVTPToolbarFontSizeCombo",
        "CQVTPDropDownToolbarButton", "CQVTPCalendarMenuButton", "CQVTPColorMenuButton", "CQVTPColorBar",
        "CQVTPCalculator", "CQVTPCalendarBar", "CQVTPOutlookButton", "CQVTPOutlookCustomizeButton", "CQVTPTasksPane",
        "CQVTPTaskPaneMiniFrameWnd", "CQVTPTasksPaneNavigateButton", "CQVTPTasksPaneHistoryButton",
        "CQVTPTasksPaneMenuButton", "CQVTPGridItem", "CQVTPGridCheckItem", "CQVTPGridColorItem", "CQVTPGridDateTimeItem",
        "CQVTPGridRow", "CQVTPGridCaptionRow", "CQVTPAppointment", "CQVTPAppointmentBaseProperty",
        "CQVTPAppointmentProperty", "CQVTPAppointmentPropertyImages", "CQVTPAppointmentPropertyList", "CQVTPRecurrence",
        "CQVTPRecurrenceBaseRule", "CQVTPRecurrenceRuleDaily", "CQVTPRecurrenceRuleWeekly", "CQVTPRecurrenceRuleMonthly",
        "CQVTPRecurrenceRuleYearly", "CQVTPGanttItem", "CQVTPGanttItemStorageBase"};
    const CRuntimeClass* const* table = NULL;
    const int n = QVTPGetRegisteredClasses(&table);
    // Stops the test on a mismatch, since the loop uses n to index kClassNames too. This list also
    // follows the table's order.
    ASSERT_EQ(n, (int)(sizeof(kClassNames) / sizeof(kClassNames[0])));
    for (int i = 0; i < n; i++)
    {
        EXPECT_STREQ(table[i]->m_lpszClassName, kClassNames[i]);
        // Compares addresses, not text: the lookup must return the very CRuntimeClass in the
        // table, so a second class registered under the same name and found first would fail here.
        EXPECT_EQ(CRuntimeClass::FromName(kClassNames[i]), table[i]) << kClassNames[i];
    }
    // Covers the wide-character overload. Two null results would also be equal, but this name is
    // in the list above, so the loop has already checked that the narrow lookup finds it.
    EXPECT_EQ(CRuntimeClass::FromName(L"CQVTPMultiMiniFrameWnd"), CRuntimeClass::FromName("CQVTPMultiMiniFrameWnd"));
    CObject* pObject = CRuntimeClass::CreateObject("CQVTPRegistry");
    // CreateObject returns null when the name isn't found or the class can't be created
    // dynamically, and the next line calls through the pointer.
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(CRuntimeClass::FromName("CQVTPRegistry")));
    delete pObject;
    EXPECT_EQ(CRuntimeClass::FromName("CQVTPNoSuchClass"), nullptr);
}

// A button kind stored in a toolbar's settings comes back as that kind in a program whose
// code names only the archive: the reader finds each class by the name the archive carries.
TEST(StaticSetUp, ArchivedButtonKindsComeBackByName)
{
    static const char* const kKinds[] = {"CQVTPToolbarMenuButton", "CQVTPCalendarMenuButton", "CQVTPColorMenuButton",
                                         "CQVTPToolbarFontSizeCombo", "CQVTPDropDownToolbarButton",
                                         "CQVTPToolbarMenuButtonsButton"};
    // Passed to ReadObject below as the required base: MFC throws an archive exception if the
    // stored class doesn't derive from it.
    CRuntimeClass* pButtonClass = CRuntimeClass::FromName("CQVTPToolbarButton");
    ASSERT_NE(pButtonClass, nullptr);
    for (const char* kind : kKinds)
    {
        CObject* pWritten = CRuntimeClass::CreateObject(kind);
        ASSERT_NE(pWritten, nullptr) << kind;
        // A new file and archive for each kind matter, because an archive writes a class name only
        // the first time it meets the class and a short index after that. Here each kind is
        // therefore stored with its full name.
        CMemFile file;
        {
            // The inner scope ends the archive before the file is read. CArchive buffers its
            // output, and its destructor flushes what is left into the file.
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(pWritten);
        }
        // The original is gone before reading starts, so what comes back can be built only from
        // the stored bytes.
        delete pWritten;
        // Writing left the file position at the end, where loading would find nothing to read.
        file.SeekToBegin();
        CObject* pRead = NULL;
        {
            CArchive ar(&file, CArchive::load);
            // ReadObject takes the class name from the archive, looks it up among the registered
            // classes, creates the object and lets it load itself. The caller owns the result,
            // hence the delete at the end of the loop.
            pRead = ar.ReadObject(pButtonClass);
        }
        ASSERT_NE(pRead, nullptr) << kind;
        // Checks the exact class. ReadObject accepts anything derived from the button class, so a
        // non-null result alone would not show that the kind survived.
        EXPECT_STREQ(pRead->GetRuntimeClass()->m_lpszClassName, kind);
        delete pRead;
    }
}
