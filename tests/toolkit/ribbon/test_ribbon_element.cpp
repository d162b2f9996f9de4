// The base element: labels and key-tip keys, layout modes, copies, running commands,
// command-UI updates and key tips.
#include "ribbon_fixture.h"

#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"

namespace
{
// Large has no flag of its own in the element: it is what remains when neither the compact nor the
// intermediate flag is set.
enum Mode { Large, Intermediate, Compact };

// Turns the element's two flags into one value to compare. Both flags set at once is reported as a
// failure, and the function then goes on and answers Compact.
Mode ModeOf(const CQVTPBaseRibbonElement& e)
{
    EXPECT_FALSE(e.IsCompactMode() && e.IsIntermediateMode()) << "both mode flags set";
    return e.IsCompactMode() ? Compact : e.IsIntermediateMode() ? Intermediate : Large;
}

using ElementTest = RibbonTest;

// The text is cut at the newline: the part before it, trimmed, is the label and the part after it
// the keys. " Cut \nXC" gives "Cut" and "XC"; without a newline the keys are empty, and NULL
// empties both.
TEST_F(ElementTest, SetLabelSplitsKeyTipKeysAndTrims)
{
    const struct
    {
        LPCTSTR input, label, keys;
    } cases[] = {
        {_T("Paste\nV"), _T("Paste"), _T("V")},
        {_T("  Copy  "), _T("Copy"), _T("")},
        {_T(" Cut \nXC"), _T("Cut"), _T("XC")},
        {NULL, _T(""), _T("")},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b;
        b.SetLabel(c.input);
        EXPECT_EQ(b.GetText(), CString(c.label)) << (c.input ? c.input : _T("null"));
        EXPECT_EQ(b.m_strKeys, CString(c.keys));
    }
}

// A single ampersand is dropped and a pair leaves one. In "A&&&B" the first two make the one that
// stays and the third is a prefix before B, so the result is "A&B".
TEST_F(ElementTest, ResolvePrefixesKeepsDoubledAmpersand)
{
    EXPECT_EQ(CQVTPBaseRibbonElement::ResolvePrefixes(_T("&Save && Close")), CString(_T("Save & Close")));
    EXPECT_EQ(CQVTPBaseRibbonElement::ResolvePrefixes(_T("A&&&B")), CString(_T("A&B")));
}

// Starting mode, two shrink steps, one restore step, per kind of element.
TEST_F(ElementTest, LayoutModesShrinkAndRestore)
{
    struct Case
    {
        const char* what;
        BOOL largeIcon, smallOnly, label, forceSmall;
        Mode start;
        BOOL canShrinkAtStart;
        Mode afterShrink1, afterShrink2;
        BOOL canShrinkAtEnd;
        Mode afterRestore;
    };
    // Each row follows one button. With icon and label it goes Large, Intermediate, Compact and
    // one step back to Intermediate. A label alone has no icon to shrink to and stays
    // Intermediate. The forced small icon without a label starts Compact and is restored straight
    // to Large, as it has no label for the mode between.
    const Case cases[] = {
        {"icon and label", TRUE, FALSE, TRUE, FALSE, Large, TRUE, Intermediate, Compact, FALSE, Intermediate},
        {"label only", FALSE, FALSE, TRUE, FALSE, Intermediate, FALSE, Intermediate, Intermediate, FALSE, Intermediate},
        {"icon without label", TRUE, FALSE, FALSE, FALSE, Large, FALSE, Large, Large, FALSE, Large},
        {"small icon, no label, forced small", FALSE, TRUE, FALSE, TRUE, Compact, FALSE, Compact, Compact, FALSE, Large},
        {"small icon and label", FALSE, TRUE, TRUE, FALSE, Intermediate, TRUE, Compact, Compact, FALSE, Intermediate},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CQVTPRibbonButton b;
        if (c.largeIcon)
            b.m_hIcon = m_hIcon;
        if (c.smallOnly)
        {
            b.m_hSmallIcon = m_hIcon;
            b.m_bSmallIconMode = TRUE;
        }
        if (c.label)
            b.SetLabel(_T("Label"));
        // Called after the icons and the label are in place, because the starting mode depends on
        // them: the same class starts in any of the three modes here.
        b.ResetLayoutMode(c.forceSmall);
        EXPECT_EQ(ModeOf(b), c.start);
        EXPECT_EQ(b.CanShrink(), c.canShrinkAtStart);
        // TRUE shrinks and FALSE restores. A shrink step on an element that cannot shrink must
        // leave the mode as it is, so both steps run in every row, even where CanShrink said
        // FALSE.
        b.ShrinkOneStep(TRUE);
        EXPECT_EQ(ModeOf(b), c.afterShrink1);
        b.ShrinkOneStep(TRUE);
        EXPECT_EQ(ModeOf(b), c.afterShrink2);
        EXPECT_EQ(b.CanShrink(), c.canShrinkAtEnd);
        b.ShrinkOneStep(FALSE);
        EXPECT_EQ(ModeOf(b), c.afterRestore);
    }
}

TEST_F(ElementTest, ForbiddenCommandAndToolsPlaceholderTakeNoRoom)
{
    // The manager is never handed to the button: its existence is enough for 0x9000 to be
    // recognised, so it has to live as long as the checks.
    CQVTPUserToolsManager tools(0x9000, 0x9001, 0x9010);
    // This list is shared by the whole program. The entry added here is taken out again below, or
    // 0x7001 would have no size in later tests either.
    CList<UINT, UINT>& forbidden = CQVTPToolBar::Statics().NonPermittedCommands;
    forbidden.AddTail(0x7001);
    for (UINT id : {0x7001u, 0x9000u})
    {
        CQVTPRibbonButton b(id, _T("Forbidden"));
        // The icon and label would give the button a size, so a zero can only come from its
        // command.
        b.m_hIcon = m_hIcon;
        // Mode 0 sets neither flag and means large, 1 is compact and 2 is intermediate; the size
        // must be zero in all three.
        for (int mode = 0; mode < 3; mode++)
        {
            b.m_bCompactMode = mode == 1;
            b.m_bIntermediateMode = mode == 2;
            EXPECT_EQ(b.GetCurrentModeSize(&m_dc), CSize(0, 0)) << id << " mode " << mode;
        }
    }
    forbidden.RemoveAt(forbidden.Find(0x7001));
    // The counter-check: the same ID with the same kind of content has a size once it is off the
    // list.
    CQVTPRibbonButton allowed(0x7001, _T("Allowed"));
    allowed.m_hIcon = m_hIcon;
    EXPECT_NE(allowed.GetCurrentModeSize(&m_dc), CSize(0, 0));
}

// The source gets a value other than the default in each field, so a field that is copied can be
// told from one that keeps the target's own value.
TEST_F(ElementTest, CopyFromTakesContentButNotPlaceOrState)
{
    CQVTPRibbonCategory category;
    CQVTPRibbonButton src(0x5000, _T("Bold\nB"));
    src.m_dwData = 77;
    src.m_strToolTip = _T("Bold text");
    src.m_strDescription = _T("Makes the text bold");
    src.m_pParentCategory = &category;
    src.m_sizePadding = CSize(4, 2);
    src.m_bMenuGutter = TRUE;
    src.m_rect = CRect(1, 2, 30, 40);
    src.m_bIntermediateMode = TRUE;
    src.m_bIsHighlighted = src.m_bIsPressed = src.m_bIsDisabled = TRUE;
    src.m_nChecked = 1;
    src.m_nSmallImageIndex = 3;
    src.m_nLargeImageIndex = 4;

    // Starts from the default constructor, so whatever matches the source afterwards was brought
    // over by CopyFrom.
    CQVTPRibbonButton dst;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetID(), 0x5000u);
    EXPECT_EQ(dst.m_dwData, (DWORD_PTR)77);
    EXPECT_EQ(dst.GetText(), CString(_T("Bold")));
    EXPECT_EQ(dst.m_strKeys, CString(_T("B")));
    EXPECT_EQ(dst.m_strToolTip, src.m_strToolTip);
    EXPECT_EQ(dst.m_strDescription, src.m_strDescription);
    // Only the pointer is taken over: source and copy refer to the same category object.
    EXPECT_EQ(dst.m_pParentCategory, &category);
    EXPECT_EQ(dst.m_sizePadding, CSize(4, 2));
    EXPECT_TRUE(dst.m_bMenuGutter);
    EXPECT_EQ(dst.m_nSmallImageIndex, 3);
    EXPECT_EQ(dst.m_nLargeImageIndex, 4);
    // Place, layout mode and states stay the target's own.
    EXPECT_TRUE(dst.m_rect.IsRectEmpty());
    EXPECT_TRUE(dst.IsLargeMode());
    EXPECT_FALSE(dst.IsHighlighted() || dst.IsPressed() || dst.IsDisabled());
    // A check below the window-list ids waits for the next update.
    EXPECT_EQ(dst.IsChecked(), 0);

