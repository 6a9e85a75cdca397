kolta_add_test(test_numedit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_numedit.cpp
  LIBS framework_preview)
kolta_add_test(test_preview
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_preview.cpp
  LIBS framework_preview)
