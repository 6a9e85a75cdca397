# The generic forms every window of the module derives from.
add_library(framework_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form5.h ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_Form5.h ${CMAKE_CURRENT_LIST_DIR}/C_Form5.cpp)
target_link_libraries(framework_forms PUBLIC platform_ui)