    // From the window-list ids on the check is copied: 0xFF00 keeps its 1, where 0x5000 above came
    // out as 0.
    CQVTPRibbonButton windowItem(0xFF00, _T("1 Report"));
    windowItem.m_nChecked = 1;
    CQVTPRibbonButton windowCopy;
    windowCopy.CopyFrom(windowItem);
    EXPECT_EQ(windowCopy.IsChecked(), 1);
}

// A copy of a copy refers to the first element and not to the copy in between, so finding the
// original takes one step however often an element was copied.
TEST_F(ElementTest, CopiesPointAtTheFirstOriginal)
{
    CQVTPRibbonButton original(0x5001, _T("Italic"));
    std::unique_ptr<CQVTPBaseRibbonElement> copy(original.CreateCopy());
    std::unique_ptr<CQVTPBaseRibbonElement> copyOfCopy(copy->CreateCopy());
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQVTPRibbonButton)));
    EXPECT_TRUE(copy->IsMenuCopy());
    EXPECT_EQ(copy->GetOriginal(), &original);
    EXPECT_EQ(copyOfCopy->GetOriginal(), &original);
    // The search is made with the original but answers the copy that stands for it, here the very
    // element that was asked.
    EXPECT_EQ(copyOfCopy->FindByOriginal(&original), copyOfCopy.get());
}

