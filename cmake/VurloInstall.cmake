# The install layout, in the GNU folders under whatever prefix the install goes to (also one given
# to `cmake --install --prefix` only), and the build tree's stand-in for an installed copy.
#
#   <bindir>/vurlo-host                                  the stand-in host
#   <libexecdir>/vurlo/VurloHELP, vurloWizardHelperApp   the two session-bus services
#   <libdir>/libvurloWizard.so.<version>                 the wizard library
#   <datadir>/vurlo/Help/, Themes/, configs/             what it reads: help pages, themes, chart defaults
#   <libdir>/cmake/vurloWizard/                          CMake package: vurloWizard::vurloWizard
#   <libdir>/pkgconfig/vurloWizard.pc                    pkg-config file
#   <includedir>/vurlo/ChartBuilder.h                    the one header a host includes, with the
#   <includedir>/vurlo/vurloWizardExport.h               export macro it uses
#   <datadir>/dbus-1/services/*.service                  bus activation of the two services
#
# Nothing installed holds the configure-time prefix: the library finds its data folder, and the
# programs the library and the Help folder, at fixed places from themselves, the CMake package and
# the pkg-config file are relocatable, and the two bus service files, which need absolute paths,
# are written at install time with the prefix the install goes to (a moved tree must write them
# again).
#
# The build tree mirrors the library's part: <build>/<libdir> holds the library and
# <build>/<datadir>/vurlo its data folders, at the same place from each other as installed, and
# run-session-bus.conf is a private session bus that activates the build tree's two services
# (scripts/run starts the host under it).

include(CMakePackageConfigHelpers)

set(VURLO_QT_MIN_VERSION 6.4)

# The library's data folder and the services' folder, under the prefix.
set(VURLO_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/vurlo)
set(VURLO_LIBEXEC_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vurlo)
# The way from the library's folder to its data folder, which the library is built with.
file(RELATIVE_PATH VURLO_DATA_FROM_LIBRARY ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vurlo)
# The build tree's library folder and data folder, the same way apart.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(VURLO_BUILD_LIBRARY_DIR ${PROJECT_BINARY_DIR}/lib)
else()
    set(VURLO_BUILD_LIBRARY_DIR ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
endif()
cmake_path(APPEND VURLO_BUILD_LIBRARY_DIR ${VURLO_DATA_FROM_LIBRARY} OUTPUT_VARIABLE VURLO_BUILD_DATA_DIR)
cmake_path(NORMAL_PATH VURLO_BUILD_DATA_DIR)
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${VURLO_BUILD_DATA_DIR} NORMALIZE _vurlo_data_in_build)
if(NOT _vurlo_data_in_build)
    message(WARNING "The data folder ${CMAKE_INSTALL_FULL_DATADIR}/vurlo lies outside the build tree when reached "
        "from its library folder: the built library will not find its data files; the installed one will.")
    set(VURLO_BUILD_DATA_DIR ${PROJECT_BINARY_DIR}/share/vurlo)
endif()

# vurlo_link_wizard_whole(<target>): links the wizard's code into <target> whole, as the shared
# library holds it (its windows, the platform layer and the core), for the programs and tests that
# reach the library's internals: the shared library exports its public class alone.
function(vurlo_link_wizard_whole target)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vurloWindows>"
        "$<LINK_LIBRARY:WHOLE_ARCHIVE,vurloPlatform>" "$<LINK_LIBRARY:WHOLE_ARCHIVE,vurloCore>")
    # The windows bring the platform layer and the core as plain dependencies too; whole they stay.
    set_target_properties(${target} PROPERTIES
        LINK_LIBRARY_OVERRIDE_vurloWindows WHOLE_ARCHIVE
        LINK_LIBRARY_OVERRIDE_vurloPlatform WHOLE_ARCHIVE
        LINK_LIBRARY_OVERRIDE_vurloCore WHOLE_ARCHIVE)
endfunction()

