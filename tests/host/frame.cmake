# The library as a host sees it: its exports, loading and unloading it, and the
# reference host program.

if(NOT TARGET boletim_abate)
  return()
endif()

# Test build of the library: the same start-up and exports plus a probe that
# reads the module's state. Never installed, never loaded by kolta-host.
boletim_abate_library(boletim_abate_teste ${CMAKE_CURRENT_LIST_DIR}/boletim_abate_teste.map
  ${CMAKE_CURRENT_LIST_DIR}/SondaBoletimAbate.cpp)

kolta_add_test(tst_biblioteca_host SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_biblioteca_host.cpp
  LIBS Qt6::Widgets PostgreSQL::PostgreSQL ${CMAKE_DL_LIBS})
target_compile_definitions(tst_biblioteca_host PRIVATE
  BOLETIM_ABATE_TESTE="$<TARGET_FILE:boletim_abate_teste>")
add_dependencies(tst_biblioteca_host boletim_abate_teste)

# A host that destroys its application object and never calls LibExit.
add_executable(host_sem_libexit ${CMAKE_CURRENT_LIST_DIR}/host_sem_libexit.cpp)
target_link_libraries(host_sem_libexit PRIVATE Qt6::Widgets PostgreSQL::PostgreSQL ${CMAKE_DL_LIBS})

kolta_add_test(tst_kolta_host SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_kolta_host.cpp)
target_compile_definitions(tst_kolta_host PRIVATE
  KOLTA_HOST="$<TARGET_FILE:kolta-host>" BOLETIM_ABATE="$<TARGET_FILE:boletim_abate>"
  HOST_SEM_LIBEXIT="$<TARGET_FILE:host_sem_libexit>")
add_dependencies(tst_kolta_host kolta-host boletim_abate host_sem_libexit)

# The shipped library exports exactly the module's routines.
add_test(NAME boletim_abate_exports
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_exports.sh $<TARGET_FILE:boletim_abate> DBSync Ex_F_BoletimAbate LibExit)

# The start-up runs after every unit of the library is initialised.
add_test(NAME boletim_abate_init_order
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_init_order.sh $<TARGET_FILE:boletim_abate>)

kolta_add_test(tst_Ex_F_BoletimAbate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Ex_F_BoletimAbate.cpp
  LIBS Qt6::Widgets PostgreSQL::PostgreSQL ${CMAKE_DL_LIBS})
target_compile_definitions(tst_Ex_F_BoletimAbate PRIVATE
  BOLETIM_ABATE_TESTE="$<TARGET_FILE:boletim_abate_teste>")
add_dependencies(tst_Ex_F_BoletimAbate boletim_abate_teste)