// Whichever of label and tooltip is missing is taken from the other: "Undo" goes from tooltip to
// label, "Redo" from label to tooltip.
TEST_F(ElementTest, QuickAccessCopyFillsLabelAndTooltipFromEachOther)
{
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonButton noLabel(0x5002, NULL);
    noLabel.m_strToolTip = _T("Undo");
    noLabel.m_pParentGroup = &group;
    noLabel.m_bMenuGutter = TRUE;
    std::unique_ptr<CQVTPBaseRibbonElement> a(noLabel.CreateQuickAccessCopy());
    EXPECT_EQ(a->GetText(), CString(_T("Undo")));
    // The copy leaves the group and the menu gutter of its source behind, since it stands alone in
    // the quick-access bar.
    EXPECT_EQ(a->GetParentGroup(), nullptr);
    EXPECT_FALSE(a->m_bMenuGutter);
    // Unlike the result of CreateCopy, a quick-access copy does not count as a menu copy.
    EXPECT_FALSE(a->IsMenuCopy());

    CQVTPRibbonButton noTip(0x5003, _T("Redo"));
    std::unique_ptr<CQVTPBaseRibbonElement> b(noTip.CreateQuickAccessCopy());
    EXPECT_EQ(b->m_strToolTip, CString(_T("Redo")));
}

// The opposite of CopyFrom in what wins: a value the target already has stays. ID 0 counts as
// unset and becomes 0x5004, while the label "Mine" is kept although the source has one.
TEST_F(ElementTest, MergeFromFillsOnlyWhatIsUnset)
{
    CQVTPRibbonCategory category;
    CQVTPRibbonButton src(0x5004, _T("Source"));
    src.m_strToolTip = _T("Source tip");
    src.m_pParentCategory = &category;
    src.m_nSmallImageIndex = 2;
    CQVTPRibbonButton dst(0, _T("Mine"));
    dst.MergeFrom(src);
    EXPECT_EQ(dst.GetID(), 0x5004u);
    EXPECT_EQ(dst.GetText(), CString(_T("Mine")));
    EXPECT_EQ(dst.m_strToolTip, CString(_T("Source tip")));
    EXPECT_EQ(dst.m_pParentCategory, &category);
    EXPECT_EQ(dst.m_nSmallImageIndex, 2);
}

// Adds a window that records the commands it receives, so the tests can count them and read their
// IDs.
class CommandTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_TRUE(m_target.CreateHidden());
    }
    void TearDown() override
    {
        m_target.DestroyWindow();
        RibbonTest::TearDown();
    }
    CommandRecorder m_target;
};

