// Resource ids of the class library: usable from C++ and from resource scripts.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXRES_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXRES_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Standard commands.
// File commands; 0xE110-0xE11F are the recent-file entries.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FIRST 0xE110
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_LAST 0xE11F

// Edit commands.
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_PASTE_LINK 0xE126
#define ID_EDIT_PASTE_SPECIAL 0xE127
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C

// Window commands of multi-document frames (0xE130-0xE13F); a popup holding one of them
// is the Window menu, where the system lists the children.
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
// Menu ids the system gives the children listed in the Window menu; +9 is "More windows".
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST 0xE13F
#define AFX_IDM_FIRST_MDICHILD 0xFF00

#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147

// Help ids of context help (Shift+F1): a window's answer to WM_HELPHITTEST, or the id the
// frame makes up, is one of these bases plus the id of what was clicked.
#define HID_BASE_COMMAND 0x00010000  // a command (toolbar button, menu row)
#define HID_BASE_RESOURCE 0x00020000 // a frame or dialog by its resource id
#define HID_BASE_PROMPT 0x00030000   // a message box prompt
#define HID_BASE_NCAREAS 0x00040000  // a non-client part of a window by its hit code
#define HID_BASE_CONTROL 0x00050000  // a control or bar by its control id

// Bar show/hide commands; a bar's window id is its command.
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_VIEW_REBAR 0xE804

// Child window ids inside frames: control bars 0xE800-0xE8FF (the dock bars among them),
// the view or MDI client pane from 0xE900.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
// Splitter panes are AFX_IDW_PANE_FIRST + 16 * row + column; the frame's main pane is kept
// under AFX_IDW_PANE_SAVE while a print preview takes its place.
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21

// Controls of the system's property sheet.
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// Application title (optional string resource of the program).
#define AFX_IDS_APP_TITLE 0xE000
// The status prompt when no command is being tracked (the layer's string table; a
// program may carry its own).
#define AFX_IDS_IDLEMESSAGE 0xE001
// The status prompt while context help (Shift+F1) waits for a click.
#define AFX_IDS_HELPMODEMESSAGE 0xE002
// Prompts of the system commands ((SC_xxx - 0xF000) >> 4) + 0xEF00, and of the children in
// the Window menu.
#define AFX_IDS_SCFIRST 0xEF00
#define AFX_IDS_SCSIZE 0xEF00
#define AFX_IDS_SCMOVE 0xEF01
#define AFX_IDS_SCMINIMIZE 0xEF02
#define AFX_IDS_SCMAXIMIZE 0xEF03
#define AFX_IDS_SCNEXTWINDOW 0xEF04
#define AFX_IDS_SCPREVWINDOW 0xEF05
#define AFX_IDS_SCCLOSE 0xEF06
#define AFX_IDS_SCRESTORE 0xEF12
#define AFX_IDS_SCTASKLIST 0xEF13
#define AFX_IDS_MDICHILD 0xEF1F

// File dialog texts of the layer's string table.
#define AFX_IDS_OPENFILE 0xF000         // 61440 "Open"
#define AFX_IDS_ALLFILTER 0xF002        // 61442 "All Files (*.*)"
#define AFX_IDP_INVALID_FILENAME 0xF100 // "Incorrect filename."

// The layer's own prompts (its string table, Chinese).
#define AFX_IDP_INTERNAL_FAILURE 0xF108
#define AFX_IDP_COMMAND_FAILURE 0xF109
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF10A
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_BYTE 0xF116
#define AFX_IDP_PARSE_UINT 0xF117
#define AFX_IDP_PARSE_DATETIME 0xF118
#define AFX_IDP_PARSE_CURRENCY 0xF119

// More file commands and the recent-file entries after the first.
#define ID_FILE_UPDATE 0xE10A
#define ID_FILE_SAVE_COPY_AS 0xE10B
#define ID_FILE_SEND_MAIL 0xE10C
#define ID_FILE_NEW_FRAME 0xE10D
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FILE5 0xE114
#define ID_FILE_MRU_FILE6 0xE115
#define ID_FILE_MRU_FILE7 0xE116
#define ID_FILE_MRU_FILE8 0xE117
#define ID_FILE_MRU_FILE9 0xE118
#define ID_FILE_MRU_FILE10 0xE119
#define ID_FILE_MRU_FILE11 0xE11A
#define ID_FILE_MRU_FILE12 0xE11B
#define ID_FILE_MRU_FILE13 0xE11C
#define ID_FILE_MRU_FILE14 0xE11D
#define ID_FILE_MRU_FILE15 0xE11E
#define ID_FILE_MRU_FILE16 0xE11F

// Printing: the preview's page description ("\n"-separated: one page, two pages) and
// the prompt when the machine has no printer.
#define AFX_IDS_PREVIEWPAGEDESC 0xF038
#define AFX_IDS_ONEPAGE 0xF039
#define AFX_IDS_TWOPAGE 0xF03A
// The preview's commands (its bar's buttons) and the bar's template id.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define AFX_IDD_PREVIEW_TOOLBAR 0x7802
#define AFX_IDP_NO_PRINTER 0xF10B

// Documents: titles, prompts and failures.
#define AFX_IDS_SAVEFILE 0xF001
#define AFX_IDS_UNTITLED 0xF00F
#define AFX_IDS_NEWDOCTITLE 0xF010
#define AFX_IDP_ASK_TO_SAVE 0xF102
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF104
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF105
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF107
#define AFX_IDP_FAILED_TO_START_PRINT 0xF10C
#define AFX_IDP_FAILED_INVALID_FORMAT 0xF11A

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXRES_H
