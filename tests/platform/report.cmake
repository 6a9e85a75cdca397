kolta_add_test(test_report
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/tst_report.cpp
          ${CMAKE_CURRENT_LIST_DIR}/report/test_report.qrc
  LIBS platform_report)

# 200 pages to PDF through the engine against plain QPainter drawing of the same text;
# not part of the test run.
if(TARGET benchmark::benchmark)
  add_executable(bench_report ${CMAKE_CURRENT_LIST_DIR}/report/bench_report.cpp)
  target_link_libraries(bench_report PRIVATE platform_report benchmark::benchmark)
endif()

# Where the banded engine breaks pages, on layouts built in code.
kolta_add_test(tst_paginator
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/tst_paginator.cpp
  LIBS platform_report)
