kolta_add_test(test_cellprint
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cellprint.cpp
  LIBS platform_cellprint)
