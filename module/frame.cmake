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
