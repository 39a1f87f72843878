#pragma once
// Resource numbers: commands, menus, dialogs, controls, strings, icons, bitmaps and help contexts.
// The numbers are binding: the string table, the command tables, the help mapping and the tests
// all meet on them, and every dialog control carries its number as its objectName.
// The framework's standard commands keep the framework's names and numbers.

// ---------------------------------------------------------------------------------------------
// Shared resource 128: main menu, accelerator table, toolbar, application icon and the document
// template string all use this number.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDI_APP = IDR_MAINFRAME;

// Menus
inline constexpr unsigned IDR_LIST_CONTEXT = 135; // popup "List Context": File Details, Change Dates

// Bitmaps
inline constexpr unsigned IDB_TYPE_IMAGES = 131; // image strip of the list: one 16x16 image per type index
inline constexpr int TYPE_IMAGE_COUNT = 20;
inline constexpr int TYPE_IMAGE_SIZE = 16;
inline constexpr unsigned TYPE_IMAGE_MASK_COLOR = 0xFF00FF; // magenta, transparent
inline constexpr int TOOLBAR_BUTTON_WIDTH = 16;
inline constexpr int TOOLBAR_BUTTON_HEIGHT = 15;

// ---------------------------------------------------------------------------------------------
// Commands: the framework's standard ones
inline constexpr unsigned ID_FILE_NEW = 57600;  // accelerator Ctrl+N, no handler
inline constexpr unsigned ID_FILE_OPEN = 57601; // Open Files
inline constexpr unsigned ID_FILE_SAVE = 57603; // accelerator Ctrl+S, no handler
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57608; // print without the print dialog
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616; // recent files 1 to 16: 57616 to 57631
inline constexpr unsigned ID_FILE_MRU_FILE2 = 57617;
inline constexpr unsigned ID_FILE_MRU_FILE3 = 57618;
inline constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
inline constexpr unsigned ID_FILE_MRU_FILE5 = 57620;
inline constexpr unsigned ID_FILE_MRU_FILE6 = 57621;
inline constexpr unsigned ID_FILE_MRU_FILE7 = 57622;
inline constexpr unsigned ID_FILE_MRU_FILE8 = 57623;
inline constexpr unsigned ID_FILE_MRU_FILE9 = 57624;
inline constexpr unsigned ID_FILE_MRU_FILE10 = 57625;
inline constexpr unsigned ID_FILE_MRU_FILE11 = 57626;
inline constexpr unsigned ID_FILE_MRU_FILE12 = 57627;
inline constexpr unsigned ID_FILE_MRU_FILE13 = 57628;
inline constexpr unsigned ID_FILE_MRU_FILE14 = 57629;
inline constexpr unsigned ID_FILE_MRU_FILE15 = 57630;
inline constexpr unsigned ID_FILE_MRU_FILE16 = 57631;
inline constexpr unsigned ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
inline constexpr unsigned ID_FILE_MRU_LAST = ID_FILE_MRU_FILE16;
inline constexpr int RECENT_FILE_COUNT = 8;      // entries kept in the recent-file list
inline constexpr unsigned ID_EDIT_COPY = 57634;  // Ctrl+C, Ctrl+Insert: no handler
inline constexpr unsigned ID_EDIT_CUT = 57635;   // Ctrl+X, Shift+Delete: no handler
inline constexpr unsigned ID_EDIT_PASTE = 57637; // Ctrl+V, Shift+Insert: no handler
inline constexpr unsigned ID_EDIT_UNDO = 57643;  // no handler; its keys run Undo Change Dates
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_HELP_FINDER = 57670; // Help > Contents
inline constexpr unsigned ID_NEXT_PANE = 57680;   // F6: no handler
inline constexpr unsigned ID_PREV_PANE = 57681;   // Shift+F6: no handler
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Commands: the program's own
inline constexpr unsigned ID_OPEN_FOLDER = 5000;
inline constexpr unsigned ID_SELECT_ALL = 5001;
inline constexpr unsigned ID_INVERT_SELECTION = 5002;
inline constexpr unsigned ID_REMOVE_ITEMS = 5003;
inline constexpr unsigned ID_REMOVE_ALL_ITEMS = 5004;
inline constexpr unsigned ID_REFRESH = 5005;
inline constexpr unsigned ID_FILE_DETAILS = 5006;
inline constexpr unsigned ID_CHANGE_DATES = 5007;
inline constexpr unsigned ID_OPTIONS = 5008;
inline constexpr unsigned ID_QUICK_TIPS = 5009;
inline constexpr unsigned ID_EXPORT = 5013;
inline constexpr unsigned ID_OPEN_FILE_LIST = 5014;
inline constexpr unsigned ID_SAVE_FILE_LIST = 5015;
inline constexpr unsigned ID_UNDO_CHANGE_DATES = 5016;  // Edit menu, Ctrl+Z, Alt+Backspace
inline constexpr unsigned ID_VIEW_FOLDER_COLUMN = 5030; // View menu: shows or hides the Folder column

