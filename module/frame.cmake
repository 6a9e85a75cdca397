# Module frame: the loadable library libboletim_abate.so with its start-up and
# exports, the error form and the accounting inconsistency report.

# Error presentation: the error form and the accounting inconsistency report.
add_library(boletim_abate_erro STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Erro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErroFiguras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_ProcessarContabilizacaoInconsistencia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RodapeContagem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inconsistencia.qrc)
target_link_libraries(boletim_abate_erro PUBLIC
  module_datamodule session_traducao_erro framework_forms platform_report platform_ui platform_db platform_core
  Qt6::Widgets Qt6::PrintSupport PostgreSQL::PostgreSQL)
set_target_properties(boletim_abate_erro PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The module's lifetime: start-up at load, DBSync, LibExit, unload. An object
# library, so that its objects come first on the library's link line.
add_library(boletim_abate_modulo OBJECT ${CMAKE_CURRENT_LIST_DIR}/ModuloBoletimAbate.cpp
            ${CMAKE_CURRENT_LIST_DIR}/NavegadorBoletim.cpp)
target_link_libraries(boletim_abate_modulo PUBLIC boletim_abate_erro framework_dialogs
                      framework_entrygrid_dialogs framework_preview bulletin_forms)
set_target_properties(boletim_abate_modulo PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The main unit: the exports and the hooks the loader runs at load and unload.
# Shared by the shipped library and its test build.
add_library(boletim_abate_principal STATIC ${CMAKE_CURRENT_LIST_DIR}/BoletimAbate.cpp)
target_compile_definitions(boletim_abate_principal PRIVATE BOLETIM_ABATE_BUILDING)
target_include_directories(boletim_abate_principal PRIVATE ${PostgreSQL_INCLUDE_DIRS})
set_target_properties(boletim_abate_principal PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# Static libraries reachable from target, each before the ones it depends on.
function(boletim_abate_static_closure out target)
  set(order)
  set(seen)
  function(_visit lib)
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      return()
    endif()
    list(APPEND seen ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    get_target_property(ideps ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(dep IN LISTS deps ideps)
      if(dep)
        _visit(${dep})
      endif()
    endforeach()
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(PREPEND order ${lib})
    endif()
    set(seen ${seen} PARENT_SCOPE)
    set(order ${order} PARENT_SCOPE)
  endfunction()
  _visit(${target})
  set(${out} ${order} PARENT_SCOPE)
endfunction()

# The main unit goes last on the link line: the loader runs initialisers in link
# order, and the start-up must run after every other unit is initialised. Every
# static library is listed before it so that none is appended after it, hence
# this runs once every folder has defined its targets; -u DBSync pulls the main
# unit out of its archive.
function(boletim_abate_link_last target)
  boletim_abate_static_closure(libs boletim_abate_modulo)
  target_link_libraries(${target} PRIVATE ${libs} boletim_abate_principal)
endfunction()

# boletim_abate_library(<target> <version script> [sources...]): the library with
# exactly the exports its version script names; the static parts linked into it
# (ours and the platform's) stay hidden.
function(boletim_abate_library target map)
  add_library(${target} SHARED ${ARGN})
  target_link_libraries(${target} PRIVATE boletim_abate_modulo)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${map}" "LINKER:--no-undefined" "LINKER:-u,DBSync")
  # Arguments of a deferred call are read when it runs: bind the name now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL boletim_abate_link_last [[${target}]])")
endfunction()

boletim_abate_library(boletim_abate ${CMAKE_CURRENT_LIST_DIR}/boletim_abate.map)
