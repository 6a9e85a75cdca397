kolta_add_test(platform_ui_basics SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/tst_ui_basics.cpp LIBS platform_ui)
kolta_add_test(platform_ui_data_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/tst_data_controls.cpp
               LIBS platform_ui)