// Control bars of the main frame (the framework's standard bar ids; the toolbar and status bar
// share their numbers with the View menu commands that show and hide them)
inline constexpr unsigned IDW_TOOLBAR = 59392;
inline constexpr unsigned IDW_STATUS_BAR = 59393;
inline constexpr unsigned IDW_REBAR = 59396;

// ---------------------------------------------------------------------------------------------
// Standard dialog buttons
// (IDOK and IDCANCEL, spelled so as not to meet <windows.h>'s macros)
namespace win {
inline constexpr unsigned kIdOk = 1;
inline constexpr unsigned kIdCancel = 2;
} // namespace win

// About dialog
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDC_ABOUT_ANIMATION = 130; // marks where the animation is drawn

// Introduction dialog
inline constexpr unsigned IDD_INTRO = 102;
inline constexpr unsigned IDC_INTRO_WELCOME = 1003; // "Welcome to Tavrel"
inline constexpr unsigned IDC_INTRO_SHOW_NEXT_TIME = 1004;
inline constexpr unsigned IDC_INTRO_SUBTITLE = 1044; // "Introduction"

// Set File Dates dialog
inline constexpr unsigned IDD_SET_FILE_DATES = 134;
inline constexpr unsigned IDC_SETDATES_FILE_NAME = 133;
inline constexpr unsigned IDC_USE_TODAYS_DATE = 1012;
inline constexpr unsigned IDC_USE_TODAY_NOON = 1013;
inline constexpr unsigned IDC_USE_LAST_DATE = 1014;
inline constexpr unsigned IDC_APPLY_TO_ALL_FILES = 1015;
inline constexpr unsigned IDC_SKIP_FILE = 1016;
inline constexpr unsigned IDC_APPLY_TO_FILE = win::kIdOk;
inline constexpr unsigned IDC_CHANGE_LAST_WRITE = 1054;
inline constexpr unsigned IDC_CHANGE_CREATION = 1055;
inline constexpr unsigned IDC_CHANGE_LAST_ACCESS = 1056;

// Date groups of the Set File Dates dialog: control = 2000 + 20 * group + offset; a spin control
// is its field's number plus one.
inline constexpr unsigned IDC_DATE_GROUP_BASE = 2000;
inline constexpr unsigned DATE_GROUP_STRIDE = 20;
inline constexpr int DATE_GROUP_LAST_WRITE = 0;
inline constexpr int DATE_GROUP_CREATION = 1;
inline constexpr int DATE_GROUP_LAST_ACCESS = 2;
inline constexpr unsigned DATE_FIELD_DAY = 0;
inline constexpr unsigned DATE_FIELD_MONTH = 2;
inline constexpr unsigned DATE_FIELD_YEAR = 4;
inline constexpr unsigned DATE_FIELD_HOUR = 6;
inline constexpr unsigned DATE_FIELD_MINUTE = 8;
inline constexpr unsigned DATE_FIELD_SECOND = 10;
inline constexpr unsigned DATE_FIELD_AMPM = 12;
inline constexpr unsigned DATE_FIELD_SPIN = 1; // added to a field's offset
constexpr unsigned DateGroupControlId(int group, unsigned offset)
{
    return IDC_DATE_GROUP_BASE + DATE_GROUP_STRIDE * static_cast<unsigned>(group) + offset;
}

