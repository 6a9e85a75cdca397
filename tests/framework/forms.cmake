kolta_add_test(framework_single_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms/tst_single_form.cpp
               LIBS framework_forms)
