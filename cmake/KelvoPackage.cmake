# The installed CMake package: every library a host links, exported as Kelvo::<Name>, with the
# headers a host includes installed flat under include/kelvo. Those headers include one another
# by bare name, which resolves beside the including file, so a host writes
# `#include <kelvo/kelvoclick.h>` and only include/ is on its path; no short name such as
# color.h or timer.h can shadow a host's own header.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KELVO_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
set(KELVO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Kelvo")

# <kelvo/version.h>, from the project's version: in the build tree under include/kelvo, so code
# inside the build includes it as a host does, and installed with the other headers.
set(KELVO_GENERATED_INCLUDEDIR "${PROJECT_BINARY_DIR}/include")
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${KELVO_GENERATED_INCLUDEDIR}/kelvo/version.h @ONLY)
install(FILES ${KELVO_GENERATED_INCLUDEDIR}/kelvo/version.h DESTINATION ${KELVO_INSTALL_INCLUDEDIR}/kelvo)

# kelvo_export_library(TARGET NAME [HEADERS h...] [EXTRA_TARGETS t...]): installs the library
# (and targets it needs installed with it, such as the object libraries Qt makes for resources)
# into the export set as Kelvo::NAME, and the headers a host needs of it. A header not listed
# stays private to the build.
function(kelvo_export_library target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;EXTRA_TARGETS")
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Kelvo::${name} ALIAS ${target})
  install(TARGETS ${target} ${arg_EXTRA_TARGETS} EXPORT KelvoTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/kelvo-objects
    INCLUDES DESTINATION ${KELVO_INSTALL_INCLUDEDIR})
  if(arg_HEADERS)
    install(FILES ${arg_HEADERS} DESTINATION ${KELVO_INSTALL_INCLUDEDIR}/kelvo)
  endif()
endfunction()

# Kelvo::Widgets, the one target a host links: the four controls and what they need.
function(kelvo_export_package)
  add_library(kelvo_widgets INTERFACE)
  target_link_libraries(kelvo_widgets INTERFACE kelvo_button kelvo_frame kelvo_scroller kelvo_colorpicker)
  kelvo_export_library(kelvo_widgets Widgets)

  install(EXPORT KelvoTargets NAMESPACE Kelvo:: DESTINATION ${KELVO_INSTALL_CMAKEDIR})
  if(KELVO_WITH_SOUND)
    set(KELVO_CONFIG_NEEDS_SDL TRUE)
  else()
    set(KELVO_CONFIG_NEEDS_SDL FALSE)
  endif()
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KelvoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KelvoConfig.cmake INSTALL_DESTINATION ${KELVO_INSTALL_CMAKEDIR})
  # Until 1.0 a minor version may change the interface, so only the same minor version matches.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelvoConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/KelvoConfig.cmake ${PROJECT_BINARY_DIR}/KelvoConfigVersion.cmake
    DESTINATION ${KELVO_INSTALL_CMAKEDIR})
endfunction()