inline constexpr unsigned IDC_LASTWRITE_DAY = 2000;
inline constexpr unsigned IDC_LASTWRITE_DAY_SPIN = 2001;
inline constexpr unsigned IDC_LASTWRITE_MONTH = 2002;
inline constexpr unsigned IDC_LASTWRITE_MONTH_SPIN = 2003;
inline constexpr unsigned IDC_LASTWRITE_YEAR = 2004;
inline constexpr unsigned IDC_LASTWRITE_YEAR_SPIN = 2005;
inline constexpr unsigned IDC_LASTWRITE_HOUR = 2006;
inline constexpr unsigned IDC_LASTWRITE_HOUR_SPIN = 2007;
inline constexpr unsigned IDC_LASTWRITE_MINUTE = 2008;
inline constexpr unsigned IDC_LASTWRITE_MINUTE_SPIN = 2009;
inline constexpr unsigned IDC_LASTWRITE_SECOND = 2010;
inline constexpr unsigned IDC_LASTWRITE_SECOND_SPIN = 2011;
inline constexpr unsigned IDC_LASTWRITE_AMPM = 2012;
inline constexpr unsigned IDC_LASTWRITE_AMPM_SPIN = 2013;

inline constexpr unsigned IDC_CREATION_DAY = 2020;
inline constexpr unsigned IDC_CREATION_DAY_SPIN = 2021;
inline constexpr unsigned IDC_CREATION_MONTH = 2022;
inline constexpr unsigned IDC_CREATION_MONTH_SPIN = 2023;
inline constexpr unsigned IDC_CREATION_YEAR = 2024;
inline constexpr unsigned IDC_CREATION_YEAR_SPIN = 2025;
inline constexpr unsigned IDC_CREATION_HOUR = 2026;
inline constexpr unsigned IDC_CREATION_HOUR_SPIN = 2027;
inline constexpr unsigned IDC_CREATION_MINUTE = 2028;
inline constexpr unsigned IDC_CREATION_MINUTE_SPIN = 2029;
inline constexpr unsigned IDC_CREATION_SECOND = 2030;
inline constexpr unsigned IDC_CREATION_SECOND_SPIN = 2031;
inline constexpr unsigned IDC_CREATION_AMPM = 2032;
inline constexpr unsigned IDC_CREATION_AMPM_SPIN = 2033;

inline constexpr unsigned IDC_LASTACCESS_DAY = 2040; // date only: no time fields
inline constexpr unsigned IDC_LASTACCESS_DAY_SPIN = 2041;
inline constexpr unsigned IDC_LASTACCESS_MONTH = 2042;
inline constexpr unsigned IDC_LASTACCESS_MONTH_SPIN = 2043;
inline constexpr unsigned IDC_LASTACCESS_YEAR = 2044;
inline constexpr unsigned IDC_LASTACCESS_YEAR_SPIN = 2045;

static_assert(DateGroupControlId(DATE_GROUP_CREATION, DATE_FIELD_AMPM + DATE_FIELD_SPIN) ==
              IDC_CREATION_AMPM_SPIN);
static_assert(DateGroupControlId(DATE_GROUP_LAST_ACCESS, DATE_FIELD_YEAR) == IDC_LASTACCESS_YEAR);

// Options dialog
inline constexpr unsigned IDD_OPTIONS = 136;
inline constexpr unsigned IDC_SIZE_IN_KB = 1035;
inline constexpr unsigned IDC_SHOW_SECONDS = 1036;
inline constexpr unsigned IDC_24_HOUR_CLOCK = 1037;
inline constexpr unsigned IDC_EXES_ONLY = 1061;
inline constexpr unsigned IDC_OPEN_SUBFOLDERS = 1062;
inline constexpr unsigned IDC_PRINT_FULL_PATHS = 1063;
inline constexpr unsigned IDC_EXPORT_FULL_PATHS = 1064;

