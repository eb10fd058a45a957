// Ids of the program's resources: icon groups, dialog templates with their
// controls, and the result-tags menu. Plain macros, because the resource
// compiler reads this header too.
//
// Icon sizes are given at 96 DPI; every group also holds the images for
// 120, 144 and 192 DPI (the size times DPI / 96, integer division), so that
// loading at the scaled size finds an exact image instead of a stretched one.
#pragma once

// Application icon: 16 to 256 pixels. It has the lowest icon id of the
// program, so it is the first icon of the file (what ExtractIconW and the
// shell show for the executable).
#define IDI_APP 119

// Title-bar buttons, 24 x 24. The help picture serves both themes; the
// others come as a light picture for the dark title bar (9, 9, 9) and a dark
// one for the light title bar (246, 246, 246).
#define IDI_TITLE_HELP 204
#define IDI_TITLE_SETTINGS_DARK 211
#define IDI_TITLE_SETTINGS_LIGHT 198
#define IDI_TITLE_MINIMIZE_DARK 208
#define IDI_TITLE_MINIMIZE_LIGHT 197
#define IDI_TITLE_MAXIMIZE_DARK 209
#define IDI_TITLE_MAXIMIZE_LIGHT 199
#define IDI_TITLE_CLOSE_DARK 210
#define IDI_TITLE_CLOSE_LIGHT 196

// "show" (open the folder) picture button, 20 x 20. IDI_SHOW serves the
// normal and the hovered state and the watch-folder rows of the settings.
// IDI_SHOW_DARK and IDI_SHOW_DARK_PRESSED are the same button drawn for the
// dark album list (26, 34, 41).
#define IDI_SHOW 156
#define IDI_SHOW_PRESSED 195
#define IDI_SHOW_DARK 200
#define IDI_SHOW_DARK_PRESSED 201

// Result markers of an album row, 20 x 20; drawn for both themes.
#define IDI_MARK_ACCURATE 182
#define IDI_MARK_ERRORS 183
#define IDI_MARK_UNVERIFIABLE 184

// "details" / "info" button, 10 x 19.
#define IDI_DETAILS 185
#define IDI_DETAILS_PRESSED 186
#define IDI_DETAILS_HOVERED 187

// "Delete" button background, 62 x 20 and 100 x 20 (the latter also gives
// the size of "Write Tags to All"). The caption is drawn on top by the code;
// the face is a tinted outline over the list's own background, so the
// theme's caption colour reads on it in both themes.
#define IDI_DELETE_BUTTON 192
#define IDI_DELETE_BUTTON_PRESSED 193

// Settings check boxes, DPI / 6 pixels square (16 at 96 DPI).
#define IDI_CHECK_LIGHT_OFF 150
#define IDI_CHECK_LIGHT_ON 151
#define IDI_CHECK_LIGHT_OFF_HOVERED 152
#define IDI_CHECK_LIGHT_ON_HOVERED 153
#define IDI_CHECK_DARK_OFF 216
#define IDI_CHECK_DARK_ON 214
#define IDI_CHECK_DARK_OFF_HOVERED 212
#define IDI_CHECK_DARK_ON_HOVERED 215

// Picture of the delete confirmation, 85 x 85; drawn for both themes.
#define IDI_CONFIRM_DELETE 191

// Main window (caption-less; the controls below, the album list is created
// by the code).
#define IDD_MAIN 101
#define IDC_CATEGORY_LIST 1008
#define IDC_SORT_LIST 1009
#define IDC_SEARCH 1001
#define IDC_RESCAN 1018

// "Processing Albums" progress dialog.
#define IDD_PROCESSING 149
#define IDC_PROGRESS 1005
#define IDC_PROCESSING_CANCEL 1016

// "Writing Tags..." progress dialog: IDC_PROGRESS and a hidden IDCANCEL.
#define IDD_TAG_WRITING 200

// Delete confirmation: IDOK, IDCANCEL and the "skip in future" check box.
#define IDD_CONFIRM 190
#define IDC_SKIP_CONFIRMATION 1017

// Settings dialog: the frame only; its lists are created by the code.
#define IDD_SETTINGS 143

// Result-tags menu: one pop-up whose items carry these commands.
#define IDM_RESULT_TAGS 202
#define IDM_WRITE_TAGS 40001
#define IDM_CLEAR_TAGS 40002