TEST_F(CommandTest, NotifyCommandSendsToTheTargetAndClearsStates)
{
    CQVTPRibbonButton b(0x6001, _T("Run"));
    b.m_pCommandTarget = &m_target;
    // Three states are set beforehand, so the check after the call shows that running the command
    // clears them.
    b.m_bIsHighlighted = b.m_bIsFocused = b.m_bIsPressed = TRUE;
    // FALSE sends, so the command has been recorded by the time the call returns; TRUE, used
    // below, posts it.
    EXPECT_TRUE(b.NotifyCommand(FALSE));
    ASSERT_EQ(m_target.commands.size(), 1u);
    EXPECT_EQ(m_target.commands[0], 0x6001u);
    EXPECT_FALSE(b.IsHighlighted() || b.IsFocused() || b.IsPressed());

    // Posted: nothing arrives before the queue is read.
    EXPECT_TRUE(b.NotifyCommand(TRUE));
    EXPECT_EQ(m_target.commands.size(), 1u);
    m_target.Pump();
    // The count goes from 1 to 2 only once Pump has read the queue.
    EXPECT_EQ(m_target.commands.size(), 2u);
}

// Four reasons to refuse: ID 0, ID -1, no target, and default-item mode with sub-items. In each
// case the call answers FALSE and nothing reaches the recorder.
TEST_F(CommandTest, NotifyCommandRefusesWithoutCommandOrTarget)
{
    for (UINT id : {0u, (UINT)-1})
    {
        CQVTPRibbonButton b(id, _T("None"));
        b.m_pCommandTarget = &m_target;
        b.m_bIsHighlighted = TRUE;
        EXPECT_FALSE(b.NotifyCommand(FALSE)) << id;
        EXPECT_TRUE(b.IsHighlighted()) << "states stay when nothing ran";
    }
    CQVTPRibbonButton noTarget(0x6002, _T("Nowhere"));
    EXPECT_FALSE(noTarget.NotifyCommand(FALSE));

    CQVTPRibbonButton withDefault(0x6003, _T("Gallery"));
    withDefault.m_pCommandTarget = &m_target;
    // This button has both a command and a target, so the refusal comes from the default-item mode
    // together with the sub-item added next.
    withDefault.SetDefaultItemMode(TRUE);
    withDefault.AddSubItem(new CQVTPRibbonButton(0x6004, _T("First")));
    EXPECT_FALSE(withDefault.NotifyCommand(FALSE));
    EXPECT_TRUE(m_target.commands.empty());
}

TEST_F(CommandTest, NotifyCommandThroughACopyRunsTheOriginal)
{
    CQVTPRibbonButton original(0x6005, _T("Original"));
    original.m_pCommandTarget = &m_target;
    original.m_bIsHighlighted = original.m_bIsPressed = TRUE;
    std::unique_ptr<CQVTPBaseRibbonElement> copy(original.CreateCopy());
    copy->m_pCommandTarget = NULL; // the copy's own target is not used
    // The copy did not take the original's states, so it gets its own here. The command must clear
    // the states on both elements, not only on the one that was asked.
    copy->m_bIsHighlighted = copy->m_bIsFocused = TRUE;
    EXPECT_TRUE(copy->NotifyCommand(FALSE));
    ASSERT_EQ(m_target.commands.size(), 1u);
    EXPECT_EQ(m_target.commands[0], 0x6005u);
    EXPECT_FALSE(copy->IsHighlighted() || copy->IsFocused());
    EXPECT_FALSE(original.IsHighlighted() || original.IsPressed());
}

// An ordinary command without a handler is disabled. IDs that work without a handler in the
// command target must stay enabled, or their elements could no longer be used.
TEST_F(CommandTest, UpdateCmdUIDisablesUnhandledCommandsButSkipsReservedRanges)
{
    // Makes 0x9003 a user tool, as it lies between 0x9001 and 0x9010. Without the manager it would
    // be an ordinary command with no handler.
    CQVTPUserToolsManager tools(0x9000, 0x9001, 0x9010);
    const struct
    {
        UINT id;
        BOOL disabledAfter;
    } cases[] = {
        {0x6100, TRUE},   // no handler anywhere
        {0xF060, FALSE},  // a system command
        {0xFF00, FALSE},  // the window list
        {0xFF05, FALSE},
        {0x9003, FALSE},  // a user tool runs without a handler
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton b(c.id, _T("Update"));
        b.m_pCommandTarget = &m_target;
        CQVTPRibbonCmdUI cmdUI;
        cmdUI.m_pOther = &m_target;
        // The last argument asks for elements without a handler to be disabled. The recorder
        // handles none of these updates, so only the ID decides the outcome.
        b.OnUpdateCmdUI(&cmdUI, NULL, TRUE);
        EXPECT_EQ(b.IsDisabled(), c.disabledAfter) << std::hex << c.id;
        // m_pUpdated names the element the update object acts on. It must be cleared afterwards,
        // so that a later call on the object cannot change an element whose update is over.
        EXPECT_EQ(cmdUI.m_pUpdated, nullptr);
    }
}