// File Details sheet: General page
inline constexpr unsigned IDD_FILE_GENERAL = 200;
inline constexpr unsigned IDC_GENERAL_ICON = 130;
inline constexpr unsigned IDC_GENERAL_NAME = 133;
inline constexpr unsigned IDC_GENERAL_TYPE = 134;
inline constexpr unsigned IDC_GENERAL_LOCATION = 136;
inline constexpr unsigned IDC_GENERAL_VERSION = 137;
inline constexpr unsigned IDC_GENERAL_SIZE = 138;
inline constexpr unsigned IDC_GENERAL_MODIFIED = 139;
inline constexpr unsigned IDC_GENERAL_CREATED = 140;
inline constexpr unsigned IDC_GENERAL_ACCESSED = 141;
inline constexpr unsigned IDC_ATTR_READONLY = 1038;
inline constexpr unsigned IDC_ATTR_ARCHIVE = 1039;
inline constexpr unsigned IDC_ATTR_HIDDEN = 1040;
inline constexpr unsigned IDC_ATTR_SYSTEM = 1041;
inline constexpr unsigned IDC_ATTR_COMPRESSED = 1052;

// File Details sheet: Version page
inline constexpr unsigned IDD_FILE_VERSION = 201;
inline constexpr unsigned IDC_VERSION_FILE_VERSION = 137;
inline constexpr unsigned IDC_VERSION_PRODUCT_VERSION = 141;
inline constexpr unsigned IDC_VERSION_DESCRIPTION = 142;
inline constexpr unsigned IDC_VERSION_COPYRIGHT = 143;
inline constexpr unsigned IDC_VERSION_OTHER_LIST = 144;

// File Details sheet: Dependent Files page
inline constexpr unsigned IDD_FILE_DEPENDENT = 202;
inline constexpr unsigned IDC_DEPENDENT_LIST = 145;
inline constexpr unsigned IDC_DEPENDENT_MISSING_ONLY = 146;
inline constexpr unsigned IDC_DEPENDENT_LIBRARY_PATH = 147;

// ---------------------------------------------------------------------------------------------
// Icons
// Animation of the About box: frame k is icon 600 + k.
inline constexpr unsigned IDI_ANIMATION_FIRST = 600;
inline constexpr int ANIMATION_FRAME_COUNT = 20;
inline constexpr unsigned IDI_ANIMATION_LAST = IDI_ANIMATION_FIRST + ANIMATION_FRAME_COUNT - 1; // 619
inline constexpr unsigned IDI_ANIMATION_0 = 600;
inline constexpr unsigned IDI_ANIMATION_1 = 601;
inline constexpr unsigned IDI_ANIMATION_2 = 602;
inline constexpr unsigned IDI_ANIMATION_3 = 603;
inline constexpr unsigned IDI_ANIMATION_4 = 604;
inline constexpr unsigned IDI_ANIMATION_5 = 605;
inline constexpr unsigned IDI_ANIMATION_6 = 606;
inline constexpr unsigned IDI_ANIMATION_7 = 607;
inline constexpr unsigned IDI_ANIMATION_8 = 608;
inline constexpr unsigned IDI_ANIMATION_9 = 609;
inline constexpr unsigned IDI_ANIMATION_10 = 610;
inline constexpr unsigned IDI_ANIMATION_11 = 611;
inline constexpr unsigned IDI_ANIMATION_12 = 612;
inline constexpr unsigned IDI_ANIMATION_13 = 613;
inline constexpr unsigned IDI_ANIMATION_14 = 614;
inline constexpr unsigned IDI_ANIMATION_15 = 615;
inline constexpr unsigned IDI_ANIMATION_16 = 616;
inline constexpr unsigned IDI_ANIMATION_17 = 617;
inline constexpr unsigned IDI_ANIMATION_18 = 618;
inline constexpr unsigned IDI_ANIMATION_19 = 619;

