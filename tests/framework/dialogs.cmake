kolta_add_test(framework_dialog_sql
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialog_sql.cpp
  LIBS framework_sqlclauses)

kolta_add_test(framework_search_dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/tst_search_dialogs.cpp
  LIBS framework_dialogs)

kolta_add_test(framework_filter_dialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/tst_filter_dialog.cpp
  LIBS framework_dialogs)

kolta_add_test(framework_listing_report
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/tst_listing.cpp
  LIBS framework_listing module_datamodule)

kolta_add_test(framework_browse_dialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/tst_entrygrid_dialogs.cpp
  LIBS framework_entrygrid_dialogs framework_test_forms)