TEST_F(CommandTest, CmdUIChangesStatesAndLabel)
{
    CQVTPRibbonButton b(0x6200, _T("Before"));
    CQVTPRibbonCmdUI cmdUI;
    // Set by hand here, so that Enable, SetCheck, SetRadio and SetText have an element to act on
    // without a full update.
    cmdUI.m_pUpdated = &b;
    cmdUI.Enable(FALSE);
    EXPECT_TRUE(b.IsDisabled());
    // The value 2 is kept as it is and not reduced to checked or unchecked; SetRadio then replaces
    // it with 1 and marks the element as a radio item.
    cmdUI.SetCheck(2);
    EXPECT_EQ(b.IsChecked(), 2);
    cmdUI.SetRadio(TRUE);
    EXPECT_EQ(b.IsChecked(), 1);
    EXPECT_TRUE(b.m_bIsRadio);
    // The text is split in the same way as in SetLabel: the part after the newline becomes the
    // key-tip keys.
    cmdUI.SetText(_T("After\nA"));
    EXPECT_EQ(b.GetText(), CString(_T("After")));
    EXPECT_EQ(b.m_strKeys, CString(_T("A")));
}

// The button passes through four situations: disabled, enabled with a rectangle, without a
// rectangle or panel, and without a rectangle in a panel that is not shown collapsed. Only the
// second runs the command.
TEST_F(CommandTest, KeyTipRunsCommandOnlyForEnabledShownElements)
{
    CQVTPRibbonButton b(0x6300, _T("Key"));
    b.m_pCommandTarget = &m_target;
    b.m_bIsDisabled = TRUE;
    b.m_rect = CRect(0, 0, 40, 20);
    EXPECT_FALSE(b.OnKeyTipActivated(FALSE));
    b.m_bIsDisabled = FALSE;
    EXPECT_TRUE(b.OnKeyTipActivated(FALSE));
    // The queue is read before counting, so a command that was posted is included.
    m_target.Pump();
    ASSERT_EQ(m_target.commands.size(), 1u);

    // No rectangle: the element lies in a collapsed panel, which must exist and be shown.
    b.m_rect.SetRectEmpty();
    EXPECT_FALSE(b.OnKeyTipActivated(FALSE));
    CQVTPRibbonPanel panel;
    panel.GetDefaultButton().m_rect.SetRectEmpty(); // not shown collapsed
    b.m_pParentPanel = &panel;
    EXPECT_FALSE(b.OnKeyTipActivated(FALSE));
    m_target.Pump();
    // Still 1 after another Pump: the refused key tips did not leave a command in the queue
    // either.
    EXPECT_EQ(m_target.commands.size(), 1u);
}

// The popup window of a panel menu: destroying it deletes the element copies it shows.
class PanelPopup : public CWnd
{
public:
    // Once set, the popup owns the copy and deletes it with its window, so the test must not
    // delete it too.
    CQVTPBaseRibbonElement* copy = nullptr;
    BOOL destroyed = FALSE;

protected:
    // Runs as the last step of destroying the window. It deletes the copy but not the popup
    // itself, which is a local of the test.
    void PostNcDestroy() override
    {
        destroyed = TRUE;
        delete copy;
        copy = nullptr;
    }
};

