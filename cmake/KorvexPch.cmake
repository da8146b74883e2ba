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
