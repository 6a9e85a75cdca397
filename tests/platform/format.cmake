kolta_add_test(test_format
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_format.cpp
  LIBS platform_core)
