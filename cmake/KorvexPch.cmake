# Precompiled headers: the Qt and standard headers nearly every source of the tree includes, parsed once
# per target instead of once per source. korvex_pch(<target> [TESTS] [WIDGETS]) adds them to a target of
# at least KORVEX_PCH_MIN_SOURCES .cpp files (building the header costs about as much as two sources, so
# smaller targets go without); TESTS adds GoogleTest, WIDGETS the widget headers (only for targets that
# link Qt Widgets).
# KORVEX_PCH=OFF turns them off (to check that every source includes what it uses).
option(KORVEX_PCH "Precompiled headers for the Qt and standard headers" ON)
set(KORVEX_PCH_MIN_SOURCES 8)

set(KORVEX_PCH_HEADERS
  <algorithm> <array> <atomic> <cstdint> <functional> <map> <memory> <mutex> <optional> <set> <string>
  <utility> <vector>
  <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QString> <QStringList> <QVariant>)

# Unity builds: a library's sources are compiled in batches of KORVEX_UNITY_BATCH files, one compiler
# run per batch, so the Qt and standard headers are parsed and their inline code generated once per batch.
# On a cold two-core build this costs a third to a half of what one compiler run per source with a precompiled
# header does. A unity target goes without the precompiled header. KORVEX_UNITY=OFF compiles every source
# alone (to check that each source includes what it uses, together with KORVEX_PCH=OFF).
option(KORVEX_UNITY "Unity builds for the libraries and programs" ON)
set(KORVEX_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a library or program")
set(KORVEX_UNITY_BATCH_TESTS 8 CACHE STRING "Sources per unity batch of a test program")

# korvex_unity(<target> <out> [TESTS]): sets <out> to TRUE when the target is built in unity batches;
# TESTS takes the test programs' batch size (their sources share more file-local names).
function(korvex_unity target out)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(_batch ${KORVEX_UNITY_BATCH})
  if(ARG_TESTS)
    set(_batch ${KORVEX_UNITY_BATCH_TESTS})
  endif()
  set(${out} FALSE PARENT_SCOPE)
  if(NOT KORVEX_UNITY OR NOT TARGET ${target})
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_batch})
  # GCC takes a source included into a batch for a header, and warns of every class in it that holds
  # a type of the source's anonymous namespace; that is sound inside one source.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

function(korvex_pch target)
  cmake_parse_arguments(ARG "TESTS;WIDGETS" "" "" ${ARGN})
  if(NOT KORVEX_PCH OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(_src ${target} SOURCES)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  list(LENGTH _src _n)
  if(_n LESS KORVEX_PCH_MIN_SOURCES)
    return()
  endif()
  set(_h ${KORVEX_PCH_HEADERS})
  if(ARG_TESTS)
    list(APPEND _h <gtest/gtest.h> <gmock/gmock.h> <QCoreApplication> <QTemporaryDir>)
  endif()
  if(ARG_WIDGETS)
    list(APPEND _h <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${_h})
endfunction()

# korvex_unity_group(<target> <group> <sources...>): for a unity target whose sources cannot all share a
# batch (file-scope using-directives of namespaces that declare the same names, fixtures named as a
# class of another source's header), the batches are given by hand: every source of the target names
# its group, and each group is one compiler run. Without unity builds it does nothing.
function(korvex_unity_group target group)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(_unity ${target} UNITY_BUILD)
  if(NOT _unity)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
endfunction()
