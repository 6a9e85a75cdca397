kolta_add_test(test_format
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_format.cpp
  LIBS platform_core)
