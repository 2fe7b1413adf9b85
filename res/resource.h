/* Resource and control ids of Taryfon. Shared by the .rc scripts and the C++ code, so
   plain preprocessor definitions only. The numbers are the program's own fixed ids: some
   repeat in different windows (1004, 1005, 1011..1016), each window has its own names. */
#ifndef TARYFON_RES_RESOURCE_H
#define TARYFON_RES_RESOURCE_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

/* ---- Application manifest (common controls 6, asInvoker) ---- */
#define IDR_MANIFEST 1

/* ---- Dialog templates ---- */
#define IDD_MAIN 100
#define IDD_ADD_CONNECTION 101
#define IDD_EDIT_CONNECTION 102
#define IDD_PAGE_GENERAL 104
#define IDD_PAGE_MONITOR 105
#define IDD_PAGE_LIST 106
#define IDD_PAGE_CHARGES 107
#define IDD_ABOUT 109
#define IDD_STATISTICS 110
#define IDD_PAGE_PACKAGES 112
#define IDD_PAGE_ANTYDIALER 113
#define IDD_PAGE_AUTOSTART 114
#define IDD_PAGE_COLUMNS 115
#define IDD_PAGE_BUDGET 116
#define IDD_COMPARE 124

/* ---- Icons, bitmaps, cursor ---- */
#define IDI_IDLE 996
#define IDI_CONNECTED 997
#define IDI_NEGOTIATING 998
#define IDB_PRODUCT_NAME 2000 /* 100 x 20, the options window's logo */
#define IDB_TOOLBAR 2010      /* 405 x 35, nine 45 x 35 toolbar pictures */
#define IDCUR_HAND 3          /* pointing hand over the About box's links */

/* ---- Menu bar of the main window ---- */
#define IDR_MAIN_MENU 2001
#define IDM_IMPORT_RPMODEM 1501
#define IDM_EXIT 1502
#define IDM_ABOUT 1503
#define IDM_MAIL_BUG_REPORT 1504
#define IDM_MAIL_SUGGESTIONS 1505
#define IDM_FIX_WEEKDAYS 1507
#define IDM_CONVERT_RECORD_FLAGS 1508
#define IDM_WHATS_NEW 1509
#define IDM_IMPORTANT 1510
#define IDM_COMPARE_TARIFFS 1524

/* ---- Notification-area menu ---- */
#define IDM_TRAY_LIST 4301
#define IDM_TRAY_EXIT 4302
#define IDM_TRAY_DATA 4303
#define IDM_TRAY_OPTIONS 4304

/* ---- Toolbar buttons of the main window (commands) ---- */
#define IDM_TB_RECALCULATE 3001
#define IDM_TB_EDIT 3002
#define IDM_TB_ADD 3003
#define IDM_TB_REPORT 3004
#define IDM_TB_STATISTICS 3005
#define IDM_TB_OPTIONS 3006
#define IDM_TB_INFO 3007
#define IDM_TB_DELETE 3008
#define IDM_TB_HELP 3018

/* ---- Main window, dialog 100 ---- */
#define IDC_MAIN_LIST 1001
#define IDC_MAIN_FROM_DATE 1004
#define IDC_MAIN_TO_DATE 1005
#define IDC_MAIN_TOTAL_TIME 1011
#define IDC_MAIN_TOTAL_COST 1016
#define IDC_MAIN_MONTH_TEXT 1105
#define IDC_MAIN_MONTH_SPIN 1106
#define IDC_MAIN_USER_TEXT 1107
#define IDC_MAIN_USER_SPIN 1108
#define IDC_MAIN_DETAILS 3015
#define IDC_MAIN_STAT_TOTAL 201
#define IDC_MAIN_STAT_SESSION 202
#define IDC_MAIN_STAT_TODAY 203
#define IDC_MAIN_STAT_WEEK 204
#define IDC_MAIN_STAT_MONTH 205
#define IDC_MAIN_STAT_MONTH_NAME 206
/* The budget of the billing month that holds today. */
#define IDC_MAIN_BUDGET_TEXT 1040
#define IDC_MAIN_BUDGET_BAR 1041
#define IDC_MAIN_BUDGET_ESTIMATE 1042

/* ---- Monitor window (class "TaryfonMClass"), child controls ---- */
#define IDC_MON_TIME 500
#define IDC_MON_COST 501
#define IDC_MON_COUNTDOWN 502
#define IDC_MON_SENT_RATE 503
#define IDC_MON_RECEIVED_RATE 504
#define IDC_MON_SENT_TOTAL 505
#define IDC_MON_RECEIVED_TOTAL 506
#define IDC_MON_LIST_BUTTON 507

