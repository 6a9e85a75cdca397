kolta_add_test(test_report
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/test_report.cpp
          ${CMAKE_CURRENT_LIST_DIR}/report/test_report.qrc
  LIBS platform_report)