TEST_F(CommandTest, KeyTipOnAPanelMenuCopyLeavesTheCopyAloneAfterClosingThePopup)
{
    CQVTPRibbonButton original(0x6400, _T("In panel"));
    original.m_pCommandTarget = &m_target;
    CQVTPRibbonPanel panel;
    panel.GetDefaultButton().m_rect = CRect(0, 0, 40, 60); // the panel is shown collapsed
    CQVTPRibbonPanelMenuBar menuBar;
    PanelPopup popup;
    // The panel menu bar is made as a child of this popup, which is how the key tip gets from the
    // copy to the window it has to close.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), _T("popup"), WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    ASSERT_TRUE(menuBar.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("menu bar"), WS_CHILD, CRect(0, 0, 40, 40),
                                       &popup, 1));
    menuBar.m_pPanel = &panel;

    // A plain pointer, unlike the unique_ptr used for copies elsewhere: ownership passes to the
    // popup in the next line, and a second owner would delete it twice.
    CQVTPBaseRibbonElement* copy = original.CreateCopy();
    popup.copy = copy;
    copy->m_pParentMenuBar = &menuBar;
    copy->m_pParentPanel = &panel;
    // Shown in the collapsed panel only: no rectangle of its own on the ribbon.
    EXPECT_TRUE(copy->OnKeyTipActivated(FALSE));
    // The copy was deleted during its own OnKeyTipActivated, so that function may not touch its
    // members once the popup is closed. From here on the test looks only at the popup and the
    // recorder, never at the copy pointer.
    EXPECT_TRUE(popup.destroyed);
    EXPECT_EQ(popup.copy, nullptr);
    m_target.Pump();
    ASSERT_EQ(m_target.commands.size(), 1u);
    // The command still arrives although the copy is gone, because the original, which has the
    // target, runs it.
    EXPECT_EQ(m_target.commands[0], 0x6400u);
}

// The direction is given to the constructor, so a copy made without passing it on would turn a
// horizontal separator into another kind.
TEST_F(ElementTest, SeparatorKeepsItsDirectionThroughCopies)
{
    CQVTPRibbonSeparator horiz(TRUE);
    std::unique_ptr<CQVTPBaseRibbonElement> copy(horiz.CreateCopy());
    // Asserted first because the static_cast below is only valid when the copy really is a
    // separator.
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQVTPRibbonSeparator)));
    EXPECT_TRUE(static_cast<CQVTPRibbonSeparator*>(copy.get())->IsHorizontal());
    EXPECT_EQ(horiz.GetLargeModeSize(&m_dc), CSize(4, 4));
    EXPECT_FALSE(horiz.IsTabStop());

    CQVTPAccessibilityData data;
    ASSERT_TRUE(horiz.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strName, CString(_T("Separator")));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_SEPARATOR);
}

TEST_F(ElementTest, AccessibilityDataOfAButton)
{
    CQVTPRibbonCategory category;
    // The shortcut is put together from Alt, the key of the category's tab and the button's own
    // key: "H" and "V" give "Alt, H, V".
    category.GetTab().m_strKeys = _T("H");
    CQVTPRibbonButton b(0x6500, _T("&Paste\nV"));
    b.m_pParentCategory = &category;
    b.m_strDescription = _T("Inserts the clipboard");
    b.m_nChecked = 1;
    b.m_bIsDisabled = TRUE;
    b.m_bIsHighlighted = TRUE;
    CQVTPAccessibilityData data;
    ASSERT_TRUE(b.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_strName, CString(_T("Paste")));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Press")));
    // The whole value is compared, so a missing flag and an extra one both fail. The highlight is
    // what shows up as the focused state, and a disabled button is still focusable.
    EXPECT_EQ(data.m_nState, (int)(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE |
                                   STATE_SYSTEM_FOCUSED));
    EXPECT_EQ(data.m_strShortcut, CString(_T("Alt, H, V")));
    EXPECT_EQ(data.m_strDescription, b.m_strDescription);

    // The same data object is filled again: the role and the default action must replace those of
    // the first call.
    b.m_bIsInMenuStylePanel = TRUE;
    ASSERT_TRUE(b.FillAccData(NULL, &data));
    EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_MENUITEM);
    EXPECT_EQ(data.m_strDefaultAction, CString(_T("Execute")));
}
} // namespace

namespace
{
// Gives the tests a real list box, as AddToListBox works on a window. The list is a child of the
// host, so destroying the host in TearDown takes it along.
class ListBoxTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
        // Without LBS_SORT the entries keep the order they were added in, which the checks by
        // index rely on.
        ASSERT_TRUE(m_list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 180, 180), &m_host, 1));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        RibbonTest::TearDown();
    }
    CString Entry(int i)
    {
        CString s;
        m_list.GetText(i, s);
        return s;
    }
    CWnd m_host;
    CListBox m_list;
};