/* ---- Add and edit connection dialogs 101, 102 ---- */
#define IDC_CONN_DATE 1004
#define IDC_CONN_START_TIME 1005
#define IDC_CONN_DURATION 1006
#define IDC_CONN_SPEED 1101
#define IDC_CONN_SENT 1102
#define IDC_CONN_RECEIVED 1103
#define IDC_CONN_USER 1104
#define IDC_CONN_SPEED_SPIN 1011
#define IDC_CONN_SENT_SPIN 1012
#define IDC_CONN_RECEIVED_SPIN 1013
#define IDC_CONN_USER_SPIN 1014
#define IDC_CONN_STOPWATCH_START 1015
#define IDC_CONN_STOPWATCH_STOP 1016
#define IDC_CONN_STOPWATCH_TEXT 1017
#define IDC_CONN_ADD 1018
#define IDC_CONN_CHANGE 1019
#define IDC_CONN_CANCEL 1020

/* ---- Statistics dialog 110 ---- */
#define IDC_STATS_OK 1      /* "OK" at the right */
#define IDC_STATS_OK_LEFT 2 /* "OK" at the left, also the Escape key */
#define IDC_STATS_COUNT 1010
#define IDC_STATS_SENT 1012
#define IDC_STATS_RECEIVED 1013
#define IDC_STATS_TRANSFER 1014
#define IDC_STATS_UNITS 1015
#define IDC_STATS_COST 3016
#define IDC_STATS_TIME 3017

/* ---- About box 109 ---- */
#define IDC_ABOUT_OK 1      /* bottom right */
#define IDC_ABOUT_OK_LEFT 2 /* bottom left */
#define IDC_ABOUT_TITLE 1401
#define IDC_ABOUT_SECOND_PAGE_LINK 1402
#define IDC_ABOUT_MAIL_LINK 1404
#define IDC_ABOUT_PRODUCT_PAGE_LINK 1405

/* ---- Options window (class "TRFOpcje"); its two children are created by code ---- */
#define IDC_OPTIONS_LOGO 1200
#define IDC_OPTIONS_TREE 1201

/* Every options page carries the same two buttons. */
#define IDC_PAGE_OK 1211
#define IDC_PAGE_CANCEL 1212

/* ---- General page 104 ---- */
#define IDC_GEN_NEGOTIATION 1204
#define IDC_GEN_NEGOTIATION_SPIN 1209
#define IDC_GEN_HANGUP_LEAD 1205
#define IDC_GEN_HANGUP_LEAD_SPIN 1210
#define IDC_GEN_RUN_AT_WINDOWS_START 1206
#define IDC_GEN_OPEN_MONITOR 1207
#define IDC_GEN_HIDE_LIST_AT_START 1261
#define IDC_GEN_NO_EXIT_CONFIRMATION 1262
#define IDC_GEN_DURATION_ADJUST 1281
#define IDC_GEN_DURATION_ADJUST_SPIN 1282
#define IDC_GEN_SUBTRACT_ADJUST 1287
#define IDC_GEN_CLOSE_TO_TRAY 1288

/* ---- Monitor page 105 ---- */
#define IDC_MONP_OPTIMAL_SIGNAL 1213
#define IDC_MONP_NEW_UNIT_SIGNAL 1214
#define IDC_MONP_LIMIT_END_SIGNAL 1215
#define IDC_MONP_OPTIMAL_CHOOSE 1216
#define IDC_MONP_OPTIMAL_TEST 1217
#define IDC_MONP_NEW_UNIT_CHOOSE 1218
#define IDC_MONP_NEW_UNIT_TEST 1219
#define IDC_MONP_LIMIT_END_CHOOSE 1220
#define IDC_MONP_LIMIT_END_TEST 1221
#define IDC_MONP_ON_TOP 1222
#define IDC_MONP_CAPTION_TIME 1223
#define IDC_MONP_OPTIMAL_WAV 1225
#define IDC_MONP_NEW_UNIT_WAV 1226
#define IDC_MONP_LIMIT_END_WAV 1227
#define IDC_MONP_HANGUP_AT_LIMIT 1228
#define IDC_MONP_LIMIT_IN_UNITS 1229
#define IDC_MONP_LIMIT_IN_MONEY 1230
#define IDC_MONP_LIMIT_SPIN 1231
#define IDC_MONP_INTERVAL_SPIN 1232
#define IDC_MONP_INTERVAL 1233
#define IDC_MONP_LIMIT_UNITS 1234

