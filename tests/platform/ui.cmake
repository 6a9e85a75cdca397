kolta_add_test(platform_ui_basics SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/tst_ui_basics.cpp LIBS platform_ui)