TEST_F(ListBoxTest, CustomisationListSkipsUnlistableCommandsAndDuplicates)
{
    // None of these IDs may be listed although each button has a label; -1 is the answer for an
    // element that was not added.
    for (UINT id : {0u, (UINT)-1, 57616u, 57625u, 57631u})
    {
        CQVTPRibbonButton b(id, _T("Skipped"));
        EXPECT_EQ(b.AddToListBox(&m_list), -1) << id;
    }
    EXPECT_EQ(m_list.GetCount(), 0);

    CQVTPRibbonButton paste(0x6600, _T("&Paste && Match"));
    EXPECT_EQ(paste.AddToListBox(&m_list), 0);
    EXPECT_EQ(Entry(0), CString(_T("Paste & Match")));
    // The entry's data is the element's own address, so the element has to live as long as the
    // list uses it.
    EXPECT_EQ(m_list.GetItemDataPtr(0), (void*)&paste);
    // The same command again (a quick-access copy, say) is listed once.
    CQVTPRibbonButton again(0x6600, _T("Paste"));
    // The label "Paste" differs from the listed "Paste & Match" and is still refused, so it is the
    // command that is compared and not the text.
    EXPECT_EQ(again.AddToListBox(&m_list), -1);

    // The tooltip names the entry when there is one; sub-items follow when asked for.
    CQVTPRibbonButton withSubs(0x6601, _T("Fmt"));
    withSubs.m_strToolTip = _T("Format");
    withSubs.AddSubItem(new CQVTPRibbonButton(0x6602, _T("Bold")));
    withSubs.AddSubItem(new CQVTPRibbonLabel(_T("Heading")));
    withSubs.AddSubItem(new CQVTPRibbonButton(0x6603, _T("Italic")));
    // Adds three entries to the one present: "Format", "Bold" and "Italic", which makes 4. The
    // "Heading" label has no command to offer and is left out.
    EXPECT_GE(withSubs.AddToListBox(&m_list, TRUE), 0);
    ASSERT_EQ(m_list.GetCount(), 4);
    CStringArray texts;
    for (int i = 0; i < 4; i++)
        texts.Add(Entry(i));
    // The list box is unsorted: entries in the order they came.
    EXPECT_EQ(texts[1], CString(_T("Format")));
    EXPECT_EQ(texts[2], CString(_T("Bold")));
    EXPECT_EQ(texts[3], CString(_T("Italic")));
}
} // namespace

namespace
{
TEST_F(ElementTest, AccessibleLocationInScreenCoordinatesOfTheHost)
{
    CQVTPRibbonPanelMenuBar host;
    ASSERT_TRUE(host.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(100, 50, 300, 250), NULL, 0));
    CQVTPRibbonButton b(0x6700, _T("Located"));
    b.m_rect = CRect(10, 20, 60, 42);
    long x = 0, y = 0, cx = 0, cy = 0;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // An element that belongs to no window has no place on the screen, so the call answers S_FALSE
    // rather than an error.
    EXPECT_EQ(b.accLocation(&x, &y, &cx, &cy, self), S_FALSE) << "no window yet";
    b.m_pParentMenuBar = &host;
    ASSERT_EQ(b.accLocation(&x, &y, &cx, &cy, self), S_OK);
    // The client origin is asked of the window instead of assuming (100, 50), so the check holds
    // wherever the host really lies.
    CPoint origin(0, 0);
    host.ClientToScreen(&origin);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(origin.x + 10, origin.y + 20, origin.x + 60, origin.y + 42))
        << x << "," << y << " " << cx << "x" << cy << " origin " << origin.x << "," << origin.y;
    // One NULL output pointer is enough for the call to be refused, even though the other three
    // are usable.
    EXPECT_EQ(b.accLocation(NULL, &y, &cx, &cy, self), E_INVALIDARG);
    VARIANT notInt;
    // The child must be given as VT_I4; with any other type, here VT_EMPTY, the call does not say
    // where the element is.
    notInt.vt = VT_EMPTY;
    EXPECT_EQ(b.accLocation(&x, &y, &cx, &cy, notInt), S_FALSE);

    // Without a bar window the hit test answers nothing.
    VARIANT hit;
    // An empty variant together with S_OK is how the hit test says that nothing lies at the point;
    // only a NULL result pointer is an error.
    hit.vt = VT_EMPTY;
    EXPECT_EQ(b.accHitTest(120, 80, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_EMPTY);
    EXPECT_EQ(b.accHitTest(120, 80, NULL), E_INVALIDARG);
    host.DestroyWindow();
}
} // namespace
