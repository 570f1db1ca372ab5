# Debian packages, made by `cpack -G DEB` in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr (so the libraries and the Designer plugin land in the multiarch
# folders Debian's Qt searches):
#   libkelvo0                   the shared library (the skins, themes, cursors and sounds are inside it)
#   libkelvo-dev                headers, the CMake package and kelvo.pc
#   kelvo-tools                 the tester, kelvo-gallery and kelvo-render, with desktop entries and icon
#   qt6-designer-plugin-kelvo   the Qt Designer plugin
#   python3-kelvo               the Python (PyQt6) module kelvo
#   qml6-module-kelvo           the QML module Kelvo and kelvo-qml-gallery
#   libkelvo-doc                the API reference, HTML and a Qt Help file (with KELVO_BUILD_DOCS)
# Dependencies on other libraries come from dpkg-shlibdeps, over what each package links.

set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelvo developers")
set(CPACK_PACKAGE_CONTACT "The Kelvo developers <kelvo-dev@lists.kelvo.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-drawn Qt 6 widgets")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelvo.dev")
# dpkg-shlibdeps finds libkelvo.so.0 in the package being made.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})

set(CPACK_COMPONENTS_ALL runtime dev)
if(KELVO_BUILD_APPS)
  list(APPEND CPACK_COMPONENTS_ALL tools)
endif()
if(KELVO_BUILD_DESIGNER_PLUGIN)
  list(APPEND CPACK_COMPONENTS_ALL designer)
endif()
if(KELVO_BUILD_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
if(KELVO_BUILD_QML)
  list(APPEND CPACK_COMPONENTS_ALL qml)
endif()
if(KELVO_BUILD_DOCS)
  list(APPEND CPACK_COMPONENTS_ALL doc)
endif()

set(kelvo_runtime libkelvo${KELVO_SOVERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${kelvo_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "self-drawn Qt 6 widgets - library
 Kelvo is a suite of self-drawn Qt 6 Widgets controls: a skinnable push
 button, a captioned frame, a themed vertical scroll bar and a colour
 picker. This package holds the shared library.")
# The shlibs file of the library's package, so packages built against it depend on it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The library opens SDL itself when a button first plays a sound, so dpkg-shlibdeps does not see it;
# without it everything but the sounds works.
if(KELVO_WITH_SOUND)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS libsdl2-2.0-0)
endif()

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkelvo-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${kelvo_runtime} (= ${PROJECT_VERSION}-1), qt6-base-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "self-drawn Qt 6 widgets - development files
 Kelvo is a suite of self-drawn Qt 6 Widgets controls. This package holds
 the headers, the CMake package (find_package(Kelvo)) and the pkg-config
 file (kelvo.pc).")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME kelvo-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "self-drawn Qt 6 widgets - tester, gallery and renderer
 The button tester edits every setting of the Kelvo button live, the
 gallery shows every control in each of its styles, and kelvo-render
 draws any control to a PNG file from the command line.")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME qt6-designer-plugin-kelvo)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES designer-qt6)
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "self-drawn Qt 6 widgets - Qt Designer plugin
 Puts the four Kelvo controls in a \"Kelvo\" group of Qt Designer's widget
 box, with previews and their properties in the property editor.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-kelvo)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# dpkg-shlibdeps adds Qt and the C and C++ libraries. The module is built for this Python version,
# imports PyQt6 at run time and is bound to this very library's API.
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "${kelvo_runtime} (= ${PROJECT_VERSION}-1), python3-pyqt6, python3 (>= ${KELVO_PYTHON_VERSION}), python3 (<< ${KELVO_PYTHON_NEXT_VERSION})")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "self-drawn Qt 6 widgets - Python bindings
 Kelvo is a suite of self-drawn Qt 6 Widgets controls. This package holds
 the Python module kelvo, which puts the four controls in PyQt6 programs.")
set(CPACK_DEBIAN_QML_PACKAGE_NAME qml6-module-kelvo)
set(CPACK_DEBIAN_QML_PACKAGE_SECTION libs)
# The QML engine loads the module by itself; what the module imports in turn comes from Qt Quick.
set(CPACK_DEBIAN_QML_PACKAGE_DEPENDS "qml6-module-qtquick")
set(CPACK_DEBIAN_QML_DESCRIPTION "self-drawn Qt 6 widgets - QML module
 The four Kelvo controls as Qt Quick items (import Kelvo), drawn by the
 same code as the widgets, and kelvo-qml-gallery, which shows them in a
 QML window.")
set(CPACK_DEBIAN_DOC_PACKAGE_NAME libkelvo-doc)
set(CPACK_DEBIAN_DOC_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOC_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOC_DESCRIPTION "self-drawn Qt 6 widgets - API reference
 The reference of the Kelvo library's classes, functions, signals and
 property tables, as HTML in /usr/share/doc/libkelvo-doc/html and as a Qt
 Help file (kelvo.qch) for Qt Assistant and Qt Creator.")

# Every package carries its copyright file and a Debian changelog, compressed as Debian asks; the
# packages' own changes are in CHANGELOG.md. Only the packages get them, not `cmake --install`.
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian-changelog.in ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip -n -9 -f -k ${PROJECT_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/CHANGELOG.md > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
add_custom_target(kelvo_debian_changelog ALL
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz ${PROJECT_BINARY_DIR}/debian/changelog.gz)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian-copyright DESTINATION ${doc} RENAME copyright
    COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${doc}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkelvo-dev
  COMPONENT dev EXCLUDE_FROM_ALL)
# The runtime package runs ldconfig when it comes and goes.
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)

include(CPack)
