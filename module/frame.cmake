# Module frame: the loadable library libboletim_abate.so with its start-up and
# exports, the error form and the accounting inconsistency report.

# Error presentation: the error form and the accounting inconsistency report.
add_library(boletim_abate_erro STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Erro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErroFiguras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OcultaSenha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_ProcessarContabilizacaoInconsistencia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RodapeContagem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inconsistencia.qrc)
target_link_libraries(boletim_abate_erro PUBLIC
  module_datamodule framework_forms platform_report platform_ui platform_db platform_core
  Qt6::Widgets Qt6::PrintSupport PostgreSQL::PostgreSQL)
set_target_properties(boletim_abate_erro PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The module's lifetime: start-up at load, DBSync, LibExit, unload.
add_library(boletim_abate_modulo STATIC ${CMAKE_CURRENT_LIST_DIR}/ModuloBoletimAbate.cpp)
target_link_libraries(boletim_abate_modulo PUBLIC boletim_abate_erro framework_dialogs)
set_target_properties(boletim_abate_modulo PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The main unit (start-up at load, exports, finalisation at unload), shared by the
# shipped library and the test build.
add_library(boletim_abate_principal OBJECT ${CMAKE_CURRENT_LIST_DIR}/BoletimAbate.cpp)
target_compile_definitions(boletim_abate_principal PRIVATE BOLETIM_ABATE_BUILDING)
target_link_libraries(boletim_abate_principal PRIVATE PostgreSQL::PostgreSQL)
set_target_properties(boletim_abate_principal PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# boletim_abate_library(<target> <version script> [sources...]): the library with
# exactly the exports its version script names; the static parts linked into it
# (ours and the platform's) stay hidden.
function(boletim_abate_library target map)
  add_library(${target} SHARED $<TARGET_OBJECTS:boletim_abate_principal> ${ARGN})
  target_link_libraries(${target} PRIVATE boletim_abate_modulo)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${map}" "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
endfunction()

boletim_abate_library(boletim_abate ${CMAKE_CURRENT_LIST_DIR}/boletim_abate.map)
