kolta_add_test(test_cellprint
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cellprint.cpp ${CMAKE_SOURCE_DIR}/tests/support/EscpReader.cpp
  LIBS platform_cellprint)
