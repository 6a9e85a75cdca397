kolta_add_test(framework_single_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms/tst_single_form.cpp
               LIBS framework_forms)

add_library(framework_test_forms STATIC ${CMAKE_CURRENT_LIST_DIR}/forms/TestForms.h
            ${CMAKE_CURRENT_LIST_DIR}/forms/TestForms.cpp)
target_link_libraries(framework_test_forms PUBLIC framework_forms)

kolta_add_test(framework_entry_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms/tst_entry_grid.cpp
               LIBS framework_test_forms)
kolta_add_test(framework_detail_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms/tst_detail_grid.cpp
               LIBS framework_test_forms)

# Draws docs/entrygrid5.png; run by hand after a change of the forms' look.
add_executable(framework_entrygrid_screenshot ${CMAKE_CURRENT_LIST_DIR}/forms/entrygrid_screenshot.cpp)
target_link_libraries(framework_entrygrid_screenshot PRIVATE framework_test_forms test_support_db)