// Stock file-type icons (32x32): icon = 700 + type index.
inline constexpr unsigned IDI_TYPE_FIRST = 700;
inline constexpr int STOCK_ICON_SIZE = 32;
inline constexpr unsigned IDI_TYPE_OTHER = 700;         // unlisted extension
inline constexpr unsigned IDI_TYPE_APPLICATION = 701;   // exe, ico, scr without an icon of their own
inline constexpr unsigned IDI_TYPE_APP_EXTENSION = 702; // dll, sys, ocx, 386, cpl, drv, qtc, vbx
inline constexpr unsigned IDI_TYPE_HELP = 703;          // hlp
inline constexpr unsigned IDI_TYPE_HELP_CONTENTS = 704; // cnt
inline constexpr unsigned IDI_TYPE_FONT = 705;          // fon, ttf
inline constexpr unsigned IDI_TYPE_FORM = 706;          // frm
inline constexpr unsigned IDI_TYPE_REGISTRATION = 707;  // reg
inline constexpr unsigned IDI_TYPE_SETTINGS = 708;      // ini, inf
inline constexpr unsigned IDI_TYPE_BATCH = 709;         // bat
inline constexpr unsigned IDI_TYPE_BITMAP = 710;        // bmp
inline constexpr unsigned IDI_TYPE_DOCUMENT = 711;      // doc
inline constexpr unsigned IDI_TYPE_GROUP = 712;         // grp
inline constexpr unsigned IDI_TYPE_LOG = 713;           // log
inline constexpr unsigned IDI_TYPE_MESSAGE = 714;       // msg
inline constexpr unsigned IDI_TYPE_MOVIE = 715;         // avi, mov
inline constexpr unsigned IDI_TYPE_TEXT = 716;          // txt
inline constexpr unsigned IDI_TYPE_SOUND = 717;         // wav
inline constexpr unsigned IDI_TYPE_WRITE = 718;         // wri
inline constexpr unsigned IDI_TYPE_ZIP = 719;           // zip
inline constexpr unsigned IDI_TYPE_LAST = IDI_TYPE_ZIP;

// ---------------------------------------------------------------------------------------------
// Strings (command strings are the command numbers above: "prompt\ntooltip")
inline constexpr unsigned IDS_APP_TITLE = 57344;            // "Tavrel"
inline constexpr unsigned IDS_IDLE_MESSAGE = 57345;         // " ": the status bar when idle
inline constexpr unsigned IDS_DOC_TEMPLATE = IDR_MAINFRAME; // seven fields separated by line feeds
inline constexpr unsigned IDS_BROWSE_FOLDER_TITLE = 129;    // title of the Open Folder browser

// File Details and the file type table
inline constexpr unsigned IDS_FILE_DETAILS_CAPTION = 300;   // "File Details"
inline constexpr unsigned IDS_DEPENDENT_FILE_HEADING = 301; // "File"
inline constexpr unsigned IDS_TYPE_APPLICATION = 302;       // "Application"
inline constexpr unsigned IDS_TYPE_APP_EXTENSION = 303;     // "Application Extension"
inline constexpr unsigned IDS_TYPE_ACTIVEX = 304;
inline constexpr unsigned IDS_TYPE_VIRTUAL_DEVICE_DRIVER = 305;
inline constexpr unsigned IDS_TYPE_VIDEO_CLIP = 306;
inline constexpr unsigned IDS_TYPE_BATCH_FILE = 307;
inline constexpr unsigned IDS_TYPE_BITMAP = 308;
inline constexpr unsigned IDS_TYPE_HELP_CONTENTS = 309;
inline constexpr unsigned IDS_TYPE_CONTROL_PANEL = 310;
inline constexpr unsigned IDS_TYPE_WORDPAD_DOCUMENT = 311;
inline constexpr unsigned IDS_TYPE_DEVICE_DRIVER = 312;
inline constexpr unsigned IDS_TYPE_FONT = 313;
inline constexpr unsigned IDS_TYPE_FORM = 314;
inline constexpr unsigned IDS_TYPE_GROUP = 315;
inline constexpr unsigned IDS_TYPE_HELP = 316;
inline constexpr unsigned IDS_TYPE_ICON = 317;
inline constexpr unsigned IDS_TYPE_CONFIGURATION = 318;
inline constexpr unsigned IDS_TYPE_SETUP_INFORMATION = 319;
inline constexpr unsigned IDS_TYPE_LOG = 320;
inline constexpr unsigned IDS_TYPE_MESSAGE = 321;
inline constexpr unsigned IDS_TYPE_QUICKTIME_MOVIE = 322;
inline constexpr unsigned IDS_TYPE_QUICKTIME_COMPONENT = 323;
inline constexpr unsigned IDS_TYPE_REGISTRATION = 324;
inline constexpr unsigned IDS_TYPE_SCREEN_SAVER = 325;
inline constexpr unsigned IDS_TYPE_TEXT = 326;
inline constexpr unsigned IDS_TYPE_TRUETYPE_FONT = 327;
inline constexpr unsigned IDS_TYPE_VISUAL_BASIC_CONTROL = 328;
inline constexpr unsigned IDS_TYPE_SOUND = 329;
inline constexpr unsigned IDS_TYPE_WRITE_DOCUMENT = 330;
inline constexpr unsigned IDS_TYPE_ZIP = 331;
inline constexpr unsigned IDS_TYPE_FILE_SUFFIX = 332; // " File", after an unlisted extension

