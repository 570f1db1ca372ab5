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
install(FILES ${KELVO_GENERATED_INCLUDEDIR}/kelvo/version.h DESTINATION ${KELVO_INSTALL_INCLUDEDIR}/kelvo COMPONENT dev)

# kelvo_export_library(TARGET NAME [HEADERS h...] [EXTRA_TARGETS t...]): makes one of Kelvo's
# libraries part of the installed package as Kelvo::NAME, with the headers a host needs of it (a
# header not listed stays private to the build). EXTRA_TARGETS are targets that go with it, such
# as the object libraries Qt makes for resources.
#
# The libraries themselves are static and internal: the tests, the programs and the Designer
# plugin link them and may call anything in them. What is installed depends on BUILD_SHARED_LIBS:
# shared (the default), one library libkelvo.so made of all of their objects, which exports only
# what the installed headers mark KELVO_EXPORT, and every Kelvo::NAME stands for it; static, the
# libraries as they are, each as its Kelvo::NAME.
function(kelvo_export_library target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;EXTRA_TARGETS")
  set_property(GLOBAL APPEND PROPERTY KELVO_EXPORTED_NAMES ${name})
  set_property(GLOBAL APPEND PROPERTY KELVO_EXPORTED_TARGETS ${target} ${arg_EXTRA_TARGETS})
  if(NOT BUILD_SHARED_LIBS)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    add_library(Kelvo::${name} ALIAS ${target})
    install(TARGETS ${target} ${arg_EXTRA_TARGETS} EXPORT KelvoTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
      OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/kelvo-objects COMPONENT dev
      INCLUDES DESTINATION ${KELVO_INSTALL_INCLUDEDIR})
  endif()
  if(arg_HEADERS)
    install(FILES ${arg_HEADERS} DESTINATION ${KELVO_INSTALL_INCLUDEDIR}/kelvo COMPONENT dev)
    # The API reference is made from exactly these headers (docs/).
    list(TRANSFORM arg_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_property(GLOBAL APPEND PROPERTY KELVO_PUBLIC_HEADERS ${arg_HEADERS})
  endif()
endfunction()

# The shared library's binary interface version, the number in libkelvo.so.N: raised whenever a
# release removes or changes an exported symbol (tests/abi/libkelvo.symbols shows every change).
set(KELVO_SOVERSION 0)

# Kelvo::Widgets, the one target a host links: the four controls and what they need. In the build,
# kelvo_widgets is the same four controls' internal libraries.
function(kelvo_export_package)
  add_library(kelvo_widgets INTERFACE)
  target_link_libraries(kelvo_widgets INTERFACE kelvo_button kelvo_frame kelvo_scroller kelvo_colorpicker)
  if(BUILD_SHARED_LIBS)
    get_property(parts GLOBAL PROPERTY KELVO_EXPORTED_TARGETS)
    set(objects)
    foreach(part IN LISTS parts)
      list(APPEND objects $<TARGET_OBJECTS:${part}>)
    endforeach()
    add_library(kelvo_shared SHARED ${objects})
    set_target_properties(kelvo_shared PROPERTIES OUTPUT_NAME kelvo EXPORT_NAME Widgets AUTOMOC OFF
      VERSION ${PROJECT_VERSION} SOVERSION ${KELVO_SOVERSION})
    target_link_libraries(kelvo_shared PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
    # Nothing is left undefined for the program to supply (the sanitizers' runtimes excepted, which
    # clang links only into programs).
    if(NOT KELVO_SANITIZE AND NOT KELVO_FUZZ)
      target_link_options(kelvo_shared PRIVATE -Wl,--no-undefined)
    endif()
    add_library(Kelvo::Widgets ALIAS kelvo_shared)
    install(TARGETS kelvo_shared EXPORT KelvoTargets
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
      INCLUDES DESTINATION ${KELVO_INSTALL_INCLUDEDIR})
    # The names each library had stay, so a host that linked Kelvo::Button still builds.
    get_property(names GLOBAL PROPERTY KELVO_EXPORTED_NAMES)
    foreach(name IN LISTS names)
      add_library(kelvo_package_${name} INTERFACE)
      set_target_properties(kelvo_package_${name} PROPERTIES EXPORT_NAME ${name})
      target_link_libraries(kelvo_package_${name} INTERFACE kelvo_shared)
      install(TARGETS kelvo_package_${name} EXPORT KelvoTargets COMPONENT dev)
    endforeach()
  else()
    kelvo_export_library(kelvo_widgets Widgets)
  endif()

  install(EXPORT KelvoTargets NAMESPACE Kelvo:: DESTINATION ${KELVO_INSTALL_CMAKEDIR} COMPONENT dev)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KelvoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KelvoConfig.cmake INSTALL_DESTINATION ${KELVO_INSTALL_CMAKEDIR})
  # Until 1.0 a minor version may change the interface, so only the same minor version matches.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelvoConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/KelvoConfig.cmake ${PROJECT_BINARY_DIR}/KelvoConfigVersion.cmake
    DESTINATION ${KELVO_INSTALL_CMAKEDIR} COMPONENT dev)

  # pkg-config's kelvo.pc, for builds that do not use CMake, for the shared library only (the static
  # libraries' resources must be linked as objects, which only the CMake package does).
  if(BUILD_SHARED_LIBS)
    # Relative to its own folder, so the file is right wherever the prefix is (a package, --prefix).
    file(RELATIVE_PATH KELVO_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/kelvo.pc.in ${PROJECT_BINARY_DIR}/kelvo.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/kelvo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
  endif()
endfunction()
