# Precompiled headers: the standard and Qt headers nearly every unit includes are
# parsed once per kind of target instead of once per unit. A few host targets build
# them and every other target reuses a host's. No header of the tree goes in, so a
# change of ours never rebuilds them.
#
# A precompiled header is only taken where the compiler finds it built the same way:
# each macro defined when it was built must be defined alike, so a host links only the
# Qt modules its users all have; -fPIC comes on every target (Qt asks for it), and the
# hidden-visibility and unoptimised (-O0) targets get hosts of their own.

option(KOLTA_PRECOMPILED_HEADERS "Share precompiled standard and Qt headers between targets" ON)

set(KOLTA_PCH_CORE
  <algorithm> <chrono> <cmath> <functional> <map> <memory> <optional> <stdexcept>
  <string> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QFile> <QHash> <QList> <QObject>
  <QPointer> <QRegularExpression> <QString> <QStringList> <QVariant>)
set(KOLTA_PCH_WIDGETS ${KOLTA_PCH_CORE}
  <QAction> <QApplication> <QColor> <QComboBox> <QDialog> <QFont> <QFrame> <QHBoxLayout>
  <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter>
  <QPlainTextEdit> <QPushButton> <QScrollBar> <QToolButton> <QVBoxLayout> <QWidget>)

# The Qt level a target compiles against: widgets, core or none. Its own links count
# whole, a linked target's only as far as they reach its users.
function(_kolta_qt_level target out)
  set(level none)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(pending)
  foreach(item IN LISTS direct)
    list(APPEND pending ${item})
  endforeach()
  set(seen)
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<" OR item IN_LIST seen)
      continue()   # link-only entries carry no compile definitions
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(${out} widgets PARENT_SCOPE)
      return()
    elseif(item MATCHES "^Qt6::")
      set(level core)
    elseif(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(usage ${item} INTERFACE_LINK_LIBRARIES)
        foreach(next IN LISTS usage)
          list(APPEND pending ${next})
        endforeach()
      endif()
    endif()
  endwhile()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# The host target for a Qt level, visibility and optimisation, made on first use.
function(_kolta_pch_host level visibility unoptimized out)
  set(host kolta_pch_${level})
  if(visibility)
    string(APPEND host _${visibility})
  endif()
  if(unoptimized)
    string(APPEND host _O0)
  endif()
  if(NOT TARGET ${host})
    set(unit ${CMAKE_BINARY_DIR}/kolta_pch/${host}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// Builds the shared precompiled header.\n")
    add_library(${host} STATIC ${unit})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    if(level STREQUAL "widgets")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
      target_precompile_headers(${host} PRIVATE ${KOLTA_PCH_WIDGETS})
    else()
      target_link_libraries(${host} PRIVATE Qt6::Core)
      target_precompile_headers(${host} PRIVATE ${KOLTA_PCH_CORE})
    endif()
    if(visibility)
      set_target_properties(${host} PROPERTIES CXX_VISIBILITY_PRESET ${visibility}
                                               VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(unoptimized)
      target_compile_options(${host} PRIVATE -O0)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # Without the sources' times inside, a header the compile cache hands back to a
      # fresh build folder is still taken.
      target_compile_options(${host} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# Gives every C++ target defined under the given top folders the shared header of its kind.
function(kolta_precompile_headers)
  if(NOT KOLTA_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(root IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
      _kolta_pch_in_directory(${CMAKE_SOURCE_DIR}/${root})
    endif()
  endforeach()
endfunction()

function(_kolta_pch_in_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    _kolta_qt_level(${target} level)
    if(level STREQUAL "none")
      continue()
    endif()
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(NOT visibility)
      set(visibility "")
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(unoptimized OFF)
    if("-O0" IN_LIST options)
      set(unoptimized ON)
    endif()
    _kolta_pch_host(${level} "${visibility}" ${unoptimized} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
    if(type STREQUAL "EXECUTABLE")
      # A program's classes are moc'ed inside its own units, so its moc collection is
      # empty, and loading the header would cost more than compiling it.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kolta_pch_in_directory(${sub})
  endforeach()
endfunction()