// General page sizes, Version page
inline constexpr unsigned IDS_SIZE_BYTES = 400;            // "%1 bytes"
inline constexpr unsigned IDS_SIZE_KB_AND_BYTES = 401;     // "%1 (%2 bytes)"
inline constexpr unsigned IDS_VERSION_ITEM_HEADING = 402;  // "Item Name:"
inline constexpr unsigned IDS_VERSION_VALUE_HEADING = 403; // "Value:"
// Version string names: label and lookup key at once, so they must stay exactly as they are.
inline constexpr unsigned IDS_VER_COMMENTS = 404;
inline constexpr unsigned IDS_VER_COMPANY_NAME = 405;
inline constexpr unsigned IDS_VER_FILE_VERSION = 406;
inline constexpr unsigned IDS_VER_INTERNAL_NAME = 407;
inline constexpr unsigned IDS_VER_LEGAL_TRADEMARKS = 408;
inline constexpr unsigned IDS_VER_ORIGINAL_FILENAME = 409;
inline constexpr unsigned IDS_VER_PRIVATE_BUILD = 410;
inline constexpr unsigned IDS_VER_PRODUCT_NAME = 411;
inline constexpr unsigned IDS_VER_PRODUCT_VERSION = 412;
inline constexpr unsigned IDS_VER_SPECIAL_BUILD = 413;
inline constexpr unsigned IDS_VER_FIRST = IDS_VER_COMMENTS;
inline constexpr unsigned IDS_VER_LAST = IDS_VER_SPECIAL_BUILD;

// Formatting, dialogs, columns
inline constexpr unsigned IDS_AM = 414;
inline constexpr unsigned IDS_PM = 415;
inline constexpr unsigned IDS_KB = 416;
inline constexpr unsigned IDS_OPEN_FILES_FILTER = 419; // "All files (*.*)|*.*||"
inline constexpr unsigned IDS_INVALID_DATE = 420;
inline constexpr unsigned IDS_COL_FILE_NAME = 421;
inline constexpr unsigned IDS_COL_SIZE = 422;
inline constexpr unsigned IDS_COL_LAST_MODIFIED = 423;
inline constexpr unsigned IDS_COL_CREATION = 424;
inline constexpr unsigned IDS_COL_LAST_ACCESSED = 425;
inline constexpr unsigned IDS_COL_FILE_PATH = 436; // export header with full paths
inline constexpr unsigned IDS_COL_FOLDER = 437;

// ---------------------------------------------------------------------------------------------
// Help topics, by the numbers of the help pages; kit/help.h names them (HelpTopic) and maps a
// window's resource number to its topic.
inline constexpr unsigned IDH_CONTENTS = 0; // the help contents
inline constexpr unsigned IDH_QUICK_TIPS = 101;
inline constexpr unsigned IDH_SET_FILE_DATES = IDD_SET_FILE_DATES; // 134
inline constexpr unsigned IDH_OPTIONS = IDD_OPTIONS;               // 136
inline constexpr unsigned IDH_FILE_DETAILS = IDD_FILE_GENERAL;     // 200: every page of the sheet