set(VURLO_RUN_SERVICE_DIR ${PROJECT_BINARY_DIR}/run-services)
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-session-bus.conf.in ${PROJECT_BINARY_DIR}/run-session-bus.conf @ONLY)

# vurlo_install_dir(<out var> <GNU folder>): the folder as the install will have it, with the
# placeholder @CMAKE_INSTALL_PREFIX@ for the prefix that vurlo_install_generated fills in.
function(vurlo_install_dir out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "@CMAKE_INSTALL_PREFIX@/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# vurlo_install_generated(<file name> <GNU folder> <content>): installs a text file written at
# install time, so that its absolute paths name the prefix the install really goes to. The content
# may hold @CMAKE_INSTALL_PREFIX@ and generator expressions.
function(vurlo_install_generated name dir content)
    set(_stage "${PROJECT_BINARY_DIR}/install-generated/${name}")
    vurlo_install_dir(_destination "${dir}")
    install(CODE "
set(_vurlo_content [==[${content}]==])
string(CONFIGURE \"\${_vurlo_content}\" _vurlo_content @ONLY)
file(WRITE \"${_stage}\" \"\${_vurlo_content}\")
string(CONFIGURE [==[${_destination}]==] _vurlo_destination @ONLY)
file(INSTALL DESTINATION \"\${_vurlo_destination}\" TYPE FILE FILES \"${_stage}\")
")
endfunction()

# vurlo_relative_install_path(<out var> <from GNU folder> <to path under the prefix>): the path from
# one installed folder to another, the same under every prefix.
function(vurlo_relative_install_path out from to)
    file(RELATIVE_PATH _relative "${CMAKE_INSTALL_PREFIX}/${from}" "${CMAKE_INSTALL_PREFIX}/${to}")
    set(${out} "${_relative}" PARENT_SCOPE)
endfunction()

# vurlo_install_package(): the CMake package and the pkg-config file of the wizard library.
function(vurlo_install_package)
    set(_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vurloWizard)
    install(EXPORT vurloWizardTargets NAMESPACE vurloWizard:: DESTINATION ${_package_dir})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vurloWizardConfig.cmake.in
        ${PROJECT_BINARY_DIR}/package/vurloWizardConfig.cmake INSTALL_DESTINATION ${_package_dir})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/vurloWizardConfigVersion.cmake
        VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/package/vurloWizardConfig.cmake
        ${PROJECT_BINARY_DIR}/package/vurloWizardConfigVersion.cmake DESTINATION ${_package_dir})

    vurlo_install_dir(_libdir ${CMAKE_INSTALL_LIBDIR})
    vurlo_install_dir(_includedir ${CMAKE_INSTALL_INCLUDEDIR})
    string(REPLACE "@CMAKE_INSTALL_PREFIX@" "\${prefix}" _libdir "${_libdir}")
    string(REPLACE "@CMAKE_INSTALL_PREFIX@" "\${prefix}" _includedir "${_includedir}")
    # The prefix is found from the file's own folder, so that the installed tree can move; a
    # libdir configured as an absolute folder has no fixed way to the prefix, and names it.
    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
        set(_prefix "@CMAKE_INSTALL_PREFIX@")
    else()
        vurlo_relative_install_path(_up ${CMAKE_INSTALL_LIBDIR}/pkgconfig "")
        string(REGEX REPLACE "/$" "" _up "${_up}")
        set(_prefix "\${pcfiledir}/${_up}")
    endif()
    vurlo_install_generated(vurloWizard.pc ${CMAKE_INSTALL_LIBDIR}/pkgconfig
"prefix=${_prefix}
libdir=${_libdir}
includedir=${_includedir}

Name: vurloWizard
Description: Chart wizard library: a host opens it on a new or given chart and gets the chart back
Version: ${PROJECT_VERSION}
Requires: Qt6Core >= ${VURLO_QT_MIN_VERSION} Qt6Gui >= ${VURLO_QT_MIN_VERSION} Qt6Widgets >= ${VURLO_QT_MIN_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir} -lvurloWizard
")
endfunction()
