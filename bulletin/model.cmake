# The bulletin layer, bottom to top: model (the print selection, the statements and
# the shared routines), print (one unit per printout with its layouts), forms.
# Each level compiles every source in its folder.
function(bulletin_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_LIST_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/${folder}/*.h
       ${CMAKE_CURRENT_LIST_DIR}/${folder}/*.qrc)
  set(units ${sources})
  list(FILTER units INCLUDE REGEX "\\.cpp$")
  if(NOT units)
    return()   # nothing to compile yet at this level
  endif()
  # A lower level with nothing to compile yet has no target to link.
  set(deps ${ARGN})
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^bulletin_" AND NOT TARGET ${dep})
      list(REMOVE_ITEM deps ${dep})
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${deps})
endfunction()

bulletin_layer(bulletin_model model
  module_datamodule platform_db platform_core Qt6::Core)
bulletin_layer(bulletin_print print
  bulletin_model framework_preview platform_report platform_cellprint platform_ui Qt6::Widgets Qt6::PrintSupport)
bulletin_layer(bulletin_forms forms
  bulletin_print bulletin_model framework_forms framework_dialogs framework_preview platform_ui Qt6::Widgets)