/* ---- List page 106 ---- */
#define IDC_LISTP_CUSTOM_MONTH_START 1235
#define IDC_LISTP_EDIT_ALL_DATA 1236
#define IDC_LISTP_MONTH_START_DAY 1237
#define IDC_LISTP_MONTH_START_DAY_SPIN 1238
#define IDC_LISTP_SHOW_GRID 1251
#define IDC_LISTP_RECALC_ON_MONTH 1253
#define IDC_LISTP_AUTO_DETECT_USER 1254
#define IDC_LISTP_ADD_USER 1255
#define IDC_LISTP_DELETE_USER 1256
#define IDC_LISTP_USER_ID_SPIN 1257
#define IDC_LISTP_USER_ID 1258
#define IDC_LISTP_USER_NAME 1259
#define IDC_LISTP_USERS 1260
#define IDC_LISTP_RECALC_ON_USER 1263
#define IDC_LISTP_LIST_ALL_USERS 1295

/* ---- Charges page 107 ---- */
#define IDC_CHG_UNIT_PRICE_SPIN 1011
#define IDC_CHG_UNIT_SECONDS_SPIN 1012
#define IDC_CHG_VAT_SPIN 1013
#define IDC_CHG_UNIT_PRICE 1239
#define IDC_CHG_UNIT_SECONDS 1240
#define IDC_CHG_VAT 1241
#define IDC_CHG_DAILY_CHANGES 1242
#define IDC_CHG_PEAK_HOURS 1243
#define IDC_CHG_WEEKLY_CHANGES 1244
#define IDC_CHG_OTHER_HOURS 1245
#define IDC_CHG_WEEKDAYS 1246
#define IDC_CHG_WEEKEND 1247
#define IDC_CHG_FLAT_RATE_ONLY 1248
#define IDC_CHG_PEAK_START 1249
#define IDC_CHG_PEAK_END 1250
#define IDC_CHG_HOLIDAYS 1252

/* ---- Packages page 112 ---- */
#define IDC_PKG_HOURLY_HOURS 1264
#define IDC_PKG_HOURLY 1265
#define IDC_PKG_PRICE 1266
#define IDC_PKG_VAT 1267
#define IDC_PKG_ZONE 1268
#define IDC_PKG_ZONE_START 1269
#define IDC_PKG_ZONE_END 1270
#define IDC_PKG_ZONE_INSIDE 1278
#define IDC_PKG_ZONE_OUTSIDE 1279
#define IDC_PKG_GPRS 1283
#define IDC_PKG_GPRS_PRICE_RECEIVED 1284
#define IDC_PKG_GPRS_BLOCK_KB 1285
#define IDC_PKG_SENT_LABEL 1286
#define IDC_PKG_INCLUDE_NEGOTIATION 1292

/* ---- AntyDialer page 113 ---- */
#define IDC_ANTY_TWO_CONNECTION_ALERT 1701

/* ---- AutoStart page 114 ---- */
#define IDC_AUTO_PATH 1601
#define IDC_AUTO_CHOOSE 1602
#define IDC_AUTO_DONT_RUN 1603
#define IDC_AUTO_RUN_AT_START 1604
#define IDC_AUTO_RUN_AFTER_CONNECT 1605
#define IDC_AUTO_TITLE 1606
#define IDC_AUTO_ENTRY_1 1607 /* radio buttons 1607..1612 select entries 1..6 */
#define IDC_AUTO_ENTRY_2 1608
#define IDC_AUTO_ENTRY_3 1609
#define IDC_AUTO_ENTRY_4 1610
#define IDC_AUTO_ENTRY_5 1611
#define IDC_AUTO_ENTRY_6 1612

/* ---- Columns page 115 ---- */
#define IDC_COL_HIDE_SPEED 1289
#define IDC_COL_HIDE_TRANSFER 1290
#define IDC_COL_HIDE_COST 1291
#define IDC_COL_HIDE_ID 1293
#define IDC_COL_HIDE_UNITS 1294
#define IDC_COL_SHOW_END_TIME 3020
#define IDC_COL_SHOW_DAY_NAME 3021
#define IDC_COL_SHOW_COST1 3022
#define IDC_COL_SHOW_COST2 3023
#define IDC_COL_SHOW_AUTH_TIME 3024

/* The options window's Budget page 116. */
#define IDC_BUD_MONEY 1300
#define IDC_BUD_TIME 1301
#define IDC_BUD_DATA 1302
#define IDC_BUD_THRESHOLDS 1303
#define IDC_BUD_HANG_UP 1304
/* ---- Tariff comparison 124 ("Porównaj taryfy") ---- */
#define IDC_COMPARE_PERIOD 2401
#define IDC_COMPARE_LIST 2402
#define IDC_COMPARE_ADD 2403
#define IDC_COMPARE_REMOVE 2404
#define IDC_COMPARE_SAVE 2405
#define IDC_COMPARE_CLOSE IDCANCEL /* "Zamknij", also the Escape key */

#endif
