# The report preview window and the numeric edit box it uses.
add_library(framework_preview STATIC
  ${CMAKE_CURRENT_LIST_DIR}/NumEdit.h ${CMAKE_CURRENT_LIST_DIR}/NumEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Preview.h ${CMAKE_CURRENT_LIST_DIR}/U_Preview.cpp)
target_link_libraries(framework_preview PUBLIC platform_report platform_cellprint platform_ui
                      platform_core Qt6::Widgets Qt6::PrintSupport)
