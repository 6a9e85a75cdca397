kolta_add_test(test_cellprint
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cellprint.cpp
  LIBS platform_cellprint)
